// Script lines: the fixed-column statement line and its parse.
//
// Column 1 holds the count (one digit), columns 2..43 six groups of seven
// columns (operation letter, operand A, operand B, three columns each),
// column 44 is unused, column 45 the end mark and columns 46.. the text.
// A "/" in column 1 makes a comment line, an "L" a label line.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/profile.h"

namespace engine {

constexpr int kGroups = 6;

/// The parse of a statement line's columns before its text: what a script
/// keeps of each line besides the text.
struct ScriptGroups {
  int16_t count = 0;      // groups to evaluate, 0..6
  char op[kGroups];       // operation letter of each group
  int16_t a[kGroups];     // operand A of each group, converted
  int16_t b[kGroups];     // operand B of each group, converted
  char mark = ' ';        // "*" ends the report line, "!" also the page
};

/// A statement line: its groups and its text.
struct ScriptLine : ScriptGroups {
  int16_t length = 0;     // bytes of text in use, < the profile's text field
  char text[kMaxTextField];  // the report line under composition, NUL-terminated
};

/// The value of the three-character operand code `code` (shorter input
/// reads as if padded with blanks), by the profile's rule: "123" 123,
/// "A05" 1005, "Q98" 2698, "n99" 4999, "B5 " 115.
int16_t parseOperand(std::string_view code, OperandRule rule);

/// The label number of a label line: columns 2..5 as a decimal number.
int16_t labelNumber(std::string_view line);

/// Parses a statement line (without its line end) into `out`.  Leading
/// blanks and tabs before the count shift every later column.  A line with
/// no count digit is a line without groups (count 0); missing columns read
/// as blanks; a count of 7..9 is 6, the number of groups there are.  Only
/// the groups the count names are converted; the others are left blank
/// (operation ' ', operands 0).  The text is cut to the profile's field.
void parseScriptLine(std::string_view line, const Profile& profile, ScriptLine& out);

}  // namespace engine
