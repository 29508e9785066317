// The settings file: KEY=value lines over the placeholders, UTF-8 or Big5
// values cut to their widths, and where the file is.
#include "console/settings.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/big5.h"
#include "tests/support/scoped_env.h"

namespace {

std::string b5(const char* utf8) { return big5::fromUtf8(utf8); }

struct Case {
  const char* name;
  std::string text;      // the settings file
  std::string banner;    // Big5 wanted
  std::string bbs;
  std::string shortName;
};

TEST(Settings, FileTextOverThePlaceholders) {
  const console::SocietySettings d = console::defaultSettings();
  const Case cases[] = {
      {"empty file", "", d.banner, d.bbsLine, d.shortName},
      {"all three", "BANNER=青巖學會02-12345678\nBBS=青巖站BBS:1234-5678\nSHORTNAME=青巖\n",
       b5("青巖學會02-12345678"), b5("青巖站BBS:1234-5678"), b5("青巖")},
      {"CR LF, blanks around", " BANNER = 青巖學會 \r\nBBS\t=\tX\r\n", b5("青巖學會"), "X", d.shortName},
      {"remarks, unknown keys, no =", "# BANNER=no\nTITLE=x\nBANNER\nbanner=lower\n", d.banner,
       d.bbsLine, d.shortName},
      {"empty value keeps the default", "BANNER=\nBBS=   \n", d.banner, d.bbsLine, d.shortName},
      {"the last line wins, no final LF", "SHORTNAME=甲\nSHORTNAME=乙丙", d.banner, d.bbsLine,
       b5("乙丙")},
      {"Big5 value", "BANNER=" + b5("學會") + "\n", b5("學會"), d.bbsLine, d.shortName},
      // 21 bytes of text: cut to 20; a character across the limit goes whole.
      {"banner cut to 20 bytes", "BANNER=一二三四五六七八九十A\n", b5("一二三四五六七八九十"),
       d.bbsLine, d.shortName},
      {"banner cut before a character", "BANNER=A一二三四五六七八九十\n", b5("A一二三四五六七八九"),
       d.bbsLine, d.shortName},
      {"BBS cut to 19 bytes", "BBS=12345678901234567890\n", d.banner, "1234567890123456789",
       d.shortName},
      {"short name cut to 4 bytes", "SHORTNAME=命理學會\n", d.banner, d.bbsLine, b5("命理")},
      {"control bytes become blanks", "BBS=a\033[2Jb\n", d.banner, "a [2Jb", d.shortName},
      // Notepad starts a UTF-8 file with the byte order mark.
      {"UTF-8 byte order mark", "\xEF\xBB\xBF" "BANNER=青巖學會\r\n", b5("青巖學會"), d.bbsLine,
       d.shortName},
      // Neither UTF-8 nor Big5 (Latin-1 "Soci\xE9t\xE9"): a lead byte without its
      // trail at the end goes, or it would join the text after the value.
      {"lone lead byte at the end", "SHORTNAME=t\xE9\n", d.banner, d.bbsLine, "t"},
  };
  for (const Case& c : cases) {
    const console::SocietySettings s = console::parseSettings(c.text);
    EXPECT_EQ(s.banner, c.banner) << c.name;
    EXPECT_EQ(s.bbsLine, c.bbs) << c.name;
    EXPECT_EQ(s.shortName, c.shortName) << c.name;
  }
}

// The printing keys keep their values as written (UTF-8 font names too);
// the programs that print decide what a value means.
TEST(Settings, PrintingKeysAsWritten) {
  const console::SocietySettings s = console::parseSettings(
      "PAPER = Letter \r\nPDFFONT=AR PL UMing TW\nPRINT=raw\n# PRINT=pdf\n");
  EXPECT_EQ(s.paper, "Letter");
  EXPECT_EQ(s.pdfFont, "AR PL UMing TW");
  EXPECT_EQ(s.print, "raw");
  const console::SocietySettings none = console::parseSettings("BANNER=x\n");
  EXPECT_EQ(none.paper + none.pdfFont + none.print, "");
}

TEST(Settings, PlaceholdersFitTheirWidths) {
  const console::SocietySettings d = console::defaultSettings();
  EXPECT_EQ(d.banner, b5("命理學會02-00000000"));
  EXPECT_LE(d.banner.size(), size_t(console::kBannerBytes));
  EXPECT_LE(d.bbsLine.size(), size_t(console::kBbsLineCells));
  EXPECT_LE(d.shortName.size(), size_t(console::kShortNameBytes));
}

using testing_support::ScopedEnv;

TEST(Settings, FileInTheWorkingDirectoryOfTheSuite) {
  {
    ScopedEnv home("CHARTSUITE_HOME", "/srv/society");
    EXPECT_EQ(console::settingsPath(), "/srv/society/settings");
  }
  {
    ScopedEnv home("CHARTSUITE_HOME", ""), user("HOME", "/home/lin");
    EXPECT_EQ(console::settingsPath(), "/home/lin/.chartsuite/settings");
  }
  {
    ScopedEnv home("CHARTSUITE_HOME", nullptr), user("HOME", nullptr);
    EXPECT_EQ(console::settingsPath(), "");
  }
}

}  // namespace

namespace {

TEST(Settings, AmbiguousWidth) {
  const struct {
    const char* text;
    console::AmbiguousWidth want;
  } cases[] = {
      {"", console::AmbiguousWidth::Auto},
      {"AMBIGUOUS=narrow\n", console::AmbiguousWidth::Narrow},
      {"AMBIGUOUS = wide\r\n", console::AmbiguousWidth::Wide},
      {"AMBIGUOUS=wide\nAMBIGUOUS=auto\n", console::AmbiguousWidth::Auto},
      {"AMBIGUOUS=double\n", console::AmbiguousWidth::Auto},  // not a value: auto
  };
  for (const auto& c : cases)
    EXPECT_EQ(console::parseSettings(c.text).ambiguous, c.want) << c.text;
}

}  // namespace
