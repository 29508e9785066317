// Term renderer: turns a cell value and a kind code into the Big5 term the
// number stands for (a stem, a ten god, a star, a day name...).  Two
// catalogues exist: the interpreter's (kinds 1..22) and the luck report's
// (kinds 1..28); kinds 1..13 are shared except kind 4's range and kind 10's
// wording.  Pure look-up, no state beyond the converted tables.
#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

/// Kind code of a term, as written in a script line.
using TermKind = int16_t;

/// Which kind numbering a program's scripts use.
enum class TermCatalogue : uint8_t {
  Interpreter,  ///< TERMGEN: kinds 1..22
  Luck,         ///< LUCKGEN: kinds 1..28
};

/// The evaluator's term buffer (one per program, lives for the whole run):
/// a NUL-terminated Big5 string.  Starts empty.  The longest term is 10
/// bytes (kind 13 of a 5-digit value), so 16 bytes always suffice.
struct TermBuffer {
  char text[16] = {};
};

/// Writes the term for (value, kind) of `catalogue` into `buffer`, replacing
/// its contents, or leaves `buffer` untouched where the kind has no term for
/// the value (unknown kinds, kinds without a table, and out-of-range values
/// of kinds whose default is "no term").  Never fails, never writes past
/// the buffer.
void renderTerm(int16_t value, TermKind kind, TermBuffer& buffer, TermCatalogue catalogue);

/// The current contents of `buffer` (Big5 bytes up to the NUL).
std::string_view termText(const TermBuffer& buffer);

/// Sets `buffer` to four ASCII spaces: the state after every printed term.
void spendTermBuffer(TermBuffer& buffer);

/// The script operation 'p' as one call, for the evaluator:
///   renderTerm(value, kind, buffer, catalogue);
///   text = termText(buffer);   // append these bytes to the report line, as is
///   spendTermBuffer(buffer);
/// Returns the bytes to append; the view points into `scratch`, which the
/// caller owns and which stays valid until the next call with it.  The
/// evaluator holds `buffer` (empty at program start) and `scratch`.
std::string_view printTerm(int16_t value, TermKind kind, TermBuffer& buffer, TermBuffer& scratch,
                           TermCatalogue catalogue);

}  // namespace engine
