// System date and time behind an interface, so tests can fix and move it.
#pragma once

namespace platform {

struct DateTime {
  int year = 0, month = 0, day = 0;      // Gregorian, month 1..12
  int hour = 0, minute = 0, second = 0;  // local time
};

class Clock {
 public:
  virtual ~Clock() = default;
  /// The current local date and time.
  virtual DateTime now() = 0;
  /// Waits `ms` milliseconds (a fake clock just moves on).
  virtual void sleepMs(int ms) = 0;
};

/// The machine's clock.
class RealClock : public Clock {
 public:
  DateTime now() override;
  void sleepMs(int ms) override;
};

/// The process-wide real clock.
Clock& realClock();

}  // namespace platform
