#include "engine/script_line.h"

#include <cstring>

#include "platform/decimal.h"

namespace engine {
namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace


// The value of `start` followed by the digits of c1 c2 up to the first
// non-digit: the decimal conversion of a code whose first character is
// (or stands for) digits.
inline int16_t withDigits(int start, char c1, char c2) {
  if (!isDigit(c1)) return static_cast<int16_t>(start);
  start = start * 10 + (c1 - '0');
  if (!isDigit(c2)) return static_cast<int16_t>(start);
  return static_cast<int16_t>(start * 10 + (c2 - '0'));
}

int16_t parseOperand(std::string_view code, OperandRule rule) {
  char c[3] = {' ', ' ', ' '};
  for (size_t i = 0; i < 3 && i < code.size(); ++i) c[i] = code[i];
  const unsigned char first = static_cast<unsigned char>(c[0]);
  if (isDigit(c[0])) return withDigits(first - '0', c[1], c[2]);              // 0..999
  if (first >= 'A' && first <= 'Z') return withDigits(10 + (first - 'A'), c[1], c[2]);  // 1000..3599
  if (first >= 'a' && first <= 'n') return withDigits(36 + (first - 'a'), c[1], c[2]);  // 3600..4999
  if (rule == OperandRule::DropOtherFirst) {
    // The other two characters alone, by the full decimal conversion.
    if ((first >= '[' && first <= '`') || (first >= 'o' && first < 0x80))
      return platform::atoi16(std::string_view(c + 1, 2));
    return 0;
  }
  if (first == 'o') return withDigits(50, c[1], c[2]);  // 5000..5099
  return withDigits(0, c[1], c[2]);                      // "0" and the other two
}

int16_t labelNumber(std::string_view line) {
  if (line.size() <= 1) return 0;
  return platform::atoi16(line.substr(1, 4));
}

void parseScriptLine(std::string_view line, const Profile& profile, ScriptLine& out) {
  for (int g = 0; g < kGroups; ++g) {
    out.op[g] = ' ';
    out.a[g] = 0;
    out.b[g] = 0;
  }
  out.count = 0;
  out.mark = ' ';
  out.length = 0;
  out.text[0] = 0;

  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i >= line.size() || !isDigit(line[i])) return;  // no count: no groups
  const int count = line[i] - '0';
  out.count = static_cast<int16_t>(count > kGroups ? kGroups : count);
  ++i;

  // The group area: 43 columns, of which the last is unused.
  char area[43];
  std::memset(area, ' ', sizeof area);
  const size_t take = line.size() - i < sizeof area ? line.size() - i : sizeof area;
  std::memcpy(area, line.data() + i, take);
  for (int g = 0; g < out.count; ++g) {  // the others are never evaluated
    const char* grp = area + 7 * g;
    out.op[g] = grp[0];
    out.a[g] = parseOperand(std::string_view(grp + 1, 3), profile.operands);
    out.b[g] = parseOperand(std::string_view(grp + 4, 3), profile.operands);
  }
  i += sizeof area;
  if (i < line.size()) out.mark = line[i];
  ++i;
  if (i < line.size()) {
    size_t n = line.size() - i;
    const size_t room = static_cast<size_t>(profile.textField - 1);
    if (n > room) n = room;
    std::memcpy(out.text, line.data() + i, n);
    out.text[n] = 0;
    out.length = static_cast<int16_t>(n);
  }
}

}  // namespace engine
