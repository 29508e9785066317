// The idle limit: whole clock minutes since the last key, for the programs
// that give up waiting.  The caller decides what an expired limit does.
#pragma once
#include <cstdint>

#include "console/profile.h"
#include "console/terminal.h"

namespace console {

/// Keeps the clock's hour and minute (seconds ignored) as the idle start.
/// Does nothing in a profile without idle operations.
void idleMark(ConsoleState& state, Terminal& term);

/// True when more than idleLimitMinutes whole minutes have passed since
/// the last idleMark (across an hour or midnight).  False when idleLimitOn
/// is 0 (unless the profile has no switch) and in a profile without idle
/// operations.
bool idleExpired(const ConsoleState& state, Terminal& term);

/// Minutes from `start` to `now` (both hour * 60 + minute), 1440 added when
/// the difference is negative: [0, 1439].
int16_t minutesSince(int16_t start, int16_t now);

}  // namespace console
