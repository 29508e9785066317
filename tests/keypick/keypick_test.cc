#include "apps/keypick/keypick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colors.h"
#include "console/profile.h"
#include "console/settings.h"
#include "platform/big5.h"
#include "tests/support/tone_log.h"
#include "tests/support/virtual_terminal.h"

namespace {

using console::ConsoleState;
using console::MouseEvent;
using keypick::PickArgs;
using testing_support::ToneLog;
using testing_support::VirtualTerminal;

constexpr int kEnter = 13;
const std::vector<ToneLog::Entry> kTwoTone = {{440, 50}, {349, 150}, {0, 0}};

std::vector<std::string> big5Args(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const auto& a : utf8) out.push_back(big5::fromUtf8(a));
  return out;
}

std::string keysOf(const PickArgs& p) { return std::string(p.keys.data(), size_t(p.keyCount)); }

TEST(KeypickArgs, Rules) {
  const struct {
    std::vector<std::string> args;
    bool keyMode;
    const char* keys;
    const char* prompt;  // UTF-8
    bool bell;
  } cases[] = {
      {{}, false, "", "", false},
      {{"任選其一:", "1", "2", "0"}, true, "120", "任選其一:", false},
      {{"Continue?", "y", "n"}, true, "YN", "Continue?", false},
      {{"1", "2", "3"}, false, "23", "", false},          // keys without a prompt
      {{"p", "1", "2"}, false, "12", "", false},          // one character is no prompt
      {{"prompt"}, false, "", "prompt", false},           // a prompt alone
      {{"prompt", "/B"}, true, "", "prompt", true},       // key mode without keys
      {{"/B", "1", "2"}, true, "12", "[任按一鍵] ", true},
      {{"x/By", "1", "2"}, true, "12", "[任按一鍵] ", true},  // "/B" anywhere in it
      {{"prompt", "1", "-", "2"}, true, "12", "prompt", false},
      {{"prompt", "1", "#x", "2"}, true, "12", "#x", false},  // the last long one
      {{"prompt", "1", "xyz"}, true, "1X", "xyz", false},
      {{"prompt", "a", "B", "/h:5", "/v:2"}, true, "AB", "prompt", false},
  };
  for (const auto& c : cases) {
    PickArgs p = keypick::parseArgs(big5Args(c.args));
    std::string name = c.args.empty() ? "(none)" : c.args[0] + "... " + std::to_string(c.args.size());
    EXPECT_EQ(p.keyMode(), c.keyMode) << name;
    EXPECT_EQ(keysOf(p), c.keys) << name;
    EXPECT_EQ(big5::toUtf8(p.prompt), c.prompt) << name;
    EXPECT_EQ(p.bell, c.bell) << name;
    EXPECT_FALSE(p.help);
  }
}

TEST(KeypickArgs, PlaceHelpAndLimits) {
  PickArgs a = keypick::parseArgs({"q?", "1", "/h:12", "/v:3x"});
  EXPECT_EQ(a.column, 12);
  EXPECT_EQ(a.row, 3);
  EXPECT_EQ(keypick::parseArgs({"/h:1234"}).column, 123);  // three digits at most
  EXPECT_EQ(keypick::parseArgs({"/h:ab"}).column, 0);

  PickArgs h = keypick::parseArgs({"prompt", "a", "x/?", "b"});
  EXPECT_TRUE(h.help);
  EXPECT_EQ(keysOf(h), "A");  // the rest is not read

  std::vector<std::string> many = {"prompt"};
  for (int i = 0; i < 25; ++i) many.push_back(std::string(1, char('a' + i)));
  EXPECT_EQ(keypick::parseArgs(many).keyCount, keypick::kMaxKeys);

  std::string longPrompt;
  for (int i = 0; i < 150; ++i) longPrompt += "中";
  EXPECT_EQ(keypick::parseArgs({big5::fromUtf8(longPrompt)}).prompt.size(), 254u);
  EXPECT_EQ(keypick::parseArgs({std::string(300, 'p')}).prompt.size(), 255u);
}

TEST(KeypickHelp, TwentyTwoFramedLines) {
  std::string box = keypick::helpBoxText();
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < box.size();) {
    size_t end = box.find('\n', pos);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(box.substr(pos, end - pos));
    pos = end + 1;
  }
  ASSERT_EQ(lines.size(), 22u);
  for (const auto& l : lines) {
    EXPECT_EQ(l.size(), lines[0].size()) << big5::toUtf8(l);
    EXPECT_TRUE(l[0] == '+' || l[0] == '|');
  }
  std::string text = big5::toUtf8(box);
  for (const char* want : {"簡單選項系統", "選項代字...", "鈴聲設定", "(1)第一項", "(2)第二項",
                           "(0)結束", "keypick 任選其一: 1 2 0", "if errorlevel 3 goto JOB0",
                           "if errorlevel 2 goto JOB2", "if errorlevel 1 goto JOB1"})
    EXPECT_NE(text.find(want), std::string::npos) << want;
  EXPECT_NE(box.find(console::societyBanner()), std::string::npos);
  EXPECT_NE(box.find(console::societyBbsLine()), std::string::npos);
}

int16_t run(VirtualTerminal& vt, const std::vector<std::string>& utf8Args,
            const std::vector<int>& keys, ConsoleState* st = nullptr) {
  for (int k : keys) vt.pushKey(k);
  ConsoleState local(keypick::kConsoleProfile);
  return keypick::runPick(vt, st ? *st : local, keypick::parseArgs(big5Args(utf8Args)));
}

TEST(KeypickKeys, ExitCodes) {
  const std::vector<std::string> menu = {"任選其一:", "1", "2", "0"};
  const struct {
    std::vector<std::string> args;
    std::vector<int> keys;
    int16_t code;
  } cases[] = {
      {{}, {'x'}, 0},
      {{}, {0, 77}, 0},                          // an extended key, read whole
      {menu, {'0'}, 3},
      {menu, {'1'}, 1},
      {menu, {0, 77, 0, 77, kEnter}, 3},
      {menu, {kEnter}, 1},
      {menu, {0, 75, kEnter}, 1},                // Left at the first key stays
      {menu, {0, 77, 0, 77, 0, 77, kEnter}, 3},  // Right at the last stays
      {menu, {'9', 'x', 0, 72, '!', kEnter}, 1}, // keys that mean nothing
      {menu, {27, 77, kEnter}, 2},               // a control character takes a scan code
      {menu, {0xA4, 0x40, '2'}, 2},              // a Chinese character means nothing
      {{"ok?", "a", "b"}, {0xA4, 0x41, 'b'}, 2},  // 乙: its second byte is no "A"
      {{"ok?", "y", "n"}, {0xA4, 0x4E, kEnter}, 1},  // 刁: nor an "N"
      {{"ok?", "y", "n"}, {'y'}, 1},
      {{"ok?", "y", "n"}, {'Y'}, 1},
      {{"ok?", "y", "n"}, {'n'}, 2},
      {{"p?", "1", "1", "2"}, {'1'}, 1},         // the first of duplicate keys
      {{"p?", "1", "1", "2"}, {'2'}, 3},
      {{"p?", "1", "1", "2"}, {0, 77, kEnter}, 2},
      {{"p?", "1", "-", "2"}, {'2'}, 2},         // punctuation adds no key
      {{"1", "2"}, {'2'}, 0},                    // any-key mode
      {{"prompt"}, {'1'}, 0},
      {{"prompt", "/B"}, {'x', '1', 0, 77, kEnter}, 1},  // only Enter ends it
      {menu, {}, 0},                             // no key can come
  };
  for (const auto& c : cases) {
    VirtualTerminal vt;
    EXPECT_EQ(run(vt, c.args, c.keys), c.code) << "case " << (&c - cases);
    EXPECT_EQ(vt.keysLeft(), 0u) << "case " << (&c - cases);
    EXPECT_TRUE(vt.tones.log.empty());  // the keyboard never beeps
  }
}

TEST(KeypickScreen, PromptAndBoxesWhereTheCursorStands) {
  VirtualTerminal vt;
  vt.write("C:\\> ");
  vt.gotoXY(5, 10);
  EXPECT_EQ(run(vt, {"任選其一:", "1", "2", "0"}, {0, 77, 'q', '0'}), 3);
  EXPECT_EQ(vt.rowUtf8(1), "C:\\>");  // nothing cleared
  EXPECT_EQ(vt.rowUtf8(10), "    任選其一:[1][2][0]");
  EXPECT_EQ(vt.cell(5, 10).bg, console::kBlue);
  EXPECT_EQ(vt.cell(5, 10).fg, console::kLightGrey);  // the colour at start
  EXPECT_EQ(vt.cell(14, 10).bg, console::kCyan);     // box 1, after Right
  EXPECT_EQ(vt.cell(17, 10).bg, console::kRed);      // box 2 highlighted
  EXPECT_EQ(vt.cell(19, 10).bg, console::kRed);
  EXPECT_EQ(vt.cell(20, 10).bg, console::kCyan);
  EXPECT_EQ(vt.cell(20, 10).fg, console::kWhite);
  // The end: a line end after the question, the normal cursor.
  EXPECT_EQ(vt.whereX(), 1);
  EXPECT_EQ(vt.whereY(), 11);
  EXPECT_EQ(vt.cursorShape(), console::CursorShape::Normal);
  EXPECT_FALSE(vt.mouseOn);
}

TEST(KeypickScreen, AnyKeyPromptAndPlaceSwitches) {
  VirtualTerminal vt;
  vt.gotoXY(3, 4);
  EXPECT_EQ(run(vt, {"prompt"}, {' '}), 0);
  EXPECT_EQ(vt.rowUtf8(4), "  [任按一鍵]");
  VirtualTerminal placed;
  EXPECT_EQ(run(placed, {"問題", "1", "2", "/h:20", "/v:3"}, {'2'}), 2);
  EXPECT_EQ(placed.rowUtf8(3), std::string(19, ' ') + "問題[1][2]");
  VirtualTerminal unplaced;  // a column of 0 leaves the cursor where it is
  unplaced.gotoXY(1, 7);
  EXPECT_EQ(run(unplaced, {"問題", "1", "2", "/h:0", "/v:3"}, {'2'}), 2);
  EXPECT_EQ(unplaced.rowUtf8(7), "問題[1][2]");
}

TEST(KeypickScreen, QuestionAtTheBottomScrollsFirst) {
  VirtualTerminal vt;
  vt.gotoXY(1, 25);
  vt.write("BOTTOM");
  vt.gotoXY(70, 25);
  // 20 bytes of prompt and two boxes from column 70 take two rows.
  EXPECT_EQ(run(vt, {"abcdefghijklmnopqrst", "1", "2"}, {0, 77, kEnter}), 2);
  EXPECT_EQ(vt.rowUtf8(23), "BOTTOM" + std::string(63, ' ') + "abcdefghijk");
  EXPECT_EQ(vt.rowUtf8(24), "lmnopqrst[1][2]");
  EXPECT_EQ(vt.cell(13, 24).bg, console::kRed);  // box 2 where it was drawn
  EXPECT_EQ(vt.cell(10, 24).bg, console::kCyan);
  EXPECT_EQ(vt.whereY(), 25);
}

MouseEvent press(int col, int button) {
  MouseEvent ev;
  ev.col = col;
  ev.row = 10;
  ev.press = true;
  ev.button = button;
  ev.left = button == 0;
  ev.right = button == 2;
  return ev;
}
MouseEvent moveTo(int col) {
  MouseEvent ev;
  ev.col = col;
  ev.row = 10;
  return ev;
}

TEST(KeypickMouse, PointerStepsAndButtons) {
  const std::vector<std::string> menu = {"任選其一:", "1", "2", "0"};
  const struct {
    std::vector<std::string> args;
    std::vector<MouseEvent> events;
    int16_t code;
    bool beep;
  } cases[] = {
      {menu, {press(14, 0)}, 1, false},
      {{"任選其一:", "1", "2", "0", "/B"}, {press(14, 0)}, 1, true},  // /B: a mouse choice beeps
      {menu, {moveTo(14), moveTo(24), moveTo(34), press(34, 0)}, 3, false},
      {menu, {moveTo(14), moveTo(24), moveTo(33), press(33, 0)}, 2, false},  // 9 columns: no step
      {menu, {moveTo(40), moveTo(50), moveTo(39), press(39, 0)}, 1, false},  // right, then left
      {menu, {moveTo(5), moveTo(15), moveTo(25), moveTo(35), moveTo(45), press(45, 0)}, 3, false},
      {menu, {press(14, 2), press(14, 0)}, 1, false},     // right button: banner only
      {{}, {press(3, 0)}, 0, false},                      // any-key mode
      {{"/B"}, {press(3, 0)}, 0, true},
      {{"prompt", "/B"}, {press(3, 0)}, 0, false},        // no key to choose
  };
  for (const auto& c : cases) {
    VirtualTerminal vt;
    vt.gotoXY(5, 10);
    for (const auto& ev : c.events) vt.pushMouse(ev);
    EXPECT_EQ(run(vt, c.args, {}), c.code) << "case " << (&c - cases);
    EXPECT_EQ(vt.tones.log == kTwoTone, c.beep) << "case " << (&c - cases);
    EXPECT_FALSE(vt.mouseOn);
  }
}

TEST(KeypickMouse, RightButtonTogglesTheBanner) {
  std::string bbs = big5::toUtf8(console::societyBbsLine());
  // Shown by one right press; the end blanks it.
  VirtualTerminal a;
  a.gotoXY(5, 10);
  a.pushMouse(press(14, 2));
  ConsoleState st(keypick::kConsoleProfile);
  a.pushMouse(press(14, 0));
  PickArgs args = keypick::parseArgs(big5Args({"問:", "1", "2"}));
  EXPECT_EQ(keypick::runPick(a, st, args), 1);
  EXPECT_EQ(a.textAt(59, 24, console::kBbsLineCells), std::string(console::kBbsLineCells, ' '));
  EXPECT_EQ(a.cell(59, 24).bg, console::kCyan);
  EXPECT_NE(big5::toUtf8(a.transcript()).find(bbs), std::string::npos);

  // Shown and blanked again by a second press; never shown: never touched.
  VirtualTerminal b;
  b.gotoXY(5, 10);
  b.pushMouse(press(14, 2));
  b.pushMouse(press(14, 2));
  b.pushMouse(press(14, 0));
  EXPECT_EQ(run(b, {"問:", "1", "2"}, {}), 1);
  EXPECT_EQ(b.cell(59, 24).bg, console::kCyan);
  VirtualTerminal c;
  c.gotoXY(5, 10);
  c.pushMouse(press(14, 0));
  EXPECT_EQ(run(c, {"問:", "1", "2"}, {}), 1);
  EXPECT_EQ(c.cell(59, 24).bg, console::kBlack);
  EXPECT_EQ(big5::toUtf8(c.transcript()).find(bbs), std::string::npos);
}

TEST(KeypickMouse, KeysComeBeforeThePointer) {
  VirtualTerminal vt;
  vt.pushMouse(press(14, 0));
  EXPECT_EQ(run(vt, {"任選其一:", "1", "2", "0", "/B"}, {'0'}), 3);
  EXPECT_TRUE(vt.tones.log.empty());  // a keyboard choice does not beep
}

// The prompt "任選其一:" at column 5 of row 10: boxes [1] [2] [0] from
// columns 14, 17 and 20.
TEST(KeypickMouse, AClickOnABoxChoosesItsKey) {
  const std::vector<std::string> menu = {"立即製作本命報表嗎？", "y", "n"};  // boxes at 25, 28
  const struct {
    std::vector<MouseEvent> events;
    int16_t code;
  } cases[] = {
      {{press(28, 0)}, 2},                 // [N], with the highlight on [Y]
      {{press(30, 0)}, 2},                 // its closing bracket
      {{press(25, 0)}, 1},
      {{moveTo(25), press(31, 0)}, 1},     // outside the boxes: the highlighted key
  };
  for (const auto& c : cases) {
    VirtualTerminal vt;
    vt.gotoXY(5, 10);
    for (const auto& ev : c.events) vt.pushMouse(ev);
    EXPECT_EQ(run(vt, menu, {}), c.code) << "case " << (&c - cases);
  }
  MouseEvent below = press(28, 0);
  below.row = 11;  // under the box, not on it
  VirtualTerminal vt;
  vt.gotoXY(5, 10);
  vt.pushMouse(below);
  EXPECT_EQ(run(vt, menu, {}), 1);
}

TEST(KeypickKeys, LoneEscLeavesTheNextKeyItsOwn) {
  VirtualTerminal vt;
  vt.pushKey(27);
  vt.pushDelay(1);
  vt.pushKey('0');
  EXPECT_EQ(run(vt, {"任選其一:", "1", "2", "0"}, {}), 3);
  VirtualTerminal slow;  // a long wait is one wait
  slow.pushDelay(600);
  slow.pushKey('2');
  EXPECT_EQ(run(slow, {"任選其一:", "1", "2", "0"}, {}), 2);
  EXPECT_LE(slow.waits, 2);
}

TEST(KeypickArgs, LocaleText) {
  EXPECT_EQ(keypick::argToBig5("任選", false), big5::fromUtf8("任選"));
  EXPECT_EQ(keypick::argToBig5("\xA5\xF4", true), "\xA5\xF4");
}

}  // namespace
