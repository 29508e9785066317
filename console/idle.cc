#include "console/idle.h"

namespace console {
namespace {

int16_t clockMinute(const platform::DateTime& t) {
  return int16_t(t.hour * 60 + t.minute);  // [0, 1439]
}

}  // namespace

void idleMark(IdleLimit& idle, Terminal& term) { idle.start = clockMinute(term.clock().now()); }

int16_t minutesSince(int16_t start, int16_t now) {
  int d = now - start;  // [-1439, 1439]
  if (d < 0) d += 1440;  // across midnight
  return int16_t(d);
}

bool idleExpired(const IdleLimit& idle, Terminal& term) {
  if (idle.on == 0) return false;
  return minutesSince(idle.start, clockMinute(term.clock().now())) > idle.minutes;
}

int idleWaitMs(const IdleLimit& idle, Terminal& term) {
  if (idle.on == 0) return -1;
  const platform::DateTime t = term.clock().now();
  // The limit runs out when the minute reading is minutes + 1 past the
  // mark, at that minute's second 0.
  const int passed = minutesSince(idle.start, clockMinute(t)) * 60 + t.second;  // [0, 86399]
  const int due = (idle.minutes < 0 ? 0 : idle.minutes + 1) * 60;
  const int left = due - passed;  // seconds; the clock's second is whole, so not early by more than 1 s
  return left < 1 ? 1 : left * 1000;
}

bool waitInputWithin(const IdleLimit& idle, Terminal& term) {
  for (;;) {
    if (term.waitInput(idleWaitMs(idle, term))) return true;
    if (idleExpired(idle, term)) return false;
    // Woken early (a signal, a redraw, the second not yet over): wait on.
  }
}

bool waitKeyWithin(const IdleLimit& idle, Terminal& term) {
  for (;;) {
    if (term.keyWaiting()) return true;
    if (!waitInputWithin(idle, term)) return false;
    if (term.keyWaiting()) return true;
    MouseEvent ev;
    bool mouse = false;
    while (term.pollMouse(ev)) mouse = true;
    if (!mouse) return true;  // no key can come: the key read says so
  }
}

}  // namespace console
