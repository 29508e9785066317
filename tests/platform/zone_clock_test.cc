#include "platform/zone_clock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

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
