// A birth's chart in one step: the dates of the birth as it was given, the
// moment the chart is reckoned from, the four pillars and the start of the
// major luck, composed into the BirthRecord.  Pure: results as values, no
// console, no messages.
#pragma once

#include "calendar/records.h"
#include "calendar/tables.h"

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
/// (calc_pillars) and the luck start (calc_luck_start).  NoRow when a
/// solar-term row the chart needs is missing (a solar date of zero
/// included): `out` then holds the input, the dates and whatever was
/// reckoned before the missing row.
Status birthRecordOf(const BirthInput& in, const RocDate& solar, const LunarDate& lunar,
                     BirthRecord& out);

/// birthRecordOf with the dates of birthDatesOf.  NoDate when a lunar date
/// cannot be placed (no chart: `out` holds the input and a zero solar date).
Status birthRecordOf(const BirthInput& in, BirthRecord& out);

}  // namespace calendar
