#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/birthin/birthin.h"
#include "apps/birthin/draft.h"
#include "platform/textfile.h"
#include "platform/big5.h"
#include "tests/birthin/form_keys.h"
#include "tests/support/split_lines.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_terminal.h"

namespace {

using birthin_testing::Birth;
using birthin_testing::keysFor;
using testing_support::VirtualTerminal;
using testing_support::splitLines;

// A fresh directory for one test's chart files, removed afterwards.
class ChartDir : public testing_support::TempDir {
 public:
  ChartDir() : TempDir("birthin_test") {}
  std::string file(int n) const { return path() + "/_CNCALT" + std::to_string(n) + ".DAT"; }
  bool exists(int n) const {
    struct stat st;
    return ::stat(file(n).c_str(), &st) == 0;
  }
  // The file's bytes as UTF-8 (CR and LF kept).
  std::string read(int n) const {
    std::FILE* f = std::fopen(file(n).c_str(), "rb");
    if (!f) return "<missing>";
    std::string s;
    char buf[512];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, got);
    std::fclose(f);
    return big5::toUtf8(s);
  }
};


class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt.fakeClock.set({1995, 3, 15, 10, 0, 0});
  }

  birthin::RunResult run(const std::string& keys, birthin::Options opt = {}) {
    vt.pushKeys(keys);
    return birthin::runBirthin(vt, opt, dir.path());
  }

  VirtualTerminal vt;
  ChartDir dir;
};

struct ChartCase {
  const char* name;
  Birth birth;
  int solarYear, solarMonth, solarDay;
  int lunarYear, lunarMonth, lunarDay, leap;
  const char* pillars[4];  // 年柱 月柱 日柱 時柱
  int direction, years, restDays, startAge, roundedUp, stemA, stemB;
};

// Expected pillars from the day count and the 節 moments of the tables (the
// term's clock hour: a birth in that hour is already past it); luck from the
// hours to the 節 in the running direction.
const ChartCase kCharts[] = {
    {"roc_1949_autumn", {1, '1', false, 38, 10, 1, 12}, 38, 10, 1, 38, 8, 10, 0,
     {"己丑", "癸酉", "甲子", "庚午"}, -1, 7, 265, 8, 1, 13, 18},
    {"western_1995", {2, '3', false, 1995, 7, 20, 8}, 84, 7, 20, 84, 6, 23, 0,
     {"乙亥", "癸未", "壬子", "甲辰"}, 1, 6, 115, 6, 0, 7, 12},
    {"lunar_leap_10th_1984", {2, '2', true, 73, 10, 1, 5}, 73, 11, 23, 73, 10, 1, 1,
     {"甲子", "乙亥", "辛酉", "辛卯"}, -1, 5, 80, 5, 0, 5, 10},
    {"lunar_ordinary", {1, '2', false, 84, 2, 15, 10}, 84, 3, 15, 84, 2, 15, 0,
     {"乙亥", "己卯", "乙巳", "辛巳"}, -1, 3, 5, 3, 0, 4, 9},
    // 立春 1995 falls on 4 February in hour 15.
    {"before_lichun", {1, '1', false, 84, 2, 4, 14}, 84, 2, 4, 84, 1, 5, 0,
     {"甲戌", "丁丑", "丙寅", "乙未"}, 1, 0, 5, 1, 1, 1, 6},
    {"at_lichun", {1, '1', false, 84, 2, 4, 15}, 84, 2, 4, 84, 1, 5, 0,
     {"乙亥", "戊寅", "丙寅", "丙申"}, -1, 0, 0, 1, 1, 2, 7},
    // 驚蟄 1995 falls on 6 March in hour 9.
    {"before_jingzhe_hour", {2, '1', false, 84, 3, 6, 8}, 84, 3, 6, 84, 2, 6, 0,
     {"乙亥", "戊寅", "丙申", "壬辰"}, 1, 0, 5, 1, 1, 2, 7},
    {"in_jingzhe_hour", {2, '1', false, 84, 3, 6, 9}, 84, 3, 6, 84, 2, 6, 0,
     {"乙亥", "己卯", "丙申", "癸巳"}, 1, 10, 25, 10, 0, 11, 16},
    // The late rat hour keeps the day and takes the next day's 子 stem.
    {"late_rat_hour", {1, '1', false, 84, 3, 15, 23}, 84, 3, 15, 84, 2, 15, 0,
     {"乙亥", "己卯", "乙巳", "戊子"}, -1, 3, 70, 3, 0, 4, 9},
    {"january_lunar_year_before", {1, '1', false, 84, 1, 15, 6}, 84, 1, 15, 83, 12, 15, 0,
     {"甲戌", "丁丑", "丙午", "辛卯"}, 1, 6, 285, 7, 1, 7, 12},
    // A woman born in December 2010 counts back to 大雪: no row of 2011 needed.
    {"december_2010_backward", {2, '1', false, 99, 12, 20, 10}, 99, 12, 20, 99, 11, 15, 0,
     {"庚寅", "戊子", "甲辰", "己巳"}, -1, 4, 105, 4, 0, 10, 15},
    // A man counts forward to 小寒 2011 (6 January, hour 0): 398 hours.
    {"december_2010_forward", {1, '1', false, 99, 12, 20, 10}, 99, 12, 20, 99, 11, 15, 0,
     {"庚寅", "戊子", "甲辰", "己巳"}, 1, 5, 190, 6, 1, 12, 17},
    // 2015 (乙未), after 芒種 (6 June, hour 7): a yin man counts back 219 hours.
    {"roc_104", {1, '1', false, 104, 6, 15, 10}, 104, 6, 15, 104, 4, 29, 0,
     {"乙未", "壬午", "壬戌", "乙巳"}, -1, 3, 15, 3, 0, 4, 9},
    // The leap eleventh month of 2033 begins on 22 December; its 10th day is
    // the 31st.  A yin woman counts forward to 小寒 2034 (5 January, hour 15).
    {"lunar_leap_11th_2033", {2, '2', true, 122, 11, 10, 8}, 122, 12, 31, 122, 11, 10, 1,
     {"癸丑", "甲子", "丙辰", "壬辰"}, 1, 1, 275, 2, 1, 11, 16},
    // December 2100 (庚申, yang): a man counts forward into 2101, to 小寒 on
    // 5 January in hour 21: 395 hours.
    {"december_2100_forward", {1, '1', false, 189, 12, 20, 10}, 189, 12, 20, 189, 11, 20, 0,
     {"庚申", "戊子", "丙申", "癸巳"}, 1, 5, 175, 5, 0, 11, 16},
    // The last day of lunar 2100 is 28 January 2101, before 立春 (4 February
    // 2101, hour 8): year 庚申, month 丑; a yang man counts forward 164 hours.
    {"lunar_last_day_of_2100", {1, '2', false, 189, 12, 29, 12}, 190, 1, 28, 189, 12, 29, 0,
     {"庚申", "己丑", "乙亥", "壬午"}, 1, 2, 100, 2, 0, 8, 13},
    // The last day the form takes, in the late rat hour: a yang woman counts
    // back to 大雪 (7 December, hour 9): 590 hours.
    {"western_2100_last_day", {2, '3', false, 2100, 12, 31, 23}, 189, 12, 31, 189, 12, 1, 0,
     {"庚申", "戊子", "丁未", "壬子"}, -1, 8, 70, 8, 0, 14, 19},
};

class ChartTable : public RunTest, public ::testing::WithParamInterface<ChartCase> {};

TEST_P(ChartTable, FilesAndChartBox) {
  const ChartCase& c = GetParam();
  birthin::RunResult r = run(keysFor(c.birth));
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(r.error, "");

  std::vector<std::string> f2 = splitLines(dir.read(2), "\r\n");
  ASSERT_EQ(f2.size(), 35u);
  std::string sex = std::to_string(c.birth.sex);
  const std::vector<std::pair<int, std::string>> lines = {
      {1, "__"}, {2, sex}, {3, std::to_string(c.leap)},
      {4, std::to_string(c.solarYear)}, {5, std::to_string(c.solarMonth)},
      {6, std::to_string(c.solarDay)}, {7, std::to_string(c.birth.hour)},
      {16, std::to_string(c.direction)},
      {17, "大運計得:" + std::to_string(c.years) + "年" + std::to_string(c.restDays / 30) + "月" +
               std::to_string(c.restDays % 30) + "日."},
      {18, std::to_string(c.startAge)}, {19, std::to_string(c.years * 360 + c.restDays)},
      {20, std::string("年柱:") + c.pillars[0]}, {21, std::string("月柱:") + c.pillars[1]},
      {22, std::string("日柱:") + c.pillars[2]}, {23, std::string("時柱:") + c.pillars[3]},
      {24, std::to_string(c.restDays / 30)}, {25, std::to_string(c.restDays)},
      {26, std::to_string(c.stemA)}, {27, std::to_string(c.stemB)}, {28, "0 "}, {29, "1"},
      {30, std::to_string(c.roundedUp)}, {31, c.birth.hour == 23 ? "1" : "0"},
      {32, std::to_string(c.lunarYear)}, {33, std::to_string(c.lunarMonth)},
      {34, std::to_string(c.lunarDay)},
  };
  for (const auto& [n, text] : lines) EXPECT_EQ(f2[size_t(n - 1)], text) << "line " << n;
  // Line 35 is the branch of the hour pillar.
  EXPECT_EQ(f2[34], std::string(c.pillars[3]).substr(3));

  std::vector<std::string> f1 = splitLines(dir.read(1), "\r\n");
  ASSERT_EQ(f1.size(), 12u);
  EXPECT_EQ(f1[0], "________");
  EXPECT_EQ(f1[3], std::to_string(c.solarYear));
  EXPECT_EQ(f1[9], std::to_string(c.lunarDay));

  std::string f0 = dir.read(0);
  EXPECT_EQ(f0.substr(0, f0.find("\r\n\r")), c.birth.sex == 1 ? "男命" : "女命");
  EXPECT_NE(f0.find(c.leap ? "年閏" : "年  "), std::string::npos);

  std::string box = big5::toUtf8(r.chart);
  EXPECT_EQ(box.substr(0, box.find('\n')), c.birth.sex == 1 ? "【男命】" : "【女命】");
  for (const char* p : c.pillars) {
    std::string shown = std::string(p).substr(0, 3) + " " + std::string(p).substr(3);
    EXPECT_NE(box.find(shown), std::string::npos) << shown;
  }
  char luck[96];
  std::snprintf(luck, sizeof luck, ":%d歲%d天,判(%s)%d歲上運] \n", c.years, c.restDays,
                c.roundedUp ? "借" : "零", c.startAge);
  EXPECT_NE(box.find(luck), std::string::npos) << luck;
}

INSTANTIATE_TEST_SUITE_P(Births, ChartTable, ::testing::ValuesIn(kCharts),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(RunTest, LateRatHourFilesByteForByte) {
  birthin::RunResult r = run(keysFor({1, '1', false, 84, 3, 15, 23}));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.read(0),
            "男命\r\n\r"
            "國曆:84年   3月15日23時\r\n\r"
            "農曆:84年   2月15日夜子時\r\n");
  EXPECT_EQ(dir.read(1), "________\r\n1\r\n0\r\n84\r\n3\r\n15\r\n23\r\n84\r\n2\r\n15\r\n夜子\r\n__\r\n");
  EXPECT_EQ(dir.read(2),
            "__\r\n1\r\n0\r\n84\r\n3\r\n15\r\n23\r\n"
            "2\r\n12\r\n6\r\n4\r\n2\r\n6\r\n5\r\n1\r\n"
            "-1\r\n大運計得:3年2月10日.\r\n3\r\n1150\r\n"
            "年柱:乙亥\r\n月柱:己卯\r\n日柱:乙巳\r\n時柱:戊子\r\n"
            "2\r\n70\r\n4\r\n9\r\n0 \r\n1\r\n0\r\n1\r\n84\r\n2\r\n15\r\n子\r\n");
  EXPECT_EQ(big5::toUtf8(r.chart),
            "【男命】\n"
            "┌───────────────┐\n"
            "│國曆  84年   3月15日23點      │\n"
            "│農曆  84年   2月15日夜子時    │\n"
            "│年柱: 乙 亥                   │\n"
            "│月柱: 己 卯                   │\n"
            "│日柱: 乙 巳                   │\n"
            "│時柱: 戊 子           [依節氣]│\n"
            "└───────────────┘\n"
            "[陰男逆行:3歲70天,判(零)3歲上運] \n");
}

// A year of three digits in every file and in the box; the box keeps its
// right edge.
TEST_F(RunTest, ThreeDigitYearFilesByteForByte) {
  birthin::RunResult r = run(keysFor({1, '1', false, 189, 12, 20, 10}));
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.read(0),
            "男命\r\n\r"
            "國曆:189年  12月20日10時\r\n\r"
            "農曆:189年  11月20日巳時\r\n");
  EXPECT_EQ(dir.read(1),
            "________\r\n1\r\n0\r\n189\r\n12\r\n20\r\n10\r\n189\r\n11\r\n20\r\n巳\r\n__\r\n");
  EXPECT_EQ(dir.read(2),
            "__\r\n1\r\n0\r\n189\r\n12\r\n20\r\n10\r\n"
            "7\r\n9\r\n5\r\n1\r\n3\r\n9\r\n10\r\n6\r\n"
            "1\r\n大運計得:5年5月25日.\r\n5\r\n1975\r\n"
            "年柱:庚申\r\n月柱:戊子\r\n日柱:丙申\r\n時柱:癸巳\r\n"
            "5\r\n175\r\n11\r\n16\r\n0 \r\n1\r\n0\r\n0\r\n189\r\n11\r\n20\r\n巳\r\n");
  EXPECT_EQ(big5::toUtf8(r.chart),
            "【男命】\n"
            "┌───────────────┐\n"
            "│國曆 189年  12月20日10點      │\n"
            "│農曆 189年  11月20日巳時      │\n"
            "│年柱: 庚 申                   │\n"
            "│月柱: 戊 子                   │\n"
            "│日柱: 丙 申                   │\n"
            "│時柱: 癸 巳           [依節氣]│\n"
            "└───────────────┘\n"
            "[陽男順行:5歲175天,判(零)5歲上運] \n");
}

TEST_F(RunTest, NamedWesternBirthByteForByte) {
  vt.pushKeys("e");
  vt.pushUtf8("王\r小明");
  birthin::Options opt;
  opt.namesLocked = 0;
  birthin::RunResult r = run(keysFor({2, '3', false, 1995, 7, 20, 8}), opt);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.rec.moment.date.year, 84);  // 西元 1995 is stored as ROC 84
  EXPECT_EQ(dir.read(0),
            "姓名:王 小明  女\r\n\r"
            "國曆:84年   7月20日 8時\r\n\r"
            "農曆:84年   6月23日辰時\r\n");
  EXPECT_EQ(dir.read(1), "王小明\r\n2\r\n0\r\n84\r\n7\r\n20\r\n8\r\n84\r\n6\r\n23\r\n辰\r\n王\r\n");
  EXPECT_EQ(dir.read(2),
            "王\r\n2\r\n0\r\n84\r\n7\r\n20\r\n8\r\n"
            "2\r\n12\r\n10\r\n8\r\n9\r\n1\r\n1\r\n5\r\n"
            "1\r\n大運計得:6年3月25日.\r\n6\r\n2275\r\n"
            "年柱:乙亥\r\n月柱:癸未\r\n日柱:壬子\r\n時柱:甲辰\r\n"
            "3\r\n115\r\n7\r\n12\r\n0 \r\n1\r\n0\r\n0\r\n84\r\n6\r\n23\r\n辰\r\n");
  EXPECT_EQ(big5::toUtf8(r.chart),
            "【王小明 小姐】\n"
            "┌───────────────┐\n"
            "│國曆  84年   7月20日 8點      │\n"
            "│農曆  84年   6月23日辰時      │\n"
            "│年柱: 乙 亥                   │\n"
            "│月柱: 癸 未                   │\n"
            "│日柱: 壬 子                   │\n"
            "│時柱: 甲 辰           [依節氣]│\n"
            "└───────────────┘\n"
            "[陰女順行:6歲115天,判(零)6歲上運] \n");
}

TEST_F(RunTest, ScreenAfterTheChart) {
  birthin::RunResult r = run("~");
  ASSERT_EQ(r.exitCode, 0);
  // The conversion messages went through the form's message bar.
  EXPECT_NE(vt.transcript().find(big5::fromUtf8("換算八字..")), std::string::npos);
  EXPECT_NE(vt.transcript().find(big5::fromUtf8("國曆84年 3月15日求農曆..")), std::string::npos);
  // Then the screen is cleared in white on cyan with the block cursor.
  EXPECT_EQ(vt.row(3), "");
  EXPECT_EQ(vt.cell(40, 12).bg, 3);
  EXPECT_EQ(vt.cursorShape(), console::CursorShape::Block);
}

TEST_F(RunTest, AbandonedFormWritesNothing) {
  birthin::RunResult r = run("/y");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.chart, "");
  for (int n = 0; n < 3; ++n) EXPECT_FALSE(dir.exists(n)) << n;
}

TEST_F(RunTest, NoMoreKeysEndsAsAbandoned) {
  birthin::RunResult r = run("");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_FALSE(dir.exists(0));
}

TEST_F(RunTest, IdleLimitInAFieldEndsTheRunWithOne) {
  vt.pushKeys("z");
  vt.pushDelay(200);
  const birthin::RunResult r = run("85\r~");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.chart, "");
  for (int n = 0; n < 3; ++n) EXPECT_FALSE(dir.exists(n)) << n;
  // The form stays on the screen as the field left it, the bar saying why.
  EXPECT_NE(vt.rowUtf8(3).find("閒置過久，輸入未儲存"), std::string::npos);
  struct stat st;
  EXPECT_NE(::stat((dir.path() + "/" + birthin::kDraftFile).c_str(), &st), 0);  // no "/C"
}

// With "/C" the idle limit keeps what was typed as the draft, and the next
// run opens the form on it and takes it away.
TEST_F(RunTest, DraftKeptByTheIdleLimitOpensTheNextForm) {
  birthin::Options opt;
  opt.draft = true;
  vt.pushKeys("wz90\r7\r");
  vt.pushDelay(200);
  EXPECT_EQ(run("4\r~", opt).exitCode, 1);
  const std::string draft = dir.path() + "/" + birthin::kDraftFile;
  std::string text;
  ASSERT_TRUE(platform::readTextFile(draft, text));
  EXPECT_EQ(text, "__ ______ 2 1 0 90 7 15 12 -1\n");  // the day field's typing is not taken

  VirtualTerminal next;
  next.fakeClock.set({1995, 3, 15, 10, 0, 0});
  next.pushKeys("~");
  const birthin::RunResult r = birthin::runBirthin(next, opt, dir.path());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(int(r.rec.input.sex), 2);
  EXPECT_EQ(r.rec.moment.date.year, 90);
  EXPECT_EQ(r.rec.moment.date.month, 7);
  struct stat st;
  EXPECT_NE(::stat(draft.c_str(), &st), 0);
}

TEST_F(RunTest, SystemDateBeyondTheTablesEndsWithTheSolarTermMessage) {
  // The system date of 2102 is ROC 191, beyond the tables; accepted without
  // editing the year it has neither a lunar date nor solar terms.  The space
  // is the key the message waits for.
  vt.fakeClock.set({2102, 5, 10, 9, 0, 0});
  const birthin::RunResult r = run("~ ");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.chart, "");
  EXPECT_EQ(vt.keysLeft(), 0u);
  EXPECT_EQ(vt.rowUtf8(23).substr(0, std::string("民國年份不合(2..189), 無節氣條可取.").size()),
            "民國年份不合(2..189), 無節氣條可取.");
  for (int n = 0; n < 3; ++n) EXPECT_FALSE(dir.exists(n)) << n;
}

TEST_F(RunTest, UnplaceableLunarDateEndsWithTheSolarTermMessage) {
  // The system date of 2102 is ROC 191, beyond the tables; accepted as a
  // lunar date without editing the year, it has no Gregorian date.
  vt.fakeClock.set({2102, 5, 10, 9, 0, 0});
  // The first "~" finds day 10 longer than the unknown month.
  EXPECT_EQ(run("s~~").exitCode, 1);
  EXPECT_NE(vt.transcript().find(big5::fromUtf8("§無法求得國曆日期")), std::string::npos);
  EXPECT_FALSE(dir.exists(0));
}

TEST_F(RunTest, FileThatCannotBeWritten) {
  // A directory in the place of _CNCALT2.DAT: file 2 cannot be written, so
  // none is (files 0 and 1 are only put in place with it).
  ASSERT_EQ(::mkdir((dir.path() + "/_CNCALT2.DAT").c_str(), 0755), 0);
  birthin::RunResult r = run("~");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.error, "Cannot open output file #2.\n");
  EXPECT_EQ(r.chart, "");
  EXPECT_FALSE(dir.exists(0));
  EXPECT_FALSE(dir.exists(1));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The three chart files are one set: when one of them cannot be replaced
// (here a read-only _CNCALT2.DAT, or _CNCALT0.DAT), the old set stays whole
// instead of new files beside an old one, and no temporary file is left.
TEST_F(RunTest, AChartFileThatCannotBeReplacedLeavesTheOldSetWhole) {
  for (int readOnly : {2, 0}) {
    ChartDir d;
    vt.pushKeys("q~");
    ASSERT_EQ(birthin::runBirthin(vt, {}, d.path()).exitCode, 0);
    const std::string old[3] = {d.read(0), d.read(1), d.read(2)};
    ASSERT_EQ(::chmod(d.file(readOnly).c_str(), 0444), 0);
    VirtualTerminal again;
    again.fakeClock.set({1995, 3, 15, 10, 0, 0});
    again.pushKeys("w~");
    birthin::RunResult r = birthin::runBirthin(again, {}, d.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.error, "Cannot open output file #" + std::to_string(readOnly) + ".\n");
    for (int n = 0; n < 3; ++n) EXPECT_EQ(d.read(n), old[n]) << readOnly << " file " << n;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.path()), {}), 3);
  }
}

// A run killed while writing the charts leaves NAME.tmp<pid>; the next run
// removes those whose process is gone, even when it makes no chart.
TEST_F(RunTest, TemporaryChartFilesOfAKilledRunAreRemovedAtStart) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child), self = std::to_string(::getpid());
  for (const std::string& n : {"_CNCALT0.DAT.tmp" + dead, "_CNCALT2.DAT.tmp" + dead,
                               "_CNCALT1.DAT.tmp" + self})
    std::ofstream(dir.path() + "/" + n) << "partial";
  EXPECT_EQ(run("/y").exitCode, 1);  // abandoned: no chart
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/_CNCALT0.DAT.tmp" + dead));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/_CNCALT2.DAT.tmp" + dead));
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/_CNCALT1.DAT.tmp" + self));
}

TEST_F(RunTest, MissingDirectory) {
  vt.pushKeys("~");
  birthin::RunResult r = birthin::runBirthin(vt, {}, dir.path() + "/none");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.error, "Cannot open output file #0.\n");
}

TEST_F(RunTest, OverwritesOldChartFiles) {
  ASSERT_EQ(run("~").exitCode, 0);
  VirtualTerminal again;
  again.fakeClock.set({1995, 3, 15, 10, 0, 0});
  again.pushKeys("w~");
  ASSERT_EQ(birthin::runBirthin(again, {}, dir.path()).exitCode, 0);
  EXPECT_EQ(splitLines(dir.read(2), "\r\n")[1], "2");
  EXPECT_EQ(splitLines(dir.read(0), "\r\n")[0], "女命");
}

TEST(Options, Table) {
  struct Case {
    std::vector<const char*> args;
    int16_t preset, namesLocked;
  };
  const Case cases[] = {
      {{"birthin"}, 0, 1},
      {{"birthin", "/N"}, 0, 0},
      {{"birthin", "/ps1"}, 1, 1},
      {{"birthin", "/ps2"}, 2, 1},
      {{"birthin", "/ps1", "/ps2"}, 2, 1},      // the later preset wins
      {{"birthin", "/N/ps2"}, 0, 0},            // one argument, first option only
      {{"birthin", "/N", "/ps2"}, 2, 0},        // two arguments, both count
      {{"birthin", "x/ps1y"}, 1, 1},            // a substring
      {{"birthin", "/n", "/PS1"}, 0, 1},        // case-sensitive
  };
  for (const Case& c : cases) {
    birthin::Options o = birthin::parseOptions(int(c.args.size()), c.args.data());
    EXPECT_EQ(o.preset, c.preset) << c.args.size();
    EXPECT_EQ(o.namesLocked, c.namesLocked) << c.args.size();
  }
}

}  // namespace
