// BIRTHIN's conversions between the calendars with their messages on the
// form's bar, and the message of a year without solar terms.
#include <gtest/gtest.h>

#include <string>

#include "apps/birthin/birthin.h"
#include "apps/birthin/entry_form.h"
#include "calendar/tables.h"
#include "platform/big5.h"
#include "tests/support/virtual_terminal.h"

namespace {

using calendar::LunarDate;
using calendar::RocDate;
using testing_support::VirtualTerminal;

TEST(BirthinGetChDay, ShowsTheMessageAndConverts) {
  VirtualTerminal vt;
  console::EditorState bar(birthin::kEditorProfile);
  LunarDate lunar;
  EXPECT_EQ(birthin::_get_ch_day(bar, vt, {6, 4, 1}, lunar), 1);
  EXPECT_TRUE(lunar.year == 6 && lunar.month == 2 && lunar.day == 10 && lunar.leap == 1);
  EXPECT_EQ(vt.rowUtf8(2), "  國曆 6年 4月 1日求農曆..");
  EXPECT_EQ(vt.cell(3, 2).fg, 15);
  EXPECT_EQ(vt.cell(3, 2).bg, 5);
  EXPECT_EQ(vt.textColor(), 15);
  EXPECT_EQ(vt.backColor(), 3);

  // A three-digit year: 1 January 2034 lies in the leap eleventh month.
  EXPECT_EQ(birthin::_get_ch_day(bar, vt, {123, 1, 1}, lunar), 1);
  EXPECT_TRUE(lunar.year == 122 && lunar.month == 11 && lunar.day == 11 && lunar.leap == 1);
  EXPECT_EQ(vt.rowUtf8(2), "  國曆123年 1月 1日求農曆..");

  // A year without a row fails and leaves the lunar date as it was.
  lunar = {7, 8, 9, 0};
  EXPECT_EQ(birthin::_get_ch_day(bar, vt, {191, 1, 1}, lunar), 0);
  EXPECT_TRUE(lunar.year == 7 && lunar.month == 8 && lunar.day == 9 && lunar.leap == 0);
}

TEST(BirthinGetGlDay, ShowsTheMessageOnTheBlankedBar) {
  VirtualTerminal vt;
  console::EditorState bar(birthin::kEditorProfile);
  bar.msgBarLeft = 5;
  bar.msgBarRow = 4;
  bar.msgBarWidth = 38;
  RocDate solar;
  EXPECT_EQ(birthin::_get_gl_day(bar, vt, {6, 2, 10, 1}, solar), 1);
  EXPECT_TRUE(solar.year == 6 && solar.month == 4 && solar.day == 1);
  EXPECT_EQ(vt.rowUtf8(4), "    農曆:6年閏2月10日換算國曆..");
  EXPECT_EQ(vt.cell(5 + 37, 4).bg, 5);  // the whole bar is blanked in magenta
  EXPECT_EQ(vt.cell(5 + 38, 4).bg, 0);
  EXPECT_EQ(vt.bells, 0);
  EXPECT_EQ(vt.textColor(), 15);
  EXPECT_EQ(vt.backColor(), 3);

  EXPECT_EQ(birthin::_get_gl_day(bar, vt, {94, 10, 1, 0}, solar), 1);
  EXPECT_EQ(vt.rowUtf8(4), "    農曆:94年10月1日換算國曆..");

  // The leap eleventh month of 2033.
  EXPECT_EQ(birthin::_get_gl_day(bar, vt, {122, 11, 1, 1}, solar), 1);
  EXPECT_TRUE(solar.year == 122 && solar.month == 12 && solar.day == 22);
  EXPECT_EQ(vt.rowUtf8(4), "    農曆:122年閏11月1日換算國曆..");
}

TEST(BirthinGetGlDay, FailureShowsTheMessageAndWaitsForAKey) {
  VirtualTerminal vt;
  console::EditorState bar(birthin::kEditorProfile);
  vt.pushKey('x');
  RocDate solar{5, 6, 7};
  const LunarDate lunar{190, 11, 2, 0};
  EXPECT_EQ(birthin::_get_gl_day(bar, vt, lunar, solar), 0);
  EXPECT_TRUE(solar.year == 5 && solar.month == 6 && solar.day == 7);
  EXPECT_EQ(vt.rowUtf8(18), "§無法求得國曆日期，請將待求的農曆日期告知本社.. (任按一鍵)");
  const int prompt = 1 + int(big5::lit<"§無法求得國曆日期，請將待求的農曆日期告知本社..">.size());
  EXPECT_EQ(vt.cell(prompt, 18).bg, 4);
  EXPECT_EQ(vt.cell(prompt - 1, 18).bg, 3);
  EXPECT_EQ(vt.bells, 4);
  EXPECT_EQ(vt.keysLeft(), 0u);  // the key was taken
  EXPECT_EQ(vt.textColor(), 15);
  EXPECT_EQ(vt.backColor(), 3);

  // An extended key is taken whole; with no key left the wait ends at once.
  vt.pushExt(72);
  vt.pushKey('y');
  EXPECT_EQ(birthin::_get_gl_day(bar, vt, lunar, solar), 0);
  EXPECT_EQ(vt.keysLeft(), 1u);
  EXPECT_EQ(vt.getKey(), 'y');
  EXPECT_EQ(birthin::_get_gl_day(bar, vt, lunar, solar), 0);
}

TEST(BirthinNoTermRow, ShowsTheMessageAndWaitsForAKey) {
  VirtualTerminal term;
  term.setColor(15, 3);
  term.pushKeys("x");
  birthin::showNoTermRow(term);
  EXPECT_EQ(term.rowUtf8(23), "民國年份不合(2..189), 無節氣條可取. (任按一鍵)");
  const int promptCol = 1 + static_cast<int>(big5::lit<"民國年份不合(2..189), 無節氣條可取.">.size());
  EXPECT_EQ(term.cell(promptCol + 1, 23).fg, 15);
  EXPECT_EQ(term.cell(promptCol + 1, 23).bg, 4);
  EXPECT_EQ(term.cell(1, 23).bg, 3);  // the message itself in the colours of the screen
  EXPECT_EQ(term.keysLeft(), 0u);     // the key was awaited
}

TEST(BirthinNoTermRow, NoKeyStillReturns) {
  VirtualTerminal term;  // no keys: getKey gives -1
  birthin::showNoTermRow(term);
  EXPECT_EQ(term.rowUtf8(23), "民國年份不合(2..189), 無節氣條可取. (任按一鍵)");
}

}  // namespace
