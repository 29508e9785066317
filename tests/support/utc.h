// Instants for tests, by the C library (timegm) rather than the suite's
// own day count, so that they check it.
#pragma once
#include <cstdint>
#include <ctime>

namespace testing_support {

/// Seconds since 1970 of a UTC date and time.
inline int64_t utc(int y, int m, int d, int h, int mi, int s = 0) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return ::timegm(&tm);
}

}  // namespace testing_support
