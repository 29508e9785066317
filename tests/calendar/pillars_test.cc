#include "calendar/pillars.h"

#include <gtest/gtest.h>


#include "calendar/birth.h"
#include "calendar/convert.h"
#include "calendar/jie_minutes.h"
#include "tests/calendar/births.h"
#include "tests/calendar/day_count.h"

namespace {

using calendar::JieClock;
using calendar::PillarRecord;
using calendar_testing::dayCycle;
using calendar_testing::daysFromRoc;

// Position 0..59 of a stem-branch pair in the sixty cycle (甲子 = 0).
int sixty(int stem, int branch) {
  for (int i = 0; i < 60; ++i)
    if (i % 10 + 1 == stem && i % 12 + 1 == branch) return i;
  return -1;
}

// Expected pillars from independent anchors: 1949-10-01 is a 甲子 day
// (dayCycle), 1984 a 甲子 year whose 寅 month is 丙寅; the cycles run on
// without a break.
int yearCycle(int pillarRocYear) { return ((pillarRocYear + 1911 - 1984) % 60 + 60) % 60; }
int monthCycle(int pillarRocYear, int monthBranch) {
  const int months = 12 * (pillarRocYear + 1911 - 1984) + (monthBranch - 3 + 12) % 12;
  return ((2 + months) % 60 + 60) % 60;
}

// Lunar date and pillars of a Gregorian date (ROC or western year) from
// the building blocks, as a program charting a date puts them together.
PillarRecord chart(int16_t y, int16_t m, int16_t d, int16_t h) {
  const int16_t roc = calendar::rocYear(y);
  const std::string_view nl = calendar::nlRow(roc);
  PillarRecord rec;
  calendar::LunarDate lunar;
  EXPECT_TRUE(calendar::lunarOfGregorian(nl, roc, m, d, lunar))
      << y << "/" << m << "/" << d << " " << h;
  rec.lunar = lunar;
  rec.hourIndex = calendar::hourIndex(h);
  JieClock jie;
  EXPECT_TRUE(calendar::jieClockOf(roc, m, jie));
  rec.pillars = calendar::pillarsOf(
      calendar::pillarInputOf(nl, roc, m, d, h, rec.hourIndex, jie.day, jie.hour));
  return rec;
}

TEST(HourIndex, DoubleHoursWithTheLateRatHour) {
  const int16_t want[24] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7,
                            7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13};
  for (int16_t h = 0; h < 24; ++h) EXPECT_EQ(calendar::hourIndex(h), want[h]) << h;
  EXPECT_EQ(calendar::hourIndex(-1), 1);
  EXPECT_EQ(calendar::hourIndex(24), 1);
}

TEST(StemRules, HourAndMonthStems) {
  struct Case {
    int16_t stem, index, hourStem;
  } hours[] = {{1, 1, 1}, {1, 13, 3}, {1, 7, 7}, {10, 1, 9}, {10, 12, 10}, {6, 1, 1}};
  for (const Case& c : hours) EXPECT_EQ(calendar::hourStemOf(c.stem, c.index), c.hourStem);
  struct MCase {
    int16_t yearStem, branch, monthStem;
  } months[] = {{1, 3, 3}, {1, 1, 3}, {1, 2, 4}, {6, 3, 3}, {2, 3, 5}, {10, 3, 1}, {10, 12, 10}, {10, 1, 1}};
  for (const MCase& c : months)
    EXPECT_EQ(calendar::monthStemOf(c.yearStem, c.branch), c.monthStem)
        << c.yearStem << " " << c.branch;
  EXPECT_EQ(calendar::cycleOf(0, 12), 12);
  EXPECT_EQ(calendar::cycleOf(-1, 10), 9);
}

TEST(Pillars, FirstOfOctober1949BothPrograms) {
  calendar::BirthRecord b;
  ASSERT_EQ(calendar::birthRecordOf(calendar_testing::birthAt(38, 10, 1, 12), b),
            calendar::Status::Ok);
  const calendar::Pillars& p = b.pillars;
  EXPECT_TRUE(p.dayStem == 1 && p.dayBranch == 1);        // 甲子 (n = 274)
  EXPECT_TRUE(p.hourStem == 7 && p.hourBranch == 7);      // 庚午
  EXPECT_TRUE(p.monthStem == 10 && p.monthBranch == 10);  // 癸酉, before 寒露
  EXPECT_TRUE(p.yearStem == 6 && p.yearBranch == 2);      // 己丑
  EXPECT_TRUE(b.lunar.year == 38 && b.lunar.month == 8 && b.lunar.day == 10 &&
              b.lunar.leap == 0);

  const PillarRecord r = chart(1949, 10, 1, 12);
  const calendar::Pillars& q = r.pillars;
  EXPECT_TRUE(q.yearStem == 6 && q.yearBranch == 2 && q.monthStem == 10 && q.monthBranch == 10 &&
              q.dayStem == 1 && q.dayBranch == 1 && q.hourStem == 7 && q.hourBranch == 7 &&
              r.hourIndex == 7);
  EXPECT_TRUE(r.lunar.year == 38 && r.lunar.month == 8 && r.lunar.day == 10 && r.lunar.leap == 0);
}

TEST(Pillars, DayPillarFollowsTheSixtyCycleEveryDay) {
  for (int16_t y = 1; y <= calendar::kLastTableYear; ++y)
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t d = 1; d <= calendar::month_days(y, m); ++d) {
        const PillarRecord r = chart(y, m, d, 12);
        ASSERT_EQ(sixty(r.pillars.dayStem, r.pillars.dayBranch), dayCycle(daysFromRoc(y, m, d)))
            << y << "/" << m << "/" << d;
      }
  const PillarRecord first = chart(1, 1, 1, 0);  // 1 January 1912: 丙子
  EXPECT_TRUE(first.pillars.dayStem == 3 && first.pillars.dayBranch == 1);
  const PillarRecord y2k = chart(89, 1, 1, 0);  // 1 January 2000: 戊午
  EXPECT_TRUE(y2k.pillars.dayStem == 5 && y2k.pillars.dayBranch == 7);
  const PillarRecord y2100 = chart(189, 12, 31, 0);  // 31 December 2100: 丁未
  EXPECT_TRUE(y2100.pillars.dayStem == 4 && y2100.pillars.dayBranch == 8);
}

// Both sides of every 節 of 1912..2101: one hour before the term the month
// (and before 立春 the year) is the previous one; at the term's hour the new
// one begins.  The pillars come from the sixty cycles, not from the rules.
TEST(Pillars, BothSidesOfEveryJie) {
  for (int16_t y = 1; y <= calendar::kLastTableYear; ++y) {
    for (int16_t m = 1; m <= 12; ++m) {
      const int16_t jd = calendar::jcField(calendar::jcRow(y), 2 * (m - 1), 0);
      const int16_t jh = calendar::jcField(calendar::jcRow(y), 2 * (m - 1), 1);
      const calendar::RocDate before =
          jh > 0 ? calendar::RocDate{y, m, jd} : calendar::shiftDays({y, m, jd}, -1);
      const int16_t beforeHour = jh > 0 ? int16_t(jh - 1) : int16_t(23);
      if (before.year < 1) continue;  // 小寒 1912 fell in hour 00 of 7 January
      const calendar::Pillars a = chart(before.year, before.month, before.day, beforeHour).pillars;
      const calendar::Pillars b = chart(y, m, jd, jh).pillars;
      const int16_t newBranch = m == 12 ? 1 : int16_t(m + 1);
      // Pillar years: January and February before 立春 belong to the year before.
      const int yearA = m <= 2 ? y - 1 : y;
      const int yearB = m == 1 ? y - 1 : y;
      ASSERT_EQ(a.monthBranch, m) << y << "/" << m;
      ASSERT_EQ(b.monthBranch, newBranch) << y << "/" << m;
      ASSERT_EQ(sixty(a.yearStem, a.yearBranch), yearCycle(yearA)) << y << "/" << m;
      ASSERT_EQ(sixty(b.yearStem, b.yearBranch), yearCycle(yearB)) << y << "/" << m;
      ASSERT_EQ(sixty(a.monthStem, a.monthBranch), monthCycle(yearA, m)) << y << "/" << m;
      ASSERT_EQ(sixty(b.monthStem, b.monthBranch), monthCycle(yearB, newBranch))
          << y << "/" << m;
      ASSERT_EQ((sixty(a.monthStem, a.monthBranch) + 1) % 60,
                sixty(b.monthStem, b.monthBranch));
    }
  }
}

TEST(Pillars, MonthAndYearEdgesOfTheGregorianYear) {
  struct Case {
    int16_t y, m, d, h;
    int16_t yearStem, yearBranch, monthBranch;
    const char* what;
  } cases[] = {
      {1, 1, 1, 0, 8, 12, 1, "1 January 1912: pillar year 1911 辛亥, month 子"},
      {50, 1, 1, 0, 7, 1, 1, "1 January before 小寒: 子 month of the year before, 庚子"},
      {50, 1, 20, 0, 7, 1, 2, "after 小寒: 丑 month, still the year before"},
      {50, 2, 20, 0, 8, 2, 3, "after 立春: 寅 month of the new year 辛丑"},
      {50, 12, 2, 0, 8, 2, 12, "2 December before 大雪: 亥 month"},
      {50, 12, 31, 23, 8, 2, 1, "31 December after 大雪: 子 month, same year"},
  };
  for (const Case& c : cases) {
    const calendar::Pillars r = chart(c.y, c.m, c.d, c.h).pillars;
    EXPECT_TRUE(r.yearStem == c.yearStem && r.yearBranch == c.yearBranch &&
                r.monthBranch == c.monthBranch)
        << c.what << ": " << r.yearStem << "/" << r.yearBranch << " " << r.monthBranch;
  }
}

TEST(Pillars, LateRatHourKeepsTheDayAndTakesTheNextRatStem) {
  const PillarRecord late = chart(38, 10, 1, 23);  // a 甲子 day
  EXPECT_EQ(late.hourIndex, 13);
  EXPECT_TRUE(late.pillars.dayStem == 1 && late.pillars.dayBranch == 1);
  EXPECT_TRUE(late.pillars.hourStem == 3 && late.pillars.hourBranch == 1);  // 丙子
  const PillarRecord early = chart(38, 10, 1, 0);
  EXPECT_EQ(early.hourIndex, 1);
  EXPECT_TRUE(early.pillars.hourStem == 1 && early.pillars.hourBranch == 1);  // 甲子
  const PillarRecord next = chart(38, 10, 2, 0);  // 乙丑 day: 丙子 at its rat hour
  EXPECT_TRUE(next.pillars.hourStem == 3 && next.pillars.hourBranch == 1);
}

TEST(CalcPillars, MissingSolarTermRowIsNoRow) {
  calendar::BirthRecord b;  // a lunar date that could not be placed: 0/0/0
  b.lunar.day = 9;
  EXPECT_EQ(calendar::calc_pillars(b), calendar::Status::NoRow);
  // The record is as it was.
  EXPECT_TRUE(b.pillars.yearStem == 0 && b.pillars.dayStem == 0 && b.pillars.hourBranch == 0 &&
              b.lunar.day == 9);
  for (int16_t year : {int16_t(191), int16_t(2102), int16_t(-3)}) {
    b.moment.date = {year, 12, 1};
    EXPECT_EQ(calendar::calc_pillars(b), calendar::Status::NoRow) << year;
  }
}

}  // namespace

TEST(Pillars, ABirthBeforeTheJieInItsOwnHourKeepsTheMonthBefore) {
  // On the 節's day and hour the hour rule places the birth after it; the
  // side Before gives the month the 節 closes, and before 小寒 and 立春 the
  // pillar year before.
  for (int16_t y = 1; y <= 99; ++y)
    for (int16_t m = 1; m <= 12; ++m) {
      const std::string_view nl = calendar::nlRow(y), jc = calendar::jcRow(y);
      const int16_t D = calendar::termTime(jc, 0, m, 0), H = calendar::termTime(jc, 0, m, 1);
      calendar::PillarInput in =
          calendar::pillarInputOf(nl, y, m, D, H, calendar::hourIndex(H), D, H);
      const calendar::Pillars after = calendar::pillarsOf(in);
      in.side = calendar::JieHourSide::Before;
      const calendar::Pillars before = calendar::pillarsOf(in);
      const int pillarYear = m <= 2 ? y - 1 : y;
      ASSERT_EQ(before.monthBranch, m) << y << "/" << m;
      EXPECT_EQ(sixty(before.monthStem, before.monthBranch), monthCycle(pillarYear, m))
          << y << "/" << m;
      EXPECT_EQ(sixty(before.yearStem, before.yearBranch), yearCycle(pillarYear)) << y << "/" << m;
      EXPECT_EQ(after.monthBranch, m % 12 + 1) << y << "/" << m;
      // Day and hour do not depend on the 節.
      EXPECT_EQ(before.dayStem, after.dayStem);
      EXPECT_EQ(before.hourStem, after.hourStem);
      EXPECT_EQ(before.hourBranch, after.hourBranch);
      // Any other hour of the day is placed by the hour rule alone.
      for (int16_t h : {int16_t(H - 1), int16_t(H + 1)}) {
        if (h < 0 || h > 23) continue;
        calendar::PillarInput other =
            calendar::pillarInputOf(nl, y, m, D, h, calendar::hourIndex(h), D, H);
        const calendar::Pillars byRule = calendar::pillarsOf(other);
        other.side = calendar::JieHourSide::Before;
        EXPECT_EQ(calendar::pillarsOf(other).monthBranch, byRule.monthBranch) << y << "/" << m;
      }
    }
}
