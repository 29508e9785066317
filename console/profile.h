// What tells the programs' console helpers apart: a profile, data that each
// program passes, and the helpers' state, owned by the program.
#pragma once
#include <cstdint>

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

  ConsoleProfile profile;
  int16_t beepOn = 1;            // 0: twoToneBeep is silent
  int16_t idleLimitOn = 1;       // 0: idleExpired never reports (where the switch counts)
  int16_t idleLimitMinutes = 2;  // idle limit, whole clock minutes
  int16_t idleStart = 0;         // hour * 60 + minute at idleMark, [0, 1439]
  int16_t barWidth = kHelperFrameWidth - 2;  // 38
  int16_t savedCol = 1, savedRow = 1;        // cursor kept by bbsBannerAt
};

}  // namespace console
