#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/birthin/birthin.h"
#include "apps/birthin/chart.h"
#include "calendar/chart_file.h"
#include "platform/big5.h"
#include "platform/report.h"
#include "platform/textfile.h"
#include "tests/support/split_lines.h"

namespace {

using calendar::BirthRecord;
using testing_support::splitLines;

// A man born 1995-03-15 at 10:00 with a count of 3 years and 200 days
// forward; each test changes what it looks at.
BirthRecord sample() {
  BirthRecord r;
  r.input.sex = calendar::Sex::Male;
  r.input.calendarKind = calendar::CalendarKind::Roc;
  r.moment.date = {84, 3, 15};
  r.moment.hour = 10;
  r.moment.hourIndex = 6;
  r.lunar = {84, 2, 15, 0};
  r.pillars = {2, 12, 6, 4, 2, 6, 2, 6};
  r.luck = {1, 3, 200, 4, 1, 5, 10};  // forward, 3 years 200 days, age 4 rounded up
  r.byTermsFlag = 1;
  return r;
}

void setName(BirthRecord& r, const char* surname, const char* givenName) {
  r.input.surname = big5::fromUtf8(surname);
  r.input.givenName = big5::fromUtf8(givenName);
}

TEST(ChartBox, DirectionText) {
  struct Case {
    int16_t direction, sex;
    const char* start;
  };
  const Case cases[] = {
      {1, 1, "[陽男順行:"},
      {1, 2, "[陰女順行:"},
      {-1, 2, "[陽女逆行:"},
      {-1, 1, "[陰男逆行:"},
  };
  for (const Case& c : cases) {
    BirthRecord r = sample();
    r.luck.direction = c.direction;
    r.input.sex = calendar::Sex(c.sex);
    std::vector<std::string> box = splitLines(big5::toUtf8(birthin::chartBox(r)));
    ASSERT_EQ(box.size(), 10u);
    EXPECT_EQ(box[9], std::string(c.start) + "3歲200天,判(借)4歲上運] ")
        << c.direction << " " << c.sex;
  }
}

TEST(ChartBox, LuckLineRounding) {
  BirthRecord r = sample();
  r.luck.direction = -1;
  r.luck.years = 0, r.luck.remainderDays = 120, r.luck.startAge = 1, r.luck.roundedUp = 1;
  EXPECT_EQ(splitLines(big5::toUtf8(birthin::chartBox(r)))[9], "[陰男逆行:0歲120天,判(借)1歲上運] ");
  r.luck.years = 9, r.luck.remainderDays = 180, r.luck.startAge = 9, r.luck.roundedUp = 0;
  EXPECT_EQ(splitLines(big5::toUtf8(birthin::chartBox(r)))[9], "[陰男逆行:9歲180天,判(零)9歲上運] ");
}

TEST(ChartBox, Headings) {
  struct Case {
    const char* surname;
    const char* givenName;
    int16_t sex;
    const char* heading;
  };
  const Case cases[] = {
      {"__", "______", 1, "【男命】"},
      {"__", "______", 2, "【女命】"},
      {"王", "小明", 2, "【王小明 小姐】"},
      {"王", "小明", 1, "【王小明 先生】"},
      {"歐陽", "明", 1, "【歐陽明 先生】"},
  };
  for (const Case& c : cases) {
    BirthRecord r = sample();
    setName(r, c.surname, c.givenName);
    r.input.sex = calendar::Sex(c.sex);
    EXPECT_EQ(splitLines(big5::toUtf8(birthin::chartBox(r)))[0], c.heading);
  }
}

// Every line inside the box is 34 columns wide (one byte per column in
// Big5), whatever the hour, the leap flag and the numbers.
TEST(ChartBox, LinesInsideTheBoxAre34Columns) {
  struct Case {
    int16_t hour, hourIndex, leap, year;
    const char* lunarLine;
  };
  const Case cases[] = {
      {10, 6, 0, 84, "│農曆  84年   2月15日巳時      │"},
      {10, 6, 1, 84, "│農曆  84年閏 2月15日巳時      │"},
      {23, 13, 0, 84, "│農曆  84年   2月15日夜子時    │"},
      {23, 13, 1, 84, "│農曆  84年閏 2月15日夜子時    │"},
      {0, 1, 0, 2, "│農曆   2年   2月15日子時      │"},
      // Years of three digits take the blank before them.
      {23, 13, 1, 122, "│農曆 122年閏 2月15日夜子時    │"},
      {10, 6, 0, 189, "│農曆 189年   2月15日巳時      │"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lunarLine);
    BirthRecord r = sample();
    r.moment.hour = c.hour, r.moment.hourIndex = c.hourIndex, r.lunar.leap = c.leap;
    r.lunar.year = c.year;
    r.moment.date.year = c.year;
    std::vector<std::string> box = splitLines(birthin::chartBox(r));
    ASSERT_EQ(box.size(), 10u);
    for (size_t i = 1; i <= 8; ++i) EXPECT_EQ(box[i].size(), 34u) << "line " << i + 1;
    EXPECT_EQ(big5::toUtf8(box[3]), c.lunarLine);
  }
}

TEST(ChartBox, IndexZeroShowsQuestionMarks) {
  BirthRecord r = sample();
  r.pillars.yearStem = 0, r.pillars.yearBranch = 0;
  r.pillars.hourStem = 11, r.pillars.hourBranch = 13;
  std::vector<std::string> box = splitLines(big5::toUtf8(birthin::chartBox(r)));
  EXPECT_EQ(box[4], "│年柱: ?? ??                   │");
  EXPECT_EQ(box[7], "│時柱: ?? ??           [依節氣]│");
}

// On a terminal each line of the box stands in bright white on cyan, its
// colours taken back before its line end; the notices after it keep the
// terminal's colours.  Redirected, the bytes are the texts alone.
TEST(ChartBox, BrightWhiteOnCyanOnATerminalOnly) {
  birthin::RunResult r;
  r.chart = birthin::chartBox(sample());
  r.notices = big5::fromUtf8("※注意\n");
  const std::string set = "\x1b[0;97;46m", reset = "\x1b[0m";
  for (bool terminal : {true, false}) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
      platform::ReportOut out(f);
      out.setConvert(false);
      out.setTerminal(terminal);
      birthin::writeChart(out, r);
    }
    std::string bytes;
    std::rewind(f);
    for (int ch; (ch = std::fgetc(f)) != EOF;) bytes += char(ch);
    std::fclose(f);
    const std::string plain = platform::toDosText(r.chart + r.notices);
    if (!terminal) {
      EXPECT_EQ(bytes, plain);
      continue;
    }
    const std::vector<std::string> box = splitLines(r.chart);
    const std::vector<std::string> shown = splitLines(bytes);
    ASSERT_EQ(box.size(), 10u);
    ASSERT_EQ(shown.size(), 11u);
    for (size_t i = 0; i < box.size(); ++i)
      EXPECT_EQ(shown[i], set + box[i] + reset + "\r") << i;
    EXPECT_EQ(shown[10], big5::fromUtf8("※注意") + "\r");
  }
}

TEST(ChartFiles, NamedHeadingLineOfFile0) {
  BirthRecord r = sample();
  setName(r, "王", "小明");
  EXPECT_EQ(splitLines(big5::toUtf8(birthin::chartFile0(r)))[0], "姓名:王 小明 男");
  r.input.sex = calendar::Sex(2);
  EXPECT_EQ(splitLines(big5::toUtf8(birthin::chartFile0(r)))[0], "姓名:王 小明  女");
  // Without a name; the two first lines end in "\n\r".
  BirthRecord n = sample();
  n.input.sex = calendar::Sex(2);
  n.lunar.leap = 1;
  EXPECT_EQ(big5::toUtf8(birthin::chartFile0(n)),
            "女命\n\r國曆:84年   3月15日10時\n\r農曆:84年閏 2月15日巳時\n");
}

TEST(ChartFiles, LuckCountLines) {
  // 3 years and 200 days: line 17 in years, months of 30 days and days;
  // line 19 the count in days; lines 24 and 25 the month part and the rest.
  std::vector<std::string> f2 = splitLines(big5::toUtf8(birthin::chartFile2(sample())));
  ASSERT_EQ(f2.size(), 35u);
  EXPECT_EQ(f2[16], "大運計得:3年6月20日.");
  EXPECT_EQ(f2[17], "4");
  EXPECT_EQ(f2[18], "1280");
  EXPECT_EQ(f2[23], "6");
  EXPECT_EQ(f2[24], "200");
  EXPECT_EQ(f2[27], "0 ");
}

TEST(ChartFiles, HourLinesOfFile2) {
  struct Case {
    int16_t hour, hourIndex;
    const char* line31;
    const char* line35;
    const char* hourName;  // line 11 of _CNCALT1.DAT
  };
  const Case cases[] = {
      {0, 1, "0", "子", "子"},
      {13, 8, "0", "未", "未"},  // hour 13 is no late rat hour
      {22, 12, "0", "亥", "亥"},
      {23, 13, "1", "子", "夜子"},
  };
  for (const Case& c : cases) {
    BirthRecord r = sample();
    r.moment.hour = c.hour, r.moment.hourIndex = c.hourIndex;
    std::vector<std::string> f2 = splitLines(big5::toUtf8(birthin::chartFile2(r)));
    ASSERT_EQ(f2.size(), 35u);
    EXPECT_EQ(f2[6], std::to_string(c.hour));
    EXPECT_EQ(f2[30], c.line31) << c.hour;
    EXPECT_EQ(f2[34], c.line35) << c.hour;
    std::vector<std::string> f1 = splitLines(big5::toUtf8(birthin::chartFile1(r)));
    ASSERT_EQ(f1.size(), 12u);
    EXPECT_EQ(f1[10], c.hourName) << c.hour;
  }
}

// Every line of _CNCALT2.DAT is one word, so word k of the TEXT file is
// line k, also for a named birth.
TEST(ChartFiles, File2LinesHoldOneWordEach) {
  BirthRecord r = sample();
  setName(r, "王", "小明");
  r.luck.direction = -1;
  std::vector<std::string> f2 = splitLines(birthin::chartFile2(r));
  ASSERT_EQ(f2.size(), 35u);
  for (size_t i = 0; i < f2.size(); ++i) {
    std::string word = i == 27 ? f2[i].substr(0, f2[i].size() - 1) : f2[i];
    EXPECT_FALSE(word.empty()) << "line " << i + 1;
    EXPECT_EQ(word.find_first_of(" \t\r"), std::string::npos) << "line " << i + 1;
  }
  EXPECT_EQ(big5::toUtf8(f2[0]), "王");
  EXPECT_EQ(f2[15], "-1");
}

// The birth values a reader takes (LUCKGEN's cells 750..756) stand at the
// positions the layout names, for a record whose values all differ.
TEST(ChartFiles, File2BirthValuesStandWhereTheLayoutSays) {
  BirthRecord r = sample();
  r.moment.date.year = 61, r.moment.date.month = 11, r.moment.date.day = 27, r.moment.hour = 23;
  r.lunar.year = 62, r.lunar.month = 10, r.lunar.day = 21;
  r.moment.hourIndex = 13;
  const std::vector<std::string> f2 = splitLines(birthin::chartFile2(r));
  ASSERT_EQ(f2.size(), size_t(calendar::kChartWords));
  const std::string want[] = {"61", "11", "27", "23", "62", "10", "21"};
  static_assert(std::size(want) == calendar::kBirthValueWords.size());
  for (size_t i = 0; i < calendar::kBirthValueWords.size(); ++i)
    EXPECT_EQ(f2[size_t(calendar::kBirthValueWords[i] - 1)], want[i]) << i;
  EXPECT_EQ(f2[calendar::kLateRatWord - 1], "1");
  EXPECT_EQ(f2[calendar::kZeroWord - 1], "0 ");
}

}  // namespace
