#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "apps/birthin/entry_form.h"
#include "calendar/convert.h"
#include "calendar/tables.h"
#include "platform/big5.h"
#include "tests/support/virtual_terminal.h"

namespace {

using birthin::FormEnd;
using FormValues = calendar::BirthInput;
using console::EditorState;
using testing_support::VirtualTerminal;

// The form's values in one line, "surname givenName sex kind leap year
// month day hour", so that a test states a whole result at once.
std::string lineOf(const FormValues& v) {
  char line[255];
  std::snprintf(line, sizeof line, "%s %s %d %d %d %d %d %d %d", v.surname.c_str(),
                v.givenName.c_str(), int(v.sex), int(v.calendarKind), v.leapMonth, v.year, v.month,
                v.day, v.hour);
  return line;
}

// Runs the form: 1 when accepted, with `line` set to lineOf its values
// (Big5); 0 when abandoned, -1 after the idle limit, `line` untouched.  The
// values at the end go to `values` when it is given.
int16_t formLine(console::Terminal& t, EditorState& st, std::string& line, int16_t preset,
                 int16_t namesLocked, FormValues* values = nullptr) {
  const birthin::FormResult r = birthin::entryForm(t, st, 1, 2, preset, namesLocked);
  if (values) *values = r.values;
  if (r.end == FormEnd::IdleLimit) return -1;
  if (r.end != FormEnd::Accepted) return 0;
  line = lineOf(r.values);
  return 1;
}

struct FormRun {
  int16_t rc = -1;
  std::string result;  // UTF-8
  FormValues v;
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vt.fakeClock.set({1995, 3, 15, 10, 0, 0});
  }

  FormRun run(int16_t preset = 0, int16_t namesLocked = 1) {
    FormRun r;
    std::string line = "untouched";
    r.rc = formLine(vt, st, line, preset, namesLocked, &r.v);
    r.result = big5::toUtf8(line);
    return r;
  }
  // How often the Big5 form of `utf8` was written.
  int written(const char* utf8) const {
    std::string b = big5::fromUtf8(utf8);
    int n = 0;
    for (size_t p = vt.transcript().find(b); p != std::string::npos;
         p = vt.transcript().find(b, p + 1))
      ++n;
    return n;
  }

  VirtualTerminal vt;
  EditorState st{birthin::kEditorProfile};
};

TEST_F(FormTest, OpeningScreen) {
  FormRun r = run();  // no key comes: the form ends as abandoned
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.result, "untouched");
  EXPECT_EQ(vt.rowUtf8(2), "┌──────【輸入生辰】───────┐");
  EXPECT_EQ(vt.rowUtf8(3), "│請按各項代號輸入資料._________________│");
  EXPECT_EQ(vt.rowUtf8(4), "├───────────────────┤");
  EXPECT_EQ(vt.rowUtf8(5), "│┌──┐┌──┐                      │");
  EXPECT_EQ(vt.rowUtf8(6), "││ 男 ││ 女 │                      │");
  EXPECT_EQ(vt.rowUtf8(7), "│└ Q  ┘└ W  ┘                      │");
  EXPECT_EQ(vt.rowUtf8(8), "│┌──┐┌──┐┌──┐              │");
  EXPECT_EQ(vt.rowUtf8(9), "││國曆││農曆││西元│              │");
  EXPECT_EQ(vt.rowUtf8(11), "│┌─────┐┌──┐┌──┐┌──┐│");
  EXPECT_EQ(vt.rowUtf8(12), "││民國  84年││ 3月││15日││12時││");
  EXPECT_EQ(vt.rowUtf8(13), "│└──Z ──┘└ X  ┘└ C  ┘└ V  ┘│");
  // The place (P) and the minutes (M) beside 好了 and 放棄, under the day
  // and the hour.
  EXPECT_EQ(vt.rowUtf8(14), "│┌──┐┌──┐┌─出生地─┐│__分││");
  EXPECT_EQ(vt.rowUtf8(15), "││好了││放棄││__________│└ M  ┘│");
  EXPECT_EQ(vt.rowUtf8(16), "│└ ~  ┘└ /  ┘└──P ──┘  [命理]│");
  EXPECT_EQ(vt.rowUtf8(17), "└───────────────────┘");

  struct Colour {
    int col, row, fg, bg;
  };
  const Colour cells[] = {
      {1, 2, 15, 3},   // outer frame
      {15, 2, 15, 4},  // title
      {3, 5, 14, 3},   // inner box line
      {5, 6, 15, 4},   // 男, chosen
      {13, 6, 15, 3},  // 女
      {5, 9, 15, 4},   // 國曆, chosen
      {13, 9, 15, 3},  // 農曆
      {5, 12, 15, 4},  // year label
      {11, 12, 15, 5}, // year value
      {35, 12, 15, 5}, // hour value
      {35, 16, 15, 5}, // the society's short name
  };
  for (const Colour& c : cells) {
    SCOPED_TRACE(testing::Message() << "cell " << c.col << "," << c.row);
    EXPECT_EQ(vt.cell(c.col, c.row).fg, c.fg);
    EXPECT_EQ(vt.cell(c.col, c.row).bg, c.bg);
  }
  EXPECT_EQ(vt.cursorShape(), console::CursorShape::Hidden);
  EXPECT_EQ(st.msgBarLeft, 3);
  EXPECT_EQ(st.msgBarRow, 3);
  EXPECT_EQ(st.msgBarWidth, 38);
}

TEST_F(FormTest, SystemDateOutsideTheTablesIsShownAsItIs) {
  vt.fakeClock.set({2024, 11, 2, 9, 0, 0});
  run();
  EXPECT_EQ(vt.textAt(9, 12, 4), " 113");
  EXPECT_EQ(vt.textAt(19, 12, 2), "11");
  EXPECT_EQ(vt.textAt(27, 12, 2), " 2");
}

struct KeyCase {
  const char* name;
  int16_t preset;
  std::string keys;
  int16_t rc;
  const char* result;
};

class FormKeys : public FormTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FormKeys, ResultLine) {
  const KeyCase& c = GetParam();
  vt.pushKeys(c.keys);
  FormRun r = run(c.preset);
  EXPECT_EQ(r.rc, c.rc);
  EXPECT_EQ(r.result, c.result);
}

const KeyCase kKeyCases[] = {
    {"accept_at_once", 0, "~", 1, "__ ______ 1 1 0 84 3 15 12"},
    {"female", 0, "w~", 1, "__ ______ 2 1 0 84 3 15 12"},
    {"female_then_male", 0, "WQ~", 1, "__ ______ 1 1 0 84 3 15 12"},
    {"preset_male_ignores_w", 1, "w~", 1, "__ ______ 1 1 0 84 3 15 12"},
    {"preset_female_ignores_q", 2, "q~", 1, "__ ______ 2 1 0 84 3 15 12"},
    {"western_year", 0, "d~", 1, "__ ______ 1 3 0 1995 3 15 12"},
    {"western_year_typed", 0, "dz1996\x1b~", 1, "__ ______ 1 3 0 1996 3 15 12"},
    {"roc_year_then_esc_in_month", 0, "z90\r\x1b~", 1, "__ ______ 1 1 0 90 3 15 12"},
    {"whole_chain", 0, "Z85\r7\r4\r23~", 1, "__ ______ 1 1 0 85 7 4 23"},
    // Three digits fill the ROC year: the next digit is the month's.
    {"roc_year_three_digits", 0, "Z1047\r4\r23~", 1, "__ ______ 1 1 0 104 7 4 23"},
    {"roc_year_189", 0, "z189\x1b~", 1, "__ ______ 1 1 0 189 3 15 12"},
    {"roc_year_leading_zero", 0, "z0847\r\x1b~", 1, "__ ______ 1 1 0 84 7 15 12"},
    {"western_year_2100", 0, "dz2100\x1b~", 1, "__ ______ 1 3 0 2100 3 15 12"},
    {"lunar_year_189", 0, "sz189\x1b~", 1, "__ ______ 1 2 0 189 3 15 12"},
    {"hour_alone", 0, "v0\r~", 1, "__ ______ 1 1 0 84 3 15 0"},
    {"enter_keeps_values", 0, "z\r\r\r\r~", 1, "__ ______ 1 1 0 84 3 15 12"},
    {"lunar_kind", 0, "s~", 1, "__ ______ 1 2 0 84 3 15 12"},
    // 84 has leap month 8 (1995); leap month 3 does not exist and is reset:
    // the first ~ says so and the form stays open, the second accepts.
    {"lunar_leap_reset_on_accept", 0, "sf~", 0, "untouched"},
    {"lunar_leap_reset_then_accept", 0, "sf~~", 1, "__ ______ 1 2 0 84 3 15 12"},
    {"lunar_leap_month", 0, "sfx8\r\x1b~", 1, "__ ______ 1 2 1 84 8 15 12"},
    {"gregorian_clears_leap", 0, "sfx8\r\x1b" "a~", 1, "__ ______ 1 1 0 84 8 15 12"},
    {"abandon_no", 0, "/n~", 1, "__ ______ 1 1 0 84 3 15 12"},
    {"abandon_yes", 0, "/Y", 0, "untouched"},
    {"abandon_lower_y", 0, "/y", 0, "untouched"},
    {"esc_and_other_keys_ignored", 0, "\x1bgh12 ~", 1, "__ ______ 1 1 0 84 3 15 12"},
    // An extended key whose scan code is a hotkey letter is no hotkey.
    {"extended_key_ignored", 0, std::string("\0Z~", 3), 1, "__ ______ 1 1 0 84 3 15 12"},
    // 凡 is A4 5A: its trail byte "Z" is no hotkey.
    {"chinese_character_ignored", 0, "\xa4\x5a~", 1, "__ ______ 1 1 0 84 3 15 12"},
    // Names are locked: E and R do nothing.
    {"names_locked", 0, "e\xa4\xfd\rr~", 1, "__ ______ 1 1 0 84 3 15 12"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(FormTest, KindChangesConvertTheYear) {
  vt.pushKeys("d");
  FormRun r = run();
  EXPECT_EQ(r.v.year, 1995);
  EXPECT_EQ(vt.rowUtf8(12), "││西元1995年││ 3月││15日││12時││");

  VirtualTerminal vt2;
  vt2.fakeClock.set({1995, 3, 15, 10, 0, 0});
  vt2.pushKeys("da");
  std::string line;
  FormValues v;
  formLine(vt2, st, line, 0, 1, &v);
  EXPECT_EQ(v.year, 84);
  EXPECT_EQ(v.calendarKind, calendar::CalendarKind::Roc);
  EXPECT_EQ(vt2.rowUtf8(12), "││民國  84年││ 3月││15日││12時││");
  EXPECT_EQ(vt2.cell(5, 9).bg, 4);   // 國曆 chosen again
  EXPECT_EQ(vt2.cell(21, 9).bg, 3);  // 西元 no longer
}

TEST_F(FormTest, WesternYearFieldTakesFourDigitsInRange) {
  vt.pushKeys("dz1912");  // out of range
  vt.pushKeys("199\r");   // too short
  vt.pushKeys("5");       // 1995 fills the field
  vt.pushKeys("\x1b~");
  FormRun r = run();
  EXPECT_EQ(r.result, "__ ______ 1 3 0 1995 3 15 12");
  EXPECT_EQ(written("請輸入西元 1913~2100年之間"), 2);
  EXPECT_EQ(written("請確定輸入的年份是否正確."), 1);
  EXPECT_EQ(written("資料不足,請補足資料長度.."), 1);
  EXPECT_EQ(vt.bells, 4);
  EXPECT_EQ(vt.fakeClock.sleptMs, 1000);  // the complaint stands one second
}

struct ComplaintCase {
  const char* name;
  const char* keys;
  const char* complaint;
  const char* result;
};

class FormComplaints : public FormTest, public ::testing::WithParamInterface<ComplaintCase> {};

TEST_P(FormComplaints, BellsComplaintAndTheFieldAgain) {
  const ComplaintCase& c = GetParam();
  vt.pushKeys(c.keys);
  FormRun r = run();
  EXPECT_EQ(r.result, c.result);
  EXPECT_EQ(written(c.complaint), 1);
  EXPECT_EQ(vt.bells, 4);
  EXPECT_EQ(vt.fakeClock.sleptMs, 1000);
  EXPECT_EQ(vt.cursorShape(), console::CursorShape::Hidden);
}

const ComplaintCase kComplaints[] = {
    {"roc_year_1", "z1\r85\r\x1b~", "請確定輸入的年份是否正確.", "__ ______ 1 1 0 85 3 15 12"},
    {"roc_year_190", "z190104\x1b~", "請確定輸入的年份是否正確.", "__ ______ 1 1 0 104 3 15 12"},
    {"western_year_2101", "dz21012015\x1b~", "請確定輸入的年份是否正確.",
     "__ ______ 1 3 0 2015 3 15 12"},
    {"month_13", "x136\r\x1b~", "請確定輸入的月份是否正確.", "__ ______ 1 1 0 84 6 15 12"},
    {"month_0", "x0\r6\r\x1b~", "請確定輸入的月份是否正確.", "__ ______ 1 1 0 84 6 15 12"},
    {"hour_24", "v2423~", "請確定輸入的時辰是否正確.", "__ ______ 1 1 0 84 3 15 23"},
    // The day field comes back holding the month's last day: Enter takes it.
    {"march_32", "c32\r\x1b~", "輸入的日期不合理,請重來..", "__ ______ 1 1 0 84 3 31 12"},
    {"day_0", "c0\r\r\x1b~", "輸入的日期不合理,請重來..", "__ ______ 1 1 0 84 3 31 12"},
    // Lunar 84/3 (1995) is a month of 30 days.
    {"lunar_31", "sc31\r\x1b~", "輸入的日期不合理,請重來..", "__ ______ 1 2 0 84 3 30 12"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormComplaints, ::testing::ValuesIn(kComplaints),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(FormTest, FebruaryLengthOfWesternAndRocYears) {
  struct Case {
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      // Two digits fill a field: no Enter needed.
      {"c29\x1bx2\r\x1b~~", "__ ______ 1 1 0 84 2 28 12"},  // 1995
      {"z85\r2\r29\x1b~", "__ ______ 1 1 0 85 2 29 12"},    // 1996
      {"z189\x1b" "c29\x1bx2\r\x1b~~", "__ ______ 1 1 0 189 2 28 12"},  // 2100
      {"dz2000\x1b" "c29\x1bx2\r\x1b~", "__ ______ 1 3 0 2000 2 29 12"},
      {"dz1999\x1b" "c29\x1bx2\r\x1b~~", "__ ______ 1 3 0 1999 2 28 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    VirtualTerminal t;
    t.fakeClock.set({1995, 3, 15, 10, 0, 0});
    t.pushKeys(c.keys);
    std::string line;
    formLine(t, st, line, 0, 1);
    EXPECT_EQ(big5::toUtf8(line), c.result);
  }
}

TEST_F(FormTest, AcceptChecksTheDayAgainstTheMonth) {
  // Day 31 in March, then month 2 with Esc in the day field: the day stays
  // 31 until "~" finds it too large.
  vt.pushKeys("c31\x1b");
  vt.pushKeys("x2\r\x1b");
  vt.pushKeys("~");
  FormRun r = run();
  EXPECT_EQ(r.rc, 0);  // still open when the keys ran out
  EXPECT_EQ(r.v.day, 28);
  EXPECT_EQ(written("日期不合理,請確定指定的日期."), 1);
  EXPECT_EQ(vt.bells, 4);
  EXPECT_EQ(vt.textAt(27, 12, 2), "28");
  EXPECT_EQ(vt.textAt(5, 15, 4), "好了");
  EXPECT_EQ(vt.cell(5, 15).bg, 3);  // not accepted
}

TEST_F(FormTest, AcceptMarksDone) {
  vt.pushKeys("~");
  run();
  EXPECT_EQ(vt.cell(5, 15).bg, 4);
  EXPECT_EQ(vt.cell(5, 15).fg, 15);
}

// The ROC year field holds three digits in the four year cells, ending
// where the shown value ends; "年" after it stays.
TEST_F(FormTest, RocYearFieldOfThreeDigitsInTheYearCells) {
  vt.pushKeys("z1");  // the keys run out inside the field
  run();
  EXPECT_EQ(vt.rowUtf8(12), "││民國 14 年││ 3月││15日││12時││");
  EXPECT_EQ(vt.cell(9, 12).bg, 5);   // the blanked first cell
  EXPECT_EQ(vt.cell(10, 12).bg, 4);  // the field, in the edit pair
  EXPECT_EQ(vt.cell(12, 12).bg, 4);
  EXPECT_EQ(vt.cell(13, 12).fg, 14);  // "年" in its label colour
  EXPECT_EQ(vt.whereX(), 11);

  VirtualTerminal t;
  t.fakeClock.set({1995, 3, 15, 10, 0, 0});
  t.pushKeys("z104");  // a full field: the month field opens
  std::string line;
  formLine(t, st, line, 0, 1);
  EXPECT_EQ(t.rowUtf8(12), "││民國 104年││3 月││15日││12時││");  // month in its field
  EXPECT_NE(t.transcript().find(big5::fromUtf8("請輸入月份 1~12月之間")), std::string::npos);
}

TEST_F(FormTest, EscInTheYearEndsTheChain) {
  vt.pushKeys("z\x1b~");
  FormRun r = run();
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(written("請輸入民國 2~189年之間"), 1);
  EXPECT_EQ(written("請輸入月份 1~12月之間"), 0);
  EXPECT_EQ(r.v.year, 84);  // Esc keeps the old value
}

TEST_F(FormTest, LeapMonthBox) {
  vt.pushKeys("f");  // 國曆: nothing
  vt.pushKeys("s");
  FormRun before = run();
  EXPECT_EQ(before.v.leapMonth, 0);
  EXPECT_EQ(written("輸入的農曆是閏月"), 0);
  EXPECT_EQ(written("輸入農曆的日期"), 1);
  EXPECT_EQ(vt.rowUtf8(8), "│┌──┐┌──┐┌──┐┌《農┬曆》┐│");
  EXPECT_EQ(vt.rowUtf8(9), "││國曆││農曆││西元││平月│閏月││");
  EXPECT_EQ(vt.rowUtf8(10), "│└ A  ┘└ S  ┘└ D  ┘└──Ｆ──┘│");
  EXPECT_EQ(vt.cell(29, 9).bg, 4);  // 平月 chosen
  EXPECT_EQ(vt.cell(35, 9).bg, 3);

  VirtualTerminal t;
  t.fakeClock.set({1995, 3, 15, 10, 0, 0});
  t.pushKeys("sf");
  FormValues v;
  std::string line;
  formLine(t, st, line, 0, 1, &v);
  EXPECT_EQ(v.leapMonth, 1);
  EXPECT_EQ(t.cell(35, 9).bg, 4);  // 閏月 chosen
  EXPECT_EQ(t.cell(29, 9).bg, 3);
  EXPECT_NE(t.transcript().find(big5::fromUtf8("輸入的農曆是閏月")), std::string::npos);

  // 國曆 again: the flag and the box are gone.
  t.pushKeys("a");
  formLine(t, st, line, 0, 1, &v);
  EXPECT_EQ(v.leapMonth, 0);
}

// A leap month the lunar year does not have is taken as the ordinary month,
// and the message bar says so, whether the day field or ~ finds it.  1995
// (ROC 84) has its leap month after the eighth, 2015 (ROC 104) none.
TEST_F(FormTest, MissingLeapMonthIsSaid) {
  struct Case {
    const char* keys;
    const char* message;
    const char* result;
  };
  const Case cases[] = {
      {"sfz1046\r\x1b~", "104年沒有閏六月，已改為平月", "__ ______ 1 2 0 104 6 15 12"},
      {"sfx12\r\x1b~", "84年沒有閏十二月，已改為平月", "__ ______ 1 2 0 84 12 15 12"},
      {"sf~~", "84年沒有閏三月，已改為平月", "__ ______ 1 2 0 84 3 15 12"},
      {"sfx1\r\x1b~", "84年沒有閏正月，已改為平月", "__ ______ 1 2 0 84 1 15 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    VirtualTerminal t;
    t.fakeClock.set({1995, 3, 15, 10, 0, 0});
    t.pushKeys(c.keys);
    std::string line;
    FormValues v;
    EXPECT_EQ(formLine(t, st, line, 0, 1, &v), 1);
    EXPECT_EQ(big5::toUtf8(line), c.result);
    EXPECT_NE(t.transcript().find(big5::fromUtf8(c.message)), std::string::npos);
    EXPECT_EQ(t.cell(29, 9).bg, 4);  // 平月 chosen
  }
  // The year's own leap month is no such case.
  vt.pushKeys("sfx8\r\x1b~");
  FormRun r = run();
  EXPECT_EQ(r.result, "__ ______ 1 2 1 84 8 15 12");
  EXPECT_EQ(vt.transcript().find(big5::fromUtf8("已改為平月")), std::string::npos);
}

TEST_F(FormTest, GregorianBlanksTheLeapBox) {
  vt.pushKeys("sa");
  run();
  EXPECT_EQ(vt.textAt(27, 8, 14), std::string(14, ' '));
  EXPECT_EQ(vt.textAt(27, 9, 14), std::string(14, ' '));
  EXPECT_EQ(vt.textAt(27, 10, 14), std::string(14, ' '));
  EXPECT_EQ(vt.cell(27, 9).bg, 3);
}

TEST_F(FormTest, LunarDayOfTheLeapMonth) {
  // 1995: leap month 8 of 29 days ("8!07" on 1 October).
  vt.fakeClock.set({1995, 8, 15, 10, 0, 0});
  vt.pushKeys("sfc30\r\x1b~");
  FormRun r = run();
  EXPECT_EQ(r.result, "__ ______ 1 2 1 84 8 29 12");
  EXPECT_EQ(vt.cell(35, 9).bg, 4);
}

TEST_F(FormTest, AbandonQuestion) {
  vt.pushKeys("/n");
  FormRun r = run();
  EXPECT_EQ(r.rc, 0);  // keys ran out
  EXPECT_EQ(written("確定要放棄嗎?[y/N]"), 1);
  EXPECT_EQ(vt.bells, 2);
  EXPECT_EQ(vt.rowUtf8(3), "│______________________________________│");
  EXPECT_EQ(vt.cell(13, 15).bg, 3);

  VirtualTerminal t;
  t.fakeClock.set({1995, 3, 15, 10, 0, 0});
  t.pushKeys("/Y");
  std::string line = "kept";
  EXPECT_EQ(formLine(t, st, line, 0, 1), 0);
  EXPECT_EQ(line, "kept");
  EXPECT_EQ(t.bells, 6);
  EXPECT_EQ(t.textAt(13, 15, 4), "放棄");
  EXPECT_EQ(t.cell(13, 15).bg, 4);
}

TEST_F(FormTest, IdleLimitInAFieldEndsTheForm) {
  vt.pushKeys("z");
  vt.pushDelay(200);
  vt.pushKeys("85\r");
  const birthin::FormResult r = birthin::entryForm(vt, st, 1, 2, 0, 1);
  EXPECT_EQ(r.end, FormEnd::IdleLimit);
  EXPECT_EQ(r.values.year, 84);  // the field's typing is not taken
  // The bar says why the form ends, for two seconds; nothing else is drawn
  // after the field gave up, and the cursor stays where the field left it.
  EXPECT_EQ(written("請輸入民國 2~189年之間"), 1);
  EXPECT_EQ(written("請按各項代號輸入資料."), 1);
  EXPECT_EQ(vt.rowUtf8(3), "│閒置過久，輸入未儲存__________________│");
  EXPECT_EQ(vt.whereY(), 12);
  EXPECT_GE(vt.fakeClock.sleptMs, 2000);
  EXPECT_EQ(vt.keysLeft(), 4u);  // the pause and the three keys after it are never read
}

// The form opened on earlier values (a draft): they replace today's date,
// a preset sex still rules, locked names keep their placeholders.
TEST_F(FormTest, OpensOnStartValues) {
  FormValues start;
  start.surname = big5::fromUtf8("王");
  start.givenName = big5::fromUtf8("小明");
  start.sex = calendar::Sex::Female, start.calendarKind = calendar::CalendarKind::Lunar;
  start.leapMonth = 1;
  start.year = 84, start.month = 8, start.day = 15, start.hour = 7;
  vt.pushKeys("~");
  birthin::FormResult r = birthin::entryForm(vt, st, 1, 2, 0, 0, &start);
  EXPECT_EQ(r.end, FormEnd::Accepted);
  EXPECT_EQ(big5::toUtf8(lineOf(r.values)), "王 小明 2 2 1 84 8 15 7");
  EXPECT_EQ(vt.rowUtf8(12), "││民國  84年││ 8月││15日││ 7時││");
  EXPECT_EQ(vt.cell(35, 9).bg, 4);  // 閏月 chosen
  EXPECT_EQ(vt.textAt(21, 6, 2), "王");
  EXPECT_EQ(written("接著上次未完成之輸入，請按各項代號."), 1);

  VirtualTerminal t;
  t.fakeClock.set({1995, 3, 15, 10, 0, 0});
  t.pushKeys("~");
  r = birthin::entryForm(t, st, 1, 2, 1, 1, &start);
  EXPECT_EQ(big5::toUtf8(lineOf(r.values)), "__ ______ 1 2 1 84 8 15 7");
}

class NameTest : public FormTest {};

TEST_F(NameTest, NamesTypedAsUtf8AreStoredAsBig5) {
  vt.pushKeys("e");
  vt.pushUtf8("王\r");
  vt.pushUtf8("小明");  // four bytes fill the field
  vt.pushKeys("~");
  FormRun r = run(0, 0);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.result, "王 小明 1 1 0 84 3 15 12");
  EXPECT_EQ(vt.rowUtf8(5).substr(vt.rowUtf8(5).find("┌ 姓")), "┌ 姓 ┐┌─名───┐│");
  EXPECT_EQ(vt.textAt(21, 6, 4), "王  ");
  EXPECT_EQ(vt.textAt(29, 6, 10), "小明      ");
  EXPECT_EQ(vt.cell(21, 6).bg, 5);  // edited: highlight pair
  EXPECT_EQ(vt.cell(37, 6).bg, 5);
  EXPECT_EQ(st.inputModeCalls, 4);  // C and N around each name
  EXPECT_EQ(st.inputMode, 'N');
}

TEST_F(NameTest, PlaceholdersBeforeEditing) {
  FormRun r = run(0, 0);
  EXPECT_EQ(vt.textAt(21, 6, 4), "____");
  EXPECT_EQ(vt.textAt(29, 6, 10), "______" "____");
  EXPECT_EQ(vt.cell(21, 6).fg, 4);  // red on cyan
  EXPECT_EQ(vt.cell(21, 6).bg, 3);
  EXPECT_EQ(vt.cell(27, 6).fg, 14);  // the slot's own underscores are the box's
}

TEST_F(NameTest, BlankIsRefusedWithTheBell) {
  vt.pushKeys("r");
  vt.pushUtf8("小");
  vt.pushKeys(" ");
  vt.pushKeys("\t");
  vt.pushUtf8("明");
  vt.pushKeys("~");
  FormRun r = run(0, 0);
  EXPECT_EQ(r.result, "__ 小明 1 1 0 84 3 15 12");
  EXPECT_EQ(vt.bells, 4);  // two for each refused key
}

TEST_F(NameTest, EscInTheSurnameSkipsTheGivenName) {
  vt.pushKeys("e");
  vt.pushUtf8("王");
  vt.pushKeys("\x1b~");  // "~" would be typed into a given-name field
  FormRun r = run(0, 0);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.result, "__ ______ 1 1 0 84 3 15 12");
}

TEST_F(NameTest, HalfACharacterIsNotKept) {
  // One Backspace after 王 leaves its lead byte; the name keeps its old text.
  vt.pushKeys("e");
  vt.pushUtf8("王");
  vt.pushKeys("\b\r\x1b~");
  FormRun r = run(0, 0);
  EXPECT_EQ(r.result, "__ ______ 1 1 0 84 3 15 12");

  VirtualTerminal t;
  t.fakeClock.set({1995, 3, 15, 10, 0, 0});
  t.pushKeys("r");
  t.pushUtf8("李");
  t.pushKeys("ab\r~");  // 李ab is four bytes and fills the field; \r is no hotkey
  std::string line;
  formLine(t, st, line, 0, 0);
  EXPECT_EQ(big5::toUtf8(line), "__ 李ab 1 1 0 84 3 15 12");
}

}  // namespace

namespace {

TEST_F(FormTest, PresetDrawsOnlyThePresetSex) {
  struct Case {
    int16_t preset;
    const char* rows[3];
    int chosenCol;  // the preset sex, white on red
  };
  const Case cases[] = {
      {1, {"│┌──┐        ", "││ 男 │        ", "│└ Q  ┘        "}, 5},
      {2, {"│        ┌──┐", "│        │ 女 │", "│        └ W  ┘"}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    VirtualTerminal t;
    t.fakeClock.set({1995, 3, 15, 10, 0, 0});
    std::string line;
    formLine(t, st, line, c.preset, 1);
    for (int i = 0; i < 3; ++i) {
      std::string want = c.rows[i];
      EXPECT_EQ(t.rowUtf8(5 + i).substr(0, want.size()), want) << "row " << 5 + i;
    }
    EXPECT_EQ(t.cell(c.chosenCol, 6).fg, 15);
    EXPECT_EQ(t.cell(c.chosenCol, 6).bg, 4);
  }
}

TEST_F(FormTest, HotkeyMessages) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"w", "輸入女命"},
      {"wq", "輸入男命"},
      {"s", "輸入農曆的日期"},
      {"d", "輸入西元的日期"},
      {"da", "輸入國曆的日期"},
      {"sf", "輸入的農曆是閏月"},
      {"sff", "輸入的農曆是平月"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    VirtualTerminal t;
    t.fakeClock.set({1995, 3, 15, 10, 0, 0});
    t.pushKeys(c.keys);
    std::string line;
    formLine(t, st, line, 0, 1);
    std::string bar = t.rowUtf8(3);
    EXPECT_EQ(bar.substr(0, bar.find('_')), std::string("│") + c.message);
    EXPECT_EQ(t.cell(3, 3).fg, 15);  // the highlight pair
    EXPECT_EQ(t.cell(3, 3).bg, 5);
  }
}

TEST_F(FormTest, LeapBoxFrameIsWhiteOnCyan) {
  vt.pushKeys("sf");
  run();
  EXPECT_EQ(vt.cell(27, 8).fg, 15);  // ┌
  EXPECT_EQ(vt.cell(27, 8).bg, 3);
  EXPECT_EQ(vt.cell(33, 9).fg, 15);  // │ between the halves
  EXPECT_EQ(vt.cell(33, 9).bg, 3);
  EXPECT_EQ(vt.cell(33, 10).bg, 3);  // Ｆ
}

}  // namespace

namespace {

// Random keys (hotkeys, digits, Enter, Esc, Backspace, extended keys and
// Big5 bytes): the form always ends, and an accepted line always holds a
// date the form allows.
TEST_F(FormTest, RandomKeysGiveOnlyValidLines) {
  const char pool[] = "qwerasdfzxcv~/yn0123456789\r\x1b\b \x00\xa4\x5a\xfe";
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  int accepted = 0;
  for (int run = 0; run < 300; ++run) {
    VirtualTerminal t;
    t.fakeClock.set({1995, 3, 15, 10, 0, 0});
    std::string keys;
    for (int i = 0; i < 40; ++i) keys += pool[next() % (sizeof pool - 1)];
    t.pushKeys(keys);
    std::string line = "untouched";
    FormValues v;
    const int16_t rc = formLine(t, st, line, int16_t(run % 3), int16_t(run % 2), &v);
    if (rc == -1) {
      EXPECT_EQ(line, "untouched");  // keys ran out inside a field: the idle limit
      continue;
    }
    if (rc == 0) {
      EXPECT_EQ(line, "untouched");
      continue;
    }
    ++accepted;
    SCOPED_TRACE(big5::toUtf8(line));
    // Each name is one word of the chart files, no longer than its box
    // (or its placeholder).
    EXPECT_LE(v.surname.size(), 4u);
    EXPECT_LE(v.givenName.size(), 6u);
    for (const std::string& name : {v.surname, v.givenName}) {
      EXPECT_FALSE(name.empty());
      EXPECT_EQ(name.find_first_of(" \t"), std::string::npos);
    }
    const int sex = int(v.sex), kind = int(v.calendarKind), leap = v.leapMonth;
    const int year = v.year, month = v.month, day = v.day, hour = v.hour;
    EXPECT_TRUE(sex == 1 || sex == 2);
    if (run % 3 != 0) {
      EXPECT_EQ(sex, run % 3);
    }
    EXPECT_TRUE(kind >= 1 && kind <= 3);
    EXPECT_TRUE(leap == 0 || (leap == 1 && kind == 2));
    EXPECT_TRUE(month >= 1 && month <= 12);
    EXPECT_TRUE(hour >= 0 && hour <= 23);
    EXPECT_GE(day, 1);
    if (kind != 2) {
      EXPECT_TRUE(kind == 3 ? year >= 1913 && year <= 2100 : year >= 2 && year <= 189);
      EXPECT_LE(day, calendar::month_days(int16_t(year), int16_t(month)));
    } else {
      char flag = char('0' + leap);
      EXPECT_LE(day, calendar::nl_month_size(int16_t(year), int16_t(month), flag));
      EXPECT_EQ(flag, char('0' + leap));  // no leap flag for an ordinary month
    }
  }
  EXPECT_GT(accepted, 10);  // the keys reach the accept path often enough
}

}  // namespace
