#include "calendar/solar_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "tests/support/utc.h"

namespace {

using calendar::CivilTime;
using calendar::TimeBasis;

using testing_support::utc;

static_assert(calendar::civilOfSeconds(0) == CivilTime{1970, 1, 1, 0, 0, 0});
static_assert(calendar::civilOfSeconds(-1) == CivilTime{1969, 12, 31, 23, 59, 59});
static_assert(calendar::civilOfSeconds(951782400) == CivilTime{2000, 2, 29, 0, 0, 0});
static_assert(calendar::nearestMinute({1995, 2, 28, 23, 59, 30}) == CivilTime{1995, 3, 1, 0, 0, 0});
static_assert(calendar::nearestMinute({1995, 2, 28, 23, 59, 29}) == CivilTime{1995, 2, 28, 23, 59, 0});

// The civil reading of a count of seconds agrees with the C library's
// gmtime over the years of the calendar, and goes back to the same count.
TEST(SolarTimeCivil, SecondsAndDatesAgreeWithTheCLibrary) {
  for (int64_t t = utc(1900, 1, 1, 0, 0); t < utc(2101, 1, 1, 0, 0); t += 7 * 3600 + 61) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    ASSERT_TRUE(::gmtime_r(&tt, &tm));
    const CivilTime c = calendar::civilOfSeconds(t);
    ASSERT_EQ(c, (CivilTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                            tm.tm_sec}))
        << t;
    ASSERT_EQ(calendar::secondsOfCivil(c), t);
  }
}

// Published values of the equation of time (apparent minus mean solar
// time).  J. Meeus, Astronomical Algorithms (2nd ed., 1998), example 28.a:
// 1992 October 13.0 TD, E = +13 min 42.6 s (TD is UT + 59 s that year).
TEST(EquationOfTime, MatchesMeeusWorkedExample) {
  EXPECT_NEAR(calendar::equationOfTimeSeconds(utc(1992, 10, 12, 23, 59, 1)), 13 * 60 + 42.6, 2.5);
}

// The equation of time's yearly course as the almanacs describe it
// (e.g. the Oxford Dictionary of Astronomy): zero about 15 April,
// 14 June, 1 September and 25 December; the lowest, about -14 1/4 min,
// around 11-12 February; the highest, about +16 1/2 min, around 3-4
// November.
TEST(EquationOfTime, FollowsTheYearlyCourse) {
  for (int year : {1912, 1950, 1988, 2025, 2060, 2100}) {
    // Sign changes, day by day at noon UT, each within three days of its
    // date (the June one comes a few days earlier by 2100).
    struct Zero {
      int m, d;
    } zeros[] = {{4, 15}, {6, 14}, {9, 1}, {12, 25}};
    for (const Zero& z : zeros) {
      const int64_t at = utc(year, z.m, z.d, 12, 0);
      bool crossed = false;
      for (int k = -3; k < 3 && !crossed; ++k)
        crossed = (calendar::equationOfTimeSeconds(at + k * 86400) < 0) !=
                  (calendar::equationOfTimeSeconds(at + (k + 1) * 86400) < 0);
      EXPECT_TRUE(crossed) << year << "-" << z.m << "-" << z.d;
    }
    // The extremes, hour by hour over the month.
    double low = 1e9, high = -1e9;
    int lowDay = 0, highDay = 0;
    for (int h = 0; h < 28 * 24; ++h) {
      const double feb = calendar::equationOfTimeSeconds(utc(year, 2, 1, 0, 0) + h * 3600);
      const double nov = calendar::equationOfTimeSeconds(utc(year, 11, 1, 0, 0) + h * 3600);
      if (feb < low) low = feb, lowDay = 1 + h / 24;
      if (nov > high) high = nov, highDay = 1 + h / 24;
    }
    EXPECT_NEAR(low, -(14 * 60 + 15), 15) << year;
    EXPECT_NEAR(lowDay, 11.5, 2) << year;
    EXPECT_NEAR(high, 16 * 60 + 27, 15) << year;
    EXPECT_NEAR(highDay, 3.5, 2) << year;
  }
}

// Mean and true solar time of births at places whose clocks run far from
// the sun.  The clocks are Beijing time (UTC+8; in the summer of 1988,
// UTC+9); the solar times expected, to the minute, are those a practice
// reckons for these births.
TEST(SolarTime, BirthsOnBeijingClocksInTheWest) {
  struct Case {
    const char* what;
    int64_t utcSeconds;
    double longitude;
    CivilTime mean, apparent;  // to the minute
  } cases[] = {
      {"Kashgar 1995-07-10 08:30", utc(1995, 7, 10, 0, 30), 75.99, {1995, 7, 10, 5, 34, 0},
       {1995, 7, 10, 5, 29, 0}},
      {"Urumqi 1988-05-10 12:30 summer time", utc(1988, 5, 10, 3, 30), 87.6,
       {1988, 5, 10, 9, 20, 0}, {1988, 5, 10, 9, 24, 0}},
      {"Kashgar 1995-03-01 01:30, the day before", utc(1995, 2, 28, 17, 30), 75.99,
       {1995, 2, 28, 22, 34, 0}, {1995, 2, 28, 22, 21, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calendar::nearestMinute(calendar::meanSolarTime(c.utcSeconds, c.longitude)), c.mean)
        << c.what;
    EXPECT_EQ(calendar::nearestMinute(calendar::trueSolarTime(c.utcSeconds, c.longitude)),
              c.apparent)
        << c.what;
  }
}

// Mean solar time is UTC plus four minutes a degree, either side of
// Greenwich and across the date line.
TEST(SolarTime, MeanTimeIsFourMinutesADegree) {
  const int64_t noon = utc(2001, 2, 3, 12, 0);
  struct Case {
    double longitude;
    CivilTime want;
  } cases[] = {
      {0, {2001, 2, 3, 12, 0, 0}},          {120, {2001, 2, 3, 20, 0, 0}},
      {-123.1, {2001, 2, 3, 3, 47, 36}},    {180, {2001, 2, 4, 0, 0, 0}},
      {-180, {2001, 2, 3, 0, 0, 0}},        {0.00125, {2001, 2, 3, 12, 0, 0}},
      {0.00209, {2001, 2, 3, 12, 0, 1}},  // 0.5016 s rounds up
  };
  for (const Case& c : cases)
    EXPECT_EQ(calendar::meanSolarTime(noon, c.longitude), c.want) << c.longitude;
}

TEST(SolarTime, TheBasisPicksTheTime) {
  const int64_t t = utc(1990, 7, 15, 14, 0);  // New York 10:00 EDT
  const double longitude = -74.006;
  EXPECT_EQ(calendar::basisTime(TimeBasis::Standard, t, -5 * 3600, longitude),
            (CivilTime{1990, 7, 15, 9, 0, 0}));
  EXPECT_EQ(calendar::basisTime(TimeBasis::Mean, t, -5 * 3600, longitude),
            calendar::meanSolarTime(t, longitude));
  EXPECT_EQ(calendar::basisTime(TimeBasis::True, t, -5 * 3600, longitude),
            calendar::trueSolarTime(t, longitude));
  EXPECT_NE(calendar::meanSolarTime(t, longitude), calendar::trueSolarTime(t, longitude));
}

}  // namespace
