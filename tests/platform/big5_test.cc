#include "platform/big5.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
  const char* utf8;
  const char* big5;
};

TEST(Big5, ConvertsTheSuitesCharactersBothWays) {
  const Pair cases[] = {
      {"①", "\xC6\xA1"}, {"⑨", "\xC6\xA9"},  // ETen circled digits
      {"╭", "\xA2\x7E"}, {"╮", "\xA2\xA1"}, {"╰", "\xA2\xA2"}, {"╯", "\xA2\xA3"},
      {"甲", "\xA5\xD2"}, {"子", "\xA4\x6C"}, {"□", "\xA1\xBC"}, {"●", "\xA1\xB4"},
      {"│", "\xA2\x78"}, {"─", "\xA2\x77"}, {"任按一鍵..", "\xA5\xF4\xAB\xF6\xA4\x40\xC1\xE4.."},
      {"A1 b", "A1 b"},
      // Characters with two codes: the common hanzi rows, not the numeral
      // symbols 0xA2CC and 0xA2CE; box drawing keeps its first row.
      {"十", "\xA4\x51"}, {"卅一", "\xA4\xCA\xA4\x40"}, {"═", "\xA2\xA4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(big5::fromUtf8(c.utf8), c.big5) << c.utf8;
    EXPECT_EQ(big5::toUtf8(c.big5), c.utf8) << c.utf8;
  }
}

TEST(Big5, BadBytesBecomeReplacementsWithoutLosingSync) {
  EXPECT_EQ(big5::toUtf8("\xA5"), "\xEF\xBF\xBD");             // truncated pair
  EXPECT_EQ(big5::toUtf8("\xA5 A\xA5\xD2"), "\xEF\xBF\xBD A甲");  // lead, then no trail
  EXPECT_EQ(big5::toUtf8("\x80x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(big5::fromUtf8("\xE7\x94"), "??");                  // cut UTF-8
  EXPECT_EQ(big5::fromUtf8("😀a"), "?a");                        // not in Big5
}

TEST(Big5, LiteralIsConvertedOnceAndStable) {
  std::string_view a = big5::lit<"乙丑">;
  std::string_view b = big5::lit<"乙丑">;
  EXPECT_EQ(a, "\xA4\x41\xA4\xA1");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.data(), b.data());  // one constant, not a conversion per use
  EXPECT_EQ(a.data()[a.size()], 0);  // and a C string
}

// The compiler's conversion of the system's texts and the run-time one give
// the same bytes, the double-coded characters included.
static_assert(big5::lit<"十卅一"> == "\xA4\x51\xA4\xCA\xA4\x40");
static_assert(big5::lit<"╭─╮ ①"> == "\xA2\x7E\xA2\x77\xA2\xA1 \xC6\xA1");
static_assert(big5::lit<"">.empty());

TEST(Big5, LiteralsAndRunTimeConversionAgree) {
  const std::pair<std::string_view, const char*> cases[] = {
      {big5::lit<"任按一鍵..">, "任按一鍵.."},
      {big5::lit<"十卅一">, "十卅一"},
      {big5::lit<"╭─╮│╰╯═①⑨□●">, "╭─╮│╰╯═①⑨□●"},
      {big5::lit<"命理學會02-00000000">, "命理學會02-00000000"},
      {big5::lit<"A1 b\n\r">, "A1 b\n\r"},
  };
  for (const auto& [text, utf8] : cases) EXPECT_EQ(text, big5::fromUtf8(utf8)) << utf8;
}

TEST(Big5, EveryMappedCodeRoundTrips) {
  int mapped = 0;
  for (int lead = 0xA1; lead <= 0xF9; ++lead)
    for (int t = 0x40; t <= 0xFE; ++t) {
      if (!big5::isTrail(t)) continue;
      uint16_t cp = big5::toUnicode(lead, t);
      if (!cp) continue;
      ++mapped;
      uint16_t back = big5::fromUnicode(cp);
      ASSERT_NE(back, 0) << std::hex << lead << t;
      // The code that comes back maps to the same character.
      EXPECT_EQ(big5::toUnicode(back >> 8, back & 0xFF), cp);
    }
  EXPECT_GT(mapped, 13000);
}

// The system's Big5 texts as printf formats: conversions filled in, the
// Big5 bytes kept, and a result longer than 255 bytes cut there.
TEST(Big5, FormatFillsABig5Text) {
  EXPECT_EQ(big5::format(big5::lit<"國曆%2d年%2d月%2d日求農曆..">.data(), 84, 3, 15),
            big5::fromUtf8("國曆84年 3月15日求農曆.."));
  EXPECT_EQ(big5::format(big5::lit<"年條的年度(%d)<> 待查年度(%d)!!\n">.data(), 83, 84),
            big5::fromUtf8("年條的年度(83)<> 待查年度(84)!!\n"));
  const std::string longText(300, 'x');
  EXPECT_EQ(big5::format("%s", longText.c_str()), longText.substr(0, 255));
}

}  // namespace

namespace {

// Anchors from the Unicode character database's EastAsianWidth table (A:
// ambiguous; N, Na: narrow; W, F: wide).
TEST(Big5Width, AmbiguousCharactersOfBig5) {
  const struct {
    uint32_t cp;
    bool ambiguous;
  } cases[] = {
      {0x2500, true},  {0x2502, true},  {0x250C, true},  {0x2550, true},  {0x2573, true},
      {0x25CB, true},  {0x25CF, true},  {0x203B, true},  {0x2027, true},  {0x00A7, true},
      {0x00B0, true},  {0x0391, true},  {0x0410, true},  {0x2160, true},  {0x2460, true},
      {0x2605, true},  {0x00AF, false}, {0x00C0, false}, {0x0250, false}, {0x2574, false},
      {0x1EBE, false}, {0x4E2D, false}, {0xFF0C, false}, {0x3000, false}, {'A', false},
  };
  for (const auto& c : cases) EXPECT_EQ(big5::isAmbiguous(c.cp), c.ambiguous) << std::hex << c.cp;
}

TEST(Big5Width, AmbiguousWideTerminalsGetNoFiller) {
  const struct {
    const char* text;
    const char* narrow;  // ambiguous characters one cell: a filler each
    const char* wide;    // two cells by themselves
  } cases[] = {
      {"┌─┐", "┌───┐ ", "┌─┐"},
      {"○●※", "○ ● ※ ", "○●※"},
      {"中文", "中文", "中文"},
      {"ɐ", "ɐ ", "ɐ "},  // U+0250, N: narrow on every terminal
  };
  for (const auto& c : cases) {
    const std::string b5 = big5::fromUtf8(c.text);
    EXPECT_EQ(big5::toUtf8TwoCells(b5), c.narrow) << c.text;
    EXPECT_EQ(big5::toUtf8TwoCells(b5, true), c.wide) << c.text;
  }
}

}  // namespace
