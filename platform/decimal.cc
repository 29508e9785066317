#include "platform/decimal.h"

namespace platform {
namespace {

constexpr bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int16_t atoi16(std::string_view s, bool* digits) {
  size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  uint16_t v = 0;  // arithmetic modulo 2^16: the low 16 bits of any length
  const size_t first = i;
  while (i < s.size() && isDigit(s[i])) v = static_cast<uint16_t>(v * 10u + unsigned(s[i++] - '0'));
  if (digits) *digits = i > first;
  if (negative) v = static_cast<uint16_t>(0u - v);
  return static_cast<int16_t>(v);
}

bool fitsInt16(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const long limit = negative ? 32768 : 32767;
  long v = 0;
  while (i < s.size() && isDigit(s[i])) {
    v = v * 10 + (s[i++] - '0');  // [0, 327689]
    if (v > limit) return false;
  }
  return true;
}

int formatInt(int v, int width, char* out) {
  char digits[12];
  int n = 0;
  unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (v < 0) digits[n++] = '-';
  int len = 0;
  for (int pad = width - n; pad > 0; --pad) out[len++] = ' ';
  while (n) out[len++] = digits[--n];
  return len;
}

}  // namespace platform
