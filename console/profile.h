// What tells the programs' console helpers apart: a profile, data that each
// program passes, and the helpers' state, owned by the program.
#pragma once
#include <cstdint>

#include "console/idle.h"

namespace console {

/// What the helpers of one program do.
struct ConsoleProfile {
  bool idleOps;     // idleMark / idleExpired work (false: no idle limit at all)
  bool idleSwitch;  // idleExpired obeys idleLimitOn (false: the limit is always on)
  bool barText;     // barTextAt draws (false: no helper bar)
};

/// Width of the frame the helper bar belongs to; barWidth = frame - 2.
constexpr int16_t kHelperFrameWidth = 40;

/// The helpers' state, with its start values.
struct ConsoleState {
  explicit ConsoleState(const ConsoleProfile& p) : profile(p) {}

  /// The idle limit as the profile has it: none without idle operations,
  /// always on without the switch.
  IdleLimit activeIdle() const {
    IdleLimit l = idle;
    if (!profile.idleOps) l.on = 0;
    else if (!profile.idleSwitch) l.on = 1;
    return l;
  }

  ConsoleProfile profile;
  int16_t beepOn = 1;            // 0: twoToneBeep is silent
  IdleLimit idle;                // idleLimitOn (where the switch counts), idleLimitMinutes, the mark
  int16_t barWidth = kHelperFrameWidth - 2;  // 38
  int16_t savedCol = 1, savedRow = 1;        // cursor kept by bbsBannerAt
};

}  // namespace console
