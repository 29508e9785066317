#include "console/idle.h"

namespace console {
namespace {

int16_t clockMinute(Terminal& term) {
  platform::DateTime t = term.clock().now();
  return int16_t(t.hour * 60 + t.minute);  // [0, 1439]
}

}  // namespace

void idleMark(ConsoleState& state, Terminal& term) {
  if (!state.profile.idleOps) return;
  state.idleStart = clockMinute(term);
}

int16_t minutesSince(int16_t start, int16_t now) {
  int d = now - start;  // [-1439, 1439]
  if (d < 0) d += 1440;  // across midnight
  return int16_t(d);
}

bool idleExpired(const ConsoleState& state, Terminal& term) {
  if (!state.profile.idleOps) return false;
  if (state.profile.idleSwitch && state.idleLimitOn == 0) return false;
  return minutesSince(state.idleStart, clockMinute(term)) > state.idleLimitMinutes;
}

}  // namespace console
