// The cells of the analysed month: solar-term days from the calendar's
// solar-term rows and the first day of the month's stem.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "apps/luckgen/analysis.h"
#include "calendar/tables.h"
#include "platform/big5.h"
#include "tests/luckgen/monitor_rig.h"
#include "tests/support/virtual_terminal.h"

namespace luckgen {
namespace {

struct Month {
  std::array<int16_t, engine::kCells> bza{};
  std::vector<std::string> messages;
  luckgen::LuckIo io;
  Month() {
    io.message = [this](std::string_view m) { messages.emplace_back(m); };
  }
  Cells cells() { return Cells(bza); }
  int16_t& operator[](int i) { return bza[static_cast<size_t>(i)]; }
};

/// Solar month of a Gregorian month as the driver sets cell 1440.
int16_t solarMonthOf(int16_t month) { return month == 1 ? 12 : int16_t(month - 1); }

TEST(MonthTermDays, TermsOfJanuaryFebruaryNovemberAndDecember) {
  // Terms of 1912 (row 01) and 2010 (row 99) as the table gives them.
  struct Case {
    int16_t year, month;
    int16_t termMonth, jieNo, qiNo, jieDay, qiDay, nextMonth, lastDay, nextQiDay;
  };
  const Case cases[] = {
      {1912, 1, 1, 23, 24, 7, 21, 2, 4, 20},    // 小寒 7th .. 立春 5th
      {1912, 2, 2, 1, 2, 5, 20, 3, 5, 21},      // 立春 5th .. 驚蟄 6th
      {1912, 7, 7, 11, 12, 7, 23, 8, 7, 23},    // 小暑 .. 立秋 8th
      {2010, 11, 11, 19, 20, 7, 22, 12, 6, 22},  // 立冬 7th .. 大雪 7th
      // Rows of three-digit years: 2011 (row 100) and 2100 (row 189).
      {2011, 2, 2, 1, 2, 4, 19, 3, 5, 21},       // 立春 4th .. 驚蟄 6th
      {2100, 11, 11, 19, 20, 7, 22, 12, 6, 22},  // 立冬 7th .. 大雪 7th
  };
  for (const Case& k : cases) {
    Month m;
    m[1440] = solarMonthOf(k.month);
    m[3055] = -9;
    EXPECT_TRUE(monthTermDays(m.cells(), m.io, k.year, k.month));
    EXPECT_EQ(m[1441], k.termMonth) << k.year << "/" << k.month;
    EXPECT_EQ(m[1447], k.jieNo);
    EXPECT_EQ(m[1448], k.qiNo);
    EXPECT_EQ(m[1442], k.jieDay);
    EXPECT_EQ(m[3054], k.qiDay);
    EXPECT_EQ(m[1443], k.nextMonth);
    EXPECT_EQ(m[1444], k.lastDay);
    EXPECT_EQ(m[3055], k.nextQiDay);
    EXPECT_TRUE(m.messages.empty());
  }
}

TEST(MonthTermDays, DecemberLooksIntoTheNextJanuary) {
  Month m;
  m[1440] = 11;
  m[3055] = -9;
  EXPECT_TRUE(monthTermDays(m.cells(), m.io, 1912, 12));
  EXPECT_EQ(m[1441], 12);
  EXPECT_EQ(m[1447], 21);
  EXPECT_EQ(m[1448], 22);
  EXPECT_EQ(m[1442], 7);   // 大雪 1912
  EXPECT_EQ(m[3054], 22);  // 冬至 1912
  EXPECT_EQ(m[1443], 1);
  const int16_t nextJie = luckgen::get_term_time(m.io, 1913, 0, 1, 0);
  EXPECT_GE(nextJie, 5);
  EXPECT_LE(nextJie, 7);
  EXPECT_EQ(m[1444], nextJie - 1);
  EXPECT_EQ(m[3055], -9);  // not written for December

  // The rows of 2011 and 2101: 小寒 on 6 January 2011 and 5 January 2101.
  struct Case {
    int16_t year, jieDay, qiDay, lastDay;
  } cases[] = {{2010, 7, 22, 5}, {2100, 7, 22, 4}};
  for (const Case& k : cases) {
    Month n;
    n[1440] = 11;
    EXPECT_TRUE(monthTermDays(n.cells(), n.io, k.year, 12)) << k.year;
    EXPECT_EQ(n[1442], k.jieDay);
    EXPECT_EQ(n[3054], k.qiDay);
    EXPECT_EQ(n[1443], 1);
    EXPECT_EQ(n[1444], k.lastDay) << k.year;
    EXPECT_TRUE(n.messages.empty());
  }
}

TEST(MonthTermDays, December2101IsBeyondTheCalendar) {
  Month m;
  m[1440] = 11;
  m[1444] = 30;
  EXPECT_FALSE(monthTermDays(m.cells(), m.io, 2101, 12));
  ASSERT_EQ(m.messages.size(), 1u);
  EXPECT_EQ(m.messages[0], big5::lit<"年度已超出範圍了..">);
  EXPECT_EQ(m[1442], 7);
  EXPECT_EQ(m[3054], 22);
  EXPECT_EQ(m[1443], 13);
  EXPECT_EQ(m[1444], 29);  // only decreased by one
}

TEST(MonthTermDays, MonitorTracesTheCellsWithKeyWaits) {
  Month m;
  testing_support::MonitorRig rig;
  testing_support::VirtualTerminal& vt = rig.vt;
  m.io.engine = rig.e.get();
  m.io.monitor = true;
  vt.gotoXY(1, 5);
  // Every solar-term read waits for a key too; give it plenty.
  for (int i = 0; i < 40; ++i) vt.pushKeys(" ");
  m[1440] = 2;
  EXPECT_TRUE(monthTermDays(m.cells(), m.io, 1912, 3));
  EXPECT_NE(vt.transcript().find("bza[1440]=2(hit..)"), std::string::npos);
  EXPECT_NE(vt.transcript().find("bza[1449]=0(hit..)"), std::string::npos);
  EXPECT_NE(vt.transcript().find(std::string(big5::lit<"節條:">)), std::string::npos);
  EXPECT_NE(vt.row(24).find("bza[1449]"), std::string::npos);
}

TEST(MonthStemDay, FirstDayOfTheMonthStem) {
  // 1 October 1949 is 甲子, so the 6th is 己巳.
  struct Case { int16_t monthStem, stem, branch, day, plus6; };
  const Case cases[] = {
      {8, 6, 6, 8, 14},    // 辛 month: 庚 the 7th, 辛 the 8th
      {6, 6, 6, 6, 12},    // the first day itself
      {5, 6, 6, 15, 21},   // 戊 comes nine days later
  };
  for (const Case& k : cases) {
    Month m;
    calendar::PillarRecord rec;
    m[1401] = k.monthStem;
    monthStemDay(m.cells(), m.io, 1949, 10, 6, rec);
    EXPECT_EQ(m[3050], k.stem);
    EXPECT_EQ(m[3051], k.branch);
    EXPECT_EQ(m[3052], k.day) << k.monthStem;
    EXPECT_EQ(m[3053], k.plus6) << k.monthStem;
  }
}

TEST(MonthStemDay, NoMatchOrNoChartKeepsCells) {
  Month m;
  calendar::PillarRecord rec;
  m[1401] = 0;  // no month stem: no day matches
  m[3052] = -1;
  m[3053] = -2;
  monthStemDay(m.cells(), m.io, 1949, 10, 6, rec);
  EXPECT_EQ(m[3050], 6);
  EXPECT_EQ(m[3052], -1);
  EXPECT_EQ(m[3053], -2);
  // A date the calendar cannot chart leaves the record, so the cells repeat
  // the previous values.
  rec.pillars.dayStem = 3;
  rec.pillars.dayBranch = 4;
  m[1401] = 3;
  monthStemDay(m.cells(), m.io, 2102, 1, 6, rec);
  EXPECT_EQ(m[3050], 3);
  EXPECT_EQ(m[3051], 4);
  EXPECT_EQ(m[3052], 6);
  EXPECT_FALSE(m.messages.empty());
}

}  // namespace
}  // namespace luckgen
