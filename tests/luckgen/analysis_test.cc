// The flow-year cells, the month blocks and the small rank and relation
// rules of the luck analysis, on hand-worked charts.
#include "apps/luckgen/analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace luckgen {
namespace {

struct Chart {
  std::array<int16_t, engine::kCells> bza{};
  Cells cells() { return Cells(bza); }
  int16_t& operator[](int i) { return bza[static_cast<size_t>(i)]; }
};

/// Natal pillars (stem, branch of year, month, day, hour) into cells 1..8.
void setPillars(Chart& c, std::array<int16_t, 8> p) {
  for (int i = 0; i < 8; ++i) c[1 + i] = p[size_t(i)];
}

/// Major-luck period k: start age and its four values.
void setPeriod(Chart& c, int k, int16_t age, int16_t stem, int16_t branch, int16_t god,
               int16_t fourth) {
  const int base = 301 + 50 * k;
  c[base] = age;
  c[base + 1] = stem;
  c[base + 2] = branch;
  c[base + 3] = god;
  c[base + 4] = fourth;
}

// 庚申 year, 壬午 month, 甲辰 day, 丙寅 hour; lunar birth year ROC 69 (1980).
Chart sampleChart() {
  Chart c;
  setPillars(c, {7, 9, 9, 7, 1, 5, 3, 3});
  c[754] = 69;
  for (int k = 0; k < 9; ++k)
    setPeriod(c, k, int16_t(3 + 10 * k), int16_t(k + 1), int16_t(11 - k), int16_t(k), int16_t(100 + k));
  return c;
}

TEST(FlowYear, StemAndBranchOfTheYear) {
  struct Case { int16_t year, stem, branch; };
  const Case cases[] = {{1984, 1, 1}, {1993, 10, 10}, {1912, 9, 1}, {2010, 7, 3}, {1911, 8, 12},
                        {2026, 3, 7}, {2100, 7, 9}};  // 丙午, 庚申
  for (const Case& k : cases) {
    Chart c;
    ASSERT_EQ(flowYearValues(c.cells(), k.year), FlowStatus::Ok) << k.year;
    EXPECT_EQ(c[801], k.stem) << k.year;
    EXPECT_EQ(c[802], k.branch) << k.year;
    EXPECT_EQ(c[799], k.year - 1911) << k.year;
    EXPECT_EQ(c[800], k.year - 1910) << k.year;  // cell 754 is 0
  }
}

TEST(FlowYear, AgeBelowOneStopsWithoutWriting) {
  Chart c = sampleChart();
  c[799] = 7;
  c[800] = 8;
  // Lunar birth year ROC 69: 1980 is age 1, 1979 age 0.
  EXPECT_EQ(flowYearValues(c.cells(), 1979), FlowStatus::AgeBelowOne);
  EXPECT_EQ(analyseFlowYear(c.cells(), 1979), FlowStatus::AgeBelowOne);
  EXPECT_EQ(c[799], 7);
  EXPECT_EQ(c[800], 8);
  EXPECT_EQ(c[900 + 1], 0);  // no month block either
  EXPECT_EQ(flowYearValues(c.cells(), 1980), FlowStatus::Ok);
  EXPECT_EQ(c[800], 1);
}

TEST(FlowYear, CurrentMajorLuckPeriod) {
  // Start ages 3, 13, ..., 83.  Age = year - 1910 - 69.
  struct Case { int16_t age, period; };
  const Case cases[] = {{1, -1}, {2, -1}, {3, 0}, {12, 0}, {13, 1}, {82, 7}, {83, 8}, {99, 8}};
  for (const Case& k : cases) {
    Chart c = sampleChart();
    c[252] = 41; c[253] = 42; c[254] = 3; c[255] = 44;  // the values of period -1
    ASSERT_EQ(flowYearValues(c.cells(), int16_t(1979 + k.age)), FlowStatus::Ok);
    EXPECT_EQ(c[800], k.age);
    EXPECT_EQ(c[809], k.period) << "age " << k.age;
    if (k.period < 0) {
      EXPECT_EQ(c[805], 41);
      EXPECT_EQ(c[806], 42);
      EXPECT_EQ(c[807], 3);
      EXPECT_EQ(c[808], 44);
    } else {
      EXPECT_EQ(c[805], k.period + 1) << "age " << k.age;
      EXPECT_EQ(c[806], 11 - k.period);
      EXPECT_EQ(c[807], k.period);
      EXPECT_EQ(c[808], 100 + k.period);
    }
  }
}

TEST(FlowYear, TenGodsRelationsAndStars) {
  Chart c = sampleChart();
  // 1984 甲子, age 5: period 0, luck 甲戌 (stem 1, branch 11).
  ASSERT_EQ(flowYearValues(c.cells(), 1984), FlowStatus::Ok);
  EXPECT_EQ(c[806], 11);
  EXPECT_EQ(c[803], 0);  // 甲 seen from 甲: 比肩
  EXPECT_EQ(c[804], 9);  // 子 holds 癸: 正印
  // 子 against 申 午 辰 寅 and the luck branch 戌.
  EXPECT_EQ(c[810], 0);
  EXPECT_EQ(c[811], 2);  // 子午沖
  EXPECT_EQ(c[812], 0);
  EXPECT_EQ(c[813], 0);
  EXPECT_EQ(c[814], 0);
  EXPECT_EQ(c[841], 2);
  // 申子辰 from the year and day branches: cell 816 only.
  for (int i = 815; i <= 824; ++i) EXPECT_EQ(c[i], i == 816 ? 41 : 0) << i;
  EXPECT_EQ(c[836], 1);
  EXPECT_EQ(c[837], 9);  // 癸 (main stem of 子) from 甲: 正印
  EXPECT_EQ(c[842], 41);
  // 子 is none of the stars of 甲, of 辰 or of 申.
  for (int i = 825; i <= 833; ++i) EXPECT_EQ(c[i], 0) << i;
  EXPECT_EQ(c[840], 0);
  EXPECT_EQ(c[863], 12);  // rank of 比肩
}

TEST(FlowYear, StarTestsOfAYear) {
  Chart c = sampleChart();
  // 1986 丙寅: 寅 is 甲's 祿, the horse of 辰, void for 甲辰 and 大耗 of 申.
  ASSERT_EQ(flowYearValues(c.cells(), 1986), FlowStatus::Ok);
  EXPECT_EQ(c[802], 3);
  EXPECT_EQ(c[825], 0);  // 天乙 of 甲: 丑 未
  EXPECT_EQ(c[826], 1);  // 祿
  EXPECT_EQ(c[827], 1);  // 驛馬 of 辰
  EXPECT_EQ(c[828], 1);  // 空亡
  EXPECT_EQ(c[829], 0);  // 羊刃 卯
  EXPECT_EQ(c[830], 0);  // 文昌 巳
  EXPECT_EQ(c[831], 0);  // 咸池 of 申: 酉
  EXPECT_EQ(c[832], 0);  // 亡神 of 辰: 亥
  EXPECT_EQ(c[833], 1);  // 大耗 of 申: 寅
  EXPECT_EQ(c[840], 4);
  EXPECT_EQ(c[810], 2);  // 寅申沖
  EXPECT_EQ(c[841], 2);
  // 寅午戌 with the month branch and the luck branch 戌 (pair month, luck).
  EXPECT_EQ(c[821], 42);
  EXPECT_EQ(c[836], 1);
  EXPECT_EQ(c[837], 3);  // 丁 (main stem of 午) from 甲: 傷官
}

TEST(FlowYear, CombinationFlagOrder) {
  struct Case {
    std::array<int16_t, 4> branches;  // year, month, day, hour
    int16_t flag, sum;
    int16_t trine, meeting;  // expected 837 and 838 (-1: untouched)
  };
  // Flow year 1984 (子), day stem 甲; luck branch 0 forms nothing.
  const Case cases[] = {
      {{9, 12, 5, 2}, 2, 92, 9, 8},  // 申子辰 (816), then 亥子丑 (820): 三合 then 會方
      {{12, 2, 9, 5}, 3, 92, 9, 8},  // 亥子丑 (815), then 申子辰 (822): 三合 after 會方
      {{3, 4, 6, 8}, 0, 0, -1, -1},  // nothing
  };
  for (const Case& k : cases) {
    Chart c;
    setPillars(c, {1, k.branches[0], 1, k.branches[1], 1, k.branches[2], 1, k.branches[3]});
    setPeriod(c, 0, 99, 0, 0, 0, 0);  // every age lies before period 0
    c[837] = -1;
    c[838] = -1;
    ASSERT_EQ(flowYearValues(c.cells(), 1984), FlowStatus::Ok);
    EXPECT_EQ(c[836], k.flag);
    EXPECT_EQ(c[842], k.sum);
    EXPECT_EQ(c[837], k.trine);
    EXPECT_EQ(c[838], k.meeting);  // 亥 holds 壬: 偏印 from 甲
  }
}

TEST(FlowYear, GroupCountersAndElementRelation) {
  // Day stem 甲, 1984 甲: cell 803 is 0 (group 比劫).  The luck period's
  // ten god adds to its group counter; the first non-zero counter among
  // groups g+1, g-1, g+2, g+3, g gives 1..5.
  struct Case {
    int16_t luckGod;
    std::array<int16_t, 5> counters;  // before the year
    int16_t relation;
  };
  const Case cases[] = {
      {2, {0, 0, 0, 0, 0}, 1},   // 食傷 counter is g + 1
      {9, {0, 0, 0, 0, 0}, 2},   // 印 is g - 1
      {4, {0, 0, 0, 0, 0}, 3},   // 財
      {7, {0, 0, 0, 0, 0}, 4},   // 官殺
      {1, {0, 0, 0, 0, 0}, 5},   // 比劫 itself
      {20, {0, 0, 0, 0, 0}, 0},  // nothing counted: the code itself
      {20, {0, 0, 3, 1, 0}, 3},  // g + 2 before g + 3
  };
  for (const Case& k : cases) {
    Chart c;
    setPillars(c, {1, 1, 1, 1, 1, 1, 1, 1});
    setPeriod(c, 0, 99, 0, 0, 0, 0);
    c[252] = 1; c[253] = 0; c[254] = k.luckGod; c[255] = 0;
    for (int i = 0; i < 5; ++i) c[866 + i] = k.counters[size_t(i)];
    ASSERT_EQ(flowYearValues(c.cells(), 1984), FlowStatus::Ok);
    EXPECT_EQ(c[803], 0);
    EXPECT_EQ(c[835], k.relation) << "luck god " << k.luckGod;
    EXPECT_EQ(c[863], 12);
    EXPECT_EQ(c[864], 12 + k.relation);
  }
}

TEST(FlowYear, CountersGrowFromYearToYear) {
  Chart c;
  setPillars(c, {1, 1, 1, 1, 1, 1, 1, 1});
  setPeriod(c, 0, 99, 0, 0, 0, 0);
  c[254] = 5;  // 正財
  for (int16_t y = 1984; y < 1987; ++y) ASSERT_EQ(flowYearValues(c.cells(), y), FlowStatus::Ok);
  EXPECT_EQ(c[868], 3);
  EXPECT_EQ(c[866] + c[867] + c[869] + c[870], 0);
}

TEST(FlowYear, RankOfAnUnknownCodeKeepsTheCell) {
  Chart c;
  c[5] = 30;  // a garbage day stem gives a ten-god code outside 0..9
  c[863] = 77;
  ASSERT_EQ(flowYearValues(c.cells(), 1984), FlowStatus::Ok);
  EXPECT_EQ(c[803], -17);
  EXPECT_EQ(c[835], -17);  // no group: the code itself
  EXPECT_EQ(c[863], 77);
  EXPECT_EQ(c[864], 60);
}

TEST(Ranks, TenGodRankAndElementRelation) {
  const int16_t rank[10] = {12, 13, 8, 5, 6, 7, 4, 10, 14, 11};
  const int16_t rel[10] = {5, 5, 2, 2, 4, 4, 3, 3, 1, 1};
  for (int16_t code = 0; code < 10; ++code) {
    EXPECT_EQ(tenGodRank(code, -1), rank[code]);
    EXPECT_EQ(elementRelation(code), rel[code]);
  }
  for (int16_t code : {int16_t(-1), int16_t(10), int16_t(32767)}) {
    EXPECT_EQ(tenGodRank(code, 99), 99);
    EXPECT_EQ(elementRelation(code), code);
  }
}

TEST(Ranks, ShiftedRank) {
  struct Case { int16_t code, rel, cell; };
  const Case cases[] = {
      {3, 2, 9},    // 傷官: rank 5, x = 6
      {6, 1, 9},    // rank 4: x = 6
      {6, 5, 1},    // rank 4: x = 2
      {5, 3, 11},   // rank 7: x = 7
      {1, 1, 19},   // rank 13: x = 11
      {1, 5, 27},   // rank 13: x = 15
      {0, 3, 21},   // rank 12: x = 12
      {11, 4, 21},  // no ten god: t = 11 in 10..14, x = 12
      {20, 4, 5},   // t = 20: x = r
      {3, 0, -3},   // r outside 1..5: x = r
      {3, 6, 9},
  };
  for (const Case& k : cases) EXPECT_EQ(shiftedRank(k.code, k.rel), k.cell) << k.code << "/" << k.rel;
}

TEST(MonthBlocks, StemsBranchesAndFlyingStars) {
  struct Case {
    int16_t year;
    std::array<int16_t, 12> stems, stars;
  };
  const Case cases[] = {
      // 甲子: 丙寅 .. 丁丑; stars 8 7 6 5 4 3 2 1 9 8 7 6.
      {1984, {3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4}, {8, 7, 6, 5, 4, 3, 2, 1, 9, 8, 7, 6}},
      // 己巳 (1989): also from 丙; 巳 starts at 2.
      {1989, {3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4}, {2, 1, 9, 8, 7, 6, 5, 4, 3, 2, 1, 9}},
      // 癸酉 (1993): from 甲.
      {1993, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}, {8, 7, 6, 5, 4, 3, 2, 1, 9, 8, 7, 6}},
      // 庚辰 (2000): from 戊; 辰 starts at 5.
      {2000, {5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6}, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3}},
  };
  for (const Case& k : cases) {
    Chart c = sampleChart();
    ASSERT_EQ(analyseFlowYear(c.cells(), k.year), FlowStatus::Ok);
    for (int m = 0; m < 12; ++m) {
      const int base = 900 + 40 * m;
      EXPECT_EQ(c[base + 1], k.stems[size_t(m)]) << k.year << " m" << m;
      EXPECT_EQ(c[base + 2], m < 10 ? m + 3 : m - 9) << k.year << " m" << m;
      EXPECT_EQ(c[base + 7], k.stars[size_t(m)]) << k.year << " m" << m;
    }
  }
}

TEST(MonthBlocks, CellsOfTheFirstAndLastMonth) {
  Chart c = sampleChart();
  for (int m = 0; m < 12; ++m) c[900 + 40 * m + 6] = 555;  // +6 is not written
  ASSERT_EQ(analyseFlowYear(c.cells(), 1984), FlowStatus::Ok);
  // Natal 庚申 壬午 甲辰 丙寅, luck 甲戌, flow 甲子.
  struct Cell { int offset; int16_t first, last; };  // m = 0 丙寅, m = 11 丁丑
  const Cell cells[] = {
      {0, 0, 0},
      {3, 2, 3},     // 丙 from 甲 食神; 丁 傷官
      {4, 0, 5},     // 寅 holds 甲 比肩; 丑 holds 己 正財
      {5, 15, 9},    // rank 8 with r 2: x 9; rank 5 with r 2: x 6
      {6, 555, 555},
      {7, 8, 6},
      {8, 2, 2},     // element relation of +9
      {9, 2, 3},     // from the flow stem 甲
      {10, 0, 5},    // main stem of the month branch from the flow stem
      {11, 5, 4},
      {12, 0, 1},    // from the hour stem 丙: 丙 比肩, 丁 劫財
      {13, 8, 9},    // 甲 seen from 丙 偏印, from 丁 正印
      {14, 9, 4},    // 癸 (子) seen from 甲 (寅) 正印, from 己 (丑) 偏財
      {15, 1, 0},    // 甲辰 is void in 寅卯
      {16, 0, 1},    // 天乙 of 甲: 丑 未
      {17, 1, 0},    // 祿 of 甲: 寅
      {18, 1, 0},    // horse of 辰: 寅
      {19, 0, 0},    // blade of 甲: 卯
      {20, 2, 0},    // with the year branch 申: 寅申沖
      {21, 0, 0},    // month 午
      {22, 0, 0},    // day 辰
      {23, 0, 0},    // hour 寅
      {24, 0, 1},    // luck 戌: 丑戌刑
      {25, 0, 3},    // flow 子: 子丑合
      {33, 42, 0},   // 寅 with month 午 and luck 戌: 寅午戌
  };
  for (const Cell& k : cells) {
    EXPECT_EQ(c[900 + k.offset], k.first) << "+" << k.offset;
    EXPECT_EQ(c[900 + 440 + k.offset], k.last) << "+" << k.offset;
  }
  for (int i = 26; i <= 39; ++i) {
    EXPECT_EQ(c[900 + i], i == 33 ? 42 : 0) << "+" << i;
    EXPECT_EQ(c[900 + 440 + i], 0) << "+" << i;
  }
}

TEST(MonthBlocks, SelectCopiesOneBlock) {
  Chart c = sampleChart();
  ASSERT_EQ(analyseFlowYear(c.cells(), 1990), FlowStatus::Ok);
  for (int16_t s : {int16_t(1), int16_t(7), int16_t(12)}) {
    selectMonthBlock(c.cells(), s);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(c[1400 + i], c[900 + 40 * (s - 1) + i]) << s << "+" << i;
  }
  const std::vector<int16_t> before(c.bza.begin() + 1400, c.bza.begin() + 1440);
  for (int16_t s : {int16_t(0), int16_t(13), int16_t(-5), int16_t(32767)}) {
    selectMonthBlock(c.cells(), s);
    EXPECT_EQ(std::vector<int16_t>(c.bza.begin() + 1400, c.bza.begin() + 1440), before) << s;
  }
}

}  // namespace
}  // namespace luckgen
