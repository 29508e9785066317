#include "tests/support/fake_clock.h"

namespace testing_support {
namespace {
// Days since 1970-01-01 of a Gregorian date (Hinnant's days_from_civil).
long long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = unsigned(y - era * 400);                               // [0, 399]
  unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);  // [0, 365]
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                 // [0, 146096]
  return era * 146097 + doe - 719468;
}
void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = unsigned(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = int(yoe + era * 400);
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y += m <= 2;
}
}  // namespace

FakeClock::FakeClock() { set({2026, 12, 20, 10, 0, 0}); }

void FakeClock::set(platform::DateTime t) {
  secs_ = daysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL +
          t.minute * 60LL + t.second;
  msRest_ = 0;
}

void FakeClock::advanceSeconds(long long s) { secs_ += s; }

platform::DateTime FakeClock::now() {
  platform::DateTime t;
  long long days = secs_ / 86400, rest = secs_ % 86400;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = int(rest / 3600);
  t.minute = int(rest / 60 % 60);
  t.second = int(rest % 60);
  return t;
}

void FakeClock::sleepMs(int ms) {
  if (ms <= 0) return;
  sleptMs += ms;
  msRest_ += ms;
  secs_ += msRest_ / 1000;
  msRest_ %= 1000;
}

}  // namespace testing_support
