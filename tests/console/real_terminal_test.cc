#include "console/real_terminal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/big5.h"

namespace {

// Cells a UTF-8 string takes on a terminal that follows the C library's
// character widths (as tmux and most emulators do); -1 when not printable.
int cellsOf(const std::string& utf8) {
  wchar_t w[8];
  size_t n = std::mbstowcs(w, utf8.c_str(), 8);
  if (n == size_t(-1)) return -1;
  return ::wcswidth(w, n);
}

TEST(TwoCellGlyph, EveryBig5CharacterTakesTwoCells) {
  std::string was = std::setlocale(LC_CTYPE, nullptr);
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
  int checked = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      uint32_t cp = big5::toUnicode(uint8_t(lead), uint8_t(trail));
      if (cp == 0) continue;
      std::string g = console::twoCellGlyph(cp);
      int cells = cellsOf(g);
      if (cells < 0) continue;  // a glyph the C library cannot print
      ++checked;
      EXPECT_EQ(cells, 2) << std::hex << lead << trail << " U+" << cp;
    }
  }
  std::setlocale(LC_CTYPE, was.c_str());
  EXPECT_GT(checked, 13000);
}

TEST(TwoCellGlyph, NarrowGlyphsAreFilledSoLinesRunOn) {
  struct Case {
    const char* big5Char;  // UTF-8 of the character
    const char* shown;     // UTF-8 of what the terminal gets
  } cases[] = {
      {"─", "──"}, {"╭", "╭─"}, {"╮", "╮ "}, {"│", "│ "}, {"═", "══"},
      {"○", "○ "}, {"●", "● "}, {"□", "□ "}, {"§", "§ "}, {"▲", "▲ "},
      {"①", "① "}, {"中", "中"},  {"，", "，"}, {"﹐", "﹐"}, {"╤", "╤═"},
      {"╧", "╧═"}, {"╫", "╫─"}, {"╓", "╓─"}, {"╗", "╗ "}, {"┤", "┤ "},
      {"▓", "▓▓"}, {"▁", "▁▁"},
  };
  for (const auto& c : cases) {
    std::string b = big5::fromUtf8(c.big5Char);
    ASSERT_EQ(b.size(), 2u) << c.big5Char;
    uint32_t cp = big5::toUnicode(uint8_t(b[0]), uint8_t(b[1]));
    EXPECT_EQ(console::twoCellGlyph(cp), c.shown) << c.big5Char;
  }
}

}  // namespace
