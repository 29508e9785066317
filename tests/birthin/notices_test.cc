#include "apps/birthin/notices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "apps/birthin/birthin.h"
#include "apps/birthin/birthplace.h"
#include "calendar/birth.h"
#include "calendar/gazetteer.h"
#include "calendar/pillars.h"
#include "platform/big5.h"
#include "platform/report.h"
#include "platform/textfile.h"
#include "platform/zone_clock.h"
#include "tests/birthin/form_keys.h"
#include "tests/calendar/births.h"
#include "tests/support/scoped_env.h"
#include "tests/support/split_lines.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_terminal.h"

namespace {

using birthin_testing::keysFor;
using testing_support::TempDir;
using testing_support::VirtualTerminal;

using testing_support::ScopedEnv;
using testing_support::splitLines;

bool haveZones() {
  return platform::zoneKnown("Asia/Taipei") && platform::zoneKnown("Asia/Hong_Kong") &&
         platform::zoneKnown("Asia/Shanghai");
}

struct NoticeCase {
  const char* name;
  int sex, year, month, day, hour;  // ROC year
  std::vector<const char*> want;    // the notice lines, in order
};

// Day pillars from 1 October 1949, a 甲子 day: 15 June 1975 is 壬辰 (its 辰
// hour 甲辰), 10 May 1988 乙丑 (辰 hour 庚辰, 亥 hour 丁亥; 9 May 甲子, whose
// late rat hour is 丙子), 15 March 1995 乙巳, 7 July 1987 丁巳 (亥 hour
// 辛亥).  Taiwan and Hong Kong kept summer time in June 1975, mainland China
// in May 1988 and July 1987.  In 1995 驚蟄 fell on 6 March at 09:16 and 立春
// on 4 February at 15:12; in 1987 小暑 on 7 July at 23:38.  Before 立春 a
// woman is of the yang year 甲戌 and counts back 708 hours to 小寒 (age 10);
// before 驚蟄, of the yin year 乙亥, she counts forward no hours (age 1).
// Before 小暑 of the 丁卯 year 1987 lies its 午 month, 丙午.
const NoticeCase kCases[] = {
    {"none_in_winter_1975", 1, 64, 12, 15, 8, {}},
    {"taiwan_and_hong_kong_summer_1975", 1, 64, 6, 15, 8,
     {"※臺灣當時鐘錶為 UTC+9: 記為 8 點者, 合 UTC+8 的 7 點, 時柱甲辰",
      "※香港當時鐘錶為 UTC+9: 記為 8 點者, 合 UTC+8 的 7 點, 時柱甲辰"}},
    {"mainland_summer_1988", 2, 77, 5, 10, 8,
     {"※中國大陸當時鐘錶為 UTC+9: 記為 8 點者, 合 UTC+8 的 7 點, 時柱庚辰"}},
    {"mainland_summer_midnight", 2, 77, 5, 10, 0,
     {"※中國大陸當時鐘錶為 UTC+9: 記為 0 點者, 合 UTC+8 前一日 23 點, 時柱丙子"}},
    {"jingzhe_in_the_birth_hour", 2, 84, 3, 6, 9,
     {"※驚蟄 09:16 在出生的這一小時內; 交節前出生: 月柱戊寅 順行 1歲上運"}},
    {"lichun_in_the_birth_hour", 2, 84, 2, 4, 15,
     {"※立春 15:12 在出生的這一小時內; 交節前出生: 年柱甲戌 月柱丁丑 逆行 10歲上運"}},
    {"jie_summer_time_and_late_rat_hour", 2, 76, 7, 7, 23,
     {"※小暑 23:38 在出生的這一小時內; 交節前出生: 月柱丙午 順行 1歲上運",
      "※中國大陸當時鐘錶為 UTC+9: 記為 23 點者, 合 UTC+8 的 22 點, 時柱辛亥",
      "※夜子時: 日柱依出生日期為丁巳; 以 23 點換日者, 用次日日柱戊午"}},
    {"late_rat_hour", 1, 84, 3, 15, 23,
     {"※夜子時: 日柱依出生日期為乙巳; 以 23 點換日者, 用次日日柱丙午"}},
    {"summer_and_late_rat_hour", 1, 77, 5, 10, 23,
     {"※中國大陸當時鐘錶為 UTC+9: 記為 23 點者, 合 UTC+8 的 22 點, 時柱丁亥",
      "※夜子時: 日柱依出生日期為乙丑; 以 23 點換日者, 用次日日柱丙寅"}},
};

class NoticeRun : public ::testing::TestWithParam<NoticeCase> {
 protected:
  void SetUp() override {
    if (!haveZones()) GTEST_SKIP() << "no tzdata under " << platform::zoneDir();
    vt.fakeClock.set({1995, 3, 15, 10, 0, 0});
  }
  VirtualTerminal vt;
  TempDir dir{"birthin_notices"};
};

TEST_P(NoticeRun, AfterTheChartOnTheScreenAndInTheRedirectedOutput) {
  const NoticeCase& c = GetParam();
  vt.pushKeys(keysFor({c.sex, '1', false, c.year, c.month, c.day, c.hour}));
  const birthin::RunResult r = birthin::runBirthin(vt, {}, dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.error;
  const std::vector<std::string> box = splitLines(big5::toUtf8(r.chart));
  ASSERT_EQ(box.size(), 10u);

  // The notices, one line each, at most 78 columns (a Big5 byte a column).
  std::vector<std::string> got = splitLines(big5::toUtf8(r.notices));
  ASSERT_EQ(got, std::vector<std::string>(c.want.begin(), c.want.end()));
  for (const std::string& l : splitLines(r.notices)) EXPECT_LE(l.size(), 78u) << big5::toUtf8(l);

  // On a screen: the box, then the notices on the rows below it, nothing
  // after them.
  vt.clearScreen();
  vt.gotoXY(1, 1);
  vt.write(platform::toDosText(r.chart + r.notices));
  for (size_t i = 0; i < box.size(); ++i) {
    std::string row = box[i];
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(vt.rowUtf8(int(i) + 1), row) << "row " << i + 1;
  }
  for (size_t i = 0; i < c.want.size(); ++i)
    EXPECT_EQ(vt.rowUtf8(int(box.size() + i) + 1), c.want[i]);
  EXPECT_EQ(vt.rowUtf8(int(box.size() + c.want.size()) + 1), "");

  // Standard output redirected: Big5 with CR LF, the box and then the
  // notices.
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    platform::ReportOut out(f);
    out.setConvert(false);
    birthin::writeChart(out, r);
    EXPECT_FALSE(out.failed());
  }
  std::string bytes;
  std::rewind(f);
  for (int ch; (ch = std::fgetc(f)) != EOF;) bytes += char(ch);
  std::fclose(f);
  std::string want = platform::toDosText(r.chart);
  for (const char* l : c.want) want += big5::fromUtf8(l) + "\r\n";
  EXPECT_EQ(bytes, want);

  // The chart files carry none of it.
  const std::string mark = big5::fromUtf8("※");
  for (const char* file : {"_CNCALT0.DAT", "_CNCALT1.DAT", "_CNCALT2.DAT"}) {
    const std::string body = dir.read(file);
    EXPECT_FALSE(body.empty()) << file;
    EXPECT_EQ(body.find(mark), std::string::npos) << file;
  }
  EXPECT_EQ(splitLines(dir.read("_CNCALT2.DAT")).size(), 35u);
}

INSTANTIATE_TEST_SUITE_P(Births, NoticeRun, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return std::string(c.param.name); });

calendar::BirthRecord charted(int16_t y, int16_t m, int16_t d, int16_t h, int16_t sex = 1) {
  calendar::BirthRecord rec;
  EXPECT_EQ(calendar::birthRecordOf(calendar_testing::birthAt(y, m, d, h, sex), rec),
            calendar::Status::Ok);
  return rec;
}

TEST(BirthNotices, ClocksAsGiven) {
  // 1 October 1949 is a 甲子 day: 辰 hour 戊辰, 巳 hour 己巳; 30 September
  // is 癸亥, whose late rat hour has the stem of 甲子.
  const calendar::BirthRecord rec = charted(38, 10, 1, 8);
  struct Case {
    birthin::PlaceClocks clocks;
    std::vector<const char*> want;
  } cases[] = {
      {{480, 480, 480}, {}},
      {{std::nullopt, std::nullopt, std::nullopt}, {}},
      {{std::nullopt, 510, std::nullopt},
       {"※香港當時鐘錶為 UTC+8:30: 記為 8 點者, 合 UTC+8 的 7:30, 時柱戊辰"}},
      {{420, 480, 540},
       {"※臺灣當時鐘錶為 UTC+7: 記為 8 點者, 合 UTC+8 的 9 點, 時柱己巳",
        "※中國大陸當時鐘錶為 UTC+9: 記為 8 點者, 合 UTC+8 的 7 點, 時柱戊辰"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> got = splitLines(big5::toUtf8(birthin::birthNotices(rec, c.clocks)));
    EXPECT_EQ(got, std::vector<std::string>(c.want.begin(), c.want.end()));
  }
  const calendar::BirthRecord midnight = charted(38, 10, 1, 0);
  EXPECT_EQ(big5::toUtf8(birthin::birthNotices(midnight, {std::nullopt, std::nullopt, 540})),
            "※中國大陸當時鐘錶為 UTC+9: 記為 0 點者, 合 UTC+8 前一日 23 點, 時柱甲子\n");
  const calendar::BirthRecord late = charted(38, 10, 1, 23);
  EXPECT_EQ(big5::toUtf8(birthin::birthNotices(late, {420, std::nullopt, std::nullopt})),
            "※臺灣當時鐘錶為 UTC+7: 記為 23 點者, 合 UTC+8 次日 0 點, 時柱丙子\n"
            "※夜子時: 日柱依出生日期為甲子; 以 23 點換日者, 用次日日柱乙丑\n");
  // Before the first day of the tables the UTC+8 moment has no pillar: no
  // line rather than a wrong one.
  calendar::BirthRecord first;
  first.moment.date = {1, 1, 1};
  first.moment.hourIndex = 1;
  EXPECT_EQ(birthin::birthNotices(first, {540, std::nullopt, std::nullopt}), "");
}

TEST(BirthNotices, WithoutTimeZoneDataTheSummerTimeNoticeIsLeftOut) {
  TempDir empty("no_zones");
  ScopedEnv zones("TZDIR", empty.path());
  EXPECT_EQ(birthin::birthNotices(charted(64, 6, 15, 8)), "");
  EXPECT_EQ(big5::toUtf8(birthin::birthNotices(charted(77, 5, 10, 23))),
            "※夜子時: 日柱依出生日期為乙丑; 以 23 點換日者, 用次日日柱丙寅\n");
}

TEST(BirthNotices, EveryLineFitsInSeventyEightColumns) {
  // The longest place name, the widest offset and hour and both day shifts.
  for (int16_t h : {int16_t(0), int16_t(10), int16_t(23)})
    for (int offset : {510, 540, 570, 390, 1020}) {
      const calendar::BirthRecord rec = charted(38, 10, 1, h);
      for (const std::string& l : splitLines(birthin::birthNotices(rec, {offset, offset, offset})))
        EXPECT_LE(l.size(), 78u) << big5::toUtf8(l);
    }
  // Every 節 of the tables in its own hour, both sexes.
  for (int16_t y = 2; y <= calendar::kLastTableYear - 1; ++y)
    for (int16_t m = 1; m <= 12; ++m) {
      const std::string_view row = calendar::jcRow(y);
      for (int16_t sex : {int16_t(1), int16_t(2)}) {
        const calendar::BirthRecord rec =
            charted(y, m, calendar::termTime(row, 0, m, 0), calendar::termTime(row, 0, m, 1), sex);
        const std::vector<std::string> got = splitLines(birthin::birthNotices(rec, {540, 510, 540}));
        ASSERT_FALSE(got.empty());
        ASSERT_NE(big5::toUtf8(got[0]).find("在出生的這一小時內"), std::string::npos);
        for (const std::string& l : got) ASSERT_LE(l.size(), 78u) << big5::toUtf8(l);
      }
    }
}

}  // namespace

namespace {

// The notices of a birth at a gazetteer place, UTF-8 lines.
std::vector<std::string> placeNotices(const char* place, int16_t y, int16_t m, int16_t d,
                                      int16_t h, int16_t min, calendar::TimeBasis basis,
                                      calendar::ZiRule zi = calendar::ZiRule::Date) {
  calendar::BirthInput in = calendar_testing::birthAt(y, m, d, h);
  in.minute = min;
  in.basis = basis;
  in.zi = zi;
  const std::vector<calendar::Place> found = calendar::findPlaces(place);
  EXPECT_FALSE(found.empty()) << place;
  if (!found.empty()) in.place = calendar::birthPlaceOf(found[0]);
  calendar::BirthRecord rec;
  EXPECT_EQ(calendar::birthRecordOf(in, rec), calendar::Status::Ok) << place;
  return splitLines(big5::toUtf8(birthin::birthNotices(rec)));
}

TEST(PlaceNotices, WhatWasDoneOneLineEach) {
  if (!platform::zoneKnown("Asia/Shanghai")) GTEST_SKIP() << "no time-zone data";
  using calendar::TimeBasis;
  EXPECT_EQ(placeNotices("Kashgar", 1995, 7, 10, 8, 30, TimeBasis::True),
            (std::vector<std::string>{"※出生地 喀什市: 東經75.99度, Asia/Shanghai",
                                      "※鐘錶時間 1995-07-10 08:30, UTC+8",
                                      "※以真太陽時排盤: 1995-07-10 05:29",
                                      "※真太陽時 05:29 為卯時; 以標準時計為辰時"}));
  // Mainland summer time: the clock an hour ahead of standard time.
  EXPECT_EQ(placeNotices("Urumqi", 1988, 5, 10, 12, 30, TimeBasis::Standard),
            (std::vector<std::string>{
                "※出生地 烏魯木齊市: 東經87.60度, Asia/Shanghai",
                "※鐘錶時間 1988-05-10 12:30, UTC+9 (夏令時間); 合 UTC+8 1988-05-10 11:30",
                "※以標準時排盤: 1988-05-10 11:30", "※標準時 11:30 為午時; 以平太陽時計為巳時",
                "※標準時 11:30 為午時; 以真太陽時計為巳時"}));
  // A basis time on the day before names the day pillars too.
  const std::vector<std::string> dawn =
      placeNotices("Kashgar", 1995, 3, 1, 1, 30, TimeBasis::True);
  ASSERT_EQ(dawn.size(), 4u);
  EXPECT_EQ(dawn[2], "※以真太陽時排盤: 1995-02-28 22:21");
  EXPECT_EQ(dawn[3], "※真太陽時 22:21 為亥時, 日柱庚寅; 以標準時計為丑時, 日柱辛卯");
  // The late rat hour under the rule that starts the day at 23:00.
  const std::vector<std::string> late = placeNotices("臺北市", 1949, 10, 1, 23, 30,
                                                     TimeBasis::Standard, calendar::ZiRule::Next);
  ASSERT_FALSE(late.empty());
  EXPECT_EQ(late.back(), "※夜子時: 依 23 點換日, 日柱用次日的乙丑; 依出生日期者為甲子");
}

TEST(PlaceNotices, EveryLineFitsInSeventyEightColumns) {
  if (!platform::zoneKnown("America/Argentina/Buenos_Aires")) GTEST_SKIP() << "no zones";
  // Coordinates with a long zone name are the place's name too; a zone of
  // half hours; both bases that change a pillar; the late rat hour.
  for (const char* place : {"-58.3816,-34.6037,America/Argentina/Buenos_Aires",
                            "-52.7126,47.5615,America/St_Johns"}) {
    calendar::BirthInput in = calendar_testing::birthAt(1995, 7, 10, 23);
    in.minute = 59;
    const birthin::PlaceFound f = birthin::findBirthPlace(place);
    ASSERT_EQ(f.kind, birthin::PlaceFound::Found) << place;
    in.place = f.places.front();
    in.basis = calendar::TimeBasis::True;
    in.zi = calendar::ZiRule::Next;
    calendar::BirthRecord rec;
    ASSERT_EQ(calendar::birthRecordOf(in, rec), calendar::Status::Ok);
    const std::vector<std::string> lines = splitLines(birthin::birthNotices(rec));
    EXPECT_GE(lines.size(), 3u);  // place, clock, basis at least
    for (const std::string& l : lines) EXPECT_LE(l.size(), 78u) << big5::toUtf8(l);
  }
}

}  // namespace
