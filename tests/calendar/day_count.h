// Test helpers for the calendar tests: an independent day count (and the
// sixty-day cycle on it) to check the table-driven arithmetic against.
#pragma once
#include <cstdint>

namespace calendar_testing {

/// Days since 1970-01-01 of a Gregorian date (proleptic, western year).
constexpr long long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);                                   // [0, 399]
  const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);  // [0, 365]
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                     // [0, 146096]
  return era * 146097 + doe - 719468;
}

/// Days since 1970-01-01 of a date with the ROC year.
constexpr long long daysFromRoc(int rocYear, int m, int d) {
  return daysFromCivil(rocYear + 1911, m, d);
}

/// Day of the sixty cycle (甲子 = 0) of the day `daysSince1970` days after
/// 1970-01-01, from an independent anchor: 1 October 1949 is a 甲子 day.
constexpr int dayCycle(long long daysSince1970) {
  const long long n = daysSince1970 - daysFromRoc(38, 10, 1);
  return int(((n % 60) + 60) % 60);  // [0, 59]
}

}  // namespace calendar_testing
