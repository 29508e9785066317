#include "calendar/luck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calendar/birth.h"
#include "calendar/convert.h"
#include "calendar/pillars.h"
#include "calendar/tables.h"
#include "tests/calendar/births.h"
#include "tests/calendar/day_count.h"

namespace {

using calendar::BirthRecord;
using calendar_testing::birthAt;
using calendar_testing::daysFromRoc;

TEST(LuckDirection, SexAndYinYangOfTheYearBranch) {
  struct Case {
    int16_t branch, sex, want;
  } cases[] = {
      {1, 1, 1},  {3, 1, 1},   // male, yang year: forward
      {2, 1, -1}, {12, 1, -1},  // male, yin year: backward
      {1, 2, -1}, {11, 2, -1},  // female, yang year: backward
      {2, 2, 1},  {8, 2, 1},   // female, yin year: forward
      {2, 0, 1},  {1, 3, 1},   // no sex given: forward
  };
  for (const Case& c : cases)
    EXPECT_EQ(calendar::luck_direction(c.branch, c.sex), c.want) << c.branch << " " << c.sex;
}

// The direction follows the pillar year: a birth before 立春 takes the
// branch of the year before.  立春 of 1913 fell on 4 February in hour 17.
TEST(LuckDirection, BeforeLichunTakesThePreviousYearsBranch) {
  struct Case {
    int16_t m, d, h, sex, yearBranch, direction;
    const char* what;
  } cases[] = {
      {1, 20, 12, 1, 1, 1, "male, January 1913: 壬子 year 1912, yang, forward"},
      {2, 4, 16, 1, 1, 1, "male, the hour before 立春: still 壬子"},
      {2, 4, 17, 1, 2, -1, "male, the 立春 hour: 癸丑, yin, backward"},
      {2, 4, 16, 2, 1, -1, "female before 立春: yang year, backward"},
      {2, 4, 17, 2, 2, 1, "female from 立春: yin year, forward"},
  };
  ASSERT_EQ(calendar::jcField(calendar::jcRow(2), 2, 0), 4);
  ASSERT_EQ(calendar::jcField(calendar::jcRow(2), 2, 1), 17);
  for (const Case& c : cases) {
    BirthRecord b;
    ASSERT_EQ(calendar::birthRecordOf(birthAt(2, c.m, c.d, c.h, c.sex), b), calendar::Status::Ok);
    EXPECT_EQ(b.pillars.yearBranch, c.yearBranch) << c.what;
    EXPECT_EQ(b.luck.direction, c.direction) << c.what;
  }
}

TEST(LuckFromHours, YearsRemainderAndRounding) {
  struct Case {
    int16_t hours, years, days, age, rounded;
  } cases[] = {
      {744, 10, 120, 10, 0},  // A = 3720
      {684, 9, 180, 9, 0},    // exactly 180 days is not rounded up
      {685, 9, 185, 10, 1},
      {24, 0, 120, 1, 1},     // raised to 1
      {342, 4, 270, 5, 1},
      {0, 0, 0, 1, 1},
      {72, 1, 0, 1, 0},
      {1499, 20, 295, 21, 1},
  };
  for (const Case& c : cases) {
    const calendar::LuckStart s = calendar::luckFromHours(c.hours, 1);
    EXPECT_TRUE(s.years == c.years && s.remainderDays == c.days && s.startAge == c.age &&
                s.roundedUp == c.rounded)
        << c.hours << ": " << s.years << " " << s.remainderDays << " " << s.startAge << " "
        << s.roundedUp;
  }
  const calendar::LuckStart s = calendar::luckFromHours(288, 9);  // 壬 year, start age 4
  EXPECT_EQ(s.startAge, 4);
  EXPECT_EQ(s.changeStemA, 12);  // 乙 after reduction
  EXPECT_EQ(s.changeStemB, 17);  // 庚
}

TEST(LuckHours, FourCountsAndTheDayOfTheJie) {
  struct Case {
    int16_t dir, g, h, D, H, otherD, otherH, length, want;
    const char* what;
  } cases[] = {
      {-1, 20, 12, 6, 6, 0, 0, 0, 342, "backward after 驚蟄 of 6 March hour 6"},
      {1, 5, 10, 6, 10, 0, 0, 0, 24, "forward, the day before a 節 of the same hour"},
      {1, 20, 12, 6, 6, 5, 4, 31, (31 - 20 + 5 - 1) * 24 + 4 + 12, "forward to the next 節"},
      {-1, 3, 12, 6, 6, 7, 20, 28, (28 - 7 + 3 - 1) * 24 + 4 + 12, "backward to the last 節"},
      {1, 6, 3, 6, 10, 0, 0, 0, 7, "節 day, forward, before the 節 hour: H - h"},
      {1, 6, 10, 6, 10, 5, 4, 31, (31 - 6 + 5 - 1) * 24 + 4 + 14, "節 day at the 節 hour"},
      {-1, 6, 12, 6, 10, 0, 0, 0, 2, "節 day, backward, after the 節 hour: h - H"},
      {-1, 6, 10, 6, 10, 0, 0, 0, 0, "節 day, backward, at the 節 hour"},
      {-1, 6, 3, 6, 10, 4, 20, 28, (28 - 4 + 6 - 1) * 24 + 4 + 3, "節 day, backward, before"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(calendar::luckHours(c.dir, c.g, c.h, c.D, c.H, c.otherD, c.otherH, c.length),
              c.want)
        << c.what;
}

// Every 節 moment of the tables on one hour scale.
std::vector<long long> jieMoments() {
  std::vector<long long> out;
  for (int16_t y = 1; y <= calendar::kLastTableYear; ++y)
    for (int16_t m = 1; m <= 12; ++m) {
      const std::string_view row = calendar::jcRow(y);
      const int16_t d = calendar::jcField(row, 2 * (m - 1), 0);
      const int16_t h = calendar::jcField(row, 2 * (m - 1), 1);
      out.push_back(daysFromRoc(y, m, d) * 24 + h);
    }
  return out;
}

// The hours to the nearest 節 ahead (forward) or at or behind (backward),
// found on the hour scale.
int expectedHours(const std::vector<long long>& jie, long long birth, int direction) {
  if (direction > 0) return int(*std::upper_bound(jie.begin(), jie.end(), birth) - birth);
  return int(birth - *(std::upper_bound(jie.begin(), jie.end(), birth) - 1));
}

void checkBirth(const std::vector<long long>& jie, int16_t y, int16_t m,
                int16_t d, int16_t h, int16_t sex) {
  BirthRecord b;
  ASSERT_EQ(calendar::birthRecordOf(birthAt(y, m, d, h, sex), b), calendar::Status::Ok);
  ASSERT_EQ(b.luck.direction, calendar::luck_direction(b.pillars.yearBranch, sex));
  const int t = expectedHours(jie, daysFromRoc(y, m, d) * 24 + h, b.luck.direction);
  ASSERT_EQ(b.luck.years * 360 + b.luck.remainderDays, 5 * t)
      << y << "/" << m << "/" << d << " " << h << " sex " << sex;
  const calendar::LuckStart s = calendar::luckFromHours(int16_t(t), b.pillars.yearStem);
  ASSERT_TRUE(b.luck.startAge == s.startAge && b.luck.roundedUp == s.roundedUp &&
              b.luck.changeStemA == s.changeStemA && b.luck.changeStemB == s.changeStemB);
}

// The luck count of BIRTHIN's years, every day at four hours and both
// sexes, against the distance to the nearest 節 measured on the hour scale.
TEST(CalcLuckStart, EveryDayAgreesWithTheHourScale) {
  const std::vector<long long> jie = jieMoments();
  ASSERT_TRUE(std::is_sorted(jie.begin(), jie.end()));
  for (int16_t y = 2; y <= calendar::kLastCalendarYear; ++y)
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t d = 1; d <= calendar::month_days(y, m); ++d)
        for (int16_t h : {0, 5, 12, 23})
          for (int16_t sex : {1, 2}) checkBirth(jie, y, m, d, h, sex);
}

// Births on the day of each 節, the hour before, at and after the term.
TEST(CalcLuckStart, OnTheDayOfEveryJie) {
  const std::vector<long long> jie = jieMoments();
  for (int16_t y = 2; y <= calendar::kLastCalendarYear; ++y)
    for (int16_t m = 1; m <= 12; ++m) {
      const std::string_view row = calendar::jcRow(y);
      const int16_t d = calendar::jcField(row, 2 * (m - 1), 0);
      const int16_t hh = calendar::jcField(row, 2 * (m - 1), 1);
      for (int h = hh - 1; h <= hh + 1; ++h)
        if (h >= 0 && h <= 23)
          for (int16_t sex : {1, 2}) checkBirth(jie, y, m, d, int16_t(h), sex);
    }
}

TEST(CalcLuckStart, SameDayJieCountsToThatJie) {
  // 驚蟄 of 1912 fell on 6 March in hour 06 (field "0606" of the row).
  ASSERT_EQ(calendar::jcField(calendar::jcRow(1), 4, 0), 6);
  ASSERT_EQ(calendar::jcField(calendar::jcRow(1), 4, 1), 6);
  BirthRecord b;  // 1912 is 壬子, a yang year: a male counts forward
  ASSERT_EQ(calendar::birthRecordOf(birthAt(1, 3, 6, 2, 1), b), calendar::Status::Ok);
  EXPECT_EQ(b.luck.direction, 1);
  EXPECT_EQ(b.luck.years * 360 + b.luck.remainderDays, 5 * 4);  // 4 hours to the 節
  EXPECT_EQ(b.luck.startAge, 1);
  EXPECT_EQ(b.luck.roundedUp, 1);
  // backward, after the 節 hour: h - H
  ASSERT_EQ(calendar::birthRecordOf(birthAt(1, 3, 6, 9, 2), b), calendar::Status::Ok);
  EXPECT_EQ(b.luck.direction, -1);
  EXPECT_EQ(b.luck.years * 360 + b.luck.remainderDays, 5 * 3);
}

TEST(CalcLuckStart, CountIntoAYearWithoutARowIsNoRow) {
  struct Case {
    int16_t y, m, d, h, sex;
    const char* what;
  } cases[] = {
      {190, 12, 20, 12, 2, "December 2101 after 大雪, forward: needs ROC 191"},
      {1, 1, 2, 12, 1, "January 1912 before 小寒, backward: needs ROC 0"},
  };
  for (const Case& c : cases) {
    BirthRecord b;
    EXPECT_EQ(calendar::birthRecordOf(birthAt(c.y, c.m, c.d, c.h, c.sex), b),
              calendar::Status::NoRow)
        << c.what;
    // No luck field is written.
    EXPECT_TRUE(b.luck.direction == 0 && b.luck.years == 0 && b.luck.startAge == 0) << c.what;
  }
  // Counts that stay inside the table go through in both end years, and
  // from December 2010 and December 2100 into the year after.
  for (int16_t y : {int16_t(99), int16_t(189)})
    for (int16_t d : {int16_t(1), int16_t(20)}) {
      BirthRecord b;  // 2010 庚寅 and 2100 庚申 are yang years: forward
      EXPECT_EQ(calendar::birthRecordOf(birthAt(y, 12, d, 12, 1), b), calendar::Status::Ok)
          << y << "/12/" << d;
      EXPECT_EQ(b.luck.direction, 1);
      EXPECT_GT(b.luck.startAge, 0);
    }
}

}  // namespace

// A birth in the 節's own hour placed before the 節: forward the 節 is 0
// hours ahead, backward the count runs to the 節 before it; the direction
// follows the year pillar of that side (at 立春 the year before).
TEST(LuckStartOf, BeforeTheJieInItsOwnHour) {
  const std::vector<long long> jie = jieMoments();
  for (int16_t y = 2; y <= 98; ++y)
    for (int16_t m = 1; m <= 12; ++m) {
      const std::string_view row = calendar::jcRow(y);
      const int16_t d = calendar::jcField(row, 2 * (m - 1), 0);
      const int16_t h = calendar::jcField(row, 2 * (m - 1), 1);
      const long long at = daysFromRoc(y, m, d) * 24 + h;
      const auto k = std::lower_bound(jie.begin(), jie.end(), at);
      ASSERT_EQ(*k, at);
      for (int16_t sex : {1, 2}) {
        calendar::BirthMoment birth;
        birth.date = {y, m, d};
        birth.hour = h;
        birth.hourIndex = calendar::hourIndex(h);
        calendar::Pillars p;
        ASSERT_EQ(calendar::birthPillarsOf(birth, calendar::JieHourSide::Before, p),
                  calendar::Status::Ok);
        calendar::LuckStart s;
        ASSERT_EQ(calendar::luckStartOf(birth, p, calendar::Sex(sex), calendar::JieHourSide::Before,
                                        s),
                  calendar::Status::Ok);
        const int16_t direction = s.direction;
        ASSERT_EQ(direction, calendar::luck_direction(p.yearBranch, sex));
        const int t = direction > 0 ? 0 : int(at - *(k - 1));
        ASSERT_EQ(s.years * 360 + s.remainderDays, 5 * t) << y << "/" << m << " sex " << sex;
        const calendar::LuckStart want = calendar::luckFromHours(int16_t(t), p.yearStem);
        ASSERT_EQ(s.startAge, want.startAge);
        ASSERT_EQ(s.roundedUp, want.roundedUp);
        // The hour rule's own count is unchanged by the new parameter.
        BirthRecord byRule;
        ASSERT_EQ(calendar::birthRecordOf(birthAt(y, m, d, h, sex), byRule), calendar::Status::Ok);
        ASSERT_EQ(byRule.luck.years * 360 + byRule.luck.remainderDays,
                  5 * expectedHours(jie, at, byRule.luck.direction));
      }
    }
}
