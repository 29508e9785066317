// BIRTHIN's entry form: one boxed screen of labelled fields with a hotkey
// each, filled in any order, for sex, names, calendar kind, leap month and
// the birth date and hour.  All typing goes through the field editor.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/birthin/birthplace.h"
#include "calendar/records.h"
#include "calendar/tables.h"
#include "console/field_editor.h"
#include "console/terminal.h"

namespace birthin {

/// BIRTHIN's field editor: the message bar starts at column 3 of row 2, 40
/// cells (the form moves it onto its own bar); fields pad with blanks, a
/// refused key rings two bells, the idle limit counts from the start of a
/// field, and the Chinese input mode is switched around the name fields.
inline constexpr console::EditorProfile kEditorProfile{
    .msgBarLeft = 3, .msgBarRow = 2, .msgBarWidth = 40, .pad = ' ', .emptyAsBlank = false,
    .twoToneRefusal = false, .idleFromLastKey = false, .inputModeSwitch = true};

// Years the year field takes: those of the calendar tables but the first
// and the last, whose rows serve the births next to them.  The prompts name
// the same bounds.
constexpr int kFirstRocYear = calendar::kFirstTableYear + 1;                 // 2
constexpr int kLastRocYear = calendar::kLastCalendarYear;                    // 189
constexpr int kFirstWesternYear = kFirstRocYear + calendar::kRocOffset;      // 1913
constexpr int kLastWesternYear = kLastRocYear + calendar::kRocOffset;        // 2100

// Colours of the form (text-mode colour numbers).
constexpr int16_t kFormBack = 3;    // cyan background
constexpr int16_t kFrameFg = 15;    // outer frame, white on cyan
constexpr int16_t kLabelFg = 14;    // inner boxes and labels, yellow on cyan
constexpr int16_t kChosenBg = 4;    // selected choice and title, white on red
constexpr int16_t kNameFg = 4;      // names before editing, red on cyan

/// Draws a frame of box-drawing characters: "┌─…┐", inner rows "│  …│",
/// "└─…┘" (and with style 3 a divider "├─…┤" on row top+2).  A frame that
/// would reach below row 24 is shortened; an odd width loses one cell.  The
/// title sits on the top border in white on red; colours end white on cyan.
void drawBox(console::Terminal& term, std::string_view title, int16_t left, int16_t top,
             int16_t height, int16_t width, int16_t style);

/// A key of the form's hotkey loop.
enum class FormKey : int16_t {
  None,  // a key without meaning here (read whole and dropped)
  Male, Female, Surname, GivenName, Gregorian, Lunar, Western, Leap,
  Year, Month, Day, Hour, Accept, Abandon,
  Minute, Place,  // M and P: the birth's minutes and place
  Gone,  // no key can ever come
};

/// Reads one key without echo and names its hotkey.  Letters count in
/// either case; an extended key (0 and its scan code) and a two-byte Chinese
/// character are read whole and give None.
FormKey readFormKey(console::Terminal& term);

/// Longest day of the form's month: month_days of year and month for a
/// Gregorian date; nl_month_size for a lunar one, which also turns a leap
/// flag of a month that is not the year's leap month back to '0'.  For a
/// lunar date nl_month_size's failure values pass through: 1 when the year
/// has no row, 0 when only the following year's row could give the length
/// (lunar months 11 and 12 of ROC 190), so no day of such a month is taken.
int16_t formMonthLength(calendar::BirthInput& v);

/// How the form ended.
enum class FormEnd : int16_t {
  Abandoned,  // 放棄, or no key can come
  Accepted,   // 好了: the values hold a complete birth
  IdleLimit,  // a field's idle limit ran out: the program ends (exit code 1)
};

/// What the form hands back: how it ended and its values at the end.
struct FormResult {
  FormEnd end = FormEnd::Abandoned;
  calendar::BirthInput values;  // the birth as the form holds it (hour 12 until typed)
};

/// Runs the form with its corner at (left, top).  preset 0 lets the user
/// choose the sex, 1 fixes 男, 2 fixes 女.  namesLocked non-zero hides the
/// name boxes and keeps the placeholders.  `st` is moved onto the form's
/// message bar.  With `start` the form opens on those values (a preset sex
/// and locked names still rule) in place of today's date, and says so.
/// When the idle limit ends a field, the bar says "閒置過久，輸入未儲存",
/// which stays two seconds; nothing more is drawn.
/// With `defaults` the form opens on the settings' place, time basis and
/// 子時 rule.
FormResult entryForm(console::Terminal& term, console::EditorState& st, int16_t left,
                     int16_t top, int16_t preset, int16_t namesLocked,
                     const calendar::BirthInput* start = nullptr,
                     const BirthDefaults* defaults = nullptr);

}  // namespace birthin
