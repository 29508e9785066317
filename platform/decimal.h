// Decimal conversion of the suite's files and arguments, in 16-bit
// arithmetic as the DOS programs' atoi gave it.
#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

/// atoi over `s`: leading blanks (space, tab, CR, LF, VT, FF) skipped, an
/// optional sign, digits up to the first other byte; the low 16 bits of the
/// value are kept (any number of digits wraps).  0 when there is no digit.
/// `digits` (if given) is set to whether any digit was read.
int16_t atoi16(std::string_view s, bool* digits = nullptr);

/// True when the number atoi16 reads from `s` is -32768..32767 as written,
/// so that keeping its low 16 bits changed nothing (true without digits).
bool fitsInt16(std::string_view s);

/// Decimal text of `v` right-aligned in `width` columns ("%*d"); returns
/// the length.  `out` needs 12 bytes.
int formatInt(int v, int width, char* out);

}  // namespace platform
