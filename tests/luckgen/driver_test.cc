// The LUCKGEN driver: command line, MAP keys, STAR file, the move to the
// birth date, the period loop and its scopes, the traces and messages.
// Each test works in a fresh directory with small files; a probe script
// prints the driver's cells once per period.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/luckgen/luckgen.h"
#include "platform/big5.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_terminal.h"

namespace luckgen {
namespace {

/// A statement line: count, groups of seven columns, the mark in column 45
/// and the text from column 46.
std::string scriptLine(std::initializer_list<const char*> groups, char mark, std::string_view text) {
  std::string s = std::to_string(groups.size());
  for (const char* g : groups) s += g;
  s.resize(44, ' ');
  s += mark;
  s += text;
  return s;
}

// Y year, M month, D day (1446), S solar month (1440), C 2688/2689, A age.
const std::vector<std::string> kProbe = {
    scriptLine({"D834900"}, ' ', "Y"),  scriptLine({"DE45900"}, ' ', " M"),
    scriptLine({"DE46900"}, ' ', " D"), scriptLine({"DE40900"}, ' ', " S"),
    scriptLine({"DQ88900"}, ' ', " C"), scriptLine({"DQ89900"}, ' ', "/"),
    scriptLine({"D800900"}, '*', " A"),
};

struct Outcome {
  int code = -1;
  std::string report;  // Big5 bytes, CR LF line ends
  std::string trace;
};

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace("luckgen_driver", /*enter=*/true);
    ASSERT_TRUE(scratch_->ok());
    writeLines("PROBE.SCR", kProbe);
    writeLines("PROBE.TSK", {"PROBE.SCR probe"});
  }
  void TearDown() override { scratch_.reset(); }

  /// Writes a file of UTF-8 lines as Big5 with CR LF line ends.
  void writeLines(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream f(name, std::ios::binary);
    for (const std::string& l : lines) f << big5::fromUtf8(l) << "\r\n";
  }

  /// A MAP file with the probe task and the given further lines.
  void writeMap(const std::string& name, const std::vector<std::string>& lines) {
    std::vector<std::string> all = {"TASK: PROBE.TSK  //"};
    all.insert(all.end(), lines.begin(), lines.end());
    writeLines(name, all);
  }

  bool traceIsConsole = false;  // the trace stream shows on the console

  Outcome run(std::initializer_list<const char*> args) {
    std::vector<const char*> argv = {"luckgen"};
    argv.insert(argv.end(), args.begin(), args.end());
    char* rbuf = nullptr;
    char* tbuf = nullptr;
    size_t rlen = 0, tlen = 0;
    FILE* rf = open_memstream(&rbuf, &rlen);
    FILE* tf = open_memstream(&tbuf, &tlen);
    Outcome r;
    {
      platform::ReportOut report(rf), trace(tf);
      report.setConvert(false);
      trace.setConvert(false);
      engine_front::EngineIo io{report, trace, [this]() -> console::Terminal& { return vt; }};
      io.traceIsConsole = traceIsConsole;
      r.code = luckgenRun(int(argv.size()), argv.data(), io);
      report.flush();
      trace.flush();
    }
    std::fclose(rf);
    std::fclose(tf);
    r.report.assign(rbuf, rlen);
    r.trace.assign(tbuf, tlen);
    std::free(rbuf);
    std::free(tbuf);
    return r;
  }

  /// The report as UTF-8 with "\n" line ends.
  static std::string text(const Outcome& r) {
    std::string s = big5::toUtf8(r.report);
    std::string out;
    for (char c : s)
      if (c != '\r') out += c;
    return out;
  }

  testing_support::VirtualTerminal vt;
  std::optional<testing_support::TempDir> scratch_;  // the current directory
};

TEST_F(Driver, StartYearFromStarFileAndYearArgument) {
  writeLines("STAR.DAT", {"1990 3 1"});
  writeMap("A.MAP", {"STAR: STAR.DAT", "SCOP: 2"});
  struct Case {
    std::vector<const char*> args;
    const char* report;
  };
  const Case cases[] = {
      {{"A.MAP"}, "Y1990 M 3 D10 S 2 C 0/ 0 A80\n"},
      {{"A.MAP", "1995"}, "Y1995 M 3 D10 S 2 C 0/ 0 A85\n"},
      {{"A.MAP", "0"}, "Y1990 M 3 D10 S 2 C 0/ 0 A80\n"},
      {{"A.MAP", "abc"}, "Y1990 M 3 D10 S 2 C 0/ 0 A80\n"},
  };
  for (const Case& k : cases) {
    std::vector<const char*> a = k.args;
    const Outcome r = a.size() == 1 ? run({a[0]}) : run({a[0], a[1]});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(text(r), k.report) << a.size();
  }
}

// A file that the MAP or TASK file names and that cannot be read ends the
// whole run with exit code 1; the periods still run, and the message on
// the error stream names the file.
TEST_F(Driver, FilesThatFailEndTheRunWithExitCodeOne) {
  writeLines("STAR.DAT", {"1990 3 1"});
  writeLines("D.DAT", {"0"});
  writeLines("W.TXT", {"a"});
  writeLines("TWO.TSK", {"PROBE.SCR probe", "GONE.SCR gone"});
  struct Case {
    std::vector<std::string> map;
    int code;
    const char* message;
  } cases[] = {
      {{"STAR: STAR.DAT", "DATA: D.DAT", "TEXT: W.TXT", "SCOP: 1"}, 0, ""},
      {{"STAR: NONE.DAT", "SCOP: 1"}, 1, "luckgen: 無法開啟 STAR 檔 NONE.DAT"},
      {{"DATA: NONE.DAT", "SCOP: 1"}, 1, "luckgen: 無法開啟 DATA 檔 NONE.DAT"},
      {{"TEXT: NONE.TXT", "SCOP: 1"}, 1, "luckgen: 無法開啟 TEXT 檔 NONE.TXT"},
      {{"TASK: TWO.TSK", "SCOP: 1"}, 1, "luckgen: 無法開啟腳本檔 GONE.SCR"},
      // A key without a name names no file.
      {{"STAR", "DATA:", "SCOP: 1"}, 0, ""},
  };
  for (const Case& c : cases) {
    writeMap("A.MAP", c.map);
    const Outcome r = run({"A.MAP", "1995"});
    EXPECT_EQ(r.code, c.code) << c.map[0];
    EXPECT_EQ(text(r).substr(0, 5), "Y1995") << c.map[0];  // the period ran
    if (*c.message) EXPECT_NE(r.trace.find(big5::fromUtf8(c.message)), std::string::npos) << r.trace;
    else EXPECT_EQ(r.trace, "") << c.map[0];
  }
}

// A MAP file without a TASK file (an empty one among them) has no report
// to make, and a file name longer than its field is refused naming its
// line (cut, it would name another file): each ends the run with 1.
TEST_F(Driver, AMapWithoutATaskOrWithANameTooLongFails) {
  struct Case {
    std::vector<std::string> map;
    const char* message;
  } cases[] = {
      {{}, "luckgen: MAP 檔 A.MAP 沒有指定 TASK 檔"},
      {{"SCOP: 1", "DATA: D.DAT"}, "luckgen: MAP 檔 A.MAP 沒有指定 TASK 檔"},
      {{"TASK: PROBE.TSK", "SCOP: 1", "DATA: ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.DAT"},
       "luckgen: MAP 檔 A.MAP 第 3 行的檔名長過 24 個字元，不予採用"},
  };
  writeLines("D.DAT", {"0"});
  writeLines("ABCDEFGHIJKLMNOPQRSTUVWX", {"0"});
  for (const Case& c : cases) {
    writeLines("A.MAP", c.map);
    const Outcome r = run({"A.MAP", "1995"});
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_NE(r.trace.find(big5::fromUtf8(c.message)), std::string::npos) << r.trace;
  }
}

TEST_F(Driver, DefaultStartYears) {
  writeMap("A.MAP", {"SCOP: 1"});
  Outcome r = run({"A.MAP"});  // no year argument: 1994
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(text(r), "Y1994 M 1 D10 S 0 C 0/ 0 A84\n");
  r = run({"A.MAP", "0"});  // a year argument of 0 and no STAR file: 1912
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(text(r), "Y1912 M 1 D10 S 0 C 0/ 0 A 2\n");
}

// Values that the STAR file or a MAP line does not give keep their
// defaults: start year 1994 (1912 with a year argument), month 1, page 1,
// trace place column 10, row 10.
TEST_F(Driver, MissingValuesKeepTheirDefaults) {
  writeLines("PAGE.SCR", {scriptLine({"DQ86900"}, '*', "P")});
  writeLines("PAGE.TSK", {"PROBE.SCR probe", "PAGE.SCR page"});
  struct Case {
    const char* star;  // the STAR file's one line; null: no STAR line
    std::vector<std::string> lines;
    std::vector<const char*> args;
    int code;
    const char* report;
    int col, row;  // where the year trace stands
  };
  const Case cases[] = {
      {"1990", {"SCOP: 2"}, {"A.MAP"}, 0, "Y1990 M 1 D10 S12 C 0/ 0 A79\nP 1\n", 10, 10},
      {"1990", {"SCOP: 1"}, {"A.MAP"}, 0, "Y1990 M 1 D10 S 0 C 0/ 0 A80\nP 1\n", 10, 10},
      {"", {"SCOP: 1"}, {"A.MAP"}, 0, "Y1994 M 1 D10 S 0 C 0/ 0 A84\nP 1\n", 10, 10},
      {"", {"SCOP: 1"}, {"A.MAP", "0"}, 0, "Y1912 M 1 D10 S 0 C 0/ 0 A 2\nP 1\n", 10, 10},
      {"x 3", {"SCOP: 2"}, {"A.MAP", "1995"}, 0, "Y1995 M 1 D10 S12 C 0/ 0 A84\nP 1\n", 10, 10},
      // A month the file does give is checked.
      {"1995 0", {"SCOP: 2"}, {"A.MAP"}, 1, "", 0, 0},
      {"1995 13 1", {"SCOP: 2"}, {"A.MAP"}, 1, "", 0, 0},
      {nullptr, {"SCOP: 1", "SHOW: 17"}, {"A.MAP", "1990"}, 0, "Y1990 M 1 D10 S 0 C 0/ 0 A80\nP 1\n", 17, 10},
      {nullptr, {"SCOP: 1", "SHOW:"}, {"A.MAP", "1990"}, 0, "Y1990 M 1 D10 S 0 C 0/ 0 A80\nP 1\n", 10, 10},
      {nullptr, {"SCOP: 1", "SHOW: 17 12"}, {"A.MAP", "1990"}, 0, "Y1990 M 1 D10 S 0 C 0/ 0 A80\nP 1\n", 17, 12},
      {nullptr, {"SCOP: 1", "PAGE:"}, {"A.MAP", "1990"}, 0, "Y1990 M 1 D10 S 0 C 0/ 0 A80\nP 1\n", 10, 10},
      {nullptr, {"SCOP: 1", "PAGE: //page"}, {"A.MAP", "1990"}, 0, "Y1990 M 1 D10 S 0 C 0/ 0 A80\nP 1\n", 10, 10},
      {nullptr, {"SCOP: 1", "PAGE: 7"}, {"A.MAP", "1990"}, 0, "Y1990 M 1 D10 S 0 C 0/ 0 A80\nP 7\n", 10, 10},
  };
  for (const Case& k : cases) {
    std::vector<std::string> lines = {"TASK: PAGE.TSK"};
    if (k.star) {
      writeLines("STAR.DAT", {k.star});
      lines.push_back("STAR: STAR.DAT");
    }
    lines.insert(lines.end(), k.lines.begin(), k.lines.end());
    writeLines("A.MAP", lines);
    vt.clearScreen();
    const Outcome r = k.args.size() == 1 ? run({k.args[0]}) : run({k.args[0], k.args[1]});
    const std::string what = std::string(k.star ? k.star : "-") + " | " + k.lines.back();
    EXPECT_EQ(r.code, k.code) << what;
    EXPECT_EQ(text(r), k.report) << what;
    if (k.code == 0) {
      EXPECT_EQ(vt.textAt(k.col, k.row, 9), "分析:民國") << what;
    }
  }
}

TEST_F(Driver, YearRange) {
  writeMap("A.MAP", {"SCOP: 1"});
  struct Case { const char* year; int code; };
  const Case cases[] = {{"1911", 1}, {"2101", 1}, {"1912", 0}, {"2010", 0},
                         {"2011", 0}, {"2026", 0}, {"2100", 0}, {"3000", 1},
                         // Past 16 bits: not the year its low bits make.
                         {"65536", 1}, {"67526", 1}, {"-63546", 1},
                         {"99999999999999999999", 1}, {"-32768", 1}, {"001990", 0}};
  for (const Case& k : cases) {
    const Outcome r = run({"A.MAP", k.year});
    EXPECT_EQ(r.code, k.code) << k.year;
    if (k.code) {
      EXPECT_TRUE(r.report.empty());
      EXPECT_NE(vt.transcript().find(std::string(big5::lit<"--> 年份不對，西元 1912..2100之間!">)),
                std::string::npos);
    }
  }
}

TEST_F(Driver, CommandLineErrors) {
  Outcome r = run({});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(vt.transcript().find(std::string(big5::lit<"--> 參數不足，請檢查參數！">)),
            std::string::npos);
  r = run({"NOSUCH.MAP"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.report.empty());
  EXPECT_NE(vt.transcript().find(std::string(big5::lit<"--> 檔檔:NOSUCH.MAP 查無此檔">)),
            std::string::npos);
  EXPECT_EQ(vt.cursorShape(), console::CursorShape::Block);
  // Without a console the message goes to the trace stream.
  vt.interactiveFlag = false;
  r = run({"NOSUCH.MAP"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.trace.find("NOSUCH.MAP"), std::string::npos);
  // A name typed in UTF-8 is shown as its characters in the Big5 message.
  r = run({"命盤.MAP"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.trace.find(std::string(big5::lit<"檔檔:命盤.MAP">)), std::string::npos);
}

TEST_F(Driver, StartMonthOutsideTheYearInAMonthRun) {
  writeLines("STAR.DAT", {"1995 13 1"});
  writeMap("A.MAP", {"STAR: STAR.DAT", "SCOP: 2"});
  Outcome r = run({"A.MAP"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.report.empty());
  EXPECT_NE(vt.transcript().find(std::string(big5::lit<"--> 月份不對">)), std::string::npos);
  writeMap("B.MAP", {"STAR: STAR.DAT", "SCOP: 1"});  // a yearly run does not use it
  r = run({"B.MAP"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(text(r), "Y1995 M13 D10 S 0 C 0/ 0 A85\n");
}

TEST_F(Driver, HelpText) {
  const Outcome r = run({"x/?y"});
  EXPECT_EQ(r.code, 0);
  const std::string t = text(r);
  EXPECT_EQ(t.rfind("//", 0), 0u);
  EXPECT_NE(t.find("年運+月運 報表產生器"), std::string::npos);
  EXPECT_NE(t.find("//TASK: _QVZYM00.TSK"), std::string::npos);
  EXPECT_NE(t.find("@ECHO OFF"), std::string::npos);
  std::istringstream lines(t);
  int n = 0;
  for (std::string l; std::getline(lines, l); ++n) EXPECT_EQ(l.compare(0, 2, "//"), 0) << l;
  EXPECT_GT(n, 20);
  EXPECT_NE(r.report.find("\r\n"), std::string::npos);
}

TEST_F(Driver, BirthAfterTheStartYear) {
  std::vector<std::string> words(35, "0");
  words[3] = "80";  // word 4: born ROC 80 (1991)
  words[4] = "7";   // July
  words[5] = "23";
  words[31] = "80";  // lunar year
  writeLines("CHART.TXT", words);
  writeMap("A.MAP", {"TEXT: CHART.TXT", "SCOP: 1"});
  const Outcome r = run({"A.MAP", "1985"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(text(r), "Y1991 M 7 D23 S 0 C 0/ 0 A 1\n");
}

TEST_F(Driver, BirthMonthOutsideTheYearInAMonthRun) {
  // The run moves to the birth date; a chart file's month must be a month
  // too, or the month run ends with message 204 before any period.
  struct Case { const char* month; const char* scope; int code; const char* report; };
  const Case cases[] = {
      {"15", "SCOP: 2", 1, ""},
      {"0", "SCOP: 2", 1, ""},
      {"15", "SCOP: 1", 0, "Y1991 M15 D23 S 0 C 0/ 0 A 1\n"},  // a yearly run does not use it
      {"12", "SCOP: 2", 0, "Y1991 M12 D23 S11 C 0/ 0 A 1\n"},
  };
  for (const Case& k : cases) {
    std::vector<std::string> words(35, "0");
    words[3] = "80";
    words[4] = k.month;
    words[5] = "23";
    words[31] = "80";
    writeLines("CHART.TXT", words);
    writeMap("A.MAP", {"TEXT: CHART.TXT", k.scope});
    vt = testing_support::VirtualTerminal();
    const Outcome r = run({"A.MAP", "1985"});
    EXPECT_EQ(r.code, k.code) << k.month << " " << k.scope;
    EXPECT_EQ(text(r), k.report) << k.month << " " << k.scope;
    EXPECT_EQ(vt.transcript().find(std::string(big5::lit<"--> 月份不對">)) != std::string::npos,
              k.code == 1)
        << k.month << " " << k.scope;
  }
}

TEST_F(Driver, CountLines) {
  struct Case {
    std::vector<std::string> lines;
    const char* report;
  };
  const Case cases[] = {
      {{"SCOP: 1", "RANG: 1"}, "Y1990 M 1 D10 S 0 C 0/ 0 A80\n"},
      {{"SCOP: 1"}, "Y1990 M 1 D10 S 0 C 0/ 0 A80\n"},
      {{"SCOP: 1", "DAYS: 1"}, "Y1990 M 1 D10 S 0 C 1/ 1 A80\n"},
      {{"SCOP: 1", "RANG: 2"}, "Y1990 M 1 D10 S 0 C 1/ 2 A80\nY1991 M 1 D10 S 0 C 1/ 2 A81\n"},
      // LOOP 1 makes the scope 0: the month is analysed (S 12 for January).
      {{"SCOP: 1", "LOOP: 1"}, "Y1990 M 1 D10 S12 C 0/ 0 A79\n"},
      {{"SCOP: 1", "LOOP: 2"}, "Y1990 M 1 D10 S 0 C 1/ 2 A80\nY1991 M 1 D10 S 0 C 1/ 2 A81\n"},
      // SCOP 5 is 0: the same month three times.
      {{"SCOP: 5", "RANG: 3"},
       "Y1990 M 1 D10 S12 C 1/ 3 A79\nY1990 M 1 D10 S12 C 1/ 3 A79\nY1990 M 1 D10 S12 C 1/ 3 A79\n"},
      // Scopes 3 and 4 also analyse the same month again and again.
      {{"SCOP: 3", "RANG: 2"}, "Y1990 M 1 D10 S12 C 1/ 2 A79\nY1990 M 1 D10 S12 C 1/ 2 A79\n"},
      {{"SCOP: 4", "RANG: 2"}, "Y1990 M 1 D10 S12 C 1/ 2 A79\nY1990 M 1 D10 S12 C 1/ 2 A79\n"},
  };
  for (const Case& k : cases) {
    writeMap("A.MAP", k.lines);
    const Outcome r = run({"A.MAP", "1990"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(text(r), k.report) << k.lines.front() << " " << k.lines.back();
  }
}

TEST_F(Driver, MonthsAcrossTheYearEnd) {
  writeLines("STAR.DAT", {"1994 11 1"});
  writeMap("A.MAP", {"STAR: STAR.DAT", "SCOP: 2", "RANG: 4", "SHOW: 17 12"});
  const Outcome r = run({"A.MAP"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(text(r),
            "Y1994 M11 D10 S10 C 1/ 4 A84\n"
            "Y1994 M12 D10 S11 C 1/ 4 A84\n"
            "Y1995 M 1 D10 S12 C 1/ 4 A84\n"
            "Y1995 M 2 D10 S 1 C 1/ 4 A85\n");
  // The trace of the last period; January's showed the ROC year before.
  EXPECT_EQ(vt.textAt(17, 12, 18), "分析:民國 84年運勢");
  EXPECT_EQ(vt.textAt(17, 13, 18), "分析月運:  1月節氣");
  EXPECT_NE(vt.transcript().find(std::string(big5::lit<"分析:民國 83年運勢">)), std::string::npos);
  EXPECT_EQ(vt.transcript().find(std::string(big5::lit<"分析:民國 84年運勢">)),
            vt.transcript().rfind(std::string(big5::lit<"分析:民國 84年運勢">)));
  EXPECT_TRUE(r.trace.empty());  // nothing on the trace stream with a console
}

TEST_F(Driver, MonthRunAnalysesTheSolarYearOfEachMonth) {
  // 庚申 壬午 甲辰 丙寅, lunar birth year ROC 69; periods from age 3.
  std::vector<int> data(760, 0);
  const int pillars[8] = {7, 9, 9, 7, 1, 5, 3, 3};
  for (int i = 0; i < 8; ++i) data[size_t(1 + i)] = pillars[i];
  for (int k = 0; k < 9; ++k) {
    data[size_t(301 + 50 * k)] = 3 + 10 * k;
    data[size_t(302 + 50 * k)] = k + 1;
    data[size_t(303 + 50 * k)] = 11 - k;
    data[size_t(304 + 50 * k)] = k;
  }
  data[754] = 69;
  std::string numbers;
  for (int v : data) numbers += std::to_string(v) + " ";
  writeLines("D.DAT", {numbers});
  // Flow stem and branch, the month's stem and branch, its 節 day, the last
  // day, the day stem of the 節 and the first day of the month stem.
  writeLines("MONTH.SCR",
             {scriptLine({"D801900", "D802900", "DE01900", "DE02900"}, ' ', ""),
              scriptLine({"DE42900", "DE44900", "DU50900", "DU52900"}, '*', "/")});
  writeLines("M.TSK", {"MONTH.SCR month"});
  writeLines("STAR.DAT", {"1985 1 1"});
  writeLines("A.MAP", {"DATA: D.DAT", "TASK: M.TSK", "STAR: STAR.DAT", "SCOP: 2", "RANG: 3"});
  const Outcome r = run({"A.MAP"});
  EXPECT_EQ(r.code, 0);
  // January 1985 is the 丁丑 month of the 甲子 year 1984: 小寒 on the 5th, a
  // 甲辰 day, so 丁 comes on the 8th.  February opens the 乙丑 year with 戊寅
  // (立春 the 4th, 甲戌), March 己卯 (驚蟄 the 5th, 癸卯: 己 on the 11th).
  EXPECT_EQ(text(r),
            " 1 1 4 2/ 5 3 1 8\n"
            " 2 2 5 3/ 4 4 1 8\n"
            " 2 2 6 4/ 5 41011\n");
}

TEST_F(Driver, KeyWordsCaptureLinesInTableOrder) {
  writeLines("REAL.DAT", {"0 0 0 80 7 1"});
  writeLines("STAR.DAT", {"1990 3 1"});
  std::vector<std::string> words(35, "0");
  words[3] = "80";
  writeLines("CHART.TXT", words);
  // A TEXT line whose remark names DATA is a DATA line: read as TEXT its
  // word 4 would move the start to 1991; as DATA it fills cells 0..5.
  writeMap("A.MAP", {"TEXT: REAL.DAT //DATA file", "STAR: STAR.DAT //PAGE", "SCOP: 1"});
  Outcome r = run({"A.MAP"});
  EXPECT_EQ(text(r), "Y1990 M 3 D10 S 0 C 0/ 0 A80\n");
  writeMap("B.MAP", {"TEXT: CHART.TXT //TEXT", "STAR: STAR.DAT //PAGE", "SCOP: 1"});
  r = run({"B.MAP"});
  EXPECT_EQ(text(r), "Y1991 M 0 D 0 S 0 C 0/ 0 A81\n");
}

TEST_F(Driver, DataAfterCountLinesOverwritesThem) {
  std::vector<int> cells(2690, 0);
  cells[2689] = 2;
  std::string data;
  for (int v : cells) data += std::to_string(v) + " ";
  writeLines("D.DAT", {data});
  writeMap("A.MAP", {"SCOP: 1", "RANG: 5", "DATA: D.DAT"});
  const Outcome r = run({"A.MAP", "1990"});
  EXPECT_EQ(text(r), "Y1990 M 1 D10 S 0 C 0/ 2 A80\nY1991 M 1 D10 S 0 C 0/ 2 A81\n");
}

TEST_F(Driver, ScriptChangesTheNumberOfPeriods) {
  writeLines("GROW.SCR", {scriptLine({"EQ88001", "AQ89003"}, ' ', "")});
  writeLines("T.TSK", {"PROBE.SCR probe", "GROW.SCR more"});
  writeLines("A.MAP", {"TASK: T.TSK", "SCOP: 1", "DAYS: 1"});
  const Outcome r = run({"A.MAP", "1990"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(text(r),
            "Y1990 M 1 D10 S 0 C 1/ 1 A80\nY1991 M 1 D10 S 0 C 1/ 3 A81\n"
            "Y1992 M 1 D10 S 0 C 1/ 3 A82\n");
}

TEST_F(Driver, AgeBelowOneStops) {
  // Born ROC 79 (1990) by the Gregorian date, lunar year ROC 80: 1990 is
  // age 0 counted from the lunar birth year.
  std::vector<std::string> words(35, "0");
  words[3] = "79";
  words[31] = "80";
  writeLines("CHART.TXT", words);
  writeMap("A.MAP", {"TEXT: CHART.TXT", "SCOP: 1", "RANG: 5"});
  Outcome r = run({"A.MAP", "1990"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.report.empty());
  EXPECT_NE(vt.transcript().find(std::string(big5::lit<"指定的年份不合理,歲數少於[1]..">)),
            std::string::npos);
  EXPECT_EQ(vt.cursorShape(), console::CursorShape::Block);

  // A monthly run: January 1991 still belongs to the solar year 1990.
  writeLines("STAR.DAT", {"1991 1 1"});
  writeMap("B.MAP", {"TEXT: CHART.TXT", "STAR: STAR.DAT", "SCOP: 2", "RANG: 2"});
  vt.interactiveFlag = false;
  r = run({"B.MAP"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.report.empty());
  EXPECT_NE(r.trace.find(std::string(big5::lit<"指定的年份不合理">)), std::string::npos);
  writeLines("STAR.DAT", {"1991 2 1"});
  r = run({"B.MAP"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(text(r), "Y1991 M 2 D10 S 1 C 1/ 2 A 1\nY1991 M 3 D10 S 2 C 1/ 2 A 1\n");
}

TEST_F(Driver, EarlierPeriodsAreReportedBeforeTheStop) {
  // A script that moves the lunar birth year on stops the second period.
  writeLines("BUMP.SCR", {scriptLine({"A754086"}, ' ', "")});
  writeLines("T.TSK", {"PROBE.SCR probe", "BUMP.SCR bump"});
  writeLines("A.MAP", {"TASK: T.TSK", "SCOP: 1", "RANG: 3"});
  const Outcome r = run({"A.MAP", "1995"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(text(r), "Y1995 M 1 D10 S 0 C 1/ 3 A85\n");
}

// December's solar month ends before the 小寒 of the next January: cells
// 1443 and 1444 come from the next year's row, for 2010 and for 2100 alike.
TEST_F(Driver, DecemberEndsWithTheNextJanuary) {
  writeLines("END.SCR", {scriptLine({"DE43900"}, ' ', "N"), scriptLine({"DE44900"}, '*', " L")});
  writeLines("T.TSK", {"PROBE.SCR probe", "END.SCR end"});
  for (const char* year : {"2010", "2100"}) {
    SCOPED_TRACE(year);
    writeLines("STAR.DAT", {std::string(year) + " 12 1"});
    writeLines("A.MAP", {"TASK: T.TSK", "STAR: STAR.DAT", "SCOP: 2"});
    const Outcome r = run({"A.MAP"});
    EXPECT_EQ(r.code, 0);
    // 小寒 fell on 6 January 2011 and falls on 5 January 2101.
    EXPECT_EQ(text(r), std::string(year) == "2010" ? "Y2010 M12 D10 S11 C 0/ 0 A100\nN 1 L 5\n"
                                                     : "Y2100 M12 D10 S11 C 0/ 0 A190\nN 1 L 4\n");
    EXPECT_EQ(vt.transcript().find(std::string(big5::lit<"年度已超出範圍了..">)), std::string::npos);
  }
}

// A run whose periods pass 2100 stops before the first period of 2101 with
// a message and exit code 1, after the report of the periods before it.
// January 2101 is the 丑 month of the solar year 2100: a month run takes it
// (its terms are in the row of 2101) and stops before February 2101.
TEST_F(Driver, RunsStopAtTheEndOf2100) {
  struct Case {
    const char* star;
    const char* scope;
    const char* report;
  } cases[] = {
      {"2099 2 1", "SCOP: 1", "Y2099 M 2 D10 S 0 C 1/ 4 A189\nY2100 M 2 D10 S 0 C 1/ 4 A190\n"},
      {"2100 11 1", "SCOP: 2",
       "Y2100 M11 D10 S10 C 1/ 4 A190\nY2100 M12 D10 S11 C 1/ 4 A190\n"
       "Y2101 M 1 D10 S12 C 1/ 4 A190\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    writeLines("STAR.DAT", {c.star});
    writeMap("A.MAP", {"STAR: STAR.DAT", c.scope, "RANG: 4"});
    const std::string before = vt.transcript();
    const Outcome r = run({"A.MAP"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(text(r), c.report);
    const std::string shown = vt.transcript().substr(before.size());
    EXPECT_NE(shown.find(std::string(big5::lit<"年度已超出範圍了..">)), std::string::npos);
    EXPECT_EQ(shown.find(std::string(big5::lit<"民國190">)), std::string::npos);
    // The trace shows the three-digit ROC year in its three columns.
    EXPECT_NE(shown.find(std::string(big5::lit<"分析:民國189年運勢">)), std::string::npos);
  }
}

TEST_F(Driver, MonitorSwitchedOnByARemark) {
  std::vector<std::string> words(35, "0");
  words[0] = "甲乙";
  writeLines("CHART.TXT", words);
  writeMap("A.MAP", {"SCOP: 1", "MONITOR OFF //Set ON", "TEXT: CHART.TXT"});
  for (int i = 0; i < 20; ++i) vt.pushKeys(" ");
  Outcome r = run({"A.MAP", "1990"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.trace.find(std::string(big5::lit<"甲乙">)), std::string::npos);
  EXPECT_EQ(r.trace.find("Task0:"), std::string::npos);  // the TASK line came before it
  writeMap("B.MAP", {"SCOP: 1", "MONITOR OFF //..Set Monitor On", "TEXT: CHART.TXT"});
  r = run({"B.MAP", "1990"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.trace.empty());
}

// The monitor's traces of a month run, the loading traces and the calendar
// traces alike: drawn on the console when standard error shows there,
// written on standard error when it is redirected or there is no console;
// the key pauses wait on the console whenever there is one.
TEST_F(Driver, MonitorTracesAMonthRunAndItsPauses) {
  std::vector<std::string> words(35, "0");
  words[0] = "甲乙";
  writeLines("CHART.TXT", words);
  writeLines("STAR.DAT", {"1995 3 1"});
  // The MONITOR line comes first, so the TEXT and TASK files are traced.
  writeLines("A.MAP", {"MONITOR ON", "TEXT: CHART.TXT", "TASK: PROBE.TSK //probe",
                       "STAR: STAR.DAT", "SCOP: 2"});
  const std::string pause(big5::lit<"任按一鍵..">);
  // March: solar month 2, the terms 驚蟄 (3) and 春分 (4).
  const std::vector<std::string> traces = {
      std::string(big5::lit<"甲乙">) + "\r\n",
      "Task0:PROBE.SCR " + std::string(big5::lit<"[註]probe">),
      "Get jc_Bar=\r\n",
      std::string(big5::lit<"讀取84年3月[2]的節氣日.">),
      std::string(big5::lit<"節條:">) + "\r\n",
      "bza[1440]=2(hit..)", "bza[1441]=3(hit..)", "bza[1443]=4(hit..)",
      "bza[1445]=3(hit..)", "bza[1447]=3(hit..)", "bza[1448]=4(hit..)",
      "bza[1449]=0(hit..)"};
  struct Case {
    bool console, traceIsConsole;
  };
  size_t waited = 0;  // keys the pauses took with a console
  for (const Case k : {Case{true, true}, Case{true, false}, Case{false, false}}) {
    // Keys for every pause; with a console once more with no key at all,
    // where every wait returns at once and the run still ends.
    for (size_t keys : {200u, 0u}) {
      if (!k.console && keys == 0) continue;
      const std::string what = std::to_string(k.console) + std::to_string(k.traceIsConsole) +
                               " " + std::to_string(keys);
      while (vt.keysLeft() > 0) vt.getKey();
      for (size_t i = 0; i < keys; ++i) vt.pushKeys(" ");
      vt.interactiveFlag = k.console;
      traceIsConsole = k.traceIsConsole;
      const size_t from = vt.transcript().size();
      const Outcome r = run({"A.MAP"});
      EXPECT_EQ(r.code, 0) << what;
      EXPECT_EQ(text(r), "Y1995 M 3 D10 S 2 C 0/ 0 A85\n") << what;
      const std::string t = vt.transcript().substr(from);
      const std::string& shown = k.traceIsConsole ? t : r.trace;
      const std::string& other = k.traceIsConsole ? r.trace : t;
      for (const std::string& s : traces) {
        EXPECT_NE(shown.find(s), std::string::npos) << what << " " << big5::toUtf8(s);
        EXPECT_EQ(other.find(s), std::string::npos) << what << " " << big5::toUtf8(s);
      }
      if (k.traceIsConsole) {
        EXPECT_LT(t.find("bza[1449]"), t.rfind(pause)) << what;  // the closing pause
      }
      if (keys == 0) continue;
      const size_t taken = keys - vt.keysLeft();
      if (!k.console) {
        EXPECT_EQ(taken, 0u) << what;
      } else {
        EXPECT_GT(vt.keysLeft(), 0u) << what;
        if (waited == 0) waited = taken;
        EXPECT_EQ(taken, waited) << what;  // the same pauses either way
      }
    }
  }
  vt.interactiveFlag = true;
}

// Standard error on the console: the monitor's word and TASK traces are
// drawn there, each line back to column 1, and every pause comes after them.
TEST_F(Driver, MonitorTracesOnTheConsoleWhenStandardErrorIsThere) {
  std::vector<std::string> words(35, "0");
  words[0] = "甲乙";
  writeLines("CHART.TXT", words);
  writeLines("A.MAP", {"MONITOR ON", "TEXT: CHART.TXT", "TASK: PROBE.TSK //probe", "SCOP: 1"});
  for (int i = 0; i < 50; ++i) vt.pushKeys(" ");
  traceIsConsole = true;
  const Outcome r = run({"A.MAP", "1990"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.trace, "");
  const std::string& t = vt.transcript();
  EXPECT_NE(t.find(std::string(big5::lit<"甲乙">) + "\r\n0\r\n"), std::string::npos);
  EXPECT_NE(t.find("Task0:PROBE.SCR " + std::string(big5::lit<"[註]probe">) + "\r\n" +
                   std::string(big5::lit<"任按一鍵..">)),
            std::string::npos);
}

TEST_F(Driver, PageAndBirthCells) {
  std::vector<std::string> words(35, "x");
  words[3] = "59";
  words[4] = "3";
  words[5] = "15";
  words[6] = "12";
  words[31] = "59";
  words[32] = "2";
  words[33] = "8y";
  writeLines("CHART.TXT", words);
  writeLines("CELLS.SCR",
             {scriptLine({"D750900", "D751900", "D752900", "D753900"}, '*', ""),
              scriptLine({"D754900", "D755900", "D756900", "DQ86900"}, '*', "")});
  writeLines("T.TSK", {"CELLS.SCR cells"});
  writeLines("A.MAP", {"TASK: T.TSK", "TEXT: CHART.TXT", "SCOP: 1"});
  Outcome r = run({"A.MAP", "1990"});
  EXPECT_EQ(text(r), "59 31512\n59 2 8 1\n");
  writeLines("B.MAP", {"TASK: T.TSK", "PAGE: 7", "SCOP: 1"});
  r = run({"B.MAP", "1990"});
  EXPECT_EQ(text(r), " 0 0 0 0\n 0 0 0 7\n");
}

}  // namespace
}  // namespace luckgen
