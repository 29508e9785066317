#include "apps/docview/viewer.h"

#include <random>

#include "tests/docview/docview_fixture.h"
#include "tests/support/fake_printer.h"
#include "tests/support/tone_log.h"

namespace docview_test {
namespace {

using docview::ViewCommand;

class ViewerTest : public DirTest {
 protected:
  void open(const std::string& doc) {
    writeFile("DOC.TXT", doc);
    ASSERT_TRUE(docview::viewOpen(st, v, "DOC.TXT"));
  }
  /// Queues `keys` (UTF-8) and runs the one command they begin.
  void command(const std::string& keys) {
    term.pushUtf8(keys);
    docview::viewCommand(st, v, docview::readViewCommand(term));
  }
  void ext(int scan) {
    term.pushExt(scan);
    docview::viewCommand(st, v, docview::readViewCommand(term));
  }
  /// Rows 2..23 show lines first..last, one per row from row 2, then blank
  /// rows; `marker` (if any) on row 23.
  void expectPage(int first, int last, const std::string& marker = "") {
    int row = 2;
    for (int line = first; line <= last; ++line, ++row)
      EXPECT_EQ(term.rowUtf8(row), numbered(line)) << "row " << row;
    for (; row <= 23; ++row)
      EXPECT_EQ(term.rowUtf8(row), row == 23 ? marker : "") << "row " << row;
  }
  std::string status(int a, int b) {
    char s[40];
    std::snprintf(s, sizeof s, "行號:%4d~%4d行", a, b);
    return s;
  }
  bool barShows(const std::string& text) { return term.rowUtf8(1).find(text) != std::string::npos; }

  PeekTerminal term;
  testing_support::FakePrinter printer;
  docview::DocviewState st{term, printer};
  docview::Viewer v{};
};

TEST_F(ViewerTest, KeysAndCommands) {
  struct Case {
    std::vector<int> keys;
    ViewCommand cmd;
  } cases[] = {
      {{'d'}, ViewCommand::PageDown},  {{'D'}, ViewCommand::PageDown},
      {{' '}, ViewCommand::PageDown},  {{0, 81}, ViewCommand::PageDown},  // PgDn, not Q
      {{0, 77}, ViewCommand::PageDown}, {{'a'}, ViewCommand::PageUp},
      {{0, 73}, ViewCommand::PageUp},  {{0, 75}, ViewCommand::PageUp},
      {{'x'}, ViewCommand::LineDown},  {{0, 80}, ViewCommand::LineDown},  // Down, not P
      {{'W'}, ViewCommand::LineUp},    {{0, 72}, ViewCommand::LineUp},    // Up, not H
      {{'h'}, ViewCommand::First},     {{0, 71}, ViewCommand::First},
      {{'E'}, ViewCommand::Last},      {{0, 79}, ViewCommand::Last},
      {{'l'}, ViewCommand::GoLine},    {{'F'}, ViewCommand::Search},
      {{'p'}, ViewCommand::Print},     {{'Q'}, ViewCommand::Quit},
      {{'q'}, ViewCommand::Quit},      {{27, 'D'}, ViewCommand::None},
      {{27, 0, 81}, ViewCommand::None}, {{'z'}, ViewCommand::None},
      {{0xA4, 0x51}, ViewCommand::None},  // a Chinese character whose second byte is "Q"
      {{}, ViewCommand::Quit},            // no key will come
  };
  for (const auto& c : cases) {
    for (int k : c.keys) term.pushKey(k);
    EXPECT_EQ(docview::readViewCommand(term), c.cmd) << "first key " << (c.keys.empty() ? -1 : c.keys[0]);
    EXPECT_EQ(term.keysLeft(), 0u);
  }
}

TEST_F(ViewerTest, OpeningShowsTitleFirstPageAndKeyLine) {
  open(numberedDoc(100));
  expectPage(1, 22);
  EXPECT_TRUE(barShows("檔名:DOC.TXT  總行數:100"));
  EXPECT_TRUE(barShows(status(1, 22)));
  EXPECT_EQ(term.rowUtf8(24),
            "【按鍵】A/D)上下頁 W/X)上下行 H)檔頭 E)檔尾 F)搜尋 L)行號 P)印出 Q)結束【青巖】");
  EXPECT_EQ(term.cell(1, 2).fg, 14);
  EXPECT_EQ(term.cell(1, 2).bg, 0);
  EXPECT_EQ(term.cell(1, 24).bg, 1);
  EXPECT_EQ(term.cursorShape(), console::CursorShape::Hidden);
}

TEST_F(ViewerTest, TenLineDocument) {
  open(numberedDoc(10));
  expectPage(1, 10);
  EXPECT_TRUE(barShows(status(1, 10)));
  ext(80);  // Down: the last page
  expectPage(1, 10, "=檔案結束=");
  EXPECT_TRUE(barShows(status(1, 10)));
  EXPECT_EQ(term.cell(1, 23).bg, 4);
  ext(72);  // Up: the first page again
  expectPage(1, 10);
  EXPECT_TRUE(barShows(status(1, 10)));
}

TEST_F(ViewerTest, HundredLineDocumentAtItsEnd) {
  open(numberedDoc(100));
  command("E");
  expectPage(80, 100, "=檔案結束=");
  EXPECT_TRUE(barShows(status(80, 100)));
  ext(72);
  expectPage(79, 100);
  EXPECT_TRUE(barShows(status(79, 100)));
  ext(80);
  expectPage(80, 100, "==檔案結束==");
  EXPECT_TRUE(barShows(status(80, 100)));
  command("x");  // at the end a down move does nothing
  expectPage(80, 100, "==檔案結束==");
  command("h");
  expectPage(1, 22);
  command("w");  // and at the top an up move does nothing
  expectPage(1, 22);
}

TEST_F(ViewerTest, GoToLine) {
  open(numberedDoc(100));
  command("L95\r");
  expectPage(79, 100);  // taken as lastTop - 1: the last 22 lines, no marker
  EXPECT_TRUE(barShows(status(79, 100)));
  command("L40\r");
  expectPage(40, 61);
  command("L\r");  // Enter alone keeps the shown default, the current line
  expectPage(40, 61);
  command("L\x1b");  // Esc keeps the page
  expectPage(40, 61);
  EXPECT_EQ(term.cursorShape(), console::CursorShape::Hidden);
}

// The line field holds four digits and is taken as soon as it is full; a
// document of more than 9999 lines gets a fifth digit.
TEST_F(ViewerTest, GoToLineFieldWidth) {
  struct Case {
    int total;
    const char* keys;
    int top;  // pageTop afterwards
  } cases[] = {
      {100, "L0050", 50},      // four digits need no Enter
      {100, "L7\r", 7},
      {9999, "L9000", 9000},
      {12000, "L10000", 10000},  // five digits need no Enter either
      {12000, "L0123\x1b", 1},   // four of five: the field waits, and Esc leaves it
      {12000, "L11990", 11979},  // near the end: the last 22 lines
  };
  for (const auto& c : cases) {
    open(numberedDoc(c.total));
    command(c.keys);
    EXPECT_EQ(v.pageTop, c.top) << c.total << " " << c.keys;
    EXPECT_EQ(term.keysLeft(), 0u);
    EXPECT_EQ(term.rowUtf8(2), numbered(c.top)) << c.keys;
  }
}

TEST_F(ViewerTest, GoToLineRefusesZeroAndPastTheEnd) {
  open(numberedDoc(100));
  std::vector<std::string> barsAtKeys;
  term.onKey = [&] { barsAtKeys.push_back(term.rowUtf8(1)); };
  // 0, a key, 101, a key, then Esc at the third question.
  command("L0\r \b\b101\r \x1b");
  int errors = 0;
  for (const auto& bar : barsAtKeys)
    if (bar.find("《錯誤》輸入數值錯誤,請重來!! (任按一鍵)") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
  expectPage(1, 22);
  EXPECT_EQ(term.keysLeft(), 0u);
}

std::string needleDoc(std::initializer_list<int> lines) {
  std::string s;
  for (int i = 1; i <= 100; ++i) {
    std::string line = "L";
    char n[8];
    std::snprintf(n, sizeof n, "%04d", i);
    line += n;
    for (int l : lines)
      if (l == i) line += " the needle here";
    s += line + "\r\n";
  }
  return s;
}

TEST_F(ViewerTest, SearchMovesToTheNextMatchAndMarksIt) {
  open(needleDoc({23, 30}));
  command("Fneedle\r");
  EXPECT_EQ(v.pageTop, 23);
  EXPECT_EQ(term.rowUtf8(2), "L0023 the needle here");
  EXPECT_EQ(term.rowUtf8(9), "L0030 the needle here");
  EXPECT_EQ(term.rowUtf8(3), "L0024");
  EXPECT_TRUE(barShows(status(23, 44)));
  // "needle" (columns 11-16) bright white on red, the rest white on grey.
  for (int c = 1; c <= 80; ++c) {
    bool mark = c >= 11 && c <= 16;
    EXPECT_EQ(term.cell(c, 2).bg, mark ? 4 : 7) << c;
    EXPECT_EQ(term.cell(c, 2).fg, 15) << c;
    EXPECT_EQ(term.cell(c, 9).bg, mark ? 4 : 7) << c;
  }
  EXPECT_EQ(term.cell(1, 5).bg, 7);
  EXPECT_EQ(st.searchText, "needle");
  // One line down: every line whole again, in yellow on black.
  command("x");
  EXPECT_EQ(term.rowUtf8(8), "L0030 the needle here");
  for (int r = 2; r <= 23; ++r) {
    EXPECT_EQ(term.cell(12, r).bg, 0) << r;
    EXPECT_EQ(term.cell(1, r).fg, 14) << r;
  }
}

TEST_F(ViewerTest, SearchOnlyLooksPastTheCurrentPage) {
  open(needleDoc({5}));
  command("Fneedle\r");
  EXPECT_TRUE(barShows("《搜尋結束》"));
  EXPECT_EQ(v.pageTop, 1);
  EXPECT_EQ(term.rowUtf8(6), "L0005 the needle here");
  EXPECT_EQ(term.cell(1, 6).bg, 0);
  // Esc at the prompt keeps the text and searches again.
  command("F\x1b");
  EXPECT_TRUE(barShows("《搜尋結束》"));
  EXPECT_EQ(st.searchText, "needle");
}

TEST_F(ViewerTest, SearchNearTheEndShowsTheLastLines) {
  open(needleDoc({97}));
  command("Fneedle\r");
  EXPECT_EQ(v.pageTop, 79);
  EXPECT_EQ(term.rowUtf8(20), "L0097 the needle here");
  EXPECT_EQ(term.rowUtf8(23), "L0100");
}

TEST_F(ViewerTest, EscSwallowsTheNextKey) {
  open(numberedDoc(100));
  command("\x1b" "D");
  expectPage(1, 22);
  command("D");
  expectPage(23, 44);
}

TEST_F(ViewerTest, EscAloneThenAKeyAfterAPause) {
  open(numberedDoc(100));
  term.pushKey(27);
  term.pushDelay(1);
  term.pushKeys("D");
  EXPECT_EQ(docview::readViewCommand(term), ViewCommand::None);  // the Esc
  EXPECT_EQ(docview::readViewCommand(term), ViewCommand::PageDown);  // the D, its own
  term.pushKey(27);
  term.pushDelay(1);
  term.pushKeys("q");
  EXPECT_EQ(docview::readViewCommand(term), ViewCommand::None);
  EXPECT_EQ(docview::readViewCommand(term), ViewCommand::Quit);
}

TEST_F(ViewerTest, WheelMovesALineAndRedrawKeyRepaints) {
  open(numberedDoc(100));
  console::MouseEvent down, up, click;
  down.wheel = +1;
  up.wheel = -1;
  click.press = click.left = true;
  click.button = 0;
  term.pushMouse(click);  // no command
  term.pushMouse(down);
  EXPECT_EQ(docview::readViewCommand(term), ViewCommand::LineDown);
  term.pushMouse(up);
  EXPECT_EQ(docview::readViewCommand(term), ViewCommand::LineUp);
  term.pushKeys("r");
  EXPECT_EQ(docview::readViewCommand(term), ViewCommand::None);
  EXPECT_EQ(term.repaints, 1);
}

TEST_F(ViewerTest, PrintThePage) {
  open(numberedDoc(100));
  command("D");
  command("Ps");
  std::string want;
  for (int i = 23; i <= 44; ++i) want += numbered(i) + "\n\r";
  EXPECT_EQ(printer.bytes, want);
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_EQ(term.cursorShape(), console::CursorShape::Hidden);
  expectPage(23, 44);
}

TEST_F(ViewerTest, PrintTheWholeFileAndItsStop) {
  // The file's own bytes as read: CR LF becomes the line feed, then a CR.
  open("one\r\ntwo\nthree");
  command("Py");
  EXPECT_EQ(printer.bytes, "one\n\rtwo\n\rthree\r");
  EXPECT_TRUE(barShows("列印結束.."));

  printer.bytes.clear();
  open(numberedDoc(30));
  term.pushKeys("PY");
  term.pushDelay(5);   // five lines go out before Esc is pressed
  term.pushKey(27);
  docview::viewCommand(st, v, docview::readViewCommand(term));
  std::string want;
  for (int i = 1; i <= 5; ++i) want += numbered(i) + "\n\r";
  EXPECT_EQ(printer.bytes, want);
  EXPECT_GE(term.fakeClock.sleptMs, 1000);
  EXPECT_TRUE(barShows("列印結束.."));
}

// A line longer than a read piece (254 bytes) goes to the printer as the
// one line it is: the carriage return follows the line's end only, and a
// job that stops inside a line ends with one.
TEST_F(ViewerTest, PrintingALongLineSendsItsPiecesAsOneLine) {
  auto line = [](size_t n, char from) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char(from + i % 26);
    return s;
  };
  const std::string l600 = line(600, 'a'), l254 = line(254, 'A'), l508 = line(508, 'a');
  const std::string l6000 = line(6000, 'A');
  struct Case {
    const char* what;
    std::string doc;
    const char* keys;
    int delay;  // pieces that go out before Esc; -1 for no Esc
    std::string want;
  };
  const Case cases[] = {
      {"whole file", l600 + "\r\nshort\n" + l254 + "\n" + l508, "Py", -1,
       l600 + "\n\rshort\n\r" + l254 + "\n\r" + l508 + "\r"},
      {"page", l600 + "\nshort\n", "Ps", -1, l600 + "\n\rshort\n\r"},
      // The page is 22 pieces of one long line.
      {"page inside a line", l6000 + "\n", "Ps", -1, l6000.substr(0, 22 * 254) + "\r"},
      {"Esc inside a line", l6000 + "\n", "Py", 2, l6000.substr(0, 2 * 254) + "\r"},
  };
  for (const Case& c : cases) {
    printer.bytes.clear();
    open(c.doc);
    term.pushKeys(c.keys);
    if (c.delay >= 0) {
      term.pushDelay(c.delay);
      term.pushKey(27);
    }
    docview::viewCommand(st, v, docview::readViewCommand(term));
    EXPECT_EQ(printer.bytes, c.want) << c.what;
  }
}

// A spool that takes a job in pieces, and records them.
struct PiecePrinter : platform::Printer {
  int begins = 0, ends = 0, adds = 0, cancels = 0;
  size_t largest = 0;
  int failAt = -1;  // the add() that fails, -1 for none
  std::string bytes;
  bool available() override { return true; }
  bool print(std::string_view b) override {
    bytes.append(b);
    return true;
  }
  bool begin() override { return ++begins, true; }
  bool add(std::string_view b) override {
    if (adds++ == failAt) return false;
    largest = std::max(largest, b.size());
    bytes.append(b);
    return true;
  }
  bool end() override { return ++ends, true; }
  bool cancel() override { return ++cancels, true; }
};

TEST_F(ViewerTest, PrintingSendsTheFileLineByLineInOneJob) {
  PiecePrinter spool;
  docview::DocviewState pst{term, spool};
  writeFile("BIG.TXT", numberedDoc(3000));
  ASSERT_TRUE(docview::viewOpen(pst, v, "BIG.TXT"));
  term.pushKeys("Py");
  docview::viewCommand(pst, v, docview::readViewCommand(term));
  EXPECT_EQ(spool.begins, 1);
  EXPECT_EQ(spool.ends, 1);
  EXPECT_EQ(spool.adds, 3000);
  EXPECT_LE(spool.largest, numbered(3000).size() + 2);  // never more than a line
  std::string want;
  for (int i = 1; i <= 3000; ++i) want += numbered(i) + "\n\r";
  EXPECT_EQ(spool.bytes, want);
  EXPECT_TRUE(barShows("列印結束.."));

  // A spool that stops taking bytes: the job ends and the bar says so.
  PiecePrinter broken;
  broken.failAt = 3;
  docview::DocviewState bst{term, broken};
  term.pushKeys("Py");
  docview::viewCommand(bst, v, docview::readViewCommand(term));
  EXPECT_EQ(broken.adds, 4);
  EXPECT_EQ(broken.ends, 1);
  EXPECT_TRUE(barShows("列印失敗"));
}

// Esc stops the job as a stopped job: the printer decides what becomes of
// the part it took (a PDF job is withdrawn), and the bar says no failure.
TEST_F(ViewerTest, EscStopsTheJobInsteadOfEndingIt) {
  PiecePrinter spool;
  docview::DocviewState pst{term, spool};
  writeFile("DOC.TXT", numberedDoc(30));
  ASSERT_TRUE(docview::viewOpen(pst, v, "DOC.TXT"));
  term.pushKeys("PY");
  term.pushDelay(5);
  term.pushKey(27);
  docview::viewCommand(pst, v, docview::readViewCommand(term));
  EXPECT_EQ(spool.adds, 5);
  EXPECT_EQ(spool.cancels, 1);
  EXPECT_EQ(spool.ends, 0);
  EXPECT_TRUE(barShows("列印結束.."));
}

TEST_F(ViewerTest, PrintCancelledOrWithoutPrinter) {
  open(numberedDoc(30));
  command("Pn");
  EXPECT_TRUE(barShows("<<列印取消>>"));
  command("P\x1b");
  EXPECT_TRUE(barShows("<<列印取消>>"));
  printer.present = false;
  command("Py");
  EXPECT_TRUE(barShows("沒有可用的印表機"));
  EXPECT_EQ(printer.jobs, 0);
  expectPage(1, 22);
}

TEST_F(ViewerTest, MissingOrEmptyDocument) {
  writeFile("EMPTY.TXT", "");
  for (const char* name : {"NONE.TXT", "EMPTY.TXT"}) {
    term.clearScreen();
    term.tones.log.clear();
    term.pushKey('x');
    EXPECT_FALSE(docview::viewOpen(st, v, name));
    EXPECT_EQ(term.rowUtf8(1), "文件不存在或無法讀入.. (任按一鍵結束)") << name;
    using E = testing_support::ToneLog::Entry;
    std::vector<E> beep = {{440, 50}, {349, 150}, {0, 0}};
    EXPECT_EQ(term.tones.log, beep);
    EXPECT_EQ(term.keysLeft(), 0u);
  }
}

TEST_F(ViewerTest, LinesAreCutForTheScreen) {
  std::string wide;
  for (int i = 0; i < 50; ++i) wide += "文";
  open("a\tb\x07z\r\n" + std::string(78, 'x') + big5::fromUtf8("文") + "\r\n" +
       big5::fromUtf8(wide) + "\r\n");
  EXPECT_EQ(term.rowUtf8(2), "a       b z");
  EXPECT_EQ(term.rowUtf8(3), std::string(78, 'x'));
  EXPECT_EQ(term.row(4).size(), 78u);  // 39 whole characters
  EXPECT_EQ(term.bells, 0);
}

// Moves through a 300-line document at random; after every command the
// screen must show the lines the page top stands for, however the window
// was loaded.
TEST_F(ViewerTest, RandomMovesAlwaysShowTheRightLines) {
  const int total = 300, lastTop = 280;
  open(numberedDoc(total));
  std::mt19937 rng(7);
  bool lastPage = false;
  const char* keys[] = {"d", "a", "x", "w", "h", "e"};
  for (int step = 0; step < 600; ++step) {
    int pick = int(rng() % 8);
    std::string k;
    if (pick < 6) {
      k = keys[pick];
    } else {
      k = "L" + std::to_string(1 + rng() % total) + "\r";
    }
    bool down = k == "d" || k == "x", up = k == "a" || k == "w";
    bool still = (down && v.atEnd) || (up && v.atTop);
    if (k[0] == 'L') {
      int target = std::min(std::stoi(k.substr(1)), lastTop - 1);
      still = target == v.pageTop;
    }
    // The last page shows the tail with its own marker until the page is
    // drawn again.
    if (!still)
      lastPage = k == "e" || (k == "d" && v.pageTop + 22 > lastTop) ||
                 (k == "x" && v.pageTop + 1 > lastTop);
    command(k);
    int top = v.pageTop;
    ASSERT_GE(top, 1);
    ASSERT_LE(top, lastTop);
    if (lastPage) {
      ASSERT_EQ(top, lastTop);
      expectPage(lastTop, total, "=檔案結束=");
    } else if (top >= lastTop) {
      expectPage(top, total, "==檔案結束==");
    } else {
      expectPage(top, top + 21);
    }
    ASSERT_TRUE(barShows(status(top, std::min(top + 21, total)))) << "after " << k;
    ASSERT_FALSE(HasFailure()) << "after step " << step << " key " << k;
  }
}

}  // namespace
}  // namespace docview_test
