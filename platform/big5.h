// Big5 <-> UTF-8 conversion: the one place where the suite's text changes
// encoding.  Programs hold, read and write Big5; the terminal shows UTF-8.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace big5 {

/// True when `b` can start a two-byte Big5 character (0x81..0xFE).
constexpr bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
/// True when `b` can be the second byte of a Big5 character.
constexpr bool isTrail(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

/// Unicode code point of the Big5 pair (lead, trail); 0 when unmapped.
uint16_t toUnicode(unsigned char lead, unsigned char trail);
/// Big5 code (lead << 8 | trail) of a code point; 0 when Big5 has none.
uint16_t fromUnicode(uint32_t cp);

/// Big5 bytes to UTF-8.  ASCII passes through; an unmapped pair, a lone lead
/// byte or a truncated pair becomes U+FFFD and conversion goes on with the
/// next byte that can start a character.
std::string toUtf8(std::string_view big5);
/// Big5 bytes to UTF-8 for a terminal: as toUtf8, but every Big5 character
/// takes exactly two cells (a glyph the terminal draws narrow, such as box
/// drawing, gets a filler: its line continued, or a blank), so that text
/// laid out in Big5 columns keeps its columns.
/// With `ambiguousWide`, for a terminal that draws the East Asian
/// ambiguous-width characters (box drawing, ○●※‧) in two cells itself:
/// those get no filler.
std::string toUtf8TwoCells(std::string_view big5, bool ambiguousWide = false);
/// True for the East Asian wide characters that every terminal shows in
/// two cells (the ideographs, the full-width forms ..).
bool isWide(uint32_t cp);
/// True for the characters of Big5 whose East Asian width is ambiguous:
/// one cell on most terminals, two where the user asked for that (xterm
/// -cjk_width, VTE's "ambiguous: wide").
bool isAmbiguous(uint32_t cp);
/// Appends the UTF-8 of `cp` that shows it in exactly two terminal cells;
/// `ambiguousWide`: the terminal draws ambiguous characters in two.
void appendTwoCells(std::string& out, uint32_t cp, bool ambiguousWide = false);
/// UTF-8 to Big5.  Characters Big5 lacks and malformed sequences become "?".
std::string fromUtf8(std::string_view utf8);
/// printf into Big5: `format` is a text of the system's own in Big5 (the
/// C string of a big5::lit); Big5 bytes never include '%', so its
/// conversions are read as in ASCII.  The result is cut at 255 bytes; a
/// format error gives "".
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));


/// True when the user's locale (LC_ALL, LC_CTYPE, LANG) names a Big5
/// character set.  The process's own locale is left as it was.
bool localeIsBig5();
/// A command-line argument that a program shows as text, in Big5: passed
/// as it is under a Big5 locale, otherwise converted from UTF-8.  (File
/// names are used as given, not through this.)
std::string fromLocale(std::string_view arg);
/// As fromLocale, with the locale's answer given (`localeBig5`: as
/// localeIsBig5 said), for a program that converts several arguments.
std::string fromLocale(std::string_view arg, bool localeBig5);

/// Appends the UTF-8 encoding of `cp` to `out`.
void appendUtf8(std::string& out, uint32_t cp);
/// Decodes one UTF-8 character from s[i..]; returns its length (0 when the
/// bytes are not valid UTF-8) and stores the code point.
int decodeUtf8(std::string_view s, size_t i, uint32_t& cp);

namespace detail {

// Unicode -> Big5, generated with the Big5 -> Unicode table; see the
// generator for which code a character with several codes gets.
inline constexpr uint32_t kFromUnicode[] = {
#include "platform/big5_reverse.inc"
};

constexpr uint16_t fromUnicodeTable(uint32_t cp) {
  if (cp > 0xFFFF) return 0;
  const uint32_t* end = kFromUnicode + std::size(kFromUnicode);
  const uint32_t* it = std::lower_bound(kFromUnicode, end, cp << 16);
  return it != end && (*it >> 16) == cp ? uint16_t(*it & 0xFFFF) : 0;
}

// A UTF-8 string literal as a template argument.
template <size_t N>
struct Utf8Literal {
  char utf8[N];
  consteval Utf8Literal(const char (&s)[N]) { std::copy(s, s + N, utf8); }
};

// The Big5 bytes of a text of the system's own, counted (`out` null) or
// written.  A character Big5 lacks, or bytes that are not UTF-8, stop the
// build: the system's texts are all Big5.
constexpr size_t literalToBig5(const char* s, size_t n, char* out) {
  size_t len = 0;
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c < 0x80) {
      if (out) out[len] = char(c);
      ++len, ++i;
      continue;
    }
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    if (more < 0 || i + more >= n) throw "not UTF-8";
    uint32_t cp = c & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) throw "not UTF-8";
      cp = cp << 6 | (d & 0x3F);
    }
    uint16_t code = fromUnicodeTable(cp);
    if (code == 0) throw "a character Big5 lacks";
    if (out) {
      out[len] = char(code >> 8);
      out[len + 1] = char(code & 0xFF);
    }
    len += 2;
    i += size_t(more) + 1;
  }
  return len;
}

template <Utf8Literal S>
inline constexpr auto kBig5Literal = [] {
  constexpr size_t n = sizeof S.utf8 - 1;  // without the terminating zero
  std::array<char, literalToBig5(S.utf8, n, nullptr) + 1> out{};
  literalToBig5(S.utf8, n, out.data());
  return out;
}();

}  // namespace detail

/// big5::lit<"...">: the Big5 form of a text of the system's own (its
/// source is UTF-8), converted by the compiler.  A constant: valid for the
/// whole run, and the same text gives the same view (of a C string).
template <detail::Utf8Literal S>
inline constexpr std::string_view lit{detail::kBig5Literal<S>.data(),
                                      detail::kBig5Literal<S>.size() - 1};

}  // namespace big5
