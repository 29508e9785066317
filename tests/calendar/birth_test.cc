// Births with minutes or a place: the instant against the 節 of the tables,
// the day and hour read on the time basis, the 子時 rule.  The expected
// pillars and times are those worked out by hand for these births; day
// pillars come from the independent day count.
#include "calendar/birth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calendar/convert.h"
#include "calendar/gazetteer.h"
#include "calendar/jie_minutes.h"
#include "calendar/luck.h"
#include "calendar/solar_time.h"
#include "platform/zone_clock.h"
#include "tests/calendar/births.h"
#include "tests/calendar/day_count.h"

namespace {

using calendar::BirthInput;
using calendar::BirthRecord;
using calendar::TimeBasis;
using calendar_testing::birthAt;
using calendar_testing::dayCycle;
using calendar_testing::daysFromCivil;

// A birth at a gazetteer place: western date, clock time at the place.
BirthInput bornAt(const char* place, int16_t y, int16_t m, int16_t d, int16_t h, int16_t min,
                  TimeBasis basis, int16_t sex = 1) {
  BirthInput in = birthAt(y, m, d, h, sex);
  in.minute = min;
  const std::vector<calendar::Place> found = calendar::findPlaces(place);
  EXPECT_FALSE(found.empty()) << place;
  if (!found.empty()) in.place = calendar::birthPlaceOf(found[0]);
  in.basis = basis;
  return in;
}

bool zonesInstalled() { return platform::zoneKnown("America/Vancouver"); }

std::string pillar(int16_t stem, int16_t branch) {
  static const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
  static const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                    "午", "未", "申", "酉", "戌", "亥"};
  if (stem < 1 || stem > 10 || branch < 1 || branch > 12) return "??";
  return std::string(kStems[stem - 1]) + kBranches[branch - 1];
}

// The day pillar of western date (y, m, d) from the independent day count.
std::string dayPillarOf(int y, int m, int d) {
  const int c = dayCycle(daysFromCivil(y, m, d));
  return pillar(int16_t(c % 10 + 1), int16_t(c % 12 + 1));
}

int minutesOfDay(const calendar::BirthMoment& m) { return m.hour * 60 + m.minute; }

TEST(BirthByInstant, VancouverAfterLichunOnTheTablesClock) {
  if (!zonesInstalled()) GTEST_SKIP() << "no time-zone data";
  // 19:00 PST on 3 February 2001 is 11:00 UTC+8 on the 4th, after 立春
  // (02:28 UTC+8): year and month are those of the new year, while day and
  // hour are read on the local clock.
  BirthRecord r;
  ASSERT_EQ(calendar::birthRecordOf(bornAt("Vancouver", 2001, 2, 3, 19, 0, TimeBasis::Standard),
                                    r),
            calendar::Status::Ok);
  const calendar::Pillars& p = r.pillars;
  EXPECT_EQ(pillar(p.yearStem, p.yearBranch), "辛巳");
  EXPECT_EQ(pillar(p.monthStem, p.monthBranch), "庚寅");
  EXPECT_EQ(pillar(p.dayStem, p.dayBranch), "丁酉");
  EXPECT_EQ(pillar(p.dayStem, p.dayBranch), dayPillarOf(2001, 2, 3));
  EXPECT_EQ(pillar(p.hourStem, p.hourBranch), "庚戌");
  ASSERT_TRUE(r.instant);
  EXPECT_EQ(r.instant->offsetSeconds, -8 * 3600);
  EXPECT_EQ(r.instant->utcSeconds, (daysFromCivil(2001, 2, 4) * 24 + 3) * 3600);
  // The chart holds the basis date and hour.
  EXPECT_TRUE(r.moment.date.year == 90 && r.moment.date.month == 2 && r.moment.date.day == 3);
  EXPECT_EQ(r.moment.hour, 19);
}

// The births of the checks, each on two bases: the hour (and the date) they
// are read on, to the minute with one minute's slack where the time is
// "about", and the hour branch.
TEST(BirthByInstant, TimeBases) {
  if (!zonesInstalled()) GTEST_SKIP() << "no time-zone data";
  struct Case {
    const char* what;
    const char* place;
    int16_t y, m, d, h, min;
    TimeBasis basis;
    int wantDay;       // day of the month of the basis time
    int wantMinutes;   // the basis time, minutes after midnight
    int slack;         // minutes
    const char* hour;  // the hour branch
  } cases[] = {
      {"Kashgar, true", "Kashgar", 1995, 7, 10, 8, 30, TimeBasis::True, 10, 5 * 60 + 29, 1, "卯"},
      {"Kashgar, standard", "Kashgar", 1995, 7, 10, 8, 30, TimeBasis::Standard, 10, 8 * 60 + 30, 0,
       "辰"},
      {"Urumqi in summer time, standard", "Urumqi", 1988, 5, 10, 12, 30, TimeBasis::Standard, 10,
       11 * 60 + 30, 0, "午"},
      {"Urumqi, true", "Urumqi", 1988, 5, 10, 12, 30, TimeBasis::True, 10, 9 * 60 + 24, 1, "巳"},
      {"New York in EDT, standard", "New York", 1990, 7, 15, 10, 0, TimeBasis::Standard, 15,
       9 * 60, 0, "巳"},
      {"Kashgar before dawn, true: the evening before", "Kashgar", 1995, 3, 1, 1, 30,
       TimeBasis::True, 28, 22 * 60 + 21, 1, "亥"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BirthRecord r;
    ASSERT_EQ(calendar::birthRecordOf(bornAt(c.place, c.y, c.m, c.d, c.h, c.min, c.basis), r),
              calendar::Status::Ok);
    EXPECT_EQ(r.moment.date.day, c.wantDay);
    EXPECT_NEAR(minutesOfDay(r.moment), c.wantMinutes, c.slack);
    EXPECT_EQ(pillar(1, r.pillars.hourBranch).substr(3), c.hour);
    // The day pillar is that of the basis date.
    const int month = c.wantDay > c.d ? c.m - 1 : c.m;
    EXPECT_EQ(pillar(r.pillars.dayStem, r.pillars.dayBranch),
              dayPillarOf(c.y, month, c.wantDay));
    EXPECT_EQ(r.moment.date.month, month);
  }
}

TEST(BirthByInstant, AShiftedDateTakesItsOwnLunarDate) {
  if (!zonesInstalled()) GTEST_SKIP() << "no time-zone data";
  BirthRecord r;
  ASSERT_EQ(calendar::birthRecordOf(bornAt("Kashgar", 1995, 3, 1, 1, 30, TimeBasis::True), r),
            calendar::Status::Ok);
  calendar::LunarDate want;
  ASSERT_TRUE(calendar::lunarOfGregorian(calendar::nlRow(84), 84, 2, 28, want));
  EXPECT_TRUE(r.lunar.year == want.year && r.lunar.month == want.month &&
              r.lunar.day == want.day && r.lunar.leap == want.leap);
}

// Minutes without a place: the clock of the tables.  立春 2001 fell at 02:28
// UTC+8; a birth in that hour is placed by its minute.
TEST(BirthByInstant, MinutesPlaceABirthInTheJiesHour) {
  struct Case {
    int16_t min;
    const char* year;
    const char* month;
  } cases[] = {{20, "庚辰", "己丑"}, {27, "庚辰", "己丑"}, {28, "辛巳", "庚寅"}, {45, "辛巳", "庚寅"}};
  for (const Case& c : cases) {
    BirthInput in = birthAt(2001, 2, 4, 2);
    in.minute = c.min;
    BirthRecord r;
    ASSERT_EQ(calendar::birthRecordOf(in, r), calendar::Status::Ok);
    EXPECT_EQ(pillar(r.pillars.yearStem, r.pillars.yearBranch), c.year) << c.min;
    EXPECT_EQ(pillar(r.pillars.monthStem, r.pillars.monthBranch), c.month) << c.min;
    EXPECT_EQ(r.moment.minute, c.min);
    ASSERT_TRUE(r.instant);
    EXPECT_EQ(r.instant->offsetSeconds, calendar::kTableOffsetSeconds);
  }
  // Without minutes the hour rule places it after the 節, as the tables
  // have always done, and no instant is kept.
  BirthRecord byHour;
  ASSERT_EQ(calendar::birthRecordOf(birthAt(2001, 2, 4, 2), byHour), calendar::Status::Ok);
  EXPECT_EQ(pillar(byHour.pillars.yearStem, byHour.pillars.yearBranch), "辛巳");
  EXPECT_FALSE(byHour.instant);
}

// The luck count from the instant: the minutes to the next 節 (forward) or
// from the last one (backward), five days of age an hour.
TEST(BirthByInstant, LuckCountsTheMinutesToTheJie) {
  calendar::JieClock lichun, jingzhe;
  ASSERT_TRUE(calendar::jieClockOf(2001, 2, lichun));
  ASSERT_TRUE(calendar::jieClockOf(2001, 3, jingzhe));
  const long long birth = (daysFromCivil(2001, 2, 10) * 24 + 15) * 60 + 40;  // UTC+8
  const long long from = (daysFromCivil(2001, 2, lichun.day) * 24 + lichun.hour) * 60 +
                         lichun.minute;
  const long long to = (daysFromCivil(2001, 3, jingzhe.day) * 24 + jingzhe.hour) * 60 +
                       jingzhe.minute;
  for (int16_t sex : {1, 2}) {
    BirthInput in = birthAt(2001, 2, 10, 15, sex);
    in.minute = 40;
    BirthRecord r;
    ASSERT_EQ(calendar::birthRecordOf(in, r), calendar::Status::Ok);
    // 辛巳 is a yin year: a man counts back to 立春, a woman on to 驚蟄.
    const bool forward = sex == 2;
    EXPECT_EQ(r.luck.direction, forward ? 1 : -1);
    const long long minutes = forward ? to - birth : birth - from;
    EXPECT_EQ(r.luck.years * 360 + r.luck.remainderDays, 5 * minutes / 60) << sex;
    const calendar::LuckStart want =
        calendar::luckFromDays(int16_t(5 * minutes / 60), r.pillars.yearStem);
    EXPECT_EQ(r.luck.startAge, want.startAge);
    EXPECT_EQ(r.luck.roundedUp, want.roundedUp);
  }
}

TEST(BirthByInstant, ZiRuleNextTakesTheNextDaysPillar) {
  // 1 October 1949 is a 甲子 day; at 23:30 the hour is 丙子 under both
  // rules, the day 甲子 (date) or 乙丑 (next).
  for (calendar::ZiRule zi : {calendar::ZiRule::Date, calendar::ZiRule::Next}) {
    BirthInput in = birthAt(38, 10, 1, 23);
    in.minute = 30;
    in.zi = zi;
    BirthRecord r;
    ASSERT_EQ(calendar::birthRecordOf(in, r), calendar::Status::Ok);
    EXPECT_EQ(pillar(r.pillars.dayStem, r.pillars.dayBranch),
              zi == calendar::ZiRule::Next ? dayPillarOf(1949, 10, 2) : dayPillarOf(1949, 10, 1));
    EXPECT_EQ(pillar(r.pillars.hourStem, r.pillars.hourBranch), "丙子");
    EXPECT_EQ(r.moment.hourIndex, 13);
    // The chart's date stays the birth date.
    EXPECT_EQ(r.moment.date.day, 1);
    // The same birth typed by the hour alone follows the rule too.
    BirthInput byHour = birthAt(38, 10, 1, 23);
    byHour.zi = zi;
    BirthRecord h;
    ASSERT_EQ(calendar::birthRecordOf(byHour, h), calendar::Status::Ok);
    EXPECT_FALSE(h.instant);
    EXPECT_EQ(pillar(h.pillars.dayStem, h.pillars.dayBranch),
              pillar(r.pillars.dayStem, r.pillars.dayBranch));
    EXPECT_EQ(pillar(h.pillars.hourStem, h.pillars.hourBranch), "丙子");
  }
}

TEST(BirthByInstant, ClockTimesWithoutOneInstant) {
  if (!zonesInstalled()) GTEST_SKIP() << "no time-zone data";
  // New York's clocks skipped 02:30 on 14 March 2021 and showed 01:30 twice
  // on 7 November.
  BirthRecord r;
  EXPECT_EQ(calendar::birthRecordOf(bornAt("New York", 2021, 3, 14, 2, 30, TimeBasis::Standard),
                                    r),
            calendar::Status::NoDate);
  const BirthInput twice = bornAt("New York", 2021, 11, 7, 1, 30, TimeBasis::Standard);
  EXPECT_EQ(calendar::birthRecordOf(twice, r), calendar::Status::NoDate);
  const platform::ZoneClockTime reading =
      calendar::clockReadingOf(twice, calendar::typedSolarDate(twice));
  ASSERT_EQ(reading.reading, platform::ClockReading::kTwice);
  // Either reading makes a chart; they are an hour apart.
  BirthRecord first, second;
  const calendar::RocDate solar = calendar::typedSolarDate(twice);
  ASSERT_EQ(calendar::birthRecordOf(twice, solar, {}, calendar::birthInstantOf(reading.first),
                                    first),
            calendar::Status::Ok);
  ASSERT_EQ(calendar::birthRecordOf(twice, solar, {}, calendar::birthInstantOf(reading.second),
                                    second),
            calendar::Status::Ok);
  EXPECT_EQ(second.instant->utcSeconds - first.instant->utcSeconds, 3600);
  // The birth's own choice of the two.
  BirthInput chosen = twice;
  chosen.clockPick = 2;
  BirthRecord picked;
  ASSERT_EQ(calendar::birthRecordOf(chosen, picked), calendar::Status::Ok);
  EXPECT_EQ(picked.instant->utcSeconds, second.instant->utcSeconds);
  // Standard time: 00:30 and 01:30 EST.
  EXPECT_EQ(first.moment.hour, 0);
  EXPECT_EQ(second.moment.hour, 1);
}

}  // namespace
