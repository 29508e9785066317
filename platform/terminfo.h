// What the terminal named by TERM can do, from its terminfo entry: whether
// it places the cursor (the full-screen programs need that, and line
// output writes colour codes only where it can).
#pragma once
#include <string_view>

namespace platform {

/// False for TERM=dumb and for a terminal whose terminfo entry has no
/// cursor addressing (`cup`); true otherwise, also when TERM is unset or
/// names no entry found here (an emulator whose entry is not installed
/// still places the cursor).
bool terminalPlacesCursor();

/// As terminalPlacesCursor for the terminal named `term`, its entry looked
/// up in the usual terminfo directories.
bool terminalPlacesCursor(std::string_view term);

/// True when the compiled terminfo entry `entry` (the bytes of its file)
/// holds the cursor-addressing string; false for an entry without it and
/// for bytes that are no terminfo entry.
bool terminfoHasCup(std::string_view entry);

}  // namespace platform
