// Solar time at a longitude: local mean solar time (平太陽時) and apparent,
// or true, solar time (真太陽時), from an instant in UTC.  The instant is
// seconds since 1970-01-01 00:00:00 UTC, as platform::zoneClockTime gives
// it; longitudes are decimal degrees, east positive.
#pragma once
#include <cstdint>

#include "calendar/records.h"  // TimeBasis
#include "platform/civil_days.h"

namespace calendar {

/// A civil date and time of day to the second (Gregorian, western year).
struct CivilTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const CivilTime&) const = default;
};

/// The date and time a clock shows `seconds` after 1970-01-01 00:00:00 of
/// its own (either sign): the inverse of secondsOfCivil.
constexpr CivilTime civilOfSeconds(int64_t seconds) {
  int64_t days = seconds / 86400, rest = seconds % 86400;
  if (rest < 0) rest += 86400, --days;  // rest [0, 86399]
  const platform::CivilDate date = platform::civilFromDays(days);
  CivilTime t;
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

/// Seconds since 1970-01-01 00:00:00 of a civil date and time (fields not
/// checked).
constexpr int64_t secondsOfCivil(const CivilTime& t) {
  return platform::daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

/// `t` to the nearest minute (30 s and more round up; the date may move).
constexpr CivilTime nearestMinute(const CivilTime& t) {
  CivilTime r = civilOfSeconds(secondsOfCivil(t) + 30);
  r.second = 0;
  return r;
}

/// The equation of time at instant `utcSeconds`: apparent minus mean solar
/// time, in seconds (about -14 1/4 min in February .. +16 1/2 min in
/// November); within 2.5 s of a full ephemeris over 1900..2100.
double equationOfTimeSeconds(int64_t utcSeconds);

/// Local mean solar time at `longitude` (degrees, east positive, -180..180)
/// at instant `utcSeconds`: UTC plus 4 minutes a degree, to the nearest
/// second; the date moves with it.
CivilTime meanSolarTime(int64_t utcSeconds, double longitude);

/// Apparent (true) solar time at `longitude` at instant `utcSeconds`: the
/// mean solar time plus the equation of time, to the nearest second.
CivilTime trueSolarTime(int64_t utcSeconds, double longitude);

/// The basis time of instant `utcSeconds` for a place at `longitude` whose
/// zone's standard offset then was `standardSeconds` (east of UTC).
CivilTime basisTime(TimeBasis basis, int64_t utcSeconds, int standardSeconds, double longitude);

}  // namespace calendar
