// LUCKGEN's calendar lookups: the year form, the row checks, the messages
// on missing rows and the monitor's traces.
#include "apps/luckgen/lookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/engine_front/terminal_monitor.h"
#include "calendar/birth.h"
#include "calendar/convert.h"
#include "calendar/pillars.h"
#include "platform/big5.h"
#include "tests/calendar/births.h"
#include "tests/luckgen/monitor_rig.h"
#include "tests/support/scoped_env.h"
#include "tests/support/virtual_terminal.h"

namespace {

using calendar::PillarRecord;
using testing_support::MonitorRig;
using testing_support::VirtualTerminal;

constexpr int16_t kOdd[] = {-32768, -13, -1, 0, 1, 2, 12, 13, 31, 32, 99, 100, 1911, 32767};

/// A message callback that keeps the messages (UTF-8) in `out`.
std::function<void(std::string_view)> collectInto(std::vector<std::string>& out) {
  return [&out](std::string_view text) { out.push_back(big5::toUtf8(text)); };
}

struct Messages {
  std::vector<std::string> shown;  // UTF-8
  void record(std::string_view big5) { shown.push_back(big5::toUtf8(big5)); }
};

PillarRecord chart(int16_t y, int16_t m, int16_t d, int16_t h) {
  luckgen::LuckIo io;
  PillarRecord rec;
  EXPECT_EQ(luckgen::date_to_chart(io, y, m, d, h, rec), luckgen::kChartDone)
      << y << "/" << m << "/" << d << " " << h;
  return rec;
}

TEST(LuckgenLookups, TermTimesAnswerZeroOutsideTheirFields) {
  luckgen::LuckIo io;
  for (int16_t v : kOdd) {
    // 立春 1961: "0409", 雨水: "1905".
    EXPECT_EQ(luckgen::get_term_time(io, 50, v, 2, 0), v == 0 ? 4 : (v == 1 ? 19 : 0)) << v;
    EXPECT_EQ(luckgen::get_term_time(io, 50, 0, 2, v), v == 0 ? 4 : (v == 1 ? 9 : 0)) << v;
    if (v < 1 || v > 12) {
      EXPECT_EQ(luckgen::get_term_time(io, 50, 0, v, 0), 0) << v;
    }
  }
}

TEST(BadInput, DateToChartRefusesDatesOutsideTheTable) {
  luckgen::LuckIo io;  // no messages, no console
  testing::internal::CaptureStderr();
  for (int16_t y : kOdd)
    for (int16_t m : kOdd)
      for (int16_t d : kOdd)
        for (int16_t h : {int16_t(-32768), int16_t(-1), int16_t(24), int16_t(32767)}) {
          PillarRecord rec;
          rec.pillars.dayStem = 77;
          const int16_t r = luckgen::date_to_chart(io, y, m, d, h, rec);
          const bool validDate = calendar::nlRow(calendar::rocYear(y)).size() > 0 && m >= 1 &&
                                 m <= 12 && d >= 1 && d <= calendar::month_days(y, m);
          if (!validDate) {
            ASSERT_EQ(r, luckgen::kChartNoLunarDate) << y << "/" << m << "/" << d;
            ASSERT_EQ(rec.pillars.dayStem, 77);
          } else {
            // A valid date at an hour outside 0..23 takes the first double hour.
            ASSERT_EQ(r, luckgen::kChartDone) << y << "/" << m << "/" << d;
            ASSERT_EQ(rec.hourIndex, 1);
            ASSERT_TRUE(rec.pillars.dayStem >= 1 && rec.pillars.dayStem <= 10);
            ASSERT_TRUE(rec.pillars.monthBranch >= 1 && rec.pillars.monthBranch <= 12);
          }
        }
  testing::internal::GetCapturedStderr();
}

TEST(LuckgenGetChDay, FillsTheRecordFromTheYearsRow) {
  luckgen::LuckIo io;
  calendar::PillarRecord rec;
  rec.hourIndex = 9;
  EXPECT_EQ(luckgen::lunarDateOfRow(io, calendar::nlRow(6), 1917, 4, 1, rec), 1);
  EXPECT_TRUE(rec.lunar.year == 6 && rec.lunar.month == 2 && rec.lunar.day == 10 &&
              rec.lunar.leap == 1);
  EXPECT_EQ(rec.hourIndex, 9);
  EXPECT_EQ(luckgen::lunarDateOfRow(io, calendar::nlRow(6), 6, 3, 3, rec), 1);
  EXPECT_TRUE(rec.lunar.month == 2 && rec.lunar.day == 10 && rec.lunar.leap == 0);
}

TEST(LuckgenGetChDay, RowOfAnotherYearIsReported) {
  VirtualTerminal vt;
  engine_front::TerminalMonitor screen(vt);
  luckgen::LuckIo io;
  io.screen = &screen;
  calendar::PillarRecord rec;
  rec.lunar.day = 17;
  EXPECT_EQ(luckgen::lunarDateOfRow(io, calendar::nlRow(5), 6, 4, 1, rec), 0);
  EXPECT_EQ(rec.lunar.day, 17);
  EXPECT_EQ(vt.rowUtf8(1), "_get_ch_day(取回農曆日期)");
  EXPECT_EQ(vt.rowUtf8(2), "年條有誤!!");
  EXPECT_EQ(vt.rowUtf8(3), "年條的年度(5)<> 待查年度(6)!!");
  EXPECT_EQ(vt.row(4), "[" + std::string(calendar::nlRow(5)) + "]");

  // Without a console the lines go to standard error, each as a message of
  // luckgen's, in the locale's character set.
  io.screen = nullptr;
  testing_support::ScopedEnv utf8("LC_ALL", "C.UTF-8");
  testing::internal::CaptureStderr();
  EXPECT_EQ(luckgen::lunarDateOfRow(io, "", 6, 4, 1, rec), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "luckgen: _get_ch_day(取回農曆日期)\n"
            "luckgen: 年條有誤!!\n"
            "luckgen: 年條的年度(0)<> 待查年度(6)!!\n"
            "luckgen: []\n");
  EXPECT_EQ(rec.lunar.day, 17);
}

// BIRTHIN's and LUCKGEN's forms give the same pillars for every day of the
// years BIRTHIN accepts (LUCKGEN's February rule agrees over the range).
TEST(Pillars, BothFormsAgree) {
  VirtualTerminal vt;
  for (int16_t y = 2; y <= 98; ++y)
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t d = 1; d <= calendar::month_days(y, m); ++d)
        for (int16_t h : {0, 7, 12, 23}) {
          calendar::BirthRecord b;
          ASSERT_EQ(calendar::birthRecordOf(calendar_testing::birthAt(y, m, d, h), b),
                    calendar::Status::Ok);
          const calendar::Pillars& p = b.pillars;
          const calendar::Pillars q = chart(y, m, d, h).pillars;
          ASSERT_TRUE(p.yearStem == q.yearStem && p.yearBranch == q.yearBranch &&
                      p.monthStem == q.monthStem && p.monthBranch == q.monthBranch &&
                      p.dayStem == q.dayStem && p.dayBranch == q.dayBranch &&
                      p.hourStem == q.hourStem && p.hourBranch == q.hourBranch)
              << y << "/" << m << "/" << d << " " << h;
        }
}

TEST(LuckgenCalcPillars, RowOfAnotherYearGivesTheMessageAndOne) {
  std::vector<std::string> messages;
  luckgen::LuckIo io;
  io.message = collectInto(messages);
  PillarRecord rec;
  rec.pillars.dayStem = 4;
  EXPECT_EQ(luckgen::pillarsOfRow(io, calendar::nlRow(37), 38, 10, 1, 12, rec), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "國曆換算四柱,年條有誤!!\n");
  EXPECT_EQ(rec.pillars.dayStem, 4);
  EXPECT_EQ(rec.hourIndex, 0);
  // The western year form reads the same row.
  EXPECT_EQ(luckgen::pillarsOfRow(io, calendar::nlRow(38), 1949, 10, 1, 12, rec), 0);
  EXPECT_TRUE(rec.pillars.dayStem == 1 && rec.pillars.monthStem == 10 && rec.hourIndex == 7);
  EXPECT_EQ(messages.size(), 1u);
}

TEST(LuckgenDateToChart, FailedConversionLeavesTheRecord) {
  std::vector<std::string> messages;
  luckgen::LuckIo io;
  io.message = collectInto(messages);
  PillarRecord rec = chart(50, 6, 15, 10);
  const PillarRecord kept = rec;
  testing::internal::CaptureStderr();
  EXPECT_EQ(luckgen::date_to_chart(io, 50, 2, 30, 10, rec), luckgen::kChartNoLunarDate);
  EXPECT_EQ(luckgen::date_to_chart(io, 2102, 1, 1, 10, rec), luckgen::kChartNoLunarDate);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(rec.pillars.dayStem == kept.pillars.dayStem &&
              rec.pillars.monthBranch == kept.pillars.monthBranch &&
              rec.lunar.day == kept.lunar.day && rec.hourIndex == kept.hourIndex);
  ASSERT_EQ(messages.size(), 1u);  // the missing row of 2102
  EXPECT_EQ(messages[0], "取年條的年份是不合理的!!");
}

TEST(LuckgenCalcPillars, MonitorReadsEveryTermOfTheYear) {
  MonitorRig rig;
  VirtualTerminal& vt = rig.vt;
  PillarRecord traced;
  EXPECT_EQ(luckgen::date_to_chart(rig.io, 38, 10, 1, 12, traced), luckgen::kChartDone);
  const PillarRecord plain = chart(38, 10, 1, 12);
  const calendar::Pillars& a = traced.pillars;
  const calendar::Pillars& b = plain.pillars;
  EXPECT_TRUE(a.monthStem == b.monthStem && a.monthBranch == b.monthBranch &&
              a.dayStem == b.dayStem && a.hourStem == b.hourStem);
  // One solar-term row lookup per term read: the 24 days and the month's 節.
  const std::string& t = vt.transcript();
  int reads = 0;
  for (size_t at = t.find("Get jc_Bar="); at != std::string::npos;
       at = t.find("Get jc_Bar=", at + 1))
    ++reads;
  EXPECT_EQ(reads, 26);
}

TEST(TablesLuckgen, RowLookupsTakeEitherYearForm) {
  Messages msgs;
  luckgen::LuckIo io;
  io.message = [&msgs](std::string_view m) { msgs.record(m); };
  EXPECT_EQ(luckgen::get_nl_bar(io, 1912), calendar::nl_Bar[0]);
  EXPECT_EQ(luckgen::get_nl_bar(io, 99), calendar::nl_Bar[98]);
  EXPECT_EQ(luckgen::get_nl_months(io, 2010), calendar::nl_Bar[98].substr(10));
  EXPECT_EQ(luckgen::get_jc_bar(io, 2010), calendar::jc_Bar[98]);
  EXPECT_EQ(luckgen::get_nl_bar(io, 2101), calendar::nl_Bar[189]);
  EXPECT_EQ(luckgen::get_nl_bar(io, 100), calendar::nl_Bar[99]);
  EXPECT_EQ(luckgen::get_nl_months(io, 2011), calendar::nl_Bar[99].substr(11));
  EXPECT_EQ(luckgen::get_term_time(io, 2011, 0, 1, 0), 6);    // 小寒 2011
  EXPECT_EQ(luckgen::get_term_time(io, 190, 0, 12, 1), 15);   // 大雪 2101, hour 15
  EXPECT_EQ(luckgen::get_term_time(io, 1912, 1, 1, 0), 21);  // 大寒 1912
  EXPECT_EQ(luckgen::get_term_time(io, 1, 1, 1, 1), 17);
  EXPECT_EQ(luckgen::get_term_time(io, 1, 0, 12, 0), 7);     // 大雪 1912
  EXPECT_EQ(luckgen::get_term_time(io, 1, 2, 1, 0), 0);      // bad kind
  EXPECT_EQ(luckgen::get_term_time(io, 1, 0, 0, 0), 0);      // bad month
  EXPECT_TRUE(msgs.shown.empty());
}

TEST(TablesLuckgen, MissingRowsShowTheirMessages) {
  struct Case {
    int16_t year;
  } cases[] = {{0}, {191}, {1911}, {2102}, {-1}};
  for (const Case& c : cases) {
    Messages msgs;
    luckgen::LuckIo io;
    io.message = [&msgs](std::string_view m) { msgs.record(m); };
    EXPECT_TRUE(luckgen::get_nl_bar(io, c.year).empty());
    EXPECT_TRUE(luckgen::get_nl_months(io, c.year).empty());
    EXPECT_EQ(big5::toUtf8(luckgen::get_jc_bar(io, c.year)), "年份不合.");
    EXPECT_EQ(luckgen::get_term_time(io, c.year, 0, 2, 0), 0);
    const std::vector<std::string> expected = {
        "取年條的年份是不合理的!!", "取年條的年份是不合理的!!", "取節氣條的年份是不合理的!!",
        "取節氣條的年份是不合理的!!"};
    EXPECT_EQ(msgs.shown, expected) << c.year;
  }
  luckgen::LuckIo silent;  // no message function: lookups still answer
  EXPECT_TRUE(luckgen::get_nl_bar(silent, 0).empty());
}

TEST(TablesLuckgen, MonitorTracesTheTermRead) {
  MonitorRig rig;
  VirtualTerminal& term = rig.vt;
  term.setColor(15, 3);
  term.gotoXY(30, 5);
  term.pushKeys("ab");  // one pause for the row, one for the term
  EXPECT_EQ(luckgen::get_term_time(rig.io, 1912, 0, 2, 1), 11);
  EXPECT_EQ(term.keysLeft(), 0u);
  // The cursor goes back to where the row trace left it (column 1 below it).
  EXPECT_EQ(term.whereX(), 1);
  EXPECT_EQ(term.whereY(), 8);
  // The row trace at the cursor, then the read at column 1 of row 16.
  EXPECT_EQ(term.rowUtf8(5), std::string(29, ' ') + "Get jc_Bar=");
  EXPECT_EQ(term.rowUtf8(6), std::string(calendar::jc_Bar[0].substr(0, 80)));
  EXPECT_EQ(term.rowUtf8(16), "讀取1年2月[1]的節氣日.");
  EXPECT_EQ(term.rowUtf8(17), "節條:");
  EXPECT_EQ(term.rowUtf8(18), std::string(calendar::jc_Bar[0].substr(0, 80)));
  EXPECT_EQ(term.rowUtf8(19), std::string(calendar::jc_Bar[0].substr(80)));
  EXPECT_EQ(term.rowUtf8(20), "取月:2月,[0節/1氣:0]=11日.");
  // Each pause leaves its prompt erased: "任按一鍵.." written, then blanked.
  const std::string transcript = big5::toUtf8(term.transcript());
  size_t pauses = 0;
  for (size_t at = transcript.find("任按一鍵.."); at != std::string::npos;
       at = transcript.find("任按一鍵..", at + 1))
    ++pauses;
  EXPECT_EQ(pauses, 2u);
  EXPECT_EQ(term.rowUtf8(21), "");
}

// The same traces and pauses whether standard error shows on the console,
// is redirected, or there is no console: the traces where the engine's
// own go, the pauses on the console when there is one.
TEST(TablesLuckgen, MonitorTracesGoWhereTheEngineTracesGo) {
  const std::string read = std::string(big5::lit<"讀取99年4月[3]的節氣日.">) + "\r\n" +
                           std::string(big5::lit<"節條:">) + "\r\n" +
                           std::string(calendar::jc_Bar[98]) + "\r\n" +
                           std::string(big5::lit<"取月:4月,[0節/1氣:1]=12日. ">) + "\r\n";
  const std::string row = "Get jc_Bar=\r\n" + std::string(calendar::jc_Bar[98]) + "\r\n";
  struct Case {
    MonitorRig::Setup setup;
    bool onScreen;    // the traces drawn on the console
    size_t keysLeft;  // of three, after two pauses
  };
  const Case cases[] = {{MonitorRig::Setup::TraceOnConsole, true, 1},
                        {MonitorRig::Setup::TraceRedirected, false, 1},
                        {MonitorRig::Setup::NoConsole, false, 3}};
  for (const Case& k : cases) {
    MonitorRig rig(k.setup);
    rig.vt.pushKeys("abc");
    EXPECT_EQ(luckgen::get_term_time(rig.io, 99, 1, 4, 1), 12);  // 穀雨 2010, hour 12
    EXPECT_EQ(rig.vt.keysLeft(), k.keysLeft);
    const std::string& screen = rig.vt.transcript();
    const std::string stream = rig.traced();
    const std::string& shown = k.onScreen ? screen : stream;
    EXPECT_NE(shown.find(row), std::string::npos) << int(k.setup);
    EXPECT_NE(shown.find(read), std::string::npos) << int(k.setup);
    EXPECT_LT(shown.find(row), shown.find(read)) << int(k.setup);
    if (k.onScreen) {
      EXPECT_EQ(stream, "");
    } else {
      EXPECT_EQ(screen.find("Get jc_Bar="), std::string::npos) << int(k.setup);
      EXPECT_EQ(stream, row + read);
      // Without the traces on the console nothing is placed there.
      EXPECT_EQ(rig.vt.whereY(), 1);
    }
  }
}

TEST(TablesLuckgen, NoTraceWithoutMonitor) {
  MonitorRig rig;
  rig.io.monitor = false;
  EXPECT_EQ(luckgen::get_term_time(rig.io, 99, 1, 4, 1), 12);  // 穀雨 2010, hour 12
  EXPECT_EQ(rig.vt.transcript(), "");
  rig.io.monitor = true;
  rig.io.engine = nullptr;  // monitor without an engine to trace through: no trace, no wait
  rig.vt.pushKeys("a");
  EXPECT_EQ(luckgen::get_term_time(rig.io, 99, 1, 4, 0), 20);
  EXPECT_EQ(rig.vt.transcript(), "");
  EXPECT_EQ(rig.vt.keysLeft(), 1u);
  EXPECT_EQ(rig.traced(), "");
}

}  // namespace
