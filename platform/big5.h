// Big5 <-> UTF-8 conversion: the one place where the suite's text changes
// encoding.  Programs hold, read and write Big5; the terminal shows UTF-8.
#pragma once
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
std::string toUtf8TwoCells(std::string_view big5);
/// Appends the UTF-8 of `cp` that shows it in exactly two terminal cells.
void appendTwoCells(std::string& out, uint32_t cp);
/// UTF-8 to Big5.  Characters Big5 lacks and malformed sequences become "?".
std::string fromUtf8(std::string_view utf8);

/// The Big5 form of a UTF-8 literal of the system's own texts, converted
/// once and kept for the whole run (the view stays valid).
std::string_view lit(const char* utf8);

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

}  // namespace big5
