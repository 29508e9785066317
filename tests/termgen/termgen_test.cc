// TERMGEN as a whole: usage screen, MAP file errors, monitor mode and a
// complete run over files.
#include "apps/termgen/termgen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/settings.h"
#include "platform/big5.h"
#include "tests/engine/engine_harness.h"
#include "tests/support/tone_log.h"
#include "tests/support/virtual_terminal.h"

namespace termgen {
namespace {

using engine_test::b5;
using engine_test::Capture;
using engine_test::G;
using engine_test::ScratchDir;
using engine_test::stmt;

struct Program {
  Program() : report(out.file()), trace(err.file()) {
    report.setConvert(false);
    trace.setConvert(false);
  }
  int run(std::vector<const char*> args) {
    args.insert(args.begin(), "termgen");
    engine_front::EngineIo io{report, trace, [this]() -> console::Terminal& {
                   ++terminalsAsked;
                   return vt;
                 },
                 reportIsConsole, traceIsConsole};
    return termgenRun(int(args.size()), args.data(), io);
  }
  Capture out, err;
  platform::ReportOut report, trace;
  testing_support::VirtualTerminal vt;
  int terminalsAsked = 0;
  bool reportIsConsole = true;
  bool traceIsConsole = false;
};

std::string rule() {
  std::string s;
  for (int i = 0; i < 30; ++i) s += "─";
  return s;
}

TEST(TermgenUsage, BoxBannerBeepAndExitCode) {
  Program p;
  EXPECT_EQ(p.run({}), 1);
  EXPECT_EQ(p.vt.rowUtf8(1), "");
  EXPECT_EQ(p.vt.rowUtf8(2), "╭" + rule() + "╮");
  EXPECT_NE(p.vt.rowUtf8(3).find("八字/斗數術語解譯器"), std::string::npos);
  EXPECT_NE(p.vt.rowUtf8(3).find("V2.4"), std::string::npos);
  EXPECT_NE(p.vt.rowUtf8(3).find("日期:4/16/95§"), std::string::npos);
  EXPECT_EQ(p.vt.rowUtf8(5), "├" + rule() + "┤");
  EXPECT_NE(p.vt.rowUtf8(6).find("《八字/斗數編譯語言》"), std::string::npos);
  EXPECT_EQ(p.vt.rowUtf8(7), "│" + std::string(60, ' ') + "│");
  EXPECT_EQ(p.vt.rowUtf8(8), "╰" + rule() + "╯");
  for (int r = 2; r <= 8; ++r) EXPECT_EQ(p.vt.row(r).size(), 64u) << "row " << r;
  // The banner at column 30 of row 9 on magenta, then a blue background.
  const std::string banner = big5::toUtf8(console::societyBanner());
  EXPECT_EQ(p.vt.textAt(30, 9, int(console::societyBanner().size())), banner);
  EXPECT_EQ(p.vt.cell(30, 9).bg, 5);
  EXPECT_EQ(p.vt.cell(29, 9).bg, 0);
  EXPECT_EQ(p.vt.backColor(), 1);
  EXPECT_EQ(p.vt.tones.log, (std::vector<testing_support::ToneLog::Entry>{{440, 50}, {349, 150}, {0, 0}}));
  EXPECT_EQ(p.out.take(), "");
}

TEST(TermgenUsage, WithoutATerminalTheBoxGoesToTheReport) {
  Program p;
  p.vt.interactiveFlag = false;
  EXPECT_EQ(p.run({}), 1);
  const std::string out = p.out.take();
  EXPECT_EQ(out.substr(0, 2), "\r\n");
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 8);
  EXPECT_NE(out.find(b5("╭") ), std::string::npos);
}

TEST(TermgenUsage, WithStandardOutputRedirectedTheBoxGoesThere) {
  Program p;
  p.reportIsConsole = false;
  EXPECT_EQ(p.run({}), 1);
  const std::string out = p.out.take();
  const std::string top = b5("╭" + rule() + "╮") + "\r\n";
  const std::string bottom = b5("╰" + rule() + "╯") + "\r\n";
  ASSERT_GT(out.size(), 2 + top.size() + bottom.size());
  EXPECT_EQ(out.substr(0, 2 + top.size()), "\r\n" + top);
  EXPECT_EQ(out.substr(out.size() - bottom.size()), bottom);
  EXPECT_NE(out.find("\r\n" + b5("│") + std::string(60, ' ') + b5("│") + "\r\n"),
            std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 8);
  // The console shows only the banner line, still at column 30 of row 9.
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(p.vt.rowUtf8(r), "") << "row " << r;
  EXPECT_EQ(p.vt.textAt(30, 9, int(console::societyBanner().size())),
            big5::toUtf8(console::societyBanner()));
  EXPECT_EQ(p.vt.tones.log.size(), 3u);
}

TEST(Termgen, MapFileThatCannotBeOpened) {
  ScratchDir dir;
  Program p;
  p.vt.pushKeys("x");
  EXPECT_EQ(p.run({"NOPE.MAP"}), 1);
  EXPECT_EQ(p.vt.rowUtf8(1), "--> 檔檔:NOPE.MAP 查無此檔，檔名或路徑有誤！");
  EXPECT_EQ(p.vt.keysLeft(), 0u);
  Program q;
  q.vt.interactiveFlag = false;
  EXPECT_EQ(q.run({"NOPE.MAP"}), 1);
  EXPECT_EQ(q.err.take(),
            big5::fromUtf8("termgen: --> 檔檔:NOPE.MAP 查無此檔，檔名或路徑有誤！\r\n"));
}

TEST(Termgen, MapFileNameTypedInUtf8IsShownAsItsCharacters) {
  ScratchDir dir;
  Program p;
  p.vt.pushKeys("x");
  EXPECT_EQ(p.run({"命盤.MAP"}), 1);
  EXPECT_EQ(p.vt.rowUtf8(1), "--> 檔檔:命盤.MAP 查無此檔，檔名或路徑有誤！");
}

TEST(Termgen, MissingNamesAndFilesAreReportedAndTheRunGoesOn) {
  ScratchDir dir;
  dir.write("M.MAP", "TASK: T.TSK\r\nTEXT: NONE.TXT\r\n");
  dir.write("T.TSK", "A.SCR r\r\nGONE.SCR r\r\n");
  dir.write("A.SCR", stmt({{'x', "0", "0"}}, '*', "ran"));
  Program p;
  // The run goes on over what could be read; the files that could not end
  // it with exit code 1.
  EXPECT_EQ(p.run({"M.MAP", "ignored"}), 1);
  EXPECT_EQ(p.out.take(), "ran\r\n");
  EXPECT_EQ(p.err.take(), big5::fromUtf8("termgen: 無法開啟 TEXT 檔 NONE.TXT\r\n"
                                         "termgen: MAP 檔 M.MAP 沒有指定 DATA 檔\r\n"
                                         "termgen: 無法開啟腳本檔 GONE.SCR\r\n"));
  EXPECT_EQ(p.terminalsAsked, 0);  // no monitor: the console is never touched
}

TEST(Termgen, EmptyTaskFileRunsNothing) {
  ScratchDir dir;
  dir.write("M.MAP", "DATA: D\nTEXT: X\nTASK: T\n");
  dir.write("D", "1\n");
  dir.write("X", "");
  dir.write("T", "");
  Program p;
  EXPECT_EQ(p.run({"M.MAP"}), 0);
  EXPECT_EQ(p.out.take(), "");
  EXPECT_EQ(p.err.take(), "");
}

// A file that the MAP or TASK file names and that cannot be read, or a
// save that fails, ends the whole run with exit code 1 (a batch file must
// not go on with a stale DATA file); the run itself goes on, and the
// message names the file.
TEST(Termgen, FilesThatFailEndTheRunWithExitCodeOne) {
  struct Case {
    const char* what;
    std::string map, task, script;
    bool readOnlyData;
    int code;
    const char* message;  // part of the error stream (UTF-8 here, Big5 there), "" for none
  } cases[] = {
      {"all there", "DATA: D\nTEXT: W\nTASK: T\n", "A.SCR\n", "", false, 0, ""},
      {"no TEXT file", "DATA: D\nTEXT: NONE.TXT\nTASK: T\n", "A.SCR\n", "", false, 1,
       "無法開啟 TEXT 檔 NONE.TXT"},
      {"no DATA file", "DATA: NONE.DAT\nTEXT: W\nTASK: T\n", "A.SCR\n", "", false, 1,
       "無法開啟 DATA 檔 NONE.DAT"},
      {"no TASK file", "DATA: D\nTEXT: W\nTASK: NONE.TSK\n", "A.SCR\n", "", false, 1,
       "無法開啟 TASK 檔 NONE.TSK"},
      {"a script not there", "DATA: D\nTEXT: W\nTASK: T\n", "A.SCR r\nGONE.SCR r\n", "", false, 1,
       "無法開啟腳本檔 GONE.SCR"},
      {"'U' refused by a read-only DATA file", "DATA: D\nTEXT: W\nTASK: T\n", "A.SCR\n",
       stmt({{'U', "", ""}}), true, 1, "無法寫入 DATA 檔 D，原檔保持不變"},
      {"'U' without a DATA file", "TEXT: W\nTASK: T\n", "A.SCR\n", stmt({{'U', "", ""}}), false,
       1, "沒有 DATA 檔可存入 bza"},
      {"'u' without a TEXT file", "DATA: D\nTASK: T\n", "A.SCR\n", stmt({{'u', "", ""}}), false,
       1, "沒有 TEXT 檔可存入文字串"},
      // Without one of its three files a run cannot make its report.
      {"a MAP file naming no TEXT file", "DATA: D\nTASK: T\n", "A.SCR\n", "", false, 1,
       "沒有指定 TEXT 檔"},
      {"a MAP file naming no DATA file", "TEXT: W\nTASK: T\n", "A.SCR\n", "", false, 1,
       "沒有指定 DATA 檔"},
      {"a MAP file naming no TASK file", "DATA: D\nTEXT: W\n", "A.SCR\n", "", false, 1,
       "沒有指定 TASK 檔"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    dir.write("M.MAP", c.map);
    dir.write("D", "1\n");
    dir.write("W", "a\n");
    dir.write("T", c.task);
    dir.write("A.SCR", c.script + stmt({{'x', "0", "0"}}, '*', "ran"));
    if (c.readOnlyData) ::chmod("D", 0444);
    Program p;
    EXPECT_EQ(p.run({"M.MAP"}), c.code) << c.what;
    // The run went on: the script ran (none without a TASK file).
    const bool tasks = c.map.find("TASK: T\n") != std::string::npos;
    EXPECT_EQ(p.out.take().find("ran\r\n") != std::string::npos, tasks) << c.what;
    const std::string err = p.err.take();
    if (*c.message) {
      EXPECT_NE(err.find(big5::fromUtf8(c.message)), std::string::npos) << c.what << ": " << err;
    }
    if (c.readOnlyData) {
      EXPECT_EQ(ScratchDir::read("D"), "1\n") << c.what;
    }
  }
}

// A file name longer than the MAP file's field is refused, not cut: the
// cut name is another file, which a 'U' save would overwrite.
TEST(Termgen, AFileNameLongerThanItsFieldIsRefusedNamingTheLine) {
  ScratchDir dir;
  dir.write("M.MAP", "TEXT: W\nTASK: T\n// the bza file:\nDATA: ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.DAT\n");
  dir.write("W", "a\n");
  dir.write("T", "A.SCR r\n");
  dir.write("A.SCR", stmt({{'U', "", ""}}));
  dir.write("ABCDEFGHIJKLMNOPQRSTUVWX", "unrelated\n");
  Program p;
  EXPECT_EQ(p.run({"M.MAP"}), 1);
  const std::string err = p.err.take();
  EXPECT_NE(err.find(big5::fromUtf8("termgen: MAP 檔 M.MAP 第 4 行的檔名長過 24 個字元，不予採用\r\n")),
            std::string::npos)
      << err;
  EXPECT_EQ(ScratchDir::read("ABCDEFGHIJKLMNOPQRSTUVWX"), "unrelated\n");
  EXPECT_FALSE(std::filesystem::exists("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.DAT"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 5);
}

// The chart files are read whole: a change of them that a killed BIRTHIN
// left is finished (its commit record in place) before they are read, and
// the run reads the new set; one that cannot be put right (a record that
// is not one) ends the run before anything is read.
TEST(Termgen, AnInterruptedChangeOfTheChartFilesIsFinishedFirst) {
  for (bool whole : {true, false}) {
    ScratchDir dir;
    dir.write("M.MAP", "DATA: D\nTEXT: _CNCALT2.DAT\nTASK: T\n");
    dir.write("D", "1\n");
    dir.write("T", "A.SCR r\n");
    dir.write("A.SCR", stmt({{'x', "0", "0"}}, '*', "ran"));
    dir.write("_CNCALT0.DAT", "new 0\n");  // renamed before the kill
    dir.write("_CNCALT2.DAT", "old\n");
    dir.write("._CNCALT2.DAT.set-new", "new\n");
    dir.write(".set-commit", whole ? "put _CNCALT0.DAT\nput _CNCALT2.DAT\n" : "put _CNCALT0.DAT\nput");
    Program p;
    EXPECT_EQ(p.run({"M.MAP"}), whole ? 0 : 1);
    EXPECT_EQ(ScratchDir::read("_CNCALT2.DAT"), whole ? "new\n" : "old\n");
    EXPECT_EQ(std::filesystem::exists(".set-commit"), !whole);
    EXPECT_EQ(p.out.take(), whole ? "ran\r\n" : "");
  }
}

// A name from a TASK or MAP file is shown in a message with its control
// bytes as blanks: an escape sequence in it never reaches the terminal.
TEST(Termgen, NamesInMessagesShowControlBytesAsBlanks) {
  ScratchDir dir;
  dir.write("M.MAP", "TEXT: \x1b[2J.TXT\nTASK: T\n");
  dir.write("T", "\x1b]0;owned\x07.SCR r\n");
  Program p;
  EXPECT_EQ(p.run({"M.MAP"}), 1);
  EXPECT_EQ(p.err.take(), big5::fromUtf8("termgen: 無法開啟 TEXT 檔  [2J.TXT\r\n"
                                         "termgen: MAP 檔 M.MAP 沒有指定 DATA 檔\r\n"
                                         "termgen: 無法開啟腳本檔  ]0;owned .SCR\r\n"));
}

// A run killed while saving leaves its temporary file (NAME.tmp<pid>); the
// next run removes those of ended processes, and keeps a running one's.
TEST(Termgen, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
  ScratchDir dir;
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child), self = std::to_string(::getpid());
  dir.write("M.MAP", "DATA: D.DAT\nTEXT: W.TXT\nTASK: T.TSK\n");
  dir.write("D.DAT", "1\n");
  dir.write("W.TXT", "a\n");
  dir.write("T.TSK", "");
  for (const std::string& n : {"D.DAT.tmp" + dead, "W.TXT.tmp" + dead, "D.DAT.tmp" + self,
                               "T.TSK.tmp" + dead})
    dir.write(n, "partial");
  Program p;
  EXPECT_EQ(p.run({"M.MAP"}), 0);
  EXPECT_FALSE(std::filesystem::exists("D.DAT.tmp" + dead));
  EXPECT_FALSE(std::filesystem::exists("W.TXT.tmp" + dead));
  EXPECT_TRUE(std::filesystem::exists("D.DAT.tmp" + self));
  EXPECT_TRUE(std::filesystem::exists("T.TSK.tmp" + dead));  // never written by a save
  EXPECT_EQ(ScratchDir::read("D.DAT"), "1\n");
}

// Monitor mode: the loading traces on standard output (the TASK trace on
// the error stream), a key pause after the words, after each task and
// after the loop line.
struct MonitorRun {
  explicit MonitorRun(bool reportIsConsole, bool traceIsConsole = false) {
    dir.write("M.MAP", "DATA: D.DAT\nTEXT: W.TXT\nTASK: T.TSK\nMONITOR ON\n");
    std::string data(2689, '\n');
    data += "2\n";  // cell 2689: two passes
    dir.write("D.DAT", data);
    dir.write("W.TXT", "a b\n");
    dir.write("T.TSK", "A.SCR remark\n");
    dir.write("A.SCR", stmt({{'D', "Q88", "0"}}));
    p.reportIsConsole = reportIsConsole;
    p.traceIsConsole = traceIsConsole;
    p.vt.pushKeys("123");  // text, task and loop pauses
    rc = p.run({"M.MAP"});
  }
  ScratchDir dir;
  Program p;
  int rc = -1;
};

const std::string kLoadTrace = "Map file been read_in OK!\r\n=>a\r\n=>b\r\n";

TEST(Termgen, MonitorModeWithTheReportRedirected) {
  MonitorRun m(false);
  EXPECT_EQ(m.rc, 0);
  EXPECT_EQ(m.p.vt.keysLeft(), 0u);
  EXPECT_EQ(m.p.out.take(), kLoadTrace + b5("文字串共有 2個。") + "\r\n" +
                                "loop=0count=2" + " 0\r\n 1\r\n");
  EXPECT_EQ(m.p.err.take(), b5("派工檔:A.SCR 其他:remark") + "\r\n");
  EXPECT_EQ(m.p.vt.tones.log.size(), 3u);  // the beep after the MAP file
  // The screen was cleared before the loop line; only the erased pause
  // prompt was written on it since.
  EXPECT_EQ(m.p.vt.rowUtf8(1), "");
}

TEST(Termgen, MonitorModeOnTheConsole) {
  MonitorRun m(true);
  EXPECT_EQ(m.rc, 0);
  EXPECT_EQ(m.p.vt.keysLeft(), 0u);
  // The traces are drawn on the console, each "\n" back to column 1.
  const std::string shown = big5::toUtf8(m.p.vt.transcript());
  EXPECT_NE(shown.find("Map file been read_in OK!"), std::string::npos);
  EXPECT_NE(shown.find("文字串共有 2個。"), std::string::npos);
  EXPECT_EQ(m.p.vt.rowUtf8(1).substr(0, 13), "loop=0count=2");
  EXPECT_EQ(m.p.out.take(), " 0\r\n 1\r\n");
  EXPECT_EQ(m.p.err.take(), b5("派工檔:A.SCR 其他:remark") + "\r\n");
}

// Standard error on the console too: the TASK trace is drawn there, and the
// pause after it comes on the next row instead of over it.
TEST(Termgen, MonitorModeWithTheErrorStreamOnTheConsole) {
  MonitorRun m(true, true);
  EXPECT_EQ(m.rc, 0);
  EXPECT_EQ(m.p.err.take(), "");
  EXPECT_NE(m.p.vt.transcript().find(b5("派工檔:A.SCR 其他:remark") + "\r\n" + b5("任按一鍵..")),
            std::string::npos);
}

// A complete report: a chart-like TEXT file, DATA with the pass count, and
// a task list of several scripts using terms, relations, numbers, jumps,
// repeats and footers.
TEST(Termgen, CompleteRun) {
  ScratchDir dir;
  dir.write("CHART.MAP",
            "DATA: CHART.DAT //...bza[]\r\nTEXT: _CNCALT2.DAT //...\r\nTASK: CHART.TSK\r\n"
            "SHOW: 17 12\r\nMONITOR OFF\r\n");
  // Cells 1..8: the pillars 甲子 丙寅 戊辰 庚午 (stem, branch); 2689: two passes.
  std::string data = "0\r\n1\r\n1\r\n3\r\n3\r\n5\r\n5\r\n7\r\n7\r\n";
  for (int k = 9; k < 2689; ++k) data += "0\r\n";
  data += "2\r\n";
  dir.write("CHART.DAT", data);
  dir.write("_CNCALT2.DAT", b5("男 王小明 1 80 5 12 7 甲子 丙寅\r\n"));
  dir.write("CHART.TSK", "HEAD.SCR head\r\nBODY.SCR body\r\nREP.SCR repeat\r\n");
  dir.write("HEAD.SCR",
            "/ the header, first pass only\r\n" +
                stmt({{'N', "Q88", "0"}, {'K', "99", ""}}, ' ') +
                stmt({{'z', "1", "0"}}, '*', "：") + "L0099\r\n");
  dir.write("BODY.SCR",
            stmt({{'p', "1", "1"}, {'p', "2", "2"}}, ' ', "年柱") +
                stmt({{'l', "5", "1"}, {'p', "Q90", "3"}}, '*', "") +
                stmt({{'t', "5", "2"}, {'E', "Q93", "0"}}, '*', "no nobleman") +
                stmt({{'x', "100", "3"}, {'D', "100", "901"}}, '!', "year") +
                stmt({{'A', "Q98", "99"}, {'Z', "", ""}}) + stmt({{'x', "0", "0"}}, '*', "never"));
  dir.write("REP.SCR", stmt({{'E', "Q84", "0"}, {'E', "Q85", "0"}, {'A', "Q84", "2"}}, ' ') +
                           stmt({{'b', "Q85", "902"}}, '*', "lost"));
  Program p;
  EXPECT_EQ(p.run({"CHART.MAP"}), 0);
  // 戊 sees 甲 as 七殺; 子 is no nobleman branch of 戊; word 3 is 80.
  const std::string pass1 = b5("王小明：") + "\r\n" + b5("年柱甲子七殺") + "\r\n" +
                            "no nobleman\r\n" + "year81\f\r\n" + "0   \r\n1   \r\n";
  // Pass 2: no header; banner mode, set at the end of BODY.SCR in pass 1,
  // makes 'D' print the banner and the "!" line carry the footer; the
  // repeat is not asked for again (cell 2685 kept its 1).
  const std::string banner(console::societyBanner());
  const std::string pass2 = b5("年柱甲子七殺") + "\r\n" + "no nobleman\r\n" + "year" + banner +
                            std::string(60 - 4 - banner.size(), ' ') + banner + "\f\r\n" +
                            "1   \r\n";
  EXPECT_EQ(p.out.take(), pass1 + pass2);
  EXPECT_EQ(p.err.take(), "");
}

}  // namespace
}  // namespace termgen
