// The two calendar tables of 1912..2010 and the lookups built on them.
//
// nl_Bar: one lunar-year row per Gregorian year, 69 bytes:
//   "YY L S B  E01 E02 ... E12"
//   YY ROC year "01".."99"; L leap-month code ("0" none); S, B stem and
//   branch codes of the day pillar of 1 January; Eii the lunar date on the
//   1st of Gregorian month ii: month code, kind ('B' 30 days, 'S' 29 days,
//   '@' leap of 30, '!' leap of 29) and the lunar day "01".."30".
// jc_Bar: one solar-term row per Gregorian year, 122 bytes:
//   "YY DDHH DDHH ..." with 24 fields, two per Gregorian month: the month's
//   jie (節, opens the solar month) and then its qi (氣); DD is the day of
//   the month and HH the clock hour (truncated) of the term in UTC+8.
//
// Code characters: "1".."9" are 1..9, "A".."C" 10..12.
//
// Years: the tables hold ROC years 1..99 (ROC = Gregorian - 1911).  The
// programs differ in the year forms they accept and in what they do when a
// row is missing, so the lookups come in a BIRTHIN form and a LUCKGEN form.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace console {
class Terminal;
}

namespace calendar {

constexpr int16_t kFirstTableYear = 1;   // ROC 1 = 1912
constexpr int16_t kLastTableYear = 99;   // ROC 99 = 2010
constexpr int kTableRows = 99;
constexpr int kNlBarLength = 69;
constexpr int kJcBarLength = 122;
constexpr int kNlMonthsOffset = 10;      // first month entry in an nl_Bar row
constexpr int kNlMonthsLength = 59;      // twelve entries of 4 and 11 blanks

/// The rows, index 0 = ROC 1 (1912) .. 98 = ROC 99 (2010).  Constant data;
/// both programs compile the same text.
extern const std::array<std::string_view, kTableRows> nl_Bar;
extern const std::array<std::string_view, kTableRows> jc_Bar;

/// Lunar years whose hidden month (one that begins after the 1st of a
/// Gregorian month and ends before the next 1st) has 30 days; a hidden month
/// of any other year has 29.  Agrees with the nl_Bar rows.
inline constexpr std::array<int16_t, 12> kBigMonthYears = {
    2, 5, 7, 8, 13, 21, 27, 32, 45, 48, 59, 67};
/// True when `rocYear` is one of kBigMonthYears.
bool isBigMonthYear(int16_t rocYear);

/// Code character to number: '1'..'9' -> 1..9, 'A'..'N' (or 'a'..'n')
/// -> 10..23; any other character, '0' included, -> 0.
int16_t code_value(char c);

// ---- Silent building blocks (no messages, no traces) ----------------------

/// Row of ROC year 1..99, or an empty view for any other year.
std::string_view nlRow(int16_t rocYear);
std::string_view jcRow(int16_t rocYear);
/// The 4-byte entry of Gregorian month 1..12 in an nl_Bar row; empty when the
/// month is out of range or the row is too short (an empty row included).
std::string_view nlEntry(std::string_view nlRow, int month);
/// Field `index` 0..23 of a jc_Bar row (2 x (month - 1) for the jie, +1 for
/// the qi); part 0 gives its day, part 1 its hour.  0 when the row has no
/// such field or its digits are not digits (the "年份不合." text, an empty
/// view), or when index or part is out of range.
int16_t jcField(std::string_view jcRow, int index, int part);
/// Year field (first two digits) of either kind of row; 0 when it has none.
int16_t rowYear(std::string_view row);

// ---- BIRTHIN: lunar lookups take the ROC year only ------------------------
namespace birthin {

/// Lunar-year row of ROC `year`; empty view ("not found") outside 1..99,
/// without a message.
std::string_view get_nl_bar(int16_t year);
/// The twelve month entries of the row (59 bytes), or empty when not found.
std::string_view get_nl_months(int16_t year);
/// Solar-term row; `year` may be ROC or western (1912 and above is reduced
/// by 1911).  A year outside 1..99 after reduction shows, at column 1 of
/// row 23, "民國年份不合(2..99), 無節氣條可取." and then " (任按一鍵)" in white
/// on red, waits for a key and ends the program with exit code 1 through
/// platform::exitProgram (tests set an exit hook).
std::string_view get_jc_bar(console::Terminal& term, int16_t year);
/// Leap month 1..12 of the lunar year that begins in ROC `year`; 0 when it
/// has none or the row is not found.
int16_t leap_month_of(int16_t year);
/// Length of lunar month `month` of lunar year `year` (ROC), ordinary month
/// when leap is '0', the leap month when it is '1'.  A '1' for a month that
/// is not the year's leap month is corrected to '0' in place.  Returns 29
/// or 30; 1 when row `year` is missing, 0 when the month is not in row
/// `year` and row `year + 1` is missing.
int16_t nl_month_size(int16_t year, int16_t month, char& leap);
/// Day (part 0) or hour (part 1) of the jie of Gregorian month 1..12;
/// `year` ROC or western.  A month outside 1..12 gives 0.  A year without a
/// row ends the program as get_jc_bar does.
int16_t jie_time(console::Terminal& term, int16_t year, int16_t month,
                 int16_t part);

}  // namespace birthin

// ---- LUCKGEN: every lookup takes ROC or western years ---------------------
namespace luckgen {

/// Shows a run-time message the way LUCKGEN's messageWait does (row 23,
/// beep, key awaited).  `user` is LuckIo::user.
using MessageFn = void (*)(void* user, std::string_view big5);

/// What LUCKGEN's lookups need from the program.
struct LuckIo {
  /// Console for the monitor traces and their key pauses; null: no traces.
  console::Terminal* term = nullptr;
  /// Run-time messages (missing rows); null: no message is shown.
  MessageFn message = nullptr;
  void* user = nullptr;
  /// Monitor mode: trace the solar-term lookups and wait for a key.
  bool monitor = false;
};

/// Reduces a western year (above 1911) to its ROC year.
constexpr int16_t rocYear(int16_t year) {
  return year > 1911 ? static_cast<int16_t>(year - 1911) : year;
}

/// Lunar-year row; outside 1..99 (after reduction) shows
/// "取年條的年份是不合理的!!" through io.message and returns an empty view.
std::string_view get_nl_bar(const LuckIo& io, int16_t year);
/// Month entries of get_nl_bar's row (same message), or empty.
std::string_view get_nl_months(const LuckIo& io, int16_t year);
/// Solar-term row.  Outside 1..99 shows "取節氣條的年份是不合理的!!" and
/// returns the text "年份不合." (Big5), from which every term reads as 0.
/// In monitor mode writes "Get jc_Bar=\n<row>\n" to the console and makes
/// the press-any-key pause.
std::string_view get_jc_bar(const LuckIo& io, int16_t year);
/// As birthin::leap_month_of, either year form, silent.
int16_t leap_month_of(int16_t year);
/// As birthin::nl_month_size, either year form, silent.
int16_t nl_month_size(int16_t year, int16_t month, char& leap);
/// Day (part 0) or hour (part 1) of the jie (kind 0) or the qi (kind 1) of
/// Gregorian month 1..12, read through get_jc_bar.  Bad kind, month or part
/// gives 0.  In monitor mode traces the read at column 1 of row 16, makes
/// the press-any-key pause and puts the cursor back.
int16_t get_term_time(const LuckIo& io, int16_t year, int16_t kind,
                      int16_t month, int16_t part);

}  // namespace luckgen

}  // namespace calendar
