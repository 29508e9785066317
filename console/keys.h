// Reading whole keys: an extended key's two codes, a typed Chinese
// character's two bytes.
#pragma once

#include "console/terminal.h"

namespace console {

/// Makes what was written visible and reads one key, an extended key whole
/// (its 0 and its scan code).  Returns the first code: the key, 0 for an
/// extended key, -1 when no key can come.
int readKeyWhole(Terminal& term);

/// When `key` (a code from getKey) is the first byte of a typed Chinese
/// character, takes its second byte if one is waiting and returns true, so
/// that the second byte is never read as a key of its own; otherwise reads
/// nothing and returns false.
bool skipBig5Trail(Terminal& term, int key);

}  // namespace console
