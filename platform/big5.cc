#include "platform/big5.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace big5 {
namespace {

constexpr int kLeads = 126;   // 0x81..0xFE
constexpr int kTrails = 157;  // 0x40..0x7E, 0xA1..0xFE

constexpr std::array<uint16_t, kLeads * kTrails> kTable = {
#include "platform/big5_table.inc"
};
static_assert(kTable.size() == 19782);
static_assert(std::size(detail::kFromUnicode) == 16696);
static_assert(std::is_sorted(std::begin(detail::kFromUnicode), std::end(detail::kFromUnicode)));

int trailSlot(unsigned char t) {
  if (t >= 0x40 && t <= 0x7E) return t - 0x40;         // [0, 62]
  if (t >= 0xA1 && t <= 0xFE) return 63 + (t - 0xA1);  // [63, 156]
  return -1;
}

}  // namespace

uint16_t toUnicode(unsigned char lead, unsigned char trail) {
  if (!isLead(lead)) return 0;
  int slot = trailSlot(trail);
  if (slot < 0) return 0;
  return kTable[(lead - 0x81) * kTrails + slot];
}

uint16_t fromUnicode(uint32_t cp) { return detail::fromUnicodeTable(cp); }

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

int decodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
  unsigned char c = s[i];
  int len;
  if (c < 0x80) { cp = c; return 1; }
  if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
  else return 0;
  if (i + len > s.size()) return 0;
  for (int k = 1; k < len; ++k) {
    unsigned char d = s[i + k];
    if ((d & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (d & 0x3F);
  }
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

bool isWide(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) ||
         (cp >= 0x3041 && cp <= 0x33FF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
         (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE10 && cp <= 0xFE19) || (cp >= 0xFE30 && cp <= 0xFE6F) ||
         (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6);
}

namespace {

struct Range {
  uint16_t first, last;
};

// The Big5 characters whose East Asian width is A (ambiguous) in the
// Unicode character database's EastAsianWidth table; the other narrow
// ones of Big5 (accented capitals, IPA letters, U+2574 ..) are N or Na,
// one cell everywhere.
constexpr Range kAmbiguous[] = {
    {0x00A7, 0x00A8}, {0x00B0, 0x00B1}, {0x00B7, 0x00B7}, {0x00D7, 0x00D7}, {0x00E0, 0x00E1},
    {0x00E8, 0x00EA}, {0x00EC, 0x00ED}, {0x00F2, 0x00F3}, {0x00F7, 0x00FA}, {0x00FC, 0x00FC},
    {0x0101, 0x0101}, {0x0113, 0x0113}, {0x011B, 0x011B}, {0x012B, 0x012B}, {0x014B, 0x014B},
    {0x014D, 0x014D}, {0x0153, 0x0153}, {0x016B, 0x016B}, {0x01CE, 0x01CE}, {0x01D0, 0x01D0},
    {0x01D2, 0x01D2}, {0x01D4, 0x01D4}, {0x01D6, 0x01D6}, {0x01D8, 0x01D8}, {0x01DA, 0x01DA},
    {0x01DC, 0x01DC}, {0x0251, 0x0251}, {0x0261, 0x0261}, {0x02C7, 0x02C7}, {0x02C9, 0x02CB},
    {0x02CD, 0x02CD}, {0x02D9, 0x02D9}, {0x0391, 0x03A1}, {0x03A3, 0x03A9}, {0x03B1, 0x03C1},
    {0x03C3, 0x03C9}, {0x0401, 0x0401}, {0x0410, 0x044F}, {0x0451, 0x0451}, {0x2013, 0x2014},
    {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2025, 0x2027}, {0x2032, 0x2032}, {0x2035, 0x2035},
    {0x203B, 0x203B}, {0x20AC, 0x20AC}, {0x2103, 0x2103}, {0x2105, 0x2105}, {0x2109, 0x2109},
    {0x2116, 0x2116}, {0x2121, 0x2121}, {0x2160, 0x2169}, {0x2170, 0x2179}, {0x2190, 0x2193},
    {0x2196, 0x2199}, {0x21B8, 0x21B9}, {0x21E7, 0x21E7}, {0x2215, 0x2215}, {0x221A, 0x221A},
    {0x221E, 0x2220}, {0x2223, 0x2223}, {0x2225, 0x2225}, {0x2229, 0x222B}, {0x222E, 0x222E},
    {0x2234, 0x2235}, {0x2252, 0x2252}, {0x2260, 0x2261}, {0x2266, 0x2267}, {0x2295, 0x2295},
    {0x2299, 0x2299}, {0x22A5, 0x22A5}, {0x22BF, 0x22BF}, {0x2460, 0x2469}, {0x2474, 0x247D},
    {0x2500, 0x2500}, {0x2502, 0x2502}, {0x250C, 0x250C}, {0x2510, 0x2510}, {0x2514, 0x2514},
    {0x2518, 0x2518}, {0x251C, 0x251C}, {0x2524, 0x2524}, {0x252C, 0x252C}, {0x2534, 0x2534},
    {0x253C, 0x253C}, {0x2550, 0x2573}, {0x2581, 0x258F}, {0x2593, 0x2595}, {0x25A0, 0x25A1},
    {0x25B2, 0x25B3}, {0x25BC, 0x25BD}, {0x25C6, 0x25C7}, {0x25CB, 0x25CB}, {0x25CE, 0x25CF},
    {0x25E2, 0x25E5}, {0x2605, 0x2606}, {0x2640, 0x2640}, {0x2642, 0x2642}, {0x273D, 0x273D}
};
static_assert(std::size(kAmbiguous) == 100);

}  // namespace

bool isAmbiguous(uint32_t cp) {
  const Range* end = kAmbiguous + std::size(kAmbiguous);
  const Range* it = std::upper_bound(kAmbiguous, end, cp,
                                     [](uint32_t c, const Range& r) { return c < r.first; });
  return it != kAmbiguous && cp <= (it - 1)->last;
}

namespace {

// The glyph that fills the second cell after a narrow glyph: a box-drawing
// glyph with an arm to the right goes on with that line (light or double),
// a full-width block or shade repeats, anything else is followed by a blank.
uint32_t secondCell(uint32_t cp) {
  switch (cp) {
    case 0x2500: case 0x250C: case 0x2514: case 0x251C: case 0x252C: case 0x2534:
    case 0x253C: case 0x256D: case 0x2570:  // light arm to the right
    case 0x2553: case 0x2559: case 0x255F: case 0x2565: case 0x2568: case 0x256B:
      return 0x2500;
    case 0x2550: case 0x2552: case 0x2554: case 0x2558: case 0x255A: case 0x255E:
    case 0x2560: case 0x2564: case 0x2566: case 0x2567: case 0x2569: case 0x256A:
    case 0x256C:  // double arm to the right
      return 0x2550;
    case 0x2581: case 0x2582: case 0x2583: case 0x2584: case 0x2585: case 0x2586:
    case 0x2587: case 0x2588: case 0x2591: case 0x2592: case 0x2593: case 0x2594:
    case 0x2595:
      return cp;
    default:
      return ' ';
  }
}

}  // namespace

void appendTwoCells(std::string& out, uint32_t cp, bool ambiguousWide) {
  appendUtf8(out, cp);
  if (!isWide(cp) && !(ambiguousWide && isAmbiguous(cp))) appendUtf8(out, secondCell(cp));
}

namespace {

// The one Big5 decoding loop: ASCII passes through, each pair goes to
// `put` (an unmapped pair as U+FFFD), a lone or truncated byte becomes
// U+FFFD and decoding goes on with the next byte.
template <typename Put>
std::string decodeBig5(std::string_view s, size_t reserve, Put put) {
  std::string out;
  out.reserve(reserve);
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    if (c < 0x80) { out += char(c); ++i; continue; }
    if (isLead(c) && i + 1 < s.size() && isTrail(s[i + 1])) {
      uint16_t cp = toUnicode(c, s[i + 1]);
      put(out, cp ? cp : 0xFFFD);
      i += 2;
      continue;
    }
    appendUtf8(out, 0xFFFD);  // lone or truncated byte: resync on the next
    ++i;
  }
  return out;
}

}  // namespace

std::string toUtf8(std::string_view s) {
  return decodeBig5(s, s.size() * 3 / 2, [](std::string& out, uint32_t cp) { appendUtf8(out, cp); });
}

std::string toUtf8TwoCells(std::string_view s, bool ambiguousWide) {
  return decodeBig5(s, s.size() * 2, [ambiguousWide](std::string& out, uint32_t cp) {
    appendTwoCells(out, cp, ambiguousWide);
  });
}

std::string fromUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint32_t cp;
    int n = decodeUtf8(s, i, cp);
    if (n == 0) { out += '?'; ++i; continue; }
    i += n;
    if (cp < 0x80) { out += char(cp); continue; }
    uint16_t code = fromUnicode(cp);
    if (code) { out += char(code >> 8); out += char(code & 0xFF); }
    else out += '?';
  }
  return out;
}

std::string format(const char* format, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  if (n < 0) return std::string();
  return std::string(buf, n < static_cast<int>(sizeof buf) ? n : sizeof buf - 1);
}

bool localeIsBig5() {
  const char* was = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = was ? was : "C";
  std::setlocale(LC_CTYPE, "");
  const char* cs = nl_langinfo(CODESET);
  bool big5 = cs && (std::strstr(cs, "BIG5") || std::strstr(cs, "Big5") ||
                     std::strstr(cs, "big5"));
  std::setlocale(LC_CTYPE, saved.c_str());
  return big5;
}

std::string fromLocale(std::string_view arg) { return fromLocale(arg, localeIsBig5()); }

std::string fromLocale(std::string_view arg, bool localeBig5) {
  return localeBig5 ? std::string(arg) : fromUtf8(arg);
}

}  // namespace big5
