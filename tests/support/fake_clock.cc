#include "tests/support/fake_clock.h"

#include "platform/civil_days.h"

namespace testing_support {
FakeClock::FakeClock() { set({2026, 12, 20, 10, 0, 0}); }

void FakeClock::set(platform::DateTime t) {
  secs_ = platform::daysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL +
          t.minute * 60LL + t.second;
  msRest_ = 0;
}

void FakeClock::advanceSeconds(long long s) { secs_ += s; }

platform::DateTime FakeClock::now() {
  platform::DateTime t;
  long long days = secs_ / 86400, rest = secs_ % 86400;
  const platform::CivilDate date = platform::civilFromDays(days);
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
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
