// Day numbers of the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil): the one count of days that clocks and calendars here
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

}  // namespace platform
