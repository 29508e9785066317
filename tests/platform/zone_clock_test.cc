#include "platform/zone_clock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/utc.h"

namespace {

using testing_support::ScopedEnv;

bool haveZones() {
  return platform::zoneKnown("Asia/Taipei") && platform::zoneKnown("Asia/Hong_Kong") &&
         platform::zoneKnown("Asia/Shanghai");
}

TEST(ZoneClock, OffsetsOfSummerAndWarTime) {
  if (!haveZones()) GTEST_SKIP() << "no tzdata under " << platform::zoneDir();
  struct Case {
    const char* zone;
    int y, m, d, h;
    int want;  // minutes east of UTC
    const char* what;
  } cases[] = {
      {"Asia/Taipei", 1975, 6, 15, 8, 540, "Taiwan's summer time of 1975"},
      {"Asia/Taipei", 1975, 12, 15, 8, 480, "Taiwan in winter"},
      {"Asia/Taipei", 1940, 3, 1, 12, 540, "Taiwan on Japan's clock, 1937-1945"},
      {"Asia/Taipei", 1995, 6, 15, 8, 480, "Taiwan without summer time since 1980"},
      {"Asia/Shanghai", 1988, 5, 10, 8, 540, "mainland summer time, 1986-1991"},
      {"Asia/Shanghai", 1988, 10, 10, 8, 480, "mainland after the summer of 1988"},
      {"Asia/Shanghai", 1995, 6, 15, 8, 480, "mainland after 1991"},
      {"Asia/Hong_Kong", 1975, 6, 15, 8, 540, "Hong Kong's summer time of 1975"},
      {"Asia/Hong_Kong", 1941, 11, 1, 8, 510, "Hong Kong's half-hour war time of 1941"},
      {"Asia/Hong_Kong", 1988, 5, 10, 8, 480, "Hong Kong without summer time in 1988"},
  };
  for (const Case& c : cases) {
    const std::optional<int> got = platform::zoneOffsetMinutes(c.zone, c.y, c.m, c.d, c.h);
    ASSERT_TRUE(got.has_value()) << c.what;
    EXPECT_EQ(*got, c.want) << c.what;
  }
}

TEST(ZoneClock, TheProcessTimeZoneIsPutBack) {
  if (!haveZones()) GTEST_SKIP() << "no tzdata under " << platform::zoneDir();
  for (const char* tz : {"America/New_York", static_cast<const char*>(nullptr)}) {
    ScopedEnv env("TZ", tz);
    ::tzset();
    // The zone asked for answers, whatever the process's own zone is.
    EXPECT_EQ(platform::zoneOffsetMinutes("Asia/Taipei", 1975, 6, 15, 8), 540);
    const char* now = std::getenv("TZ");
    if (tz)
      EXPECT_STREQ(now, tz);
    else
      EXPECT_EQ(now, nullptr);
  }
}

TEST(ZoneClock, WithoutTheZoneFileThereIsNoAnswer) {
  testing_support::TempDir scratch("zone_clock_test");
  ASSERT_TRUE(scratch.ok());
  const char* dir = scratch.path().c_str();
  {
    ScopedEnv env("TZDIR", dir);
    EXPECT_STREQ(platform::zoneDir(), dir);
    EXPECT_FALSE(platform::zoneKnown("Asia/Taipei"));
    EXPECT_EQ(platform::zoneOffsetMinutes("Asia/Taipei", 1975, 6, 15, 8), std::nullopt);
  }
  EXPECT_FALSE(platform::zoneKnown(""));
  EXPECT_FALSE(platform::zoneKnown("Asia"));  // a directory, not a zone
}

// A zone file that is empty, cut short or not a zone file at all: the C
// library would take UTC for it without a word, and every birth would get
// a notice of a clock at UTC+0.
TEST(ZoneClock, ADamagedZoneFileGivesNoAnswer) {
  const bool have = haveZones();
  const std::string real = std::string(platform::zoneDir()) + "/Asia/Taipei";
  std::string good;
  if (have) {
    std::ifstream in(real, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  testing_support::TempDir scratch("zone_clock_damaged");
  ASSERT_TRUE(scratch.ok());
  ASSERT_EQ(::mkdir(scratch.file("Asia").c_str(), 0700), 0);
  ScopedEnv env("TZDIR", scratch.path().c_str());
  std::vector<std::string> damaged = {"", "TZ", "garbage\n"};
  if (have) damaged.push_back(good.substr(0, 60));  // the header whole, its data cut
  for (const std::string& bytes : damaged) {
    scratch.write("Asia/Taipei", bytes);
    EXPECT_FALSE(platform::zoneKnown("Asia/Taipei")) << bytes.size() << " bytes";
    EXPECT_EQ(platform::zoneOffsetMinutes("Asia/Taipei", 1975, 12, 15, 8), std::nullopt)
        << bytes.size() << " bytes";
  }
  if (!have) GTEST_SKIP() << "no tzdata to copy";
  scratch.write("Asia/Taipei", good);
  EXPECT_TRUE(platform::zoneKnown("Asia/Taipei"));
  EXPECT_EQ(platform::zoneOffsetMinutes("Asia/Taipei", 1975, 6, 15, 8), 540);
}

}  // namespace

namespace {

using platform::ClockReading;

using testing_support::utc;

bool haveWorldZones() {
  for (const char* z : {"America/Vancouver", "America/New_York", "Asia/Shanghai", "Asia/Taipei",
                        "Asia/Kolkata", "Australia/Lord_Howe", "Europe/London", "Europe/Dublin"})
    if (!platform::zoneKnown(z)) return false;
  return true;
}

// Clock times met once: the instant, the offset shown and the standard
// offset, from the zones' published histories.
TEST(ZoneClockTime, ClockTimesAndTheirStandardTime) {
  if (!haveWorldZones()) GTEST_SKIP() << "no tzdata under " << platform::zoneDir();
  struct Case {
    const char* zone;
    int y, m, d, h, mi;
    int64_t wantUtc;
    int offset, standard;  // minutes east of UTC
    bool summer;
    const char* what;
  } cases[] = {
      {"America/Vancouver", 2001, 2, 3, 19, 0, utc(2001, 2, 4, 3, 0), -480, -480, false,
       "Pacific standard time"},
      {"America/New_York", 1990, 7, 15, 10, 0, utc(1990, 7, 15, 14, 0), -240, -300, true, "EDT"},
      {"Asia/Shanghai", 1988, 5, 10, 12, 30, utc(1988, 5, 10, 3, 30), 540, 480, true,
       "mainland summer time of 1988 (Beijing clocks in Urumqi too)"},
      {"Asia/Taipei", 1974, 6, 15, 12, 0, utc(1974, 6, 15, 3, 0), 540, 480, true,
       "Taiwan's summer time of 1974"},
      {"Asia/Taipei", 1979, 8, 1, 8, 0, utc(1979, 7, 31, 23, 0), 540, 480, true,
       "Taiwan's summer time of 1979"},
      {"Asia/Taipei", 1979, 12, 1, 8, 0, utc(1979, 12, 1, 0, 0), 480, 480, false,
       "Taiwan in the winter of 1979"},
      {"Asia/Kolkata", 2000, 1, 1, 12, 0, utc(2000, 1, 1, 6, 30), 330, 330, false,
       "India, half an hour"},
      {"Australia/Lord_Howe", 2021, 1, 15, 12, 0, utc(2021, 1, 15, 1, 0), 660, 630, true,
       "Lord Howe's summer time of 30 minutes"},
      {"Australia/Lord_Howe", 2021, 7, 15, 12, 0, utc(2021, 7, 15, 1, 30), 630, 630, false,
       "Lord Howe in winter"},
      {"Europe/London", 1941, 6, 15, 12, 0, utc(1941, 6, 15, 10, 0), 120, 0, true,
       "Britain's double summer time"},
      {"Europe/Dublin", 2020, 7, 15, 12, 0, utc(2020, 7, 15, 11, 0), 60, 0, false,
       "Irish summer, which tzdata writes as standard time"},
      {"Europe/Dublin", 2020, 1, 15, 12, 0, utc(2020, 1, 15, 12, 0), 0, 0, true,
       "Irish winter, which tzdata flags as (negative) summer time"},
  };
  for (const Case& c : cases) {
    const platform::ZoneClockTime got =
        platform::zoneClockTime(c.zone, c.y, c.m, c.d, c.h, c.mi);
    ASSERT_EQ(got.reading, ClockReading::kOnce) << c.what;
    EXPECT_EQ(got.first.utcSeconds, c.wantUtc) << c.what;
    EXPECT_EQ(got.first.offsetSeconds, c.offset * 60) << c.what;
    EXPECT_EQ(got.first.standardSeconds, c.standard * 60) << c.what;
    EXPECT_EQ(got.first.summer, c.summer) << c.what;
    EXPECT_EQ(got.second.utcSeconds, got.first.utcSeconds) << c.what;
  }
}

// Clocks set forward skip a clock time; clocks set back show one twice.
TEST(ZoneClockTime, SkippedAndRepeatedClockTimes) {
  if (!haveWorldZones()) GTEST_SKIP() << "no tzdata under " << platform::zoneDir();
  struct Case {
    const char* zone;
    int y, m, d, h, mi;
    ClockReading reading;
    int64_t firstUtc, secondUtc;  // skipped: both the instant of the change
    int firstOffset, secondOffset;  // minutes east of UTC
    const char* what;
  } cases[] = {
      {"America/New_York", 2021, 3, 14, 2, 30, ClockReading::kSkipped, utc(2021, 3, 14, 7, 0),
       utc(2021, 3, 14, 7, 0), -300, -240, "02:00 EST became 03:00 EDT"},
      {"America/New_York", 2021, 11, 7, 1, 30, ClockReading::kTwice, utc(2021, 11, 7, 5, 30),
       utc(2021, 11, 7, 6, 30), -240, -300, "01:30 EDT, then 01:30 EST"},
      {"Australia/Lord_Howe", 2021, 10, 3, 2, 15, ClockReading::kSkipped,
       utc(2021, 10, 2, 15, 30), utc(2021, 10, 2, 15, 30), 630, 660, "02:00 became 02:30"},
      {"Australia/Lord_Howe", 2021, 4, 4, 1, 45, ClockReading::kTwice, utc(2021, 4, 3, 14, 45),
       utc(2021, 4, 3, 15, 15), 660, 630, "01:30-02:00 twice"},
  };
  for (const Case& c : cases) {
    const platform::ZoneClockTime got =
        platform::zoneClockTime(c.zone, c.y, c.m, c.d, c.h, c.mi);
    ASSERT_EQ(got.reading, c.reading) << c.what;
    EXPECT_EQ(got.first.utcSeconds, c.firstUtc) << c.what;
    EXPECT_EQ(got.second.utcSeconds, c.secondUtc) << c.what;
    EXPECT_EQ(got.first.offsetSeconds, c.firstOffset * 60) << c.what;
    EXPECT_EQ(got.second.offsetSeconds, c.secondOffset * 60) << c.what;
    // Either side of the change, the standard time is the same.
    EXPECT_EQ(got.first.standardSeconds, std::min(c.firstOffset, c.secondOffset) * 60) << c.what;
    EXPECT_EQ(got.second.standardSeconds, got.first.standardSeconds) << c.what;
  }
}

// Every instant, read on the zone's clocks by the C library, comes back
// from its clock time: once, or as one of the two of a repeated time.
TEST(ZoneClockTime, InstantsComeBackFromTheirClockTimes) {
  if (!haveWorldZones()) GTEST_SKIP() << "no tzdata under " << platform::zoneDir();
  struct Span {
    const char* zone;
    int year;
  } spans[] = {{"America/New_York", 2021}, {"Australia/Lord_Howe", 2021},
               {"Europe/London", 1941}, {"Asia/Shanghai", 1988}};
  for (const Span& s : spans) {
    int twice = 0;
    for (int64_t t = utc(s.year, 1, 1, 0, 0); t < utc(s.year + 1, 1, 1, 0, 0); t += 3 * 3600 + 900) {
      std::tm local{};
      {
        ScopedEnv env("TZ", s.zone);
        ::tzset();
        const std::time_t tt = static_cast<std::time_t>(t);
        ASSERT_TRUE(::localtime_r(&tt, &local));
      }
      ::tzset();
      const platform::ZoneClockTime got =
          platform::zoneClockTime(s.zone, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                  local.tm_hour, local.tm_min);
      ASSERT_TRUE(got.reading == ClockReading::kOnce || got.reading == ClockReading::kTwice)
          << s.zone << " " << t;
      twice += got.reading == ClockReading::kTwice;
      const platform::ZoneInstant& i = got.first.utcSeconds == t ? got.first : got.second;
      EXPECT_EQ(i.utcSeconds, t) << s.zone;
      EXPECT_EQ(i.offsetSeconds, local.tm_gmtoff) << s.zone;
      EXPECT_EQ(i.summer, local.tm_isdst > 0) << s.zone;
    }
    EXPECT_LE(twice, 2) << s.zone << ": only the hour the clocks are set back repeats";
  }
}

TEST(ZoneClockTime, AnUnknownZoneOrABadTimeHasNoInstant) {
  EXPECT_EQ(platform::zoneClockTime("Mars/Olympus_Mons", 2001, 2, 3, 19, 0).reading,
            ClockReading::kUnknownZone);
  EXPECT_EQ(platform::zoneClockTime("", 2001, 2, 3, 19, 0).reading, ClockReading::kUnknownZone);
  EXPECT_EQ(platform::zoneClockTime(nullptr, 2001, 2, 3, 19, 0).reading,
            ClockReading::kUnknownZone);
  if (!haveWorldZones()) GTEST_SKIP() << "no tzdata under " << platform::zoneDir();
  struct Bad {
    int y, m, d, h, mi;
  } bad[] = {{2021, 2, 29, 12, 0}, {2021, 13, 1, 12, 0}, {2021, 1, 0, 12, 0},
             {2021, 1, 1, 24, 0}, {2021, 1, 1, 12, 60}, {0, 1, 1, 12, 0}};
  for (const Bad& b : bad)
    EXPECT_EQ(platform::zoneClockTime("Asia/Taipei", b.y, b.m, b.d, b.h, b.mi).reading,
              ClockReading::kInvalid)
        << b.y << "-" << b.m << "-" << b.d << " " << b.h << ":" << b.mi;
  EXPECT_EQ(platform::zoneClockTime("Asia/Taipei", 2020, 2, 29, 23, 59).reading,
            ClockReading::kOnce);
}

TEST(ZoneClockTime, TheProcessTimeZoneIsPutBack) {
  if (!haveWorldZones()) GTEST_SKIP() << "no tzdata under " << platform::zoneDir();
  ScopedEnv env("TZ", "Asia/Kolkata");
  ::tzset();
  EXPECT_EQ(platform::zoneClockTime("America/New_York", 1990, 7, 15, 10, 0).first.offsetSeconds,
            -240 * 60);
  EXPECT_STREQ(std::getenv("TZ"), "Asia/Kolkata");
}

}  // namespace
