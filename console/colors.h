// The colours of the text-mode screen and the helpers' two colour pairs.
#pragma once
#include <cstdint>

#include "console/terminal.h"

namespace console {

// Colour numbers of the text-mode screen.
constexpr int16_t kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                  kLightGrey = 7, kYellow = 14, kWhite = 15;

/// The normal pair (white on cyan) and the prompt pair (white on red).
constexpr int16_t kNormalFg = kWhite, kNormalBg = kCyan;
constexpr int16_t kPromptFg = kWhite, kPromptBg = kRed;

/// True for the eight colour numbers the helpers accept: 0-5, 14, 15.
bool colorAccepted(int16_t c);

/// Sets the text colour to `fg` and the background to `bg`; a number that
/// is not accepted (colorAccepted) leaves its half of the pair unchanged.
void setColors(Terminal& term, int16_t fg, int16_t bg);

}  // namespace console
