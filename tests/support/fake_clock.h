// A clock that only moves when told (or when a test terminal polls it).
#pragma once
#include "platform/clock.h"

namespace testing_support {

class FakeClock : public platform::Clock {
 public:
  FakeClock();
  explicit FakeClock(platform::DateTime t) { set(t); }
  void set(platform::DateTime t);
  void advanceSeconds(long long s);
  platform::DateTime now() override;
  void sleepMs(int ms) override;
  long long sleptMs = 0;  // total of sleepMs calls

 private:
  long long secs_ = 0;  // seconds since 1970-01-01 00:00
  int msRest_ = 0;
};

}  // namespace testing_support
