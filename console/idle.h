// The idle limit: whole clock minutes since the last key, for the programs
// that give up waiting.  One tracker serves the console helpers and the
// field editor; the caller decides what an expired limit does.
#pragma once
#include <cstdint>

#include "console/terminal.h"

namespace console {

/// The limit and its mark.
struct IdleLimit {
  int16_t minutes = 2;  // idleLimitMinutes: the limit, whole clock minutes
  int16_t on = 1;       // idleLimitOn: 0, the limit never runs out
  int16_t start = 0;    // hour * 60 + minute at the last mark, [0, 1439]
};

/// Keeps the clock's hour and minute (seconds ignored) as the idle start.
void idleMark(IdleLimit& idle, Terminal& term);

/// True when more than `minutes` whole minutes have passed since the last
/// mark (across an hour or midnight); false while `on` is 0.
bool idleExpired(const IdleLimit& idle, Terminal& term);

/// Milliseconds from now until idleExpired can first be true (at least 1);
/// -1 while `on` is 0.
int idleWaitMs(const IdleLimit& idle, Terminal& term);

/// Waits for a key byte or a mouse report, without waking up before the
/// limit can have run out.  True when input is held (or no key can ever
/// come), false when the limit has run out first.
bool waitInputWithin(const IdleLimit& idle, Terminal& term);

/// As waitInputWithin, for a key byte alone: mouse reports that come
/// meanwhile are dropped.  True when a key is waiting (or none can ever
/// come), false when the limit has run out first.
bool waitKeyWithin(const IdleLimit& idle, Terminal& term);

/// Minutes from `start` to `now` (both hour * 60 + minute), 1440 added when
/// the difference is negative: [0, 1439].
int16_t minutesSince(int16_t start, int16_t now);

}  // namespace console
