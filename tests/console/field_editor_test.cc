#include "console/field_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/big5.h"
#include "tests/console/peek_terminal.h"

namespace {

using console::EditorProfile;
using console::EditorState;
using testing_support::PeekTerminal;
using testing_support::VirtualTerminal;

// The two kinds of editor the programs set up: a 40-cell bar at column 3 of
// row 2 with blank padding, two bells for a refused key, the idle limit from
// the start of a field and the input-mode switch; and a full top-row bar
// with underscore padding, the two-tone beep and the idle limit from the
// last key.
constexpr EditorProfile kFormEditor{.msgBarLeft = 3, .msgBarRow = 2, .msgBarWidth = 40,
                                    .inputModeSwitch = true};
constexpr EditorProfile kViewerEditor{.msgBarLeft = 1, .msgBarRow = 1, .msgBarWidth = 80,
                                      .pad = '_', .emptyAsBlank = true, .twoToneRefusal = true,
                                      .idleFromLastKey = true};

std::string B(const char* utf8) { return big5::fromUtf8(utf8); }

// One edit on a fresh BIRTHIN screen.
struct Edit {
  VirtualTerminal vt;
  EditorState st{kFormEditor};
  std::string value;
  int16_t run(std::string_view templ, int16_t minLen, int16_t maxLen, int16_t required,
              int16_t col = 10, int16_t row = 5) {
    return int16_t(console::editField(st, vt, value,
                                      {.templ = templ, .minLen = minLen, .maxLen = maxLen,
                                       .required = required != 0, .column = col, .row = row}));
  }
};

TEST(FieldClassOk, Classes) {
  struct Case {
    const char* text;  // UTF-8
    const char* templ;
    bool want;
  } cases[] = {
      {"0129", "####", 1},  {"12a", "###", 0},   {"ABZ", "AAA", 1},
      {"AbC", "AAA", 0},    {" 1", "LL", 0},     {"1 2", "LLL", 1},
      {";:.,/?*-$#()'!", "L", 1}, {"a", "L", 0}, {"1a", "L", 0},
      {"Yy1Nn0", "Q", 1},   {"x", "Q", 0},       {"中", "C", 1},
      {"中", "#", 0},       {"中", "A", 0},      {"中", "L", 0},
      {"12a", "##C", 1},    {"1a", "#", 0},      // beyond the template: its last class
      {"anything 中", "", 1}, {"", "#", 1},
      {"王ab", "W", 1},     {"a b", "W", 0},     {"\t", "W", 0},
      {"\x7f", "W", 0},     {"中 ", "W", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(console::fieldClassOk(B(c.text), c.templ), c.want) << c.text << " / " << c.templ;
}

TEST(EditField, EnterKeepsTheOldValueAndShowsItInTheEditPair) {
  Edit e;
  e.value = "1234";
  e.vt.pushKeys("\r");
  EXPECT_EQ(e.run("####", 4, 6, 1), 0);
  EXPECT_EQ(e.value, "1234");
  EXPECT_EQ(e.vt.row(5), std::string(9, ' ') + "1234");
  EXPECT_EQ(e.vt.cell(10, 5).fg, 15);
  EXPECT_EQ(e.vt.cell(10, 5).bg, 4);
  EXPECT_EQ(e.vt.cell(15, 5).bg, 4);  // padded to six cells
  EXPECT_EQ(e.vt.cell(16, 5).bg, 0);
  EXPECT_EQ(e.vt.cursorShape(), console::CursorShape::Block);
}

TEST(EditField, TypingWritesOverTheOldValueAndBlanksTheRest) {
  Edit e;
  e.value = "1234";
  e.vt.pushKeys("56\r");
  EXPECT_EQ(e.run("#", 0, 4, 1), 0);
  EXPECT_EQ(e.value, "56");
  EXPECT_EQ(e.vt.textAt(10, 5, 4), "56  ");
}

TEST(EditField, RequiredEmptyFieldComplainsAndGoesOn) {
  Edit e;
  e.vt.pushKeys("\r7\r");
  EXPECT_EQ(e.run("#", 0, 2, 1), 0);
  EXPECT_EQ(e.value, "7");
  // Centred on the bar: 3 + (40 - 22) / 2 = 12, row 2, highlight pair.
  std::string msg = B("必須輸入資料,請勿空白!");
  ASSERT_EQ(msg.size(), 22u);
  EXPECT_EQ(e.vt.row(2), std::string(11, ' ') + msg);
  EXPECT_EQ(e.vt.cell(12, 2).fg, 15);
  EXPECT_EQ(e.vt.cell(12, 2).bg, 5);
  // The 7 went to the field's first cell.
  EXPECT_EQ(e.vt.textAt(10, 5, 2), "7 ");
  EXPECT_EQ(e.vt.cell(10, 5).bg, 4);
}

TEST(EditField, EmptyFieldNotRequiredAcceptsEmptyText) {
  Edit e;
  e.vt.pushKeys("\n");  // a line feed ends the edit as Enter does
  EXPECT_EQ(e.run("#", 2, 4, 0), 0);
  EXPECT_EQ(e.value, "");
  EXPECT_EQ(e.vt.row(2), "");
}

TEST(EditField, ShortEntryComplainsAndLeavesTheCursorAfterIt) {
  Edit e;
  e.vt.pushKeys("1\r2\r");
  EXPECT_EQ(e.run("#", 2, 4, 1), 0);
  EXPECT_EQ(e.value, "12");  // the 2 landed right after the 1
  std::string msg = B("資料不足,請補足資料長度..");
  EXPECT_EQ(e.vt.row(2), std::string(2 + (40 - int(msg.size())) / 2, ' ') + msg);
}

TEST(EditField, FullFieldEndsWithoutEnterAndWrongKeysRing) {
  Edit e;
  e.vt.pushKeys("x12Z");
  EXPECT_EQ(e.run("#", 0, 2, 1), 0);
  EXPECT_EQ(e.value, "12");
  EXPECT_EQ(e.vt.bells, 2);   // two bells for the refused x
  EXPECT_EQ(e.vt.keysLeft(), 1u);  // the Z was not read
}

TEST(EditField, EscKeepsTheCallersValue) {
  Edit e;
  e.value = "AB";
  e.vt.pushKeys("CD\x1b");
  EXPECT_EQ(e.run("A", 0, 4, 1), 27);
  EXPECT_EQ(e.value, "AB");
}

TEST(EditField, BackspaceOverAChineseCharacterLeavesBothCellsBlank) {
  Edit e;
  e.vt.pushUtf8("中");
  e.vt.pushKeys("\b\b\r");
  EXPECT_EQ(e.run("C", 0, 4, 0), 0);
  EXPECT_EQ(e.value, "");
  EXPECT_EQ(e.vt.textAt(10, 5, 4), "    ");
  // One byte per Backspace: "\b" + two blanks + "\b\b" each time.
  EXPECT_NE(e.vt.transcript().find("\b  \b\b\b  \b\b"), std::string::npos);
}

TEST(EditField, BackspaceAtTheStartDoesNothing) {
  Edit e;
  e.vt.pushKeys("\b\bab\bc\r");
  EXPECT_EQ(e.run("C", 0, 4, 0), 0);
  EXPECT_EQ(e.value, "ac");
}

TEST(EditField, ChineseIsTakenOrRefusedWhole) {
  // 是 is AC 4F: its trail byte is the letter O, which an "A" field admits;
  // the refused character must not leave it behind.
  Edit a;
  a.vt.pushUtf8("是B\r");
  EXPECT_EQ(a.run("A", 0, 4, 0), 0);
  EXPECT_EQ(a.value, "B");
  EXPECT_EQ(a.vt.bells, 2);
  // A character that does not fit the last cell is refused.
  Edit b;
  b.vt.pushUtf8("ab中c");
  EXPECT_EQ(b.run("C", 0, 3, 0), 0);
  EXPECT_EQ(b.value, "abc");
  EXPECT_EQ(b.vt.bells, 2);
  // One that fits is taken and can fill the field.
  Edit c;
  c.vt.pushUtf8("a中");
  EXPECT_EQ(c.run("C", 0, 3, 0), 0);
  EXPECT_EQ(c.value, B("a中"));
  EXPECT_EQ(c.vt.rowUtf8(5), std::string(9, ' ') + "a中");
}

TEST(EditField, LFieldRefusesALeadingSpace) {
  Edit e;
  e.vt.pushKeys(" 1 2\r");
  EXPECT_EQ(e.run("L", 0, 10, 1), 0);
  EXPECT_EQ(e.value, "1 2");
  EXPECT_EQ(e.vt.bells, 2);
}

TEST(EditField, ExtendedKeyArrivesAsItsScanCode) {
  Edit e;
  e.vt.pushExt(72);  // Up: "H"
  e.vt.pushKeys("\r");
  EXPECT_EQ(e.run("C", 0, 4, 0), 0);
  EXPECT_EQ(e.value, "H");
  Edit d;
  d.vt.pushExt(72);
  d.vt.pushKeys("\r");
  EXPECT_EQ(d.run("#", 0, 4, 0), 0);
  EXPECT_EQ(d.value, "");
  EXPECT_EQ(d.vt.bells, 2);
}

TEST(EditField, NoKeyCanComeEndsAsEsc) {
  Edit e;
  e.value = "12";
  e.vt.pushKey(0);  // the prefix of an extended key, then nothing
  EXPECT_EQ(e.run("#", 0, 4, 1), 27);
  EXPECT_EQ(e.value, "12");
  Edit n;
  n.value = "12";
  n.vt.interactiveFlag = false;
  EXPECT_EQ(n.run("#", 0, 4, 1), 27);
  EXPECT_EQ(n.value, "12");
}

TEST(EditField, OddSizesStayInsideTheFieldAndTheScreen) {
  Edit e;
  e.value = "123456";
  e.vt.pushKeys("\r");
  EXPECT_EQ(e.run("#", 0, 0, 1), 0);  // no field
  EXPECT_EQ(e.value, "123456");
  EXPECT_EQ(e.vt.transcript(), "");
  Edit f;
  f.value = std::string(200, '7');
  f.vt.pushKeys("\r");
  EXPECT_EQ(f.run("#", 0, 200, 1, 75, 5), 0);
  EXPECT_EQ(f.value, std::string(200, '7'));
  EXPECT_EQ(f.vt.row(5), std::string(74, ' ') + "777777");
  EXPECT_EQ(f.vt.row(6), "");
  Edit g;
  g.vt.pushKeys("123456789");
  EXPECT_EQ(g.run("#", 0, 79, 1, 76, 5), 0);
  EXPECT_EQ(g.value, "12345");  // full at the right edge
}

// Class 'W' refuses blanks and control bytes with two bells, and extended
// keys whose scan code is one (which the editor would read as Backspace,
// Enter or Esc); other extended keys are typed as their scan code.
TEST(EditField, WordClassRefusesBlanksAndControlKeys) {
  Edit e;
  e.vt.pushKeys("a \t");
  e.vt.pushExt(8);
  e.vt.pushExt(27);
  e.vt.pushExt(72);
  e.vt.pushKeys("\x7f" "b\r");
  EXPECT_EQ(e.run("W", 0, 4, 0), int16_t(console::EditResult::Done));
  EXPECT_EQ(e.value, "aHb");
  EXPECT_EQ(e.vt.bells, 10);  // five refused keys
  EXPECT_EQ(e.vt.keysLeft(), 0u);
}

// Idle expiry: runs an edit with no keys (beyond `keys`) from `start` and
// returns the clock reading at which the edit gave up.
platform::DateTime expireFrom(const EditorProfile& v, platform::DateTime start, int delayBeforeKey,
                              std::string* screen) {
  VirtualTerminal vt;
  EditorState st(v);
  vt.fakeClock.set(start);
  if (delayBeforeKey > 0) {
    vt.pushDelay(delayBeforeKey);
    vt.pushKeys("1");
  }
  std::string value = "7";
  EXPECT_EQ(console::editField(st, vt, value,
                               {.templ = "#", .maxLen = 4, .required = true, .row = 10}),
            console::EditResult::Idle);
  EXPECT_EQ(value, "7");  // unchanged
  if (screen) *screen = vt.row(10);
  return vt.fakeClock.now();
}

TEST(EditField, IdleLimitStopsTheEditAcrossHourAndMidnight) {
  platform::DateTime t = expireFrom(kFormEditor, {2026, 5, 1, 10, 59, 30}, 0, nullptr);
  EXPECT_EQ(t.hour, 11);
  EXPECT_EQ(t.minute, 2);
  EXPECT_EQ(t.second, 0);
  t = expireFrom(kFormEditor, {2026, 12, 31, 23, 59, 50}, 0, nullptr);
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 2);
}

TEST(EditField, IdleLimitCountsFromTheStartOrFromTheLastKey) {
  std::string fromStart, fromKey;
  platform::DateTime b = expireFrom(kFormEditor, {2026, 5, 1, 10, 0, 0}, 100, &fromStart);
  platform::DateTime d = expireFrom(kViewerEditor, {2026, 5, 1, 10, 0, 0}, 100, &fromKey);
  EXPECT_EQ(b.minute, 3);  // marked at 10:00
  EXPECT_EQ(d.minute, 4);  // marked again at 10:01 by the key
  // The edit stops without restoring the field: the padding is still there.
  EXPECT_EQ(fromStart, "1");
  EXPECT_EQ(fromKey, "1___");
}

TEST(EditFieldViewerProfile, EmptyValueBecomesASpaceAndPaddingIsUnderscores) {
  PeekTerminal vt;
  EditorState st(kViewerEditor);
  std::string value, shown;
  vt.onKey = [&] { shown = vt.row(1); };
  vt.pushKeys("\r");
  EXPECT_EQ(console::editField(st, vt, value,
                               {.templ = "C", .minLen = 1, .maxLen = 4, .required = true,
                                .column = 20}),
            console::EditResult::Done);
  EXPECT_EQ(value, " ");
  EXPECT_EQ(shown, std::string(19, ' ') + " ___");
  EXPECT_EQ(vt.row(1), "");  // the rest blanked with spaces at the end
  EXPECT_EQ(vt.row(2), "");
}

TEST(EditFieldViewerProfile, BackspaceWritesUnderscoresAndRefusalBeeps) {
  PeekTerminal vt;
  EditorState st(kViewerEditor);
  std::string value = "12", shown;
  vt.onKey = [&] { shown = vt.row(1); };
  vt.pushKeys("34\bx\r");
  EXPECT_EQ(console::editField(st, vt, value,
                               {.templ = "#", .minLen = 1, .maxLen = 4, .required = true}),
            console::EditResult::Done);
  EXPECT_EQ(value, "3");
  EXPECT_EQ(shown, "3___");  // as the Enter was read
  EXPECT_EQ(vt.bells, 0);
  std::vector<testing_support::ToneLog::Entry> twoTone = {{440, 50}, {349, 150}, {0, 0}};
  EXPECT_EQ(vt.tones.log, twoTone);
  EXPECT_EQ(vt.row(1), "3");
}

TEST(MessageBar, ClearShowAndCentre) {
  VirtualTerminal vt;
  EditorState st(kFormEditor);
  console::msgBarClear(st, vt);
  EXPECT_EQ(vt.row(2), "  " + std::string(40, '_'));
  EXPECT_EQ(vt.cell(3, 2).fg, 7);
  EXPECT_EQ(vt.cell(42, 2).bg, 1);
  console::msgBarShow(st, vt, B("請按各項代號輸入資料."));
  std::string msg = B("請按各項代號輸入資料.");
  EXPECT_EQ(vt.row(2), "  " + msg + std::string(40 - msg.size(), '_'));
  EXPECT_EQ(vt.cell(42, 2).bg, 5);
  EXPECT_EQ(vt.textColor(), 7);
  EXPECT_EQ(vt.backColor(), 1);
  console::msgBarCentre(st, vt, "ABCD");
  EXPECT_EQ(vt.textAt(3 + 18, 2, 4), "ABCD");
  EXPECT_EQ(vt.textAt(3, 2, 2), "請");  // the rest stays
  // A text longer than the bar starts at its left end and stops at its end.
  console::msgBarShow(st, vt, std::string(50, 'x'));
  EXPECT_EQ(vt.row(2), "  " + std::string(40, 'x'));
  console::msgBarCentre(st, vt, std::string(45, 'y'));
  EXPECT_EQ(vt.row(2), "  " + std::string(40, 'y'));
}

TEST(MessageBar, Show2FillsAFullWidthBar) {
  VirtualTerminal vt;
  EditorState st(kViewerEditor);
  console::msgBarShow2(st, vt, B("索引檔:"), "NDX.REF");
  std::string head = B("索引檔:") + "NDX.REF";
  EXPECT_EQ(vt.row(1), head + std::string(80 - head.size(), '_'));
  EXPECT_EQ(vt.row(2), "");
  // A bar moved near the edge stops at column 80.
  st.msgBarLeft = 70;
  console::msgBarClear(st, vt);
  EXPECT_EQ(vt.row(2), "");
}

TEST(BoxTextAt, BlanksThenWritesInTheHighlightPair) {
  VirtualTerminal vt;
  console::boxTextAt(vt, 10, 4, 6, "AB");
  EXPECT_EQ(vt.textAt(10, 4, 7), "AB     ");
  EXPECT_EQ(vt.cell(15, 4).bg, 5);
  EXPECT_EQ(vt.cell(16, 4).bg, 0);
  EXPECT_EQ(vt.textColor(), 7);
  EXPECT_EQ(vt.backColor(), 1);
  console::boxTextAt(vt, 78, 6, 10, "ABCDE");
  EXPECT_EQ(vt.row(6), std::string(77, ' ') + "ABC");
  EXPECT_EQ(vt.row(7), "");
}

TEST(Writers, WriteTextAndWriteTextAt) {
  VirtualTerminal vt;
  vt.setColor(14, 1);
  console::writeTextAt(vt, 5, 7, B("年"));
  console::writeText(vt, "X");
  EXPECT_EQ(vt.rowUtf8(7), "    年X");
  EXPECT_EQ(vt.cell(7, 7).fg, 14);
}

TEST(SetInputMode, KeptOnlyWithTheSwitch) {
  VirtualTerminal vt;
  EditorState b(kFormEditor);
  console::setInputMode(b, vt, 'C');
  EXPECT_EQ(b.inputMode, 'C');
  console::setInputMode(b, vt, 'x');
  EXPECT_EQ(b.inputMode, 'C');
  console::setInputMode(b, vt, 'N');
  EXPECT_EQ(b.inputMode, 'N');
  EXPECT_EQ(b.inputModeCalls, 2);
  EditorState d(kViewerEditor);
  console::setInputMode(d, vt, 'C');
  EXPECT_EQ(d.inputModeCalls, 0);
  EXPECT_EQ(vt.transcript(), "");
}

TEST(EditorState, StartValuesOfTheProfile) {
  EditorState b(kFormEditor), d(kViewerEditor);
  EXPECT_EQ(b.msgBarLeft, 3);
  EXPECT_EQ(b.msgBarRow, 2);
  EXPECT_EQ(b.msgBarWidth, 40);
  EXPECT_EQ(d.msgBarLeft, 1);
  EXPECT_EQ(d.msgBarRow, 1);
  EXPECT_EQ(d.msgBarWidth, 80);
  EXPECT_EQ(b.idle.minutes, 2);
}

}  // namespace
