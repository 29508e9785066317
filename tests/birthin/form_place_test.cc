// The entry form's minutes (M) and birthplace (P): shown in their boxes,
// looked up in the gazetteer, a name of several places chosen from a list,
// a clock time the place's clocks skipped or showed twice.
#include <gtest/gtest.h>

#include <string>

#include "apps/birthin/birthin.h"
#include "apps/birthin/entry_form.h"
#include "platform/big5.h"
#include "platform/zone_clock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_terminal.h"

namespace {

using birthin::FormEnd;
using testing_support::VirtualTerminal;

class FormPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override { vt.fakeClock.set({1995, 3, 15, 10, 0, 0}); }
  birthin::FormResult run(const std::string& keys,
                          const birthin::BirthDefaults* defaults = nullptr) {
    vt.pushKeys(keys);
    return birthin::entryForm(vt, st, 1, 2, 0, 1, nullptr, defaults);
  }
  bool wrote(const char* utf8) const {
    return vt.transcript().find(big5::fromUtf8(utf8)) != std::string::npos;
  }
  VirtualTerminal vt;
  console::EditorState st{birthin::kEditorProfile};
};

TEST_F(FormPlaceTest, MinutesAreTypedAndShownBesideTheHour) {
  const birthin::FormResult r = run("v8\rm5\r~");
  ASSERT_EQ(r.end, FormEnd::Accepted);
  EXPECT_EQ(r.values.hour, 8);
  EXPECT_EQ(r.values.minute, 5);
  EXPECT_NE(vt.rowUtf8(14).find("│05分││"), std::string::npos) << vt.rowUtf8(14);
  // Out of range: the bells and the field again.
  VirtualTerminal t;
  t.fakeClock.set({1995, 3, 15, 10, 0, 0});
  t.pushKeys("m75\x1b~");
  const birthin::FormResult refused = birthin::entryForm(t, st, 1, 2, 0, 1);
  EXPECT_EQ(refused.values.minute, calendar::kNoMinute);
  EXPECT_GE(t.bells, 4);
}

TEST_F(FormPlaceTest, ANameOfOnePlace) {
  const birthin::FormResult r = run("pKashgar\r~");
  ASSERT_EQ(r.end, FormEnd::Accepted);
  ASSERT_TRUE(r.values.place);
  EXPECT_EQ(r.values.place->name, "喀什市");
  EXPECT_EQ(r.values.place->zone, "Asia/Shanghai");
  EXPECT_NE(vt.rowUtf8(15).find("│喀什市    │"), std::string::npos) << vt.rowUtf8(15);
}

TEST_F(FormPlaceTest, ANameOfSeveralPlacesIsChosenFromAList) {
  const birthin::FormResult r = run("pVancouver\r2~");
  ASSERT_EQ(r.end, FormEnd::Accepted);
  ASSERT_TRUE(r.values.place);
  EXPECT_EQ(r.values.place->zone, "America/Los_Angeles");  // Vancouver, Washington
  EXPECT_TRUE(wrote("有 2 處同名"));
  EXPECT_TRUE(wrote("1 Vancouver -123.12,49.25 America/Vancouver"));
  // The list is gone again.
  EXPECT_EQ(vt.rowUtf8(19).find("Vancouver"), std::string::npos);
}

TEST_F(FormPlaceTest, UnknownNamesAndBadCoordinatesAreSaid) {
  const birthin::FormResult r = run("pNowhereville\r\x1b~");
  ASSERT_EQ(r.end, FormEnd::Accepted);
  EXPECT_FALSE(r.values.place);
  EXPECT_TRUE(wrote("查無此地"));
  VirtualTerminal t;
  t.fakeClock.set({1995, 3, 15, 10, 0, 0});
  t.pushKeys("p200,10\r\x1b~");
  const birthin::FormResult bad = birthin::entryForm(t, st, 1, 2, 0, 1);
  EXPECT_FALSE(bad.values.place);
  EXPECT_NE(t.transcript().find(big5::fromUtf8("經度須在 -180 到 180 之間")), std::string::npos);
}

TEST_F(FormPlaceTest, TheSettingsPlaceOpensTheForm) {
  birthin::BirthDefaults d;
  d.placeText = "臺北市";
  d.basis = calendar::TimeBasis::True;
  const birthin::FormResult r = run("~", &d);
  ASSERT_EQ(r.end, FormEnd::Accepted);
  ASSERT_TRUE(r.values.place);
  EXPECT_EQ(r.values.place->name, "臺北市");
  EXPECT_EQ(r.values.basis, calendar::TimeBasis::True);
}

TEST_F(FormPlaceTest, ClockTimesSkippedOrShownTwice) {
  if (!platform::zoneKnown("America/New_York")) GTEST_SKIP() << "no time-zone data";
  // 2021-03-14 02:30 did not happen in New York: refused until the hour
  // changes.
  const birthin::FormResult skipped =
      run("dz2021031402m30\rp-74.006,40.714,America/New_York\r~v3\r~");
  ASSERT_EQ(skipped.end, FormEnd::Accepted);
  EXPECT_EQ(skipped.values.hour, 3);
  EXPECT_TRUE(wrote("當地鐘錶沒有這個時間"));
  // 2021-11-07 01:30 came twice: the second is chosen.
  VirtualTerminal t;
  t.fakeClock.set({1995, 3, 15, 10, 0, 0});
  t.pushKeys("dz2021110701m30\rp-74.006,40.714,America/New_York\r~2");
  const birthin::FormResult twice = birthin::entryForm(t, st, 1, 2, 0, 1);
  ASSERT_EQ(twice.end, FormEnd::Accepted);
  EXPECT_EQ(twice.values.clockPick, 2);
  EXPECT_NE(t.transcript().find(big5::fromUtf8("此時有兩次: 1 先 UTC-4, 2 後 UTC-5?")),
            std::string::npos);
}

// A whole run with a place: the fourth file beside the three.
TEST(FormPlaceRun, APlaceWritesBirthplc) {
  testing_support::TempDir dir("form_place_run");
  VirtualTerminal vt;
  vt.fakeClock.set({1995, 3, 15, 10, 0, 0});
  vt.pushKeys("pKashgar\r~");
  birthin::Options opt;
  const birthin::RunResult r = birthin::runBirthin(vt, opt, dir.path());
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.rec.instant);
  EXPECT_NE(big5::toUtf8(r.notices).find("※出生地 喀什市"), std::string::npos);
  std::FILE* f = std::fopen((dir.path() + "/BIRTHPLC.DAT").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

}  // namespace
