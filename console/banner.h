// The helper bar and the society's BBS banner line.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/profile.h"
#include "console/terminal.h"

namespace console {

/// The helper bar: the text (cut to barWidth bytes, never inside a Big5
/// character, and never past column 80) at (column, row) on magenta, then
/// on blue barWidth - column - length - 1 spaces (none when not positive).
/// The text colour is left as it is.  Returns false and writes nothing in a
/// profile without barTextAt.
bool barTextAt(const ConsoleState& state, Terminal& term, int16_t column, int16_t row,
               std::string_view text);

/// Keeps the cursor; at (column, row) writes the society's BBS line in
/// yellow on white when `on`, otherwise nineteen spaces in the normal
/// pair; ends in the normal pair with the cursor put back.
void bbsBannerAt(ConsoleState& state, Terminal& term, bool on, int16_t column, int16_t row);

}  // namespace console
