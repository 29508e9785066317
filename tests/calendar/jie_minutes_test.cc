// Checks of the jie minutes and their accessor.
#include "calendar/jie_minutes.h"

#include <gtest/gtest.h>

#include <string_view>

#include "calendar/tables.h"

namespace calendar {
namespace {

TEST(JieMinutes, PublishedTimesToTheMinute) {
  // Times in UTC+8 (Beijing time) as the national observatory's almanac
  // publishes them, rounded to the minute; the moments chosen lie early in
  // their minute, where rounding and the table's truncation agree.
  struct Case {
    int16_t year, month, day, hour, minute;  // western year, month of the jie
    const char* jie;
  } cases[] = {
      {2020, 2, 4, 17, 3, "立春"},  {2024, 2, 4, 16, 27, "立春"},
      {2025, 2, 3, 22, 10, "立春"}, {2025, 3, 5, 16, 7, "驚蟄"},
      {2022, 1, 5, 17, 14, "小寒"},  // 17:14:04
  };
  for (const Case& c : cases) {
    JieClock clock;
    ASSERT_TRUE(jieClockOf(c.year, c.month, clock)) << c.year << " " << c.jie;
    EXPECT_EQ(clock.day, c.day) << c.year << " " << c.jie;
    EXPECT_EQ(clock.hour, c.hour) << c.year << " " << c.jie;
    EXPECT_EQ(clock.minute, c.minute) << c.year << " " << c.jie;
  }
}

// A jie seconds before an hour edge, where the observed delta T and the
// IAU 2006 precession settle the hour: 1914 芒種 fell at 21:59:54 UTC+8 by
// ERFA's Sun (eraEpv00, IAU 2006/2000A) with the delta T of Morrison,
// Stephenson, Hohenkerk & Zawilski (2021), 16.8 s.
TEST(JieMinutes, JieJustBeforeAnHourEdge) {
  JieClock clock;
  ASSERT_TRUE(jieClockOf(1914, 6, clock));
  EXPECT_EQ(clock.day, 6);
  EXPECT_EQ(clock.hour, 21);
  EXPECT_EQ(clock.minute, 59);
}

// The day and hour come from the row's jie field, whichever width the
// row's year has; the minute from the table.
TEST(JieMinutes, ClockAgreesWithTheRows) {
  for (int16_t y = 1; y <= kLastTableYear; ++y) {
    const std::string_view row = jc_Bar[static_cast<size_t>(y - 1)];
    const size_t first = row.find(' ') + 1;  // the January jie field
    for (int16_t m = 1; m <= 12; ++m) {
      JieClock clock;
      ASSERT_TRUE(jieClockOf(y, m, clock)) << y << "/" << m;
      const std::string_view f = row.substr(first + static_cast<size_t>(m - 1) * 10, 4);
      EXPECT_EQ(clock.day, (f[0] - '0') * 10 + (f[1] - '0')) << row;
      EXPECT_EQ(clock.hour, (f[2] - '0') * 10 + (f[3] - '0')) << row;
      EXPECT_EQ(clock.minute, jie_Minutes[static_cast<size_t>(y - 1)][static_cast<size_t>(m - 1)]);
      EXPECT_LE(clock.minute, 59);
      EXPECT_EQ(clock.day, jcField(jcRow(y), 2 * (m - 1), 0));
      EXPECT_EQ(clock.hour, jcField(jcRow(y), 2 * (m - 1), 1));
    }
  }
}

TEST(JieMinutes, YearsAndMonthsOutsideTheTable) {
  struct Case {
    int16_t year, month;
    bool found;
  } cases[] = {{0, 1, false},    {191, 1, false},   {1911, 1, false}, {2102, 1, false},
               {-1, 1, false},   {1, 0, false},     {1, 13, false},   {1, 1, true},
               {190, 12, true},  {1912, 1, true},   {2101, 12, true}};
  for (const Case& c : cases) {
    JieClock clock{-1, -1, -1};
    EXPECT_EQ(jieClockOf(c.year, c.month, clock), c.found) << c.year << "/" << c.month;
    if (!c.found) {
      EXPECT_EQ(clock.day, -1);
      EXPECT_EQ(clock.hour, -1);
      EXPECT_EQ(clock.minute, -1);
    }
  }
  JieClock western, roc;
  ASSERT_TRUE(jieClockOf(2101, 12, western));
  ASSERT_TRUE(jieClockOf(190, 12, roc));
  EXPECT_EQ(western.day, roc.day);
  EXPECT_EQ(western.hour, roc.hour);
  EXPECT_EQ(western.minute, roc.minute);
}

}  // namespace
}  // namespace calendar
