// Terminal byte sequences to DOS key codes.  The table is data: each entry
// is a sequence and the scan code it stands for.
#pragma once
#include <cstddef>
#include <string_view>

namespace console {

enum class KeyMatch { None, Prefix, Whole };

/// Looks `seq` (which starts with ESC) up in the key table.  Whole: `scan`
/// gets the extended scan code.  Prefix: `seq` starts a longer entry.
KeyMatch matchKeySequence(std::string_view seq, int& scan);

/// Length of the whole CSI ("ESC [ parameters final byte", also the Linux
/// console's "ESC [ [ x") or SS3 ("ESC O x") sequence at the start of `seq`;
/// 0 when `seq` does not start with a whole one.
size_t controlSequenceLength(std::string_view seq);

/// Parses an xterm SGR mouse report "ESC [ < b ; x ; y M|m".  Returns the
/// report's length when `seq` holds a whole one, 0 when it could still grow
/// into one, -1 when it is not one.
struct MouseEvent;
int parseSgrMouse(std::string_view seq, MouseEvent& ev);

}  // namespace console
