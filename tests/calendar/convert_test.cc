#include "calendar/convert.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/calendar/day_count.h"
#include "tests/support/fake_clock.h"

namespace {

using calendar::LunarDate;
using calendar::RocDate;
using calendar_testing::daysFromRoc;

LunarDate lunarOf(int16_t y, int16_t m, int16_t d) {
  LunarDate out{-1, -1, -1, -1};
  EXPECT_TRUE(calendar::lunarOfGregorian(calendar::nlRow(y), y, m, d, out))
      << y << "/" << m << "/" << d;
  return out;
}

TEST(FebDays, GregorianRuleForBothYearForms) {
  struct Case {
    int16_t year, days;
  } cases[] = {{1, 29},    {2, 28},    {89, 29},   {88, 28},   {1912, 29},
               {1900, 28}, {2000, 29}, {2100, 28}, {1999, 28}, {0, 28}};
  for (const Case& c : cases) EXPECT_EQ(calendar::feb_days(c.year), c.days) << c.year;
}

TEST(MonthDays, TableWithFebruaryOfTheYear) {
  const int16_t common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int16_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(calendar::month_days(2, m), common[m - 1]) << m;
    EXPECT_EQ(calendar::month_days(85, m), m == 2 ? 29 : common[m - 1]) << m;  // 1996
  }
  EXPECT_EQ(calendar::month_days(85, 0), 0);
  EXPECT_EQ(calendar::month_days(85, 13), 0);
}

TEST(GetRocToday, TakesTheClockDateAsRocYear) {
  testing_support::FakeClock clock({1995, 3, 7, 23, 59, 30});
  const RocDate today = calendar::get_roc_today(clock);
  EXPECT_EQ(today.year, 84);
  EXPECT_EQ(today.month, 3);
  EXPECT_EQ(today.day, 7);
}

TEST(ShiftDays, AgreesWithAnIndependentDayCount) {
  RocDate d{1, 1, 1};
  const long long start = daysFromRoc(1, 1, 1);
  for (long long k = 1; k < 36160; ++k) {
    const RocDate next = calendar::shiftDays(d, 1);
    ASSERT_EQ(daysFromRoc(next.year, next.month, next.day), start + k)
        << d.year << "/" << d.month << "/" << d.day;
    const RocDate back = calendar::shiftDays(next, -1);
    ASSERT_TRUE(back.year == d.year && back.month == d.month && back.day == d.day);
    d = next;
  }
  EXPECT_TRUE(d.year == 99 && d.month == 12 && d.day == 31);
  for (int delta : {-400, -61, -29, 30, 59, 366}) {
    const RocDate s = calendar::shiftDays({50, 2, 28}, delta);
    EXPECT_EQ(daysFromRoc(s.year, s.month, s.day), daysFromRoc(50, 2, 28) + delta) << delta;
  }
}

// Gregorian (ROC) -> lunar: anchor dates from the table rows and the months that hold
// a hidden month.
TEST(LunarOfGregorian, AnchorDates) {
  struct Case {
    int16_t y, m, d;
    LunarDate want;
  } cases[] = {
      {1, 1, 1, {0, 11, 13, 0}},     // "BB13" on 1 January 1912: lunar year 0
      {1, 2, 18, {1, 1, 1, 0}},      // passes month 12's 30 days ("CB14")
      {1, 2, 17, {0, 12, 30, 0}},
      {6, 4, 1, {6, 2, 10, 1}},      // the leap second month, "2!10"
      {6, 3, 23, {6, 2, 1, 1}},      // first day of the leap month
      {6, 3, 22, {6, 2, 29, 0}},     // last day of the ordinary month 2 ("2S08" on 1 March)
      {8, 3, 1, {8, 1, 29, 0}},
      {89, 1, 1, {88, 11, 25, 0}},
      {94, 11, 2, {94, 10, 1, 0}},   // month 10 of 2005 is hidden
      {94, 11, 30, {94, 10, 29, 0}},
      {27, 1, 30, {26, 12, 29, 0}},  // hidden month 12 of 29 days, 2..30 January 1938
      {27, 1, 31, {27, 1, 1, 0}},    // so the 31st opens the new year
      {2, 8, 31, {2, 7, 30, 0}},     // hidden month 7 of 30 days (big-month year), 2..31
                                     // August 1913: the 31st is still its day 30
      {99, 12, 6, {99, 11, 1, 0}},   // new moon of 6 December 2010, UTC+8
  };
  for (const Case& c : cases) {
    const LunarDate got = lunarOf(c.y, c.m, c.d);
    EXPECT_TRUE(got.year == c.want.year && got.month == c.want.month &&
                got.day == c.want.day && got.leap == c.want.leap)
        << c.y << "/" << c.m << "/" << c.d << " gave " << got.year << "/" << got.month << "/"
        << got.day << " leap " << got.leap;
  }
}

TEST(LunarOfGregorian, RefusesInvalidDatesAndRows) {
  struct Case {
    int16_t y, m, d;
  } cases[] = {{2, 2, 29}, {1, 2, 30}, {5, 4, 31}, {5, 0, 1}, {5, 13, 1}, {5, 1, 0}, {5, 1, 32}};
  for (const Case& c : cases) {
    LunarDate out{7, 7, 7, 7};
    EXPECT_FALSE(calendar::lunarOfGregorian(calendar::nlRow(c.y), c.y, c.m, c.d, out))
        << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(out.year, 7);
  }
  LunarDate out;
  EXPECT_FALSE(calendar::lunarOfGregorian("", 5, 3, 1, out));
  EXPECT_FALSE(calendar::lunarOfGregorian("05 0 4 A  BS26 CB28 1S2", 5, 3, 1, out));
  EXPECT_FALSE(calendar::lunarOfGregorian("05 0 4 A  BS26 CB28 1X27", 5, 3, 1, out));
}

TEST(GregorianOfLunar, AnchorDates) {
  struct Case {
    int16_t y, m, d, leap;
    RocDate want;
  } cases[] = {
      {8, 1, 29, 0, {8, 3, 1}},     // the count passes the end of February
      {6, 2, 10, 1, {6, 4, 1}},     // leap month 2 of 1917
      {6, 2, 10, 0, {6, 3, 3}},     // ordinary month 2
      {94, 10, 1, 0, {94, 11, 2}},  // hidden month, found from the December entry
      {7, 12, 1, 0, {8, 1, 2}},     // hidden month 12 of 1918, counted from 1 December
      {88, 12, 29, 0, {89, 2, 4}},
      {73, 10, 1, 1, {73, 11, 23}},  // the leap tenth month of 1984
      {1, 1, 1, 0, {1, 2, 18}},
      {26, 12, 29, 0, {27, 1, 30}},
      {27, 1, 1, 0, {27, 1, 31}},
      {2, 7, 30, 0, {2, 8, 31}},    // last day of a hidden month of 30 days
      {99, 11, 1, 0, {99, 12, 6}},
      {99, 11, 2, 0, {99, 12, 7}},  // its length comes from the row of 2011
      {99, 12, 1, 0, {100, 1, 4}},
      {189, 12, 29, 0, {190, 1, 28}},  // the last day of lunar 2100
      {190, 11, 1, 0, {190, 12, 20}},  // the last lunar date the table can place
  };
  for (const Case& c : cases) {
    RocDate got{-1, -1, -1};
    EXPECT_TRUE(calendar::gregorianOfLunar(c.y, c.m, c.d, c.leap, got))
        << c.y << "/" << c.m << "/" << c.d << " leap " << c.leap;
    EXPECT_TRUE(got.year == c.want.year && got.month == c.want.month && got.day == c.want.day)
        << c.y << "/" << c.m << "/" << c.d << " gave " << got.year << "/" << got.month << "/"
        << got.day;
  }
}

TEST(GregorianOfLunar, RefusesWhatTheTableCannotPlace) {
  struct Case {
    int16_t y, m, d, leap;
    const char* why;
  } cases[] = {
      {190, 11, 2, 0, "month 11 of 2101 needs the row of ROC 191"},
      {190, 11, 29, 0, "same"},
      {190, 12, 1, 0, "same"},
      {0, 12, 1, 0, "no row for ROC 0"},
      {191, 1, 1, 0, "no row for ROC 191"},
      {5, 13, 1, 0, "month 13"},
      {5, 0, 1, 0, "month 0"},
      {5, 1, 0, 0, "day 0"},
      {5, 1, 31, 0, "day 31"},
      {6, 3, 1, 1, "month 3 is not the leap month of 1917"},
      {6, 2, 30, 1, "the leap month 2 of 1917 has 29 days"},
      {5, 1, 1, 2, "leap flag 2"},
  };
  for (const Case& c : cases) {
    RocDate got{7, 7, 7};
    EXPECT_FALSE(calendar::gregorianOfLunar(c.y, c.m, c.d, c.leap, got)) << c.why;
    EXPECT_EQ(got.year, 7) << c.why;
  }
}

// Every Gregorian day of 1912..2101: the lunar dates run on day by day, and
// each converts back to its Gregorian day (except those the table cannot
// place: lunar year 0, and 190/11/2 onward).
TEST(RoundTrip, EveryGregorianDay) {
  LunarDate prev{};
  bool havePrev = false;
  int checked = 0, refused = 0;
  for (int16_t y = 1; y <= calendar::kLastTableYear; ++y) {
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t d = 1; d <= calendar::month_days(y, m); ++d) {
        LunarDate l;
        ASSERT_TRUE(calendar::lunarOfGregorian(calendar::nlRow(y), y, m, d, l))
            << y << "/" << m << "/" << d;
        if (havePrev) {
          const bool sameMonth =
              l.year == prev.year && l.month == prev.month && l.leap == prev.leap;
          if (sameMonth) {
            ASSERT_EQ(l.day, prev.day + 1) << y << "/" << m << "/" << d;
          } else {
            ASSERT_EQ(l.day, 1) << y << "/" << m << "/" << d;
            ASSERT_TRUE(prev.day == 29 || prev.day == 30) << y << "/" << m << "/" << d;
            char flag = prev.leap ? '1' : '0';
            const int16_t size = calendar::nl_month_size(prev.year, prev.month, flag);
            if (prev.year >= 1) {
              ASSERT_EQ(size, prev.day) << y << "/" << m << "/" << d;
            }
            if (l.leap == 1) {
              ASSERT_TRUE(prev.leap == 0 && l.month == prev.month && l.year == prev.year);
              ASSERT_EQ(calendar::leap_month_of(l.year), l.month);
            } else {
              ASSERT_EQ(l.month, prev.month % 12 + 1) << y << "/" << m << "/" << d;
              ASSERT_EQ(l.year, prev.year + (prev.month == 12 ? 1 : 0));
            }
          }
        }
        prev = l;
        havePrev = true;

        RocDate back{-1, -1, -1};
        const bool placeable =
            l.year >= 1 && !(l.year == calendar::kLastTableYear && l.month >= 11 &&
                             (l.month > 11 || l.day > 1));
        const bool ok = calendar::gregorianOfLunar(l.year, l.month, l.day, l.leap, back);
        ASSERT_EQ(ok, placeable) << y << "/" << m << "/" << d;
        if (ok) {
          ASSERT_TRUE(back.year == y && back.month == m && back.day == d)
              << y << "/" << m << "/" << d << " came back as " << back.year << "/" << back.month
              << "/" << back.day;
          ++checked;
        } else {
          ++refused;
        }
      }
    }
  }
  EXPECT_EQ(checked + refused, daysFromRoc(191, 1, 1) - daysFromRoc(1, 1, 1));  // 69398
  EXPECT_EQ(refused, 48 + 11);  // 1 Jan..17 Feb 1912, 21..31 Dec 2101
}

// Every lunar date of lunar years 2..189 in calendar order: the Gregorian
// days run on one by one and each converts back to the lunar date.
TEST(RoundTrip, EveryLunarDateOfYears2To189) {
  long long expectDay = -1;
  int dates = 0;
  for (int16_t y = 2; y <= calendar::kLastCalendarYear; ++y) {
    const int16_t leapMonth = calendar::leap_month_of(y);
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t leap = 0; leap <= (m == leapMonth ? 1 : 0); ++leap) {
        char flag = leap ? '1' : '0';
        const int16_t size = calendar::nl_month_size(y, m, flag);
        ASSERT_TRUE(size == 29 || size == 30) << y << "/" << m;
        for (int16_t d = 1; d <= size; ++d) {
          RocDate g{};
          ASSERT_TRUE(calendar::gregorianOfLunar(y, m, d, leap, g))
              << y << "/" << m << "/" << d << " leap " << leap;
          const long long day = daysFromRoc(g.year, g.month, g.day);
          if (expectDay >= 0) {
            ASSERT_EQ(day, expectDay) << y << "/" << m << "/" << d << " leap " << leap;
          }
          expectDay = day + 1;
          const LunarDate back = lunarOf(g.year, g.month, g.day);
          ASSERT_TRUE(back.year == y && back.month == m && back.day == d && back.leap == leap)
              << y << "/" << m << "/" << d << " leap " << leap;
          ++dates;
        }
      }
    }
  }
  EXPECT_GT(dates, 188 * 354);
}

}  // namespace
