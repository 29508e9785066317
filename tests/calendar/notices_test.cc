#include "calendar/notices.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/birth.h"
#include "calendar/convert.h"
#include "calendar/jie_minutes.h"
#include "calendar/pillars.h"
#include "tests/calendar/births.h"
#include "tests/calendar/day_count.h"

namespace {

using calendar::BirthRecord;
using calendar_testing::birthAt;
using calendar_testing::dayCycle;
using calendar_testing::daysFromRoc;

// Hour pillar (stem, branch 1-based) of clock hour `h` on a day of cycle
// `day`: the 子 hour of a 甲 day is 甲子 and each double hour is one step
// on; 23:00 is already the next day's 子 hour for the stem.
std::pair<int, int> hourPillar(int day, int h) {
  const int step = h == 23 ? 12 : (h + 1) / 2;  // double hours since 00:00
  const int stem = (2 * (day % 10) + step) % 10;
  return {stem + 1, step % 12 + 1};
}

// The record of a man born at (y, m, d, h), its pillars not yet reckoned.
BirthRecord birth(int16_t y, int16_t m, int16_t d, int16_t h) {
  BirthRecord rec;
  rec.input = birthAt(y, m, d, h);
  rec.moment.date = {y, m, d};
  rec.moment.hour = h;
  rec.moment.hourIndex = calendar::hourIndex(h);
  return rec;
}

// The chart of a birth at (y, m, d, h) of `sex`.
BirthRecord charted(int16_t y, int16_t m, int16_t d, int16_t h, int16_t sex) {
  BirthRecord rec;
  EXPECT_EQ(calendar::birthRecordOf(birthAt(y, m, d, h, sex), rec), calendar::Status::Ok)
      << y << "/" << m << "/" << d << " " << h;
  return rec;
}

std::string pillarName(int16_t stem, int16_t branch) {
  static const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
  static const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                    "午", "未", "申", "酉", "戌", "亥"};
  if (stem < 1 || stem > 10 || branch < 1 || branch > 12) return "??";
  return std::string(kStems[stem - 1]) + kBranches[branch - 1];
}

TEST(JieInBirthHour, BirthsOfOneYear) {
  // 1995 (ROC 84): 立春 on 4 February at 15:12, 驚蟄 on 6 March at 09:16.
  // A woman born before 立春 is of the yang year 甲戌 and counts back to
  // 小寒 of 6 January, hour 3: 29 days and 12 hours, 708 hours, 9 years
  // and 300 days, so 10.
  struct Case {
    int16_t m, d, h, sex;
    int16_t minute;
    const char* year;
    const char* month;
    int16_t direction, startAge;
  } cases[] = {
      {3, 6, 9, 2, 16, "乙亥", "戊寅", 1, 1},
      {2, 4, 15, 1, 12, "甲戌", "丁丑", 1, 1},
      {2, 4, 15, 2, 12, "甲戌", "丁丑", -1, 10},
  };
  for (const Case& c : cases) {
    const BirthRecord rec = charted(84, c.m, c.d, c.h, c.sex);
    calendar::JieInHour j;
    ASSERT_TRUE(calendar::jieInBirthHour(rec, j)) << c.m << "/" << c.d;
    EXPECT_EQ(j.month, c.m);
    EXPECT_EQ(j.at.day, c.d);
    EXPECT_EQ(j.at.hour, c.h);
    EXPECT_EQ(j.at.minute, c.minute);
    EXPECT_EQ(pillarName(j.before.yearStem, j.before.yearBranch), c.year);
    EXPECT_EQ(pillarName(j.before.monthStem, j.before.monthBranch), c.month);
    EXPECT_EQ(j.luck.direction, c.direction);
    EXPECT_EQ(j.luck.startAge, c.startAge);
    if (c.startAge == 10) {
      EXPECT_EQ(j.luck.years * 360 + j.luck.remainderDays, 5 * 708);
    }
  }
}

TEST(JieInBirthHour, EveryJieOfTheTablesAndOnlyInItsHour) {
  for (int16_t y = 2; y <= calendar::kLastTableYear - 1; ++y)
    for (int16_t m = 1; m <= 12; ++m) {
      const std::string_view row = calendar::jcRow(y);
      const int16_t D = calendar::termTime(row, 0, m, 0), H = calendar::termTime(row, 0, m, 1);
      // The 節 before this one, on the hour scale.
      const int16_t py = m == 1 ? int16_t(y - 1) : y, pm = m == 1 ? int16_t(12) : int16_t(m - 1);
      const std::string_view prow = calendar::jcRow(py);
      const long long at = daysFromRoc(y, m, D) * 24 + H;
      const long long previous = daysFromRoc(py, pm, calendar::termTime(prow, 0, pm, 0)) * 24 +
                                 calendar::termTime(prow, 0, pm, 1);
      for (int16_t sex : {int16_t(1), int16_t(2)}) {
        const BirthRecord rec = charted(y, m, D, H, sex);
        calendar::JieInHour j;
        ASSERT_TRUE(calendar::jieInBirthHour(rec, j)) << y << "/" << m;
        EXPECT_EQ(j.at.minute, calendar::jie_Minutes[size_t(y - 1)][size_t(m - 1)]);
        // Before the 節: the month it closes, and before 立春 the year before.
        EXPECT_EQ(j.before.monthBranch, m);
        EXPECT_EQ(rec.pillars.monthBranch, m % 12 + 1);
        const bool yearChanges = m == 2;
        EXPECT_EQ(j.before.yearBranch == rec.pillars.yearBranch, !yearChanges) << y << "/" << m;
        EXPECT_EQ(j.before.dayStem, rec.pillars.dayStem);
        EXPECT_EQ(j.luck.direction, calendar::luck_direction(j.before.yearBranch, sex));
        // Forward the 節 is no hours ahead; backward the count runs to the
        // 節 before.
        const long long t = j.luck.direction > 0 ? 0 : at - previous;
        ASSERT_EQ(j.luck.years * 360 + j.luck.remainderDays, 5 * t) << y << "/" << m;
        // No other hour of that day, and not the same hour a day away.
        for (int16_t h : {int16_t(H - 1), int16_t(H + 1)})
          if (h >= 0 && h <= 23) {
            const BirthRecord other = charted(y, m, D, h, sex);
            EXPECT_FALSE(calendar::jieInBirthHour(other, j)) << y << "/" << m << " " << h;
          }
        for (int16_t d : {int16_t(D - 1), int16_t(D + 1)}) {
          const BirthRecord other = charted(y, m, d, H, sex);
          EXPECT_FALSE(calendar::jieInBirthHour(other, j)) << y << "/" << m << "/" << d;
        }
      }
    }
}

TEST(Utc8OfClock, ShiftsAcrossDaysMonthsAndYears) {
  struct Case {
    int16_t y, m, d, h;
    int offset;
    int16_t wy, wm, wd, wh, wmin, shift;
    const char* pillar;  // hour pillar of the UTC+8 moment
    const char* what;
  } cases[] = {
      {38, 10, 1, 8, 540, 38, 10, 1, 7, 0, 0, "戊辰", "summer time: one hour back, 甲子 day"},
      {38, 10, 1, 8, 510, 38, 10, 1, 7, 30, 0, "戊辰", "half an hour back"},
      {38, 10, 1, 8, 420, 38, 10, 1, 9, 0, 0, "己巳", "a clock behind UTC+8"},
      {38, 10, 1, 0, 540, 38, 9, 30, 23, 0, -1, "甲子", "the late rat hour of the day before"},
      {38, 10, 1, 23, 420, 38, 10, 2, 0, 0, 1, "丙子", "the 子 hour of the next day (乙丑)"},
      {2, 1, 1, 0, 540, 1, 12, 31, 23, 0, -1, "庚子", "back into the year before"},
      {38, 10, 1, 12, 480, 38, 10, 1, 12, 0, 0, "庚午", "UTC+8 itself"},
  };
  for (const Case& c : cases) {
    calendar::Utc8Moment m;
    ASSERT_EQ(calendar::utc8OfClock(birth(c.y, c.m, c.d, c.h), c.offset, m),
              calendar::Status::Ok)
        << c.what;
    EXPECT_EQ(m.date.year, c.wy) << c.what;
    EXPECT_EQ(m.date.month, c.wm) << c.what;
    EXPECT_EQ(m.date.day, c.wd) << c.what;
    EXPECT_EQ(m.hour, c.wh) << c.what;
    EXPECT_EQ(m.minute, c.wmin) << c.what;
    EXPECT_EQ(m.dayShift, c.shift) << c.what;
    EXPECT_EQ(pillarName(m.hourStem, m.hourBranch), c.pillar) << c.what;
  }
}

TEST(Utc8OfClock, EveryDayAgreesWithAnIndependentDayCount) {
  const int offsets[] = {540, 510, 420};
  for (int16_t y = 1; y <= calendar::kLastTableYear; ++y)
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t d = 1; d <= calendar::month_days(y, m); ++d)
        for (int16_t h : {int16_t(0), int16_t(1), int16_t(12), int16_t(23)})
          for (int offset : offsets) {
            if (y == 1 && m == 1 && d == 1) continue;  // may fall before the tables
            if (y == calendar::kLastTableYear && m == 12 && d == 31) continue;
            calendar::Utc8Moment got;
            ASSERT_EQ(calendar::utc8OfClock(birth(y, m, d, h), offset, got),
                      calendar::Status::Ok);
            // Minutes since 1970 on the UTC+8 clock.
            const long long at = daysFromRoc(y, m, d) * 1440 + h * 60 - (offset - 480);
            const long long day = at >= 0 ? at / 1440 : (at - 1439) / 1440;
            const int minutes = int(at - day * 1440);
            ASSERT_EQ(daysFromRoc(got.date.year, got.date.month, got.date.day), day)
                << y << "/" << m << "/" << d << " " << h << " " << offset;
            ASSERT_EQ(got.hour * 60 + got.minute, minutes);
            ASSERT_EQ(got.dayShift, day - daysFromRoc(y, m, d));
            const auto [stem, branch] = hourPillar(dayCycle(day), got.hour);
            ASSERT_EQ(got.hourStem, stem) << y << "/" << m << "/" << d << " " << h;
            ASSERT_EQ(got.hourBranch, branch);
          }
}

TEST(Utc8OfClock, AMomentBeforeTheTablesHasNoAnswer) {
  calendar::Utc8Moment m;
  m.hour = 99;
  EXPECT_EQ(calendar::utc8OfClock(birth(1, 1, 1, 0), 540, m), calendar::Status::NoRow);
  EXPECT_EQ(m.hour, 99);  // unchanged
  EXPECT_EQ(calendar::utc8OfClock(birth(1, 1, 1, 1), 540, m), calendar::Status::Ok);
}

TEST(LateRatDays, TheNextDayIsTheDayPillarOfTheNextDate) {
  // Every date of the tables but the last, at 23:00, with the chart's own
  // pillars.
  for (int16_t y = 1; y <= calendar::kLastTableYear; ++y)
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t d = 1; d <= calendar::month_days(y, m); ++d) {
        if (y == calendar::kLastTableYear && m == 12 && d == 31) continue;
        BirthRecord rec = birth(y, m, d, 23);
        ASSERT_EQ(calendar::calc_pillars(rec), calendar::Status::Ok);
        calendar::LateRatDays days;
        ASSERT_TRUE(calendar::lateRatDays(rec, days));
        const int today = dayCycle(daysFromRoc(y, m, d));
        EXPECT_EQ(days.dayStem, today % 10 + 1);
        EXPECT_EQ(days.dayBranch, today % 12 + 1);
        const int next = (today + 1) % 60;
        ASSERT_EQ(days.nextStem, next % 10 + 1) << y << "/" << m << "/" << d;
        ASSERT_EQ(days.nextBranch, next % 12 + 1) << y << "/" << m << "/" << d;
      }
}

TEST(LateRatDays, OnlyTheLateRatHour) {
  for (int16_t h = 0; h < 23; ++h) {
    const BirthRecord rec = charted(84, 3, 15, h, 1);
    calendar::LateRatDays days;
    EXPECT_FALSE(calendar::lateRatDays(rec, days)) << h;
  }
}

}  // namespace
