// birthin --chart and --place-find, the birth defaults of the settings
// file and BIRTHPLC.DAT.
#include "apps/birthin/chart_cli.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/birthin/birthin.h"
#include "apps/birthin/birthplace.h"
#include "platform/big5.h"
#include "platform/textfile.h"
#include "platform/zone_clock.h"
#include "tests/birthin/form_keys.h"
#include "tests/support/scoped_env.h"
#include "tests/support/split_lines.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_terminal.h"

namespace {

using birthin::BirthDefaults;
using calendar::BirthInput;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::splitLines;

// Opens in binary mode so that line-end bytes reach the byte-for-byte comparisons unchanged. A
// file that cannot be opened gives the text "<missing>", which sets it apart from an empty file
// and shows up plainly in a failure message.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Any failure of stat counts as absent; a directory counts as present.
bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// parseChartOptions over argv of "birthin --chart" and `args`, UTF-8.
bool parse(std::vector<const char*> args, BirthInput& in, std::string& error,
           const BirthDefaults& defaults = {}) {
  // The parser takes the whole command line, so the program name and "--chart" must fill positions
  // 0 and 1 before the options. The notes it returns are dropped here.
  args.insert(args.begin(), {"birthin", "--chart"});
  std::string notes;
  return birthin::parseChartOptions(int(args.size()), args.data(), defaults, false, in, error,
                                    notes);
}

TEST(ChartOptions, BirthsTheyGive) {
  BirthInput in;
  std::string error;
  ASSERT_TRUE(parse({"--sex", "女", "--date", "1995-07-20", "--time", "08"}, in, error)) << error;
  EXPECT_EQ(in.sex, calendar::Sex::Female);
  EXPECT_EQ(in.calendarKind, calendar::CalendarKind::Western);
  EXPECT_TRUE(in.year == 1995 && in.month == 7 && in.day == 20 && in.hour == 8);
  // "08" gives an hour with the minute left unknown, which is not the same as minute 0; "08:05"
  // further down gives minute 5.
  EXPECT_EQ(in.minute, calendar::kNoMinute);
  EXPECT_FALSE(in.place);
  EXPECT_EQ(in.surname, "__");  // no name: the form's placeholders

  ASSERT_TRUE(parse({"--sex", "M", "--lunar", "2033-11-10", "--leap", "--time", "08:05",
                     "--name", "王小明", "--basis", "true", "--zi", "next"},
                    in, error))
      << error;
  EXPECT_EQ(in.calendarKind, calendar::CalendarKind::Lunar);
  // --lunar takes a Western year number, but the input holds the year counted from 1911: 2033 -
  // 1911 = 122. leapMonth is a flag set by --leap; the month itself stays 11.
  EXPECT_TRUE(in.year == 122 && in.month == 11 && in.day == 10 && in.leapMonth == 1);
  EXPECT_EQ(in.minute, 5);
  EXPECT_EQ(big5::toUtf8(in.surname), "王");
  // With no blank in the name, the first character is taken as the surname: 王 and 小明.
  EXPECT_EQ(big5::toUtf8(in.givenName), "小明");
  EXPECT_EQ(in.basis, calendar::TimeBasis::True);
  EXPECT_EQ(in.zi, calendar::ZiRule::Next);

  // A blank parts a two-character surname; coordinates are a place.
  ASSERT_TRUE(parse({"--sex", "F", "--date", "2000-01-01", "--time", "0", "--name", "歐陽 明",
                     "--place", "121.5,25.05,Asia/Taipei"},
                    in, error))
      << error;
  EXPECT_EQ(big5::toUtf8(in.surname), "歐陽");
  ASSERT_TRUE(in.place);
  EXPECT_EQ(in.place->zone, "Asia/Taipei");
  // Coordinates are given longitude first, then latitude, then the zone.
  EXPECT_DOUBLE_EQ(in.place->longitude, 121.5);
}

TEST(ChartOptions, RefusalsNameTheOption) {
  // `option` is the text the error must contain. It also covers options that are required but
  // absent, such as a birth without --sex. The rows include real dates outside the accepted years
  // (1912-05-01, 2101-01-01), a day that does not exist (1995 is no leap year), one-digit minutes,
  // --leap without --lunar, a name with two blanks and an option whose value is cut off.
  struct Case {
    std::vector<const char*> args;
    const char* option;
  } cases[] = {
      {{"--sex", "X", "--date", "1995-01-01", "--time", "1"}, "--sex"},
      {{"--date", "1995-01-01", "--time", "1"}, "--sex"},
      {{"--sex", "M", "--time", "1"}, "--date"},
      {{"--sex", "M", "--date", "1995-01-01"}, "--time"},
      {{"--sex", "M", "--date", "1995-02-29", "--time", "1"}, "--date"},
      {{"--sex", "M", "--date", "1912-05-01", "--time", "1"}, "--date"},
      {{"--sex", "M", "--date", "2101-01-01", "--time", "1"}, "--date"},
      {{"--sex", "M", "--date", "95-01-01", "--time", "1"}, "--date"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "24"}, "--time"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "10:60"}, "--time"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "10:5"}, "--time"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "1", "--basis", "solar"}, "--basis"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "1", "--zi", "23"}, "--zi"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "1", "--place", "Nowhereville"},
       "--place"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "1", "--place", "200,10"}, "--place"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "1", "--place", "121,25,Mars/Base"},
       "--place"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "1", "--leap"}, "--leap"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "1", "--name", "王 小 明"}, "--name"},
      {{"--sex", "M", "--date", "1995-01-01", "--time"}, "--time"},
      {{"--sex", "M", "--date", "1995-01-01", "--time", "1", "--when"}, "--when"},
  };
  for (const Case& c : cases) {
    // Input and error are new for each row, so a message left by an earlier row cannot satisfy the
    // search.
    BirthInput in;
    std::string error;
    EXPECT_FALSE(parse(c.args, in, error)) << c.option;
    EXPECT_NE(big5::toUtf8(error).find(c.option), std::string::npos)
        << c.option << ": " << big5::toUtf8(error);
  }
}

TEST(ChartOptions, SettingsGiveTheDefaultsAndOptionsOverride) {
  // BANNER is no birth default; the parser passes over it without a complaint.
  const BirthDefaults d = birthin::parseBirthDefaults(
      "BANNER=x\nPLACE=Taipei\nBASIS=true\nZI=next\n");
  EXPECT_TRUE(d.complaints.empty());
  BirthInput in;
  std::string error;
  ASSERT_TRUE(parse({"--sex", "M", "--date", "1995-01-01", "--time", "1"}, in, error, d));
  ASSERT_TRUE(in.place);
  EXPECT_EQ(in.place->zone, "Asia/Taipei");
  EXPECT_EQ(in.basis, calendar::TimeBasis::True);
  EXPECT_EQ(in.zi, calendar::ZiRule::Next);
  // An empty --place is a valid value meaning no place, and it overrides the PLACE setting. `in`
  // still holds Taipei from the parse before, so the parser must also clear what it finds there.
  ASSERT_TRUE(parse({"--sex", "M", "--date", "1995-01-01", "--time", "1", "--place", "",
                     "--basis", "standard", "--zi", "date"},
                    in, error, d));
  EXPECT_FALSE(in.place);
  EXPECT_EQ(in.basis, calendar::TimeBasis::Standard);
  EXPECT_EQ(in.zi, calendar::ZiRule::Date);
}

TEST(BirthDefaults, ValuesNotUnderstoodAreReportedOnceAndKeepTheDefault) {
  // Three lines have bad values and give one complaint each, in the order of the lines. The
  // unknown key SHORTNAME and the line starting with "#" give none; had the latter been read, the
  // basis would be Mean.
  const BirthDefaults d = birthin::parseBirthDefaults(
      "PLACE=Nowhereville\nBASIS=solar\nZI=23\nSHORTNAME=x\n# BASIS=mean\n");
  EXPECT_TRUE(d.placeText.empty());
  EXPECT_EQ(d.basis, calendar::TimeBasis::Standard);
  EXPECT_EQ(d.zi, calendar::ZiRule::Date);
  ASSERT_EQ(d.complaints.size(), 3u);
  EXPECT_NE(big5::toUtf8(d.complaints[0]).find("PLACE=Nowhereville"), std::string::npos);
  EXPECT_NE(big5::toUtf8(d.complaints[1]).find("BASIS=solar"), std::string::npos);
  EXPECT_NE(big5::toUtf8(d.complaints[2]).find("ZI=23"), std::string::npos);
  // PLACE with nothing after it is accepted as no place, unlike a name that is not found.
  const BirthDefaults empty = birthin::parseBirthDefaults("PLACE=\nBASIS=mean\n");
  EXPECT_TRUE(empty.placeText.empty());
  EXPECT_TRUE(empty.complaints.empty());
  EXPECT_EQ(empty.basis, calendar::TimeBasis::Mean);
}

// Runs the chart command with CHARTSUITE_HOME set to an empty temporary directory, so the settings
// of the machine's user do not change the results. Each run replaces `shown` and `errors`, which
// therefore describe the last run only.
class ChartCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<ScopedEnv>("CHARTSUITE_HOME", settings.path());
  }

  // Runs birthin --chart `args` into `dir`; the standard output in `shown`.
  int run(std::vector<const char*> args, const std::string& into) {
    args.insert(args.begin(), {"birthin", "--chart"});
    std::FILE* f = std::tmpfile();
    int rc;
    {
      // The inner block ends the life of `out` before the file is read back.
      platform::ReportOut out(f);
      // Without conversion the output stays in Big5, which is what the tests compare with or
      // decode.
      out.setConvert(false);
      out.setTerminal(false);
      // Googletest allows one stderr capture at a time, so each start needs its matching
      // GetCapturedStderr before the next run.
      testing::internal::CaptureStderr();
      rc = birthin::runChartCommand(int(args.size()), args.data(), into, out);
      errors = testing::internal::GetCapturedStderr();
    }
    // C requires a repositioning call between writing and reading the same stream; this one also
    // goes back to the first byte.
    std::rewind(f);
    shown.clear();
    // `ch` is an int so that a 0xFF byte is not taken for EOF.
    for (int ch; (ch = std::fgetc(f)) != EOF;) shown += char(ch);
    std::fclose(f);
    return rc;
  }

  TempDir settings{"chart_settings"};
  TempDir dir{"chart_cli"};
  // Declared after `settings`, so it is destroyed first: the variable is let go while the
  // directory still exists.
  std::unique_ptr<ScopedEnv> home_;
  std::string shown, errors;
};

// The same birth typed into the form and given as options: the same three
// files, byte for byte, and the same chart box.
TEST_F(ChartCommand, TheFormsFilesForTheSameBirth) {
  // Each row states one birth twice. The form's record has the lunar year already counted from
  // 1911 (122), while the option takes 2033.
  struct Case {
    birthin_testing::Birth birth;
    std::vector<const char*> args;
  } cases[] = {
      {{1, '3', false, 1995, 3, 15, 10}, {"--sex", "男", "--date", "1995-03-15", "--time", "10"}},
      {{2, '3', false, 1949, 10, 1, 23}, {"--sex", "F", "--date", "1949-10-01", "--time", "23"}},
      {{2, '2', true, 122, 11, 10, 8},
       {"--sex", "女", "--lunar", "2033-11-10", "--leap", "--time", "08"}},
  };
  for (const Case& c : cases) {
    // The form gets a new directory for each row; the command writes into the same `dir` every
    // time and must replace the files of the row before.
    TempDir form("chart_form");
    testing_support::VirtualTerminal vt;
    // A fixed clock keeps the form's run independent of the day the test is run.
    vt.fakeClock.set({1995, 3, 15, 10, 0, 0});
    vt.pushKeys(birthin_testing::keysFor(c.birth));
    const birthin::RunResult r = birthin::runBirthin(vt, {}, form.path());
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(run(c.args, dir.path()), 0) << errors;
    for (const char* name : {"/_CNCALT0.DAT", "/_CNCALT1.DAT", "/_CNCALT2.DAT"})
      EXPECT_EQ(readFile(dir.path() + name), readFile(form.path() + name)) << name;
    EXPECT_FALSE(exists(dir.path() + "/BIRTHPLC.DAT"));
    // The command prints the chart, then the notices, with DOS line ends.
    EXPECT_EQ(shown, platform::toDosText(r.chart + r.notices));
  }
}

TEST_F(ChartCommand, APlaceWritesTheFourthFileAndAChartWithoutOneDropsIt) {
  if (!platform::zoneKnown("America/Vancouver")) GTEST_SKIP() << "no time-zone data";
  ASSERT_EQ(run({"--sex", "M", "--date", "2001-02-03", "--time", "19:00", "--place",
                 "-123.1193,49.2497,America/Vancouver"},
                dir.path()),
            0)
      << errors;
  // 19:00 at UTC-8 is 03:00 UTC on the next day. MINUTE is 0 because "19:00" states the minute.
  // PLACE repeats the option as typed, while the coordinates below it are written with five
  // decimals.
  EXPECT_EQ(readFile(dir.path() + "/BIRTHPLC.DAT"),
            "PLACE=-123.1193,49.2497,America/Vancouver\n"
            "LONGITUDE=-123.11930\n"
            "LATITUDE=49.24970\n"
            "ZONE=America/Vancouver\n"
            "CLOCK=2001-02-03 19:00\n"
            "MINUTE=0\n"
            "UTC_OFFSET=-08:00\n"
            "UTC=2001-02-04 03:00\n"
            "BASIS=standard\n"
            "BASIS_TIME=2001-02-03 19:00\n"
            "ZI=date\n");
  // The chart files hold the date and hour of the basis; the year and the
  // month come from the instant, after 立春 on the tables' clock.
  std::string file2 = big5::toUtf8(readFile(dir.path() + "/_CNCALT2.DAT"));
  std::erase(file2, '\r');
  const std::vector<std::string> f2 = splitLines(file2);
  ASSERT_EQ(f2.size(), 35u);
  // These four lines are year, month, day and hour of the basis time; 2001 - 1911 = 90.
  EXPECT_EQ(f2[3] + "/" + f2[4] + "/" + f2[5] + " " + f2[6], "90/2/3 19");
  EXPECT_EQ(f2[19], "年柱:辛巳");
  EXPECT_EQ(f2[20], "月柱:庚寅");
  // The day pillar follows the local date, February 3; February 4, the date at UTC+8, would give
  // 戊戌. Hour 19 falls in 戌, which runs from 19 to 21.
  EXPECT_EQ(f2[21], "日柱:丁酉");
  EXPECT_EQ(f2[22], "時柱:庚戌");
  const std::string notices = big5::toUtf8(shown);
  EXPECT_NE(notices.find("※鐘錶時間 2001-02-03 19:00, UTC-8; 合 UTC+8 2001-02-04 11:00"),
            std::string::npos)
      << notices;
  EXPECT_NE(notices.find("※以標準時排盤: 2001-02-03 19:00"), std::string::npos);

  // Must use the directory of the run above: the point is that the BIRTHPLC.DAT left there is
  // removed.
  ASSERT_EQ(run({"--sex", "M", "--date", "2001-02-03", "--time", "19"}, dir.path()), 0);
  EXPECT_FALSE(exists(dir.path() + "/BIRTHPLC.DAT"));
}

TEST_F(ChartCommand, ARefusedBirthWritesNothing) {
  // A lunar month has at most 30 days, so day 31 is refused. In New York 02:30 on 2021-03-14 was
  // skipped when clocks went forward, and 01:30 on 2021-11-07 came twice when they went back;
  // neither names one instant, and the error points to --time.
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--sex", "M", "--date", "1995-03-15", "--time", "10", "--place", "Nowhereville"},
       "--place: 查無此地 Nowhereville"},
      {{"--sex", "M", "--lunar", "2033-10-31", "--time", "10"}, "--lunar"},
      {{"--sex", "M", "--date", "2021-03-14", "--time", "02:30", "--place",
        "-74.006,40.714,America/New_York"},
       "--time"},
      {{"--sex", "M", "--date", "2021-11-07", "--time", "01:30", "--place",
        "-74.006,40.714,America/New_York"},
       "--time"},
  };
  for (const Case& c : cases) {
    if (!platform::zoneKnown("America/New_York")) GTEST_SKIP() << "no time-zone data";
    // The expected text is UTF-8, so the locale is set to have the messages on stderr in that
    // encoding.
    ScopedEnv utf8("LC_ALL", "C.UTF-8");
    EXPECT_EQ(run(c.args, dir.path()), 1) << c.message;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_TRUE(shown.empty());
    for (const char* name : {"/_CNCALT0.DAT", "/_CNCALT2.DAT", "/BIRTHPLC.DAT"})
      EXPECT_FALSE(exists(dir.path() + name)) << name;
  }
}

TEST(PlaceFind, OneLineAPlace) {
  const std::vector<std::string> lines = splitLines(birthin::placeFindLines("中正區"));
  ASSERT_EQ(lines.size(), 2u);  // 臺北市's and 基隆市's
  for (const std::string& l : lines) {
    const size_t a = l.find('\t'), b = l.find('\t', a + 1), c = l.find('\t', b + 1);
    ASSERT_NE(c, std::string::npos) << l;
    EXPECT_EQ(l.substr(0, a), "中正區");
    // The latitude's substring runs on to the end of the line; stod stops at the tab before the
    // zone.
    const double lon = std::stod(l.substr(a + 1, b - a - 1)), lat = std::stod(l.substr(b + 1));
    // The bounds take in both cities and would catch longitude and latitude in the wrong order.
    EXPECT_TRUE(lon > 121 && lon < 122 && lat > 24.9 && lat < 25.2) << l;
    EXPECT_EQ(l.substr(c + 1), "Asia/Taipei");
  }
  EXPECT_EQ(birthin::placeFindLines("Nowhereville"), "");
  // An empty name matches nothing; it does not list the whole table.
  EXPECT_EQ(birthin::placeFindLines(""), "");
}

}  // namespace
