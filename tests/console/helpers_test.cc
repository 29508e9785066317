// The console helpers: beep, colours, idle limit, helper bar, messages,
// keys and the banner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "console/banner.h"
#include "console/colors.h"
#include "console/idle.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/profile.h"
#include "console/settings.h"
#include "console/text_fit.h"
#include "platform/big5.h"
#include "tests/console/peek_terminal.h"
#include "tests/support/scoped_env.h"
#include "tests/support/tone_log.h"

namespace {

using console::ConsoleState;
using console::ConsoleProfile;
using testing_support::ToneLog;
using testing_support::PeekTerminal;
using testing_support::VirtualTerminal;

// Profiles of the four kinds the programs pass.
constexpr ConsoleProfile kAllHelpers{true, true, true};     // TERMGEN, DOCVIEW
constexpr ConsoleProfile kNoIdle{false, true, true};        // LUCKGEN
constexpr ConsoleProfile kIdleAlwaysOn{true, false, false};  // KEYPICK
constexpr ConsoleProfile kNoBar{true, true, false};         // BATPANEL

const std::vector<ToneLog::Entry> kTwoTone = {{440, 50}, {349, 150}, {0, 0}};

TEST(TwoToneBeep, SoundsTwoTonesThenSilenceUnlessSwitchedOff) {
  VirtualTerminal vt;
  ConsoleState st(kIdleAlwaysOn);
  console::twoToneBeep(st, vt);
  EXPECT_EQ(vt.tones.log, kTwoTone);
  st.beepOn = 0;
  console::twoToneBeep(st, vt);
  EXPECT_EQ(vt.tones.log.size(), 3u);
  console::twoToneBeepAlways(vt);
  EXPECT_EQ(vt.tones.log.size(), 6u);
  EXPECT_EQ(vt.bells, 0);
}

TEST(SetColors, OnlyTheEightColoursAreTaken) {
  struct Case {
    int16_t fg, bg;
    int wantFg, wantBg;
  } cases[] = {
      {7, 9, 15, 3},    // neither accepted
      {14, 1, 14, 1},   // both
      {6, 4, 15, 4},    // text colour refused
      {0, 16, 0, 3},    // background refused
      {5, -1, 5, 3},
      {2, 15, 2, 15},
  };
  for (const auto& c : cases) {
    VirtualTerminal vt;
    vt.setColor(15, 3);
    console::setColors(vt, c.fg, c.bg);
    EXPECT_EQ(vt.textColor(), c.wantFg) << c.fg << "," << c.bg;
    EXPECT_EQ(vt.backColor(), c.wantBg) << c.fg << "," << c.bg;
  }
}

TEST(IdleExpired, CountsWholeMinutesAcrossHourAndMidnight) {
  struct Case {
    int markH, markM, markS, nowH, nowM, nowS;
    int16_t want;
  } cases[] = {
      {10, 0, 0, 10, 2, 59, 0},   // within two minutes
      {10, 0, 0, 10, 3, 0, 1},    // three minutes
      {10, 0, 59, 10, 3, 0, 1},   // seconds are ignored
      {10, 59, 0, 11, 3, 0, 1},   // across the hour: 4 minutes
      {10, 59, 0, 11, 1, 0, 0},
      {23, 59, 0, 0, 2, 0, 1},    // across midnight: 3 minutes
      {23, 59, 0, 0, 1, 30, 0},
      {12, 0, 0, 12, 0, 0, 0},
  };
  for (const auto& c : cases) {
    VirtualTerminal vt;
    ConsoleState st(kNoBar);
    vt.fakeClock.set({2026, 12, 31, c.markH, c.markM, c.markS});
    console::idleMark(st.idle, vt);
    long long secs = (c.nowH * 3600 + c.nowM * 60 + c.nowS) -
                     (c.markH * 3600 + c.markM * 60 + c.markS);
    if (secs < 0) secs += 86400;
    vt.fakeClock.advanceSeconds(secs);
    EXPECT_EQ(console::idleExpired(st.activeIdle(), vt), c.want)
        << c.markH << ":" << c.markM << " -> " << c.nowH << ":" << c.nowM;
  }
}

TEST(IdleExpired, SwitchLimitAndProgramDifferences) {
  struct Case {
    const char* name;
    ConsoleProfile p;
    int16_t limitOn, minutes;
    int elapsed;
    bool want;
  } cases[] = {
      {"BATPANEL", kNoBar, 0, 2, 30, false},  // switched off
      {"BATPANEL", kNoBar, 1, 5, 5, false},   // a menu file's limit
      {"BATPANEL", kNoBar, 1, 5, 6, true},
      {"KEYPICK", kIdleAlwaysOn, 0, 2, 3, true},  // KEYPICK has no switch
      {"LUCKGEN", kNoIdle, 1, 2, 30, false},      // LUCKGEN has no idle limit
      {"TERMGEN", kAllHelpers, 1, 2, 3, true},
  };
  for (const auto& c : cases) {
    VirtualTerminal vt;
    ConsoleState st(c.p);
    st.idle.on = c.limitOn;
    st.idle.minutes = c.minutes;
    console::idleMark(st.idle, vt);
    vt.fakeClock.advanceSeconds(c.elapsed * 60);
    EXPECT_EQ(console::idleExpired(st.activeIdle(), vt), c.want) << c.name << " " << c.elapsed;
  }
}

TEST(ConsoleState, StartValues) {
  ConsoleState st(kAllHelpers);
  EXPECT_EQ(st.beepOn, 1);
  EXPECT_EQ(st.idle.on, 1);
  EXPECT_EQ(st.idle.minutes, 2);
  EXPECT_EQ(st.barWidth, 38);
}

TEST(BarTextAt, TextOnMagentaThenBlueSpacesToTheBar) {
  VirtualTerminal vt;
  ConsoleState st(kAllHelpers);
  vt.setColor(15, 0);
  ASSERT_TRUE(console::barTextAt(st, vt, 5, 3, "AB"));
  EXPECT_EQ(vt.textAt(5, 3, 2), "AB");
  EXPECT_EQ(vt.cell(5, 3).bg, 5);
  EXPECT_EQ(vt.cell(6, 3).fg, 15);
  // 38 - 5 - 2 - 1 = 30 spaces on blue: columns 7..36.
  EXPECT_EQ(vt.cell(7, 3).bg, 1);
  EXPECT_EQ(vt.cell(36, 3).bg, 1);
  EXPECT_EQ(vt.cell(37, 3).bg, 0);
  EXPECT_EQ(vt.whereX(), 37);
  EXPECT_EQ(vt.backColor(), 1);
}

TEST(BarTextAt, LongTextIsCutAtBarWidthAndAtTheScreenEdge) {
  VirtualTerminal vt;
  ConsoleState st(kAllHelpers);
  // 20 Chinese characters are 40 bytes: cut to 38 bytes, 19 characters.
  std::string chinese;
  for (int k = 0; k < 20; ++k) chinese += "中";
  console::barTextAt(st, vt, 30, 9, big5::fromUtf8(chinese));
  EXPECT_EQ(vt.row(9).size(), 29u + 38u);
  EXPECT_EQ(vt.cell(30 + 38, 9).bg, 0);
  // An odd cut never leaves half a character.
  VirtualTerminal vt2;
  console::barTextAt(st, vt2, 1, 1, std::string("x") + big5::fromUtf8(chinese));
  EXPECT_EQ(vt2.row(1), "x" + big5::fromUtf8(chinese.substr(0, 18 * 3)));
  // Near the right edge the text stops at column 80 instead of wrapping.
  VirtualTerminal vt3;
  console::barTextAt(st, vt3, 75, 4, "ABCDEFGHIJ");
  EXPECT_EQ(vt3.row(4), std::string(74, ' ') + "ABCDEF");
  EXPECT_EQ(vt3.row(5), "");
}

TEST(BarTextAt, AbsentInKeypickAndBatpanel) {
  for (const ConsoleProfile& p : {kIdleAlwaysOn, kNoBar}) {
    VirtualTerminal vt;
    ConsoleState st(p);
    EXPECT_FALSE(console::barTextAt(st, vt, 5, 3, "AB"));
    EXPECT_EQ(vt.transcript(), "");
  }
}

TEST(ArgError, MessagesAtTheCursorThenPromptAndErase) {
  struct Case {
    int16_t code;
    const char* text;  // UTF-8, without the line feed
  } cases[] = {
      {201, "--> 參數不足，請檢查參數！"},
      {202, "--> 查無此檔，檔名或路徑有誤！"},
      {203, "--> 年份不對，西元 1912..2100之間!"},
      {204, "--> 月份不對，國曆 1..12月之間！"},
      {205, ""},
  };
  for (const auto& c : cases) {
    VirtualTerminal vt;
    ConsoleState st(kNoIdle);
    vt.setColor(14, 1);
    vt.gotoXY(3, 5);
    vt.pushKeys("xy");
    console::argError(st, vt, c.code);
    std::string msg = big5::fromUtf8(c.text);
    EXPECT_EQ(vt.rowUtf8(5), msg.empty() ? "" : std::string(2, ' ') + c.text) << c.code;
    if (!msg.empty()) {
      EXPECT_EQ(vt.cell(3, 5).fg, 14);
      EXPECT_EQ(vt.cell(3, 5).bg, 1);
    }
    // The line feed goes one row down in the same column; the prompt was
    // written there and erased with ten blanks in the normal pair.  Without
    // a message the prompt stands at the cursor.
    int col = 3 + int(msg.size());
    int row = msg.empty() ? 5 : 6;
    EXPECT_EQ(vt.whereX(), col) << c.code;
    EXPECT_EQ(vt.whereY(), row) << c.code;
    EXPECT_EQ(vt.textAt(col, row, 10), std::string(10, ' '));
    EXPECT_EQ(vt.cell(col, row).bg, 3);
    EXPECT_EQ(vt.cell(col + 9, row).bg, 3);
    EXPECT_EQ(vt.cell(col + 10, row).bg, 0);
    EXPECT_EQ(vt.textColor(), 15);
    EXPECT_EQ(vt.backColor(), 3);
    std::string prompt = std::string(big5::lit<"任按一鍵..">) + std::string(10, '\b');
    EXPECT_NE(vt.transcript().find(prompt), std::string::npos);
    EXPECT_EQ(vt.tones.log, kTwoTone);
    EXPECT_EQ(vt.keysLeft(), 1u);  // one key taken
  }
}

TEST(ArgError, PromptStandsInThePromptPairDuringTheWait) {
  PeekTerminal vt;
  vt.gotoXY(4, 2);
  std::string seen;
  int fg = -1, bg = -1, x = 0;
  vt.onKey = [&] {
    seen = vt.textAt(4, 2, 10);
    fg = vt.cell(4, 2).fg;
    bg = vt.cell(13, 2).bg;
    x = vt.whereX();
  };
  vt.pushKeys("k");
  console::pressAnyKey(vt);
  EXPECT_EQ(seen, "任按一鍵..");
  EXPECT_EQ(fg, 15);
  EXPECT_EQ(bg, 4);
  EXPECT_EQ(x, 4);  // ten backspaces: back at the start of the text
  EXPECT_EQ(vt.row(2), "");
  EXPECT_EQ(vt.transcript(), std::string(big5::lit<"任按一鍵..">) + std::string(10, '\b') +
                                 std::string(10, ' ') + std::string(10, '\b'));
}

TEST(ArgError, ExtendedKeyIsTakenWhole) {
  VirtualTerminal vt;
  ConsoleState st(kNoIdle);
  vt.pushExt(72);
  vt.pushKeys("z");
  console::argError(st, vt, 201);
  EXPECT_EQ(vt.keysLeft(), 1u);
  EXPECT_EQ(vt.getKey(), 'z');
}

TEST(ArgErrorFile, NamesTheFileFor202) {
  VirtualTerminal vt;
  ConsoleState st(kNoIdle);
  vt.pushKeys(" ");
  console::argErrorFile(st, vt, 202, "YEAR.MAP");
  EXPECT_EQ(vt.rowUtf8(1), "--> 檔檔:YEAR.MAP 查無此檔，檔名或路徑有誤！");
  VirtualTerminal vt2;
  vt2.pushKeys(" ");
  console::argErrorFile(st, vt2, 203, "YEAR.MAP");
  EXPECT_EQ(vt2.rowUtf8(1), "--> 年份不對，西元 1912..2100之間!");
}

TEST(ArgErrorFile, TextNamesTheFileOnlyFor202) {
  EXPECT_EQ(big5::toUtf8(console::argErrorFileText(202, "A.MAP")),
            "--> 檔檔:A.MAP 查無此檔，檔名或路徑有誤！\n");
  for (int16_t code : {201, 203, 204, 205})
    EXPECT_EQ(console::argErrorFileText(code, "A.MAP"), console::argErrorText(code)) << code;
}

TEST(ReadKeyWhole, ExtendedKeyTakenWholeAndFirstCodeReturned) {
  VirtualTerminal vt;
  vt.pushKeys("a");
  vt.pushExt(72);
  vt.pushKeys("z");
  EXPECT_EQ(console::readKeyWhole(vt), 'a');
  EXPECT_EQ(console::readKeyWhole(vt), 0);  // the scan code 72 goes with it
  EXPECT_EQ(console::readKeyWhole(vt), 'z');
  EXPECT_EQ(console::readKeyWhole(vt), -1);  // no key can come
}

TEST(SkipBig5Trail, TakesTheSecondByteOnlyAfterALeadByte) {
  struct Case {
    int key;
    bool lead;
    size_t left;  // of the two keys "Qx" queued behind `key`
  } cases[] = {
      {0xA4, true, 1}, {0x81, true, 1}, {0xFE, true, 1}, {0x80, false, 2}, {0xFF, false, 2},
      {'Q', false, 2}, {0, false, 2},   {-1, false, 2},  {0x1A4, false, 2},
  };
  for (const Case& c : cases) {
    VirtualTerminal vt;
    vt.pushKeys("Qx");
    EXPECT_EQ(console::skipBig5Trail(vt, c.key), c.lead) << c.key;
    EXPECT_EQ(vt.keysLeft(), c.left) << c.key;
  }
  VirtualTerminal none;  // a lead byte with nothing behind it: nothing is read
  EXPECT_TRUE(console::skipBig5Trail(none, 0xA4));
  EXPECT_EQ(none.keysLeft(), 0u);
}

TEST(MessageWait, Row23BeepMessagePromptErase) {
  VirtualTerminal vt;
  ConsoleState st(kNoIdle);
  vt.setColor(15, 3);
  vt.gotoXY(40, 10);
  vt.pushKeys("\r");
  std::string msg(big5::lit<"年度已超出範圍了..">);
  console::messageWait(st, vt, msg);
  EXPECT_EQ(vt.row(23), msg);
  EXPECT_EQ(vt.whereX(), 1 + int(msg.size()));
  EXPECT_EQ(vt.whereY(), 23);
  EXPECT_EQ(vt.tones.log, kTwoTone);
  // The beep comes before the message.
  EXPECT_EQ(vt.transcript().find(msg), 0u);
  EXPECT_EQ(vt.keysLeft(), 0u);
}

TEST(PressAnyKey, NoTerminalReturnsAtOnce) {
  VirtualTerminal vt;
  vt.interactiveFlag = false;
  ConsoleState st(kNoIdle);
  console::messageWait(st, vt, "x");
  EXPECT_EQ(vt.row(23), "");
}

TEST(BbsBannerAt, ShowsAndBlanksKeepingTheCursor) {
  ASSERT_LE(console::societyBbsLine().size(), size_t(console::kBbsLineCells));
  ASSERT_FALSE(console::societyBbsLine().empty());
  VirtualTerminal vt;
  ConsoleState st(kIdleAlwaysOn);
  vt.setColor(7, 0);
  vt.gotoXY(10, 10);
  console::bbsBannerAt(st, vt, 1, 59, 24);
  std::string bbs(console::societyBbsLine());
  EXPECT_EQ(vt.row(24), std::string(58, ' ') + bbs);
  EXPECT_EQ(vt.cell(59, 24).fg, 14);
  EXPECT_EQ(vt.cell(59, 24).bg, 15);
  EXPECT_EQ(vt.whereX(), 10);
  EXPECT_EQ(vt.whereY(), 10);
  EXPECT_EQ(vt.textColor(), 15);
  EXPECT_EQ(vt.backColor(), 3);
  console::bbsBannerAt(st, vt, 0, 59, 24);
  EXPECT_EQ(vt.row(24), "");
  EXPECT_EQ(vt.cell(59 + 18, 24).bg, 3);
  EXPECT_EQ(vt.cell(59 + 19, 24).bg, 0);
  EXPECT_EQ(vt.whereX(), 10);
  // Close to the right edge the banner is clipped, never wrapped.
  console::bbsBannerAt(st, vt, 1, 75, 24);
  EXPECT_EQ(vt.row(25), "");
}

TEST(FitBig5, CutsBetweenCharacters) {
  std::string s = "a" + big5::fromUtf8("中文") + "b";  // a 中 文 b: 6 bytes
  EXPECT_EQ(console::fitBig5(s, 10), s);
  EXPECT_EQ(console::fitBig5(s, 6), s);
  EXPECT_EQ(console::fitBig5(s, 4), s.substr(0, 3));
  EXPECT_EQ(console::fitBig5(s, 5), s.substr(0, 5));
  EXPECT_EQ(console::fitBig5(s, 0), "");
  EXPECT_EQ(console::fitBig5(s, -3), "");
}

TEST(CheckTerminal, NoTerminalWritesOneLine) {
  VirtualTerminal vt;
  EXPECT_TRUE(console::checkTerminal(vt, "KEYPICK"));
  vt.interactiveFlag = false;
  testing_support::ScopedEnv utf8("LC_ALL", "C.UTF-8");  // the message's character set
  testing::internal::CaptureStderr();
  EXPECT_FALSE(console::checkTerminal(vt, "keypick"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "keypick: 沒有終端機，無法讀取按鍵\n");
}

}  // namespace

TEST(Settings, BannerFitsAFooterFromColumn61) {
  // Page footers start the banner in column 61 of an 80-column report line.
  EXPECT_LE(console::societyBanner().size(), 20u);
  EXPECT_FALSE(console::societyBanner().empty());
}
