// Day numbers of the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil and civil_from_days): the one count of days that clocks and calendars here
// share.
#pragma once
#include <cstdint>

namespace platform {

/// Days since 1970-01-01 of a Gregorian date (proleptic, western year;
/// month 1..12, day 1..31, not checked).
constexpr int64_t daysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;                                         // [0, 399]
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                    // [0, 146096]
  return era * 146097 + doe - 719468;
}
static_assert(daysFromCivil(1970, 1, 1) == 0 && daysFromCivil(2000, 3, 1) == 11017);

/// A Gregorian date: western year, month 1..12, day 1..31.
struct CivilDate {
  int year = 1970, month = 1, day = 1;
  bool operator==(const CivilDate&) const = default;
};

/// The date `days` after 1970-01-01 (either sign): daysFromCivil's inverse.
constexpr CivilDate civilFromDays(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;                                       // [0, 146096]
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
  const int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11]
  CivilDate c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);  // [1, 31]
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);   // [1, 12]
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2));
  return c;
}
static_assert(civilFromDays(11017) == CivilDate{2000, 3, 1} &&
              civilFromDays(-1) == CivilDate{1969, 12, 31});

}  // namespace platform
