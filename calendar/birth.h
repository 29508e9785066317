// A birth's chart in one step: the dates of the birth as it was given, the
// moment the chart is reckoned from, the four pillars and the start of the
// major luck, composed into the BirthRecord.  Pure: results as values, no
// console, no messages.
#pragma once

#include "calendar/gazetteer.h"
#include "calendar/records.h"
#include "calendar/tables.h"
#include "platform/zone_clock.h"

namespace calendar {

/// The Gregorian date (ROC year) of a birth given by Gregorian date: the
/// date of `in` as typed, a western year reduced to ROC.
RocDate typedSolarDate(const BirthInput& in);
/// The lunar date of a birth given by lunar date: the date and leap flag of
/// `in` as typed.
LunarDate typedLunarDate(const BirthInput& in);

/// The Gregorian and the lunar date of the birth `in`: the date as typed in
/// its calendar and its conversion to the other one.  A Gregorian date the
/// lunar table cannot place leaves `lunar` zero; a lunar date that cannot
/// be placed leaves `solar` zero and gives false.
bool birthDatesOf(const BirthInput& in, RocDate& solar, LunarDate& lunar);

/// The record of the birth `in` born on Gregorian date `solar`, lunar date
/// `lunar` (the dates of birthDatesOf, or of a conversion the caller showed
/// on its screen): the moment (that date and the typed hour), the pillars
/// (calc_pillars, then the 子時 rule of `in`) and the luck start
/// (calc_luck_start).  NoRow when a
/// solar-term row the chart needs is missing (a solar date of zero
/// included): `out` then holds the input, the dates and whatever was
/// reckoned before the missing row.
Status birthRecordOf(const BirthInput& in, const RocDate& solar, const LunarDate& lunar,
                     BirthRecord& out);

// ---- A birth with minutes or a place: reckoned from its instant -----------
//
// The year and month pillars, the luck direction's 節 and the luck count come
// from the instant against the 節 instants of the tables (UTC+8, to the
// minute); the day and hour pillars from the time of the basis (the zone's
// standard time, local mean or apparent solar time, to the nearest minute),
// with the 子時 rule.  A birth with minutes and no place is read on the
// tables' own clock (UTC+8, its standard time).

/// The tables' clock, east of UTC.
constexpr int kTableOffsetSeconds = 8 * 3600;

/// The birthplace of gazetteer place `p` (name, coordinates, zone).
BirthPlace birthPlaceOf(const Place& p);

/// True when the birth `in` is reckoned from its instant: minutes or a
/// place were given.
bool byInstant(const BirthInput& in);

/// What the clock time of `in` (hour, minute: 0 when not given) on
/// Gregorian date `solar` (ROC year) stands for: at the zone of its place
/// through the system's time-zone database; without a place on the tables'
/// UTC+8 clock, once.
platform::ZoneClockTime clockReadingOf(const BirthInput& in, const RocDate& solar);

/// The instant of one reading of the clocks.
BirthInstant birthInstantOf(const platform::ZoneInstant& at);

/// The instant of the birth `in` on Gregorian `solar` into `out`: kOnce
/// when the clock time stands for one instant or in.clockPick chose one of
/// two; else what it stands for (kTwice unchosen, kSkipped, kUnknownZone,
/// kInvalid), `out` unchanged.
platform::ClockReading birthInstantOf(const BirthInput& in, const RocDate& solar,
                                      BirthInstant& out);

/// The moment the day and hour pillars of the birth `in` at `instant` are
/// read on with basis `basis`: the zone's standard time, or mean or apparent
/// solar time at the place's longitude, to the nearest minute (ROC year).
/// Without a place every basis is the tables' clock.
BirthMoment basisMomentOf(const BirthInput& in, const BirthInstant& instant, TimeBasis basis);

/// The day and hour pillars (the other fields zero) of `moment` under the
/// 子時 rule `zi`: with Next a late-rat-hour birth takes the next day's day
/// pillar.  NoRow when the lunar-year row of the moment's year is missing.
Status dayHourPillarsOf(const BirthMoment& moment, ZiRule zi, Pillars& out);

/// The record of the birth `in` born on Gregorian `solar` (lunar `lunar`,
/// the dates of the typed clock date) at `instant`: the moment of its basis
/// (basisMomentOf, in.basis), the lunar date of that moment's date, the
/// pillars and the luck start as above (the luck count in minutes, 5 x the
/// minutes / 60 whole days of age).  NoRow when a row the chart needs is
/// missing.
Status birthRecordOf(const BirthInput& in, const RocDate& solar, const LunarDate& lunar,
                     const BirthInstant& instant, BirthRecord& out);

/// birthRecordOf with the dates of birthDatesOf and, for a birth with
/// minutes or a place, the instant of birthInstantOf.  NoDate when a lunar
/// date cannot be placed or the clock time stands for no single instant
/// (skipped, shown twice and not chosen, an unknown zone): no chart, `out`
/// then holds the input and the dates.
Status birthRecordOf(const BirthInput& in, BirthRecord& out);

}  // namespace calendar
