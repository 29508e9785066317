#include "apps/docview/docview.h"

#include <random>

#include "tests/docview/docview_fixture.h"
#include "tests/support/fake_printer.h"
#include "tests/support/tone_log.h"

namespace docview_test {
namespace {

using E = testing_support::ToneLog::Entry;

// The screen as it stood when the program asked for a key.
struct Shot {
  std::string rows[26];  // UTF-8, 1-based
  int selected = 0;      // the list row drawn white on red, 0 for none
};

class DocviewTest : public DirTest {
 protected:
  void SetUp() override {
    DirTest::SetUp();
    term.onKey = [this] {
      Shot s;
      for (int r = 1; r <= 25; ++r) s.rows[r] = term.rowUtf8(r);
      for (int r = 2; r <= 23; ++r)
        if (term.cell(1, r).bg == 4 && term.cell(40, r).bg == 4) s.selected = r;
      shots.push_back(s);
    };
  }
  int start(const std::string& arg = "") { return run(term, printer, arg); }
  /// The screen while the program waited for the key after the last one
  /// given (the run then ends, as no key is left).
  const Shot& last() { return shots.back(); }
  static std::string entries(int n) {
    std::string s;
    char line[80];
    for (int i = 1; i <= n; ++i) {
      std::snprintf(line, sizeof line, "E%04d    DOC         entry %d\r\n", i, i);
      s += line;
    }
    return s;
  }
  static std::string entry(int i) {
    char line[80];
    std::snprintf(line, sizeof line, "E%04d    DOC         entry %d", i, i);
    return line;
  }
  bool tonesContain(const std::vector<E>& seq) {
    const auto& log = term.tones.log;
    return std::search(log.begin(), log.end(), seq.begin(), seq.end()) != log.end();
  }
  const std::vector<E> kBeep = {{440, 50}, {349, 150}, {0, 0}};
  const std::vector<E> kRefusalTune = {{261, 50}, {440, 50}, {261, 50}, {349, 60}, {0, 0}};

  PeekTerminal term;
  testing_support::FakePrinter printer;
  std::vector<Shot> shots;
};

TEST_F(DocviewTest, ListScreenAndHeader) {
  writeFile("NDX.REF", "// the documents\r\n" + entries(3));
  EXPECT_EQ(start(), 0);
  const Shot& s = last();
  EXPECT_EQ(s.rows[1], "索引檔:NDX.REF" + std::string(66, '_'));
  EXPECT_EQ(s.rows[2], entry(1));
  EXPECT_EQ(s.rows[4], entry(3));
  EXPECT_EQ(s.rows[5], "《索引檔結束》");
  EXPECT_EQ(s.selected, 2);
  EXPECT_EQ(s.rows[24],
            "【索引】[←↑↓→:選擇]  Enter:讀檔   Esc:回頭   Q:結束   B:鈴聲        【青巖】");
  // The run ended as Q would: black screen, normal cursor.
  EXPECT_EQ(term.cell(1, 1).bg, 0);
  EXPECT_EQ(term.cursorShape(), console::CursorShape::Normal);
}

TEST_F(DocviewTest, TwentyThreeEntriesMakeTwoPages) {
  writeFile("NDX.REF", entries(23));
  for (int i = 0; i < 21; ++i) term.pushExt(80);
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(last().selected, 23);
  EXPECT_EQ(last().rows[23], entry(22));

  shots.clear();
  for (int i = 0; i < 22; ++i) term.pushExt(80);
  start();
  EXPECT_EQ(last().rows[2], entry(23));
  EXPECT_EQ(last().rows[3], "《索引檔結束》");
  EXPECT_EQ(last().selected, 2);
  EXPECT_EQ(last().rows[4], "");

  shots.clear();  // Down on the last entry stays; Up goes back a page to its last row
  term.pushExt(81);
  term.pushExt(80);
  term.pushExt(72);
  start();
  EXPECT_EQ(last().rows[2], entry(1));
  EXPECT_EQ(last().selected, 23);
}

TEST_F(DocviewTest, TopOfTheIndex) {
  writeFile("NDX.REF", entries(30));
  term.pushExt(72);  // Up on the first page
  start();
  EXPECT_NE(last().rows[1].find("!! 檔案開頭 !!"), std::string::npos);
  EXPECT_EQ(last().rows[1].rfind("索引檔:NDX.REF", 0), 0u);
  EXPECT_EQ(last().selected, 2);

  shots.clear();
  term.pushExt(81);  // PgDn, Home
  term.pushExt(71);
  start();
  EXPECT_NE(last().rows[1].find("!! 檔案開頭 !!"), std::string::npos);
  EXPECT_EQ(last().rows[2], entry(1));
}

TEST_F(DocviewTest, EndShowsTheLastPage) {
  writeFile("NDX.REF", entries(30));
  term.pushExt(79);
  start();
  EXPECT_EQ(last().rows[2], entry(9));  // 30 - 21
  EXPECT_EQ(last().rows[23], entry(30));
  EXPECT_EQ(last().selected, 23);

  shots.clear();  // PgDn past the last page selects its last row
  writeFile("NDX.REF", entries(10));
  term.pushExt(81);
  start();
  EXPECT_EQ(last().selected, 11);
}

TEST_F(DocviewTest, EscInTheStartingDirectory) {
  writeFile("NDX.REF", entries(3));
  term.pushKeys("\x1b");
  EXPECT_EQ(start(), 0);
  EXPECT_NE(last().rows[1].find("這是第一層目錄了.."), std::string::npos);
  EXPECT_TRUE(tonesContain(kBeep));
  EXPECT_EQ(last().rows[2], entry(1));
}

TEST_F(DocviewTest, QuitAndTheBellKey) {
  writeFile("NDX.REF", entries(3));
  term.pushKeys("bQxxx");
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(term.keysLeft(), 3u);  // Q ended the run at once
  EXPECT_TRUE(term.tones.log.empty());
}

TEST_F(DocviewTest, ReadADocumentAndComeBackToTheSamePlace) {
  writeFile("NDX.REF", entries(3));
  writeFile("E0002.DOC", numberedDoc(5));
  term.pushExt(80);
  term.pushKeys("\r");
  EXPECT_EQ(start(), 0);
  const Shot* viewing = nullptr;
  for (const auto& s : shots)
    if (s.rows[1].find("檔名:E0002.DOC  總行數:5") != std::string::npos) viewing = &s;
  ASSERT_NE(viewing, nullptr);
  EXPECT_EQ(viewing->rows[2], numbered(1));
  EXPECT_EQ(viewing->rows[6], numbered(5));

  shots.clear();
  term.pushExt(80);
  term.pushKeys("\rq");
  start();
  EXPECT_EQ(last().rows[3], entry(2));
  EXPECT_EQ(last().selected, 3);
}

TEST_F(DocviewTest, UnreadableDocumentEndsTheProgram) {
  writeFile("NDX.REF", entries(3));
  term.pushKeys("\r ");
  EXPECT_EQ(start(), 1);
  bool shown = false;
  for (int r = 1; r <= 25; ++r)
    if (last().rows[r].find("文件不存在或無法讀入.. (任按一鍵結束)") != std::string::npos) shown = true;
  EXPECT_TRUE(shown);
  EXPECT_EQ(term.keysLeft(), 0u);
}

TEST_F(DocviewTest, IdleLimitInTheViewersPromptsEndsTheRun) {
  for (const char* command : {"l", "f"}) {
    writeFile("NDX.REF", entries(3));
    writeFile("E0001.DOC", numberedDoc(5));
    term.pushKeys("\r");
    term.pushKeys(command);
    term.pushDelay(3 * 60);  // past the two-minute limit
    term.pushKeys("1\rqq");
    EXPECT_EQ(start(), 1) << command;
    EXPECT_EQ(term.keysLeft(), 4u) << command << ": the run ended at the prompt";
    while (term.keysLeft() > 0) term.getKey();
  }
}

TEST_F(DocviewTest, DirectoriesInAndOut) {
  writeFile("NDX.REF", "SUB          <DIR>   sub directory\r\n");
  makeDir("sub");
  writeFile("sub/NDX.REF",
            "..           <DIR>   up\r\nINNER        <DIR>   deeper\r\n");
  makeDir("sub/inner");
  writeFile("sub/inner/FILES.BBS", "note.txt the note\r\n");
  writeFile("sub/inner/note.txt", "hello\r\n");

  term.pushKeys("\r");  // into sub
  start();
  EXPECT_EQ(last().rows[2], "..           <DIR>   up");
  EXPECT_EQ(platform::currentDir(), root_ + "/sub");
  ASSERT_EQ(::chdir(root_.c_str()), 0);

  shots.clear();  // sub, then inner (name form), then Esc twice: back at the start
  term.pushKeys("\r");
  term.pushExt(80);
  term.pushKeys("\r");
  start();
  bool innerShown = false;
  for (const auto& s : shots)
    if (s.rows[2] == "note.txt        the note") innerShown = true;
  EXPECT_TRUE(innerShown);
  EXPECT_EQ(platform::currentDir(), root_ + "/sub/inner");
  ASSERT_EQ(::chdir(root_.c_str()), 0);

  shots.clear();
  term.pushKeys("\r");
  term.pushExt(80);
  term.pushKeys("\r\x1b\x1b\x1b");
  start();
  EXPECT_EQ(platform::currentDir(), root_);
  EXPECT_EQ(last().rows[2], "SUB          <DIR>   sub directory");
  EXPECT_NE(last().rows[1].find("這是第一層目錄了.."), std::string::npos);

  shots.clear();  // the ".." entry climbs back as Esc does, so depth stays true
  term.pushKeys("\r\r\x1b");
  start();
  EXPECT_EQ(platform::currentDir(), root_);
  EXPECT_NE(last().rows[1].find("這是第一層目錄了.."), std::string::npos);
}

TEST_F(DocviewTest, EnteringShowsThePath) {
  writeFile("NDX.REF", "SUB          <DIR>   sub\r\n");
  makeDir("sub");
  writeFile("sub/NDX.REF", "X        DOC\r\n");
  term.pushKeys("\r");
  start();
  std::string want = big5::toUtf8(big5::lit<"轉入:">) + root_ + "/SUB";
  EXPECT_NE(term.transcript().find(big5::fromUtf8(want)), std::string::npos);
}

TEST_F(DocviewTest, DirectoryThatCannotBeEntered) {
  writeFile("FILES.BBS", "gone.txt a file that is not there\r\n");
  term.pushKeys("\r");
  start();
  EXPECT_NE(last().rows[1].find("無法進入此一目錄.."), std::string::npos);
  EXPECT_TRUE(tonesContain(kRefusalTune));
  EXPECT_GE(term.fakeClock.sleptMs, 2000);
  EXPECT_EQ(last().rows[2], "gone.txt        a file that is not there");
  EXPECT_EQ(platform::currentDir(), root_);
}

TEST_F(DocviewTest, DirectoryWithoutIndex) {
  writeFile("NDX.REF", "EMPTY        <DIR>   nothing to read\r\nDOCS         <DIR>   docs\r\n");
  makeDir("empty");
  writeFile("empty/prog.c", "x\n");
  makeDir("docs");
  writeFile("docs/b.txt", "b\n");
  writeFile("docs/a.doc", "a\n");

  term.pushKeys("\r");
  start();
  EXPECT_NE(last().rows[1].find("本目錄沒有索引檔,請製作索引檔.."), std::string::npos);
  std::vector<E> tune = {{261, 500}, {440, 500}, {261, 500}, {349, 600}, {0, 0}};
  EXPECT_TRUE(tonesContain(tune));
  EXPECT_EQ(platform::currentDir(), root_);
  EXPECT_EQ(last().rows[2], "EMPTY        <DIR>   nothing to read");

  shots.clear();  // with documents, DOC.DIR is built and listed
  term.pushExt(80);
  term.pushKeys("\r");
  start();
  EXPECT_EQ(last().rows[1].rfind("索引檔:DOC.DIR", 0), 0u);
  EXPECT_EQ(last().rows[2].substr(0, 12), "a        doc");
  EXPECT_EQ(last().rows[3].substr(0, 12), "b        txt");
  EXPECT_TRUE(platform::isReadableFile(root_ + "/docs/DOC.DIR"));
}

TEST_F(DocviewTest, IndexChoiceAtStart) {
  writeFile("FILES.BBS", "a.doc from files.bbs\r\n");
  writeFile("ndx.ref", "A        DOC         from ndx.ref\r\n");
  start();
  EXPECT_EQ(last().rows[1].rfind("索引檔:ndx.ref", 0), 0u);
  EXPECT_EQ(last().rows[2], "A        DOC         from ndx.ref");
}

TEST_F(DocviewTest, StartWithoutIndexBuildsDocDir) {
  writeFile("readme", "r\n");
  writeFile("x.txt", "x\n");
  start();
  EXPECT_EQ(last().rows[1].rfind("索引檔:DOC.DIR", 0), 0u);
  EXPECT_EQ(last().rows[2].substr(0, 12), "x        txt");
  EXPECT_EQ(last().rows[3].substr(0, 8), "readme  ");
}

TEST_F(DocviewTest, IndexOfCommentsOnlyEndsAtOnce) {
  writeFile("NDX.REF", "/ one\r\n// two\r\n");
  EXPECT_EQ(start(), 0);
  EXPECT_TRUE(shots.empty());  // no key was asked for
}

TEST_F(DocviewTest, HelpScreen) {
  term.pushKeys("x");
  EXPECT_EQ(start("/?"), 1);
  const Shot& s = last();
  EXPECT_EQ(s.rows[1].rfind("╭", 0), 0u);
  EXPECT_EQ(s.rows[21].rfind("╰", 0), 0u);
  EXPECT_NE(s.rows[7].find("DOCVIEW"), std::string::npos);
  EXPECT_NE(s.rows[9].find("NDX.REF"), std::string::npos);
  EXPECT_NE(s.rows[10].find("files.bbs"), std::string::npos);
  EXPECT_NE(s.rows[11].find("descript.ion"), std::string::npos);
  EXPECT_EQ(s.rows[22], " (任按一鍵)");
  EXPECT_EQ(term.keysLeft(), 0u);
}

TEST_F(DocviewTest, RefusedIndexArguments) {
  writeFile("NDX.REF", entries(2));
  for (const char* arg : {"missing.ref", "/A"}) {
    shots.clear();
    term.tones.log.clear();
    term.pushKeys("x");
    EXPECT_EQ(start(arg), 1) << arg;
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(last().rows[1].rfind("->索引檔不存在, 請指定一個索引檔.. (任按一鍵)", 0), 0u);
    EXPECT_EQ(term.tones.log, kRefusalTune);
  }
  shots.clear();  // a directory with no index and nothing to list
  makeDir("void");
  ASSERT_EQ(::chdir("void"), 0);
  term.pushKeys("x");
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(last().rows[1].rfind("->索引檔不存在", 0), 0u);
}

TEST_F(DocviewTest, GivenIndexInAnotherDirectory) {
  makeDir("docs");
  writeFile("docs/MY.IDX", "SUB          <DIR>   sub\r\nA        DOC\r\n");
  writeFile("docs/NDX.REF", "OTHER    DOC\r\n");
  makeDir("docs/sub");
  writeFile("docs/sub/NDX.REF", "B        DOC\r\n");
  term.pushKeys("\r\x1b");
  start("docs/my.idx");
  // Back at depth 0 the named index is kept, not replaced by NDX.REF.
  EXPECT_EQ(last().rows[1].rfind("索引檔:MY.IDX", 0), 0u);
  EXPECT_EQ(last().rows[2], "SUB          <DIR>   sub");
  EXPECT_EQ(platform::currentDir(), root_ + "/docs");
}

// Control bytes in a name reach the screen as blanks: no bell, no cursor
// jump in the bar.
TEST_F(DocviewTest, ControlBytesInNamesAreShownAsBlanks) {
  writeFile("FILES.BBS", "a\x07" "b.txt  bell\r\nd\x1b" "ir  escape\r\n");
  writeFile("a\x07" "b.txt", "hello\r\n");
  makeDir("d\x1b" "ir");
  writeFile("d\x1b" "ir/NDX.REF", "X        DOC\r\n");
  term.pushKeys("\rq");  // the document, then back
  term.pushExt(80);
  term.pushKeys("\r");  // the directory
  start();
  bool titled = false;
  for (const auto& s : shots)
    if (s.rows[1].rfind("檔名:a b.txt  總行數:1", 0) == 0) titled = true;
  EXPECT_TRUE(titled);
  std::string entering = big5::toUtf8(big5::lit<"轉入:">) + root_ + "/d ir";
  EXPECT_NE(term.transcript().find(big5::fromUtf8(entering)), std::string::npos);
  EXPECT_EQ(term.bells, 0);
  EXPECT_EQ(platform::currentDir(), root_ + "/d\x1b" "ir");
}

// Indexes and documents of random bytes, browsed with random keys: every
// run ends with 0 or 1 and never leaves the starting directory's tree.
TEST_F(DocviewTest, GarbageIndexesAndKeysEndCleanly) {
  std::mt19937 rng(11);
  auto randomBytes = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      unsigned char c = static_cast<unsigned char>(rng() % 256);
      if (c == '.' || c == '/' || c == '\\') c = 'D';  // no way out of the tree
      s += char(c);
    }
    return s;
  };
  makeDir("SUB");
  writeFile("SUB/FILES.BBS", "X.DOC x\r\n");
  writeFile("X", randomBytes(3000));
  const int keys[] = {13, 27, 'x', 'd', 'a', 'e', 'l', 'f', 'p', 'y', 's', '9', ' ', 0xA4, 8};
  const int scans[] = {72, 80, 73, 81, 71, 79, 75, 77};
  int viewed = 0;  // runs that opened the random document
  for (int run = 0; run < 30; ++run) {
    size_t seen = term.transcript().size();
    std::string index = "SUB          <DIR>\r\nX        \r\n" + randomBytes(int(rng() % 2000));
    writeFile("NDX.REF", index);
    term.pushExt(80);  // the document X
    term.pushKey(13);
    for (int i = 0; i < 80; ++i) {
      if (rng() % 3 == 0) term.pushExt(scans[rng() % 8]);
      else term.pushKey(keys[rng() % 15]);
    }
    int code = start();
    EXPECT_TRUE(code == 0 || code == 1) << "run " << run << " code " << code;
    EXPECT_EQ(platform::currentDir().rfind(root_, 0), 0u) << "run " << run;
    ASSERT_EQ(::chdir(root_.c_str()), 0);
    while (term.keysLeft() > 0) term.getKey();
    if (term.transcript().find(big5::lit<"檔名:X  ">, seen) != std::string::npos) ++viewed;
  }
  EXPECT_GE(viewed, 5);
}

}  // namespace
}  // namespace docview_test
