#include "apps/batpanel/panel.h"
#include "console/colors.h"
#include "console/profile.h"
#include "console/settings.h"
#include "platform/big5.h"
#include "platform/textfile.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>


namespace {

using batpanel::MenuFile;
using console::ConsoleState;
using testing_support::VirtualTerminal;

constexpr int kEsc = 27, kEnter = 13;

MenuFile menuOf(std::string_view big5Text) {
  MenuFile m;
  batpanel::parseMenuText(big5Text, m);
  batpanel::findItems(m);
  return m;
}

std::string example() { return std::string(batpanel::exampleMenuText()); }

int16_t run(VirtualTerminal& vt, const MenuFile& m, int16_t start, const std::vector<int>& keys) {
  for (int k : keys) vt.pushKey(k);
  ConsoleState st(batpanel::kConsoleProfile);
  batpanel::applyIdleSetting(st, m);
  return batpanel::runMenu(vt, st, m, start);
}

struct KeyCase {
  int16_t start;
  std::vector<int> keys;
  int16_t code;
};

TEST(BatpanelKeys, ExampleMenu) {
  const KeyCase cases[] = {
      {2, {kEnter}, 2},
      {2, {'A', kEnter}, 10},
      {1, {'a', kEnter}, 10},               // case folding is on
      {1, {0, 77, 0, 77, kEnter}, 3},       // Right, Right
      {1, {kEsc, '[', 'C', kEnter}, 2},     // a cursor sequence
      {1, {'^', '[', 'C', kEnter}, 2},
      {1, {0, 80, kEnter}, 10},             // Down: one row of three items
      {4, {kEsc, '[', 'A', kEnter}, 1},     // Up
      {5, {0, 80, kEnter}, 11},             // Down from the last row stays
      {2, {0, 72, kEnter}, 2},              // Up from the first row stays
      {6, {0, 77, kEnter}, 12},             // Right at the last item stays
      {1, {0, 75, kEnter}, 1},              // Left at the first stays
      {1, {'q'}, 0},
      {3, {'Q'}, 0},
      {9, {kEnter}, 12},                    // start item brought into range
      {0, {kEnter}, 1},
      {-5, {kEnter}, 1},
      {1, {kEsc, 'C', kEnter}, 1},          // Esc not followed by "[" gives nothing
      {1, {kEsc, '[', 'x', kEnter}, 1},
      {1, {kEsc, kEnter, kEnter}, 1},       // Esc alone waits for the next key
      {1, {'3', kEnter}, 3},
      {1, {'7', 'x', '!', kEnter}, 1},      // keys without a KEY line
      {1, {0, 71, kEnter}, 1},              // Home means nothing here
      {1, {9, 77, kEnter}, 2},              // any control character takes a scan code
      {1, {'B', 0, 75, kEnter}, 10},        // B jumps to item 5, Left to A
      {1, {'C', kEnter}, 12},
      {1, {0xA4, 0x40, kEnter}, 1},         // a Chinese character means nothing
      {1, {0xA4, 0x41, kEnter}, 1},         // 乙: its second byte is no "A"
      {1, {0xA4, 0x51, kEnter}, 1},         // 十: nor a "Q" that ends the menu
      {1, {0xA4, 0x71, '3', kEnter}, 3},      // 尢, then a key that counts
  };
  MenuFile m = menuOf(example());
  for (const KeyCase& c : cases) {
    VirtualTerminal vt;
    EXPECT_EQ(run(vt, m, c.start, c.keys), c.code) << "start " << c.start << ", case "
                                                   << (&c - cases);
    EXPECT_EQ(vt.keysLeft(), 0u) << (&c - cases);
  }
}

TEST(BatpanelKeys, CapsYesKeepsLetterCase) {
  MenuFile on = menuOf(example());
  MenuFile off = menuOf(example() + "CAPS=YES\n");
  ASSERT_EQ(off.caseFolding, 0);
  VirtualTerminal a, b, c;
  EXPECT_EQ(run(a, on, 1, {'a', kEnter}), 10);
  EXPECT_EQ(run(b, off, 1, {'a', kEnter}), 1);  // "a" does not reach "(A)"
  EXPECT_EQ(run(c, off, 1, {'A', kEnter}), 10);
}

TEST(BatpanelScreen, ExampleWithItemTwo) {
  MenuFile m = menuOf(example());
  VirtualTerminal vt;
  EXPECT_EQ(run(vt, m, 2, {'q'}), 0);
  // The picture at column 20 of row 5, its corner replaced by the mark.
  EXPECT_EQ(vt.textAt(20, 5, 2), "□");
  EXPECT_EQ(vt.textAt(22, 5, 2), "─");
  EXPECT_EQ(vt.textAt(44, 5, 10), "[Q 鍵結束]");  // H + 36 - 12
  EXPECT_EQ(vt.cell(44, 5).bg, console::kRed);
  EXPECT_EQ(vt.cell(44, 5).fg, console::kWhite);
  EXPECT_EQ(vt.textAt(54, 5, 2), "┐");
  EXPECT_EQ(vt.cell(22, 5).bg, console::kMagenta);  // the magenta scheme
  // Item 2 highlighted (white on cyan), item 1 in the normal pair.
  EXPECT_EQ(vt.textAt(32, 8, 10), "(2)選項一 ");
  EXPECT_EQ(vt.cell(32, 8).bg, console::kCyan);
  EXPECT_EQ(vt.cell(41, 8).bg, console::kCyan);
  EXPECT_EQ(vt.cell(22, 8).bg, console::kMagenta);
  EXPECT_EQ(vt.cell(42, 8).bg, console::kMagenta);
  // MSGV 2: the prompt on the menu's second line, from column H + 2.
  EXPECT_EQ(vt.rowUtf8(6), std::string(19, ' ') + "│執行第二項工作" + std::string(18, ' ') + "│");
  EXPECT_EQ(vt.cell(22, 6).bg, console::kCyan);
  EXPECT_EQ(vt.cell(36, 6).bg, console::kMagenta);
  EXPECT_EQ(vt.rowUtf8(10), std::string(19, ' ') + "└────────────────┘");
  // The end: column 1 below the menu, block cursor.
  EXPECT_EQ(vt.whereX(), 1);
  EXPECT_EQ(vt.whereY(), 12);
  EXPECT_EQ(vt.cursorShape(), console::CursorShape::Block);
}

TEST(BatpanelScreen, MovingRestoresTheOldLabelAndBlanksThePromptRow) {
  MenuFile m = menuOf(big5::fromUtf8(
      "MENU@H=3\nMENU@V=2\nCOLOR BLUE\n"
      "KEY 1 1 一個很長很長的說明\nKEY 2 2 短\n"
      "MENU{\n┌──────────────┐\n│(1)甲 (2)乙 │\n└──────────────┘\nMENU}\n"));
  VirtualTerminal vt;
  EXPECT_EQ(run(vt, m, 1, {0, 77, 'q'}), 0);
  EXPECT_EQ(vt.cell(5, 3).bg, console::kBlue);  // item 1 back to white on blue
  EXPECT_EQ(vt.cell(11, 3).bg, console::kRed);  // item 2: the blue scheme's highlight
  // No MSGV: the prompt row is the row below the picture; blanks first.
  EXPECT_EQ(vt.rowUtf8(5), "    短");
  EXPECT_EQ(vt.cell(7, 5).bg, console::kBlue);
  EXPECT_EQ(vt.cell(32, 5).bg, console::kBlue);
  EXPECT_EQ(vt.cell(33, 5).bg, console::kBlack);  // w - 4 = 28 blanks only
  EXPECT_EQ(vt.whereY(), 2 + 3 + 1);
}

TEST(BatpanelScreen, QuitMarkNeedsAFirstLineOfFifteenBytes) {
  for (int width : {14, 15, 40}) {
    std::string text = "MENU@H=1\nMENU@V=1\nKEY 1 1\nMENU{\n" + std::string(size_t(width), '=') +
                       "\n(1)a (2)\nMENU}\n";
    VirtualTerminal vt;
    EXPECT_EQ(run(vt, menuOf(text), 1, {kEnter}), 1);
    bool drawn = vt.rowUtf8(1).find("[Q 鍵結束]") != std::string::npos;
    EXPECT_EQ(drawn, width >= 15) << width;
    if (drawn) {
      EXPECT_EQ(vt.textAt(width - 11, 1, 10), "[Q 鍵結束]");
    }
  }
}

TEST(BatpanelScreen, RedSchemeHighlightDiffersFromItsNormalPair) {
  batpanel::ColorPair n = batpanel::normalPair(batpanel::kSchemeRed);
  batpanel::ColorPair h = batpanel::highlightPair(batpanel::kSchemeRed);
  EXPECT_EQ(n.fg, console::kWhite);
  EXPECT_EQ(n.bg, console::kRed);
  EXPECT_EQ(h.fg, console::kWhite);
  EXPECT_EQ(h.bg, console::kMagenta);
  struct Case {
    int16_t scheme, nfg, nbg, hfg, hbg;
  };
  const Case cases[] = {{0, 15, 0, 0, 15}, {1, 15, 1, 15, 4}, {2, 15, 2, 15, 14},
                        {3, 15, 3, 15, 5}, {5, 15, 5, 15, 3}, {14, 15, 14, 15, 2},
                        {15, 0, 15, 15, 4}, {9, 15, 2, 15, 14}};
  for (const Case& c : cases) {
    batpanel::ColorPair a = batpanel::normalPair(c.scheme), b = batpanel::highlightPair(c.scheme);
    EXPECT_EQ(a.fg, c.nfg) << c.scheme;
    EXPECT_EQ(a.bg, c.nbg) << c.scheme;
    EXPECT_EQ(b.fg, c.hfg) << c.scheme;
    EXPECT_EQ(b.bg, c.hbg) << c.scheme;
  }
}

TEST(BatpanelScreen, MenuPastTheScreenEdgeIsClipped) {
  std::string text = example();
  text.replace(text.find("MENU@H=20"), 9, "MENU@H=70");
  text.replace(text.find("MENU@V=5 "), 9, "MENU@V=22");
  MenuFile m = menuOf(text);
  VirtualTerminal vt;
  EXPECT_EQ(run(vt, m, 6, {0, 80, kEnter}), 12);
  // Line 4 of the picture on the last row, not lines 5 and 6 over it; the
  // screen has not scrolled.
  EXPECT_EQ(vt.textAt(70, 22, 2), "□");
  EXPECT_EQ(vt.textAt(70, 25, 9), "│(1)選項");
  EXPECT_EQ(vt.cell(80, 25).ch, ' ');
  EXPECT_EQ(vt.textAt(70, 24, 10), "├────");
  EXPECT_EQ(vt.cell(80, 24).ch, ' ');
  EXPECT_EQ(vt.whereY(), 25);
}

TEST(BatpanelTable, KeyLinesAndItemsThatDoNotPair) {
  std::string head = big5::fromUtf8("MENU@H=1\nMENU@V=1\nMENU{\n│(1)a (2)b (3)c │\nMENU}\n");
  const struct {
    const char* keys;
    int16_t start;
    std::vector<int> typed;
    int16_t code;
  } cases[] = {
      // More KEY lines than items: the highlight may rest where no item is.
      {"KEY 1 1\nKEY 2 2\nKEY 3 3\nKEY 4 4\nKEY 5 5\n", 1, {0, 77, 0, 77, 0, 77, kEnter, 'q'}, 0},
      {"KEY 1 1\nKEY 2 2\nKEY 3 3\nKEY 4 4\nKEY 5 5\n", 1, {0, 77, 0, 77, 0, 77, 0, 75, kEnter}, 3},
      {"KEY 1 1\nKEY 2 2\nKEY 3 3\nKEY 4 4\nKEY 5 5\n", 9, {kEnter, 'q'}, 0},
      // An item without a KEY line: Enter on it does nothing.
      {"KEY 1 1\nKEY 3 3\n", 2, {kEnter, 0, 75, kEnter}, 1},
      // Only the first keyCount items can be reached by their key.
      {"KEY 1 1\nKEY 3 3\n", 1, {'3', kEnter}, 1},
      // A KEY line for no item only changes the result code.
      {"KEY 1 1\nKEY 2 2\nKEY 9 99\n", 1, {'9', kEnter}, 1},
      // ...and a result code of an arrow moves the highlight.
      {"KEY 1 1\nKEY 2 2\nKEY Z 203 right\n", 1, {'Z', kEnter}, 2},
      // Enter takes the first KEY line of the key; typing jumps by the last.
      {"KEY 1 7\nKEY 2 2\nKEY 1 8\n", 2, {0, 75, kEnter}, 7},
      {"KEY 1 300\nKEY 2 2\n", 1, {kEnter}, 300},
  };
  for (const auto& c : cases) {
    VirtualTerminal vt;
    MenuFile m = menuOf(head + c.keys);
    EXPECT_EQ(run(vt, m, c.start, c.typed), c.code) << c.keys << " start " << c.start;
  }
}

TEST(BatpanelIdle, LimitFromTheMenuFile) {
  const struct {
    const char* time;  // extra line of the menu file
    int delay;         // seconds without a key before Enter
    int16_t code;
  } cases[] = {
      {"", 170, 2},          // 10:02:50: two minutes are not more than two
      {"", 181, 0},          // 10:03:01: three minutes
      {"TIME=0\n", 4000, 2}, // no limit
      {"TIME=5\n", 359, 2},
      {"TIME=5\n", 360, 0},
  };
  for (const auto& c : cases) {
    MenuFile m = menuOf(example() + c.time);
    VirtualTerminal vt;
    vt.pushDelay(c.delay);
    vt.pushKey(kEnter);
    ConsoleState st(batpanel::kConsoleProfile);
    batpanel::applyIdleSetting(st, m);
    EXPECT_EQ(batpanel::runMenu(vt, st, m, 2), c.code) << c.time << c.delay;
  }
}

TEST(BatpanelIdle, KeysRestartTheLimitAndNoKeysEndsTheMenu) {
  MenuFile m = menuOf(example());
  VirtualTerminal vt;
  vt.pushDelay(120);  // 10:02
  vt.pushKey('x');
  vt.pushDelay(120);  // 10:04: two minutes since the key, four since the start
  vt.pushKey(kEnter);
  ConsoleState st(batpanel::kConsoleProfile);
  batpanel::applyIdleSetting(st, m);
  EXPECT_EQ(batpanel::runMenu(vt, st, m, 3), 3);

  // TIME=0 and no key can ever come: the menu ends with no choice.
  MenuFile forever = menuOf(example() + "TIME=0\n");
  VirtualTerminal quiet;
  ConsoleState st2(batpanel::kConsoleProfile);
  batpanel::applyIdleSetting(st2, forever);
  EXPECT_EQ(st2.idle.on, 0);
  EXPECT_EQ(batpanel::runMenu(quiet, st2, forever, 3), 0);
}

class BatpanelMain : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string write(const std::string& name, std::string_view bytes) {
    dir_.write(name, bytes);
    return dir_.file(name);
  }
  int runMain(VirtualTerminal& vt, std::vector<std::string> args) {
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    ConsoleState st(batpanel::kConsoleProfile);
    return batpanel::batpanelMain(vt, st, int(argv.size()), argv.data(), false);
  }
  testing_support::TempDir dir_{"bp"};  // short: the messages quoting a path fit row 1
};

TEST_F(BatpanelMain, MenuFileWithStartItem) {
  std::string path = write("DEMO.MNU", platform::toDosText(example()));
  const struct {
    const char* start;
    std::vector<int> keys;
    int code;
  } cases[] = {{"2", {kEnter}, 2}, {"2", {'A', kEnter}, 10}, {"x", {kEnter}, 1}, {"", {kEnter}, 1}};
  for (const auto& c : cases) {
    VirtualTerminal vt;
    for (int k : c.keys) vt.pushKey(k);
    std::vector<std::string> args = {path};
    if (*c.start) args.push_back(c.start);
    EXPECT_EQ(runMain(vt, args), c.code) << c.start;
  }
}

TEST_F(BatpanelMain, UnusableMenusEndWithAMessageAndCodeOne) {
  const struct {
    const char* name;
    const char* utf8;
    const char* message;
  } cases[] = {
      {"nokeys.mnu", "MENU@H=1\nMENU@V=1\nMENU{\n(1)a (2)\nMENU}\n",
       "--> 選單檔:NAME 沒有 KEY 行，無項目可選！"},
      {"noplace.mnu", "MENU@H=4\nKEY 1 1\nMENU{\n(1)a (2)\nMENU}\n",
       "--> 選單檔:NAME 沒有 MENU@H= 及 MENU@V= 的位置！"},
      {"zero.mnu", "MENU@H=0\nMENU@V=3\nKEY 1 1\n", "--> 選單檔:NAME 沒有 MENU@H= 及 MENU@V= 的位置！"},
  };
  for (const auto& c : cases) {
    std::string path = write(c.name, big5::fromUtf8(c.utf8));
    VirtualTerminal vt;
    vt.pushKey(' ');
    vt.pushKey('2');
    EXPECT_EQ(runMain(vt, {path}), 1) << c.name;
    std::string expected = c.message;
    expected.replace(expected.find("NAME"), 4, path);
    EXPECT_EQ(vt.rowUtf8(1), expected);
    EXPECT_EQ(vt.keysLeft(), 1u);  // one key waited for
    EXPECT_EQ(vt.tones.log.size(), 3u);
  }

  VirtualTerminal vt;
  vt.pushKey(' ');
  std::string missing = dir_.file("none.mnu");
  EXPECT_EQ(runMain(vt, {missing}), 1);
  EXPECT_EQ(vt.rowUtf8(1), "--> 檔檔:" + missing + " 查無此檔，檔名或路徑有誤！");
  EXPECT_EQ(vt.keysLeft(), 0u);
}

TEST_F(BatpanelMain, NoArgumentShowsTheHelpScreens) {
  VirtualTerminal vt;
  vt.pushKey('x');
  EXPECT_EQ(runMain(vt, {}), 0);
  EXPECT_EQ(vt.keysLeft(), 0u);
  std::string shown = big5::toUtf8(vt.transcript());
  EXPECT_NE(shown.find("file.MNU 選單檔     x=進入時指定的項目"), std::string::npos);
  EXPECT_NE(shown.find("if errorlevel 2 goto JOB2"), std::string::npos);
  EXPECT_NE(shown.find("任按一鍵.."), std::string::npos);
  EXPECT_EQ(vt.rowUtf8(1), "----- file.MNU 選單檔的寫法 -------------------------------");
  EXPECT_EQ(vt.rowUtf8(2), "// ---- 選單檔範例 ----");
  EXPECT_EQ(vt.rowUtf8(8), "□────────────────┐");
  EXPECT_EQ(vt.textAt(50, 24, console::kBbsLineCells),
            big5::toUtf8(console::societyBbsLine()) +
                std::string(size_t(console::kBbsLineCells) - console::societyBbsLine().size(), ' '));
  EXPECT_EQ(vt.cell(50, 24).fg, console::kYellow);
  // The example on the screen reads back as the example menu.
  std::string again;
  for (int r = 2; r <= 22; ++r) again += vt.row(r) + "\n";
  MenuFile a = menuOf(again), b = menuOf(example());
  EXPECT_EQ(a.keyCount, b.keyCount);
  EXPECT_EQ(a.itemCount, b.itemCount);
  EXPECT_EQ(a.color, b.color);
}

}  // namespace

namespace {

// A key typed after a pause: Esc or a control key alone (a wheel notch
// that the terminal sends as Ctrl-Y) does not take it.
TEST(BatpanelKeys, LoneEscOrControlKeyLeavesTheNextKeyItsOwn) {
  const struct {
    int first;
    int next;
    int16_t code;
  } cases[] = {
      {kEsc, kEnter, 1},  // Enter after the pause chooses
      {kEsc, '3', 3},
      {0x19, kEnter, 1},  // Ctrl-Y
      {0x05, 'A', 10},    // Ctrl-E, then A
  };
  MenuFile m = menuOf(example());
  for (const auto& c : cases) {
    VirtualTerminal vt;
    vt.pushKey(c.first);
    vt.pushDelay(1);
    vt.pushKey(c.next);
    if (c.next != kEnter) vt.pushKey(kEnter);
    EXPECT_EQ(run(vt, m, 1, {}), c.code) << (&c - cases);
  }
}

console::MouseEvent pressAt(int col, int row) {
  console::MouseEvent ev;
  ev.col = col;
  ev.row = row;
  ev.press = ev.left = true;
  ev.button = 0;
  return ev;
}

console::MouseEvent notch(int dir) {
  console::MouseEvent ev;
  ev.col = 30;
  ev.row = 8;
  ev.wheel = dir;
  return ev;
}

// The example menu stands at column 20, row 5; its items (1) (2) (3) on
// row 8 from columns 22, 32, 42, (A) (B) (C) on row 9.
TEST(BatpanelMouse, ClickMovesTheHighlightASecondClickChooses) {
  const struct {
    std::vector<console::MouseEvent> events;
    std::vector<int> keys;  // after the events
    int16_t code;
  } cases[] = {
      {{pressAt(22, 8), pressAt(22, 8)}, {}, 1},   // click, click again: chosen
      {{pressAt(33, 9)}, {kEnter}, 11},            // (B): highlighted, Enter chooses
      {{pressAt(45, 8)}, {}, 3},                   // on the highlighted (3): chosen at once
      {{pressAt(21, 8), pressAt(60, 8), pressAt(30, 12)}, {kEnter}, 3},  // outside: nothing
      {{notch(+1)}, {kEnter}, 10},                 // a notch down: (3) -> (A)
      {{notch(-1), notch(-1)}, {kEnter}, 1},
      {{notch(-1), notch(-1), notch(-1)}, {kEnter}, 1},  // stays at the first
  };
  MenuFile m = menuOf(example());
  for (const auto& c : cases) {
    VirtualTerminal vt;
    for (const auto& ev : c.events) vt.pushMouse(ev);
    EXPECT_EQ(run(vt, m, 3, c.keys), c.code) << (&c - cases);
    EXPECT_EQ(vt.mouseReports, console::MouseReports::Off) << "mouse reports left on";
  }
}

TEST(BatpanelMouse, ItemUnderThePointer) {
  MenuFile m = menuOf(example());
  EXPECT_EQ(batpanel::itemUnderPointer(m, 22, 8), 1);
  EXPECT_EQ(batpanel::itemUnderPointer(m, 30, 8), 1);  // the label's last cell
  EXPECT_EQ(batpanel::itemUnderPointer(m, 32, 8), 2);
  EXPECT_EQ(batpanel::itemUnderPointer(m, 42, 9), 6);
  EXPECT_EQ(batpanel::itemUnderPointer(m, 21, 8), 0);  // the frame
  EXPECT_EQ(batpanel::itemUnderPointer(m, 22, 7), 0);
}

// Waiting costs nothing: an idle menu waits in one wait per limit, not in
// one poll per moment.
TEST(BatpanelIdle, WaitsOnceUntilTheLimit) {
  MenuFile m = menuOf(example());
  VirtualTerminal vt;
  vt.pushDelay(100);
  vt.pushKey('x');
  EXPECT_EQ(run(vt, m, 1, {}), 0);  // the limit ran out after the x
  EXPECT_LE(vt.waits, 3);
}

}  // namespace
