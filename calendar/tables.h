// The two calendar tables of 1912..2101 and the lookups built on them.
//
// nl_Bar: one lunar-year row per Gregorian year, 69 bytes:
//   "YY L S B  E01 E02 ... E12"
//   YY ROC year "01".."99", "100".."190"; L leap-month code ("0" none); S, B stem and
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
// Years: the tables hold the rows of ROC kFirstTableYear..kLastTableYear
// (1912..2101; ROC = Gregorian - kRocOffset).  From ROC 100 on a row's year
// field has three digits ("100") and every later field stands one column to
// the right (rows of 70 and 123 bytes); the lookups below read either.  A
// lookup takes its year in one of two forms (YearForm); a year with no row
// gives an empty view, never a message.
//
// The programs take years up to kLastCalendarYear (2100), one before the
// last row: the row of 2101 gives the end of December 2100 (the next 節),
// the months of lunar 2100 that end in 2101, and the Gregorian dates of
// January 2101 that those months reach.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace calendar {

// ---- The years of the tables: every range check derives from these ---------
constexpr int16_t kRocOffset = 1911;     // ROC year = Gregorian year - 1911
constexpr int16_t kFirstTableYear = 1;   // ROC 1 = 1912
constexpr int16_t kLastTableYear = 190;  // ROC 190 = 2101, last row
constexpr int kTableRows = kLastTableYear - kFirstTableYear + 1;
constexpr int16_t kFirstTableGregorian = kRocOffset + kFirstTableYear;  // 1912
constexpr int16_t kLastTableGregorian = kRocOffset + kLastTableYear;    // 2101
/// Last year a birth or a luck run may lie in: ROC 189 = 2100.
constexpr int16_t kLastCalendarYear = kLastTableYear - 1;
constexpr int16_t kLastCalendarGregorian = kRocOffset + kLastCalendarYear;  // 2100

constexpr int kNlBarLength = 69;         // rows of ROC 1..99; one more
constexpr int kJcBarLength = 122;        // from ROC 100 on
constexpr int kNlMonthsOffset = 10;      // first month entry in an nl_Bar row
// Columns of the one-character codes of an nl_Bar row of a two-digit year
// (one more from ROC 100 on; nlCode adds it).
constexpr int kNlLeapColumn = 3;         // leap-month code
constexpr int kNlJan1StemColumn = 5;     // day stem of 1 January
constexpr int kNlJan1BranchColumn = 7;   // day branch of 1 January
constexpr int kNlMonthsLength = 59;      // twelve entries of 4 and 11 blanks

/// How a lookup reads its year argument.
enum class YearForm : int16_t {
  Roc,           // the ROC year as given (1912 is ROC 1912: no row)
  RocOrWestern,  // a year above kRocOffset is western and is reduced by it
};

/// Reduces a western year (above 1911) to its ROC year; others unchanged.
constexpr int16_t rocYear(int16_t year) {
  return year > kRocOffset ? static_cast<int16_t>(year - kRocOffset) : year;
}
/// The ROC year of `year` read in `form`.
constexpr int16_t rocYear(int16_t year, YearForm form) {
  return form == YearForm::RocOrWestern ? rocYear(year) : year;
}
/// True when ROC year `rocYear` has a row in both tables.
constexpr bool hasRows(int16_t roc) { return roc >= kFirstTableYear && roc <= kLastTableYear; }

/// What a lookup or conversion that can fail found.
enum class Status : int16_t {
  Ok,
  NoRow,     // the year has no row in the tables
  WrongRow,  // the row given is not the year's own (its year field differs)
  NoDate,    // the date is not one the tables can place
};

/// The rows, index 0 = ROC 1 (1912) .. 189 = ROC 190 (2101).  Constant
/// data; both programs compile the same text.
extern const std::array<std::string_view, kTableRows> nl_Bar;
extern const std::array<std::string_view, kTableRows> jc_Bar;

/// Lunar years whose hidden month (one that begins after the 1st of a
/// Gregorian month and ends before the next 1st) has 30 days; a hidden month
/// of any other year has 29.  Agrees with the nl_Bar rows of ROC 1..190.
inline constexpr std::array<int16_t, 21> kBigMonthYears = {
    2, 5, 7, 8, 13, 21, 27, 32, 45, 48, 59, 67,
    116, 119, 127, 130, 135, 140, 154, 178, 186};
/// True when `rocYear` is one of kBigMonthYears.
bool isBigMonthYear(int16_t rocYear);

/// Code character to number: '1'..'9' -> 1..9, 'A'..'N' (or 'a'..'n')
/// -> 10..23; any other character, '0' included, -> 0.
constexpr int16_t code_value(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= '1' && c <= '9') return static_cast<int16_t>(c - '0');       // [1, 9]
  if (c >= 'A' && c <= 'N') return static_cast<int16_t>(c - 'A' + 10);  // [10, 23]
  return 0;
}

/// Lunar-year row of `year` read in `form`, or an empty view when the year
/// has no row.
std::string_view nlRow(int16_t year, YearForm form = YearForm::Roc);
/// Solar-term row of `year` read in `form`, or an empty view.
std::string_view jcRow(int16_t year, YearForm form = YearForm::Roc);
/// Columns the fields of `row` (either kind) stand right of their places in
/// a row of a two-digit year: 1 when its year field has three digits, else 0.
/// A row's year field ends at its first blank: column 2, or 3 from ROC 100
/// on.  Text that is no row (the "年份不合." text) has no digits where the
/// fields would be, whichever shift it gets.
constexpr int rowShift(std::string_view row) { return row.size() > 2 && row[2] != ' ' ? 1 : 0; }
/// Code value (code_value) of the one-character field at `column` (a
/// kNl...Column) of an nl_Bar row; 0 when the row is too short.
constexpr int16_t nlCode(std::string_view nlRow, int column) {
  const size_t at = static_cast<size_t>(column + rowShift(nlRow));
  return nlRow.size() > at ? code_value(nlRow[at]) : 0;
}
/// The twelve month entries of an nl_Bar row (59 bytes); empty for a row
/// too short to hold them (an empty row included).
std::string_view nlMonths(std::string_view nlRow);
/// The 4-byte entry of Gregorian month 1..12 in an nl_Bar row; empty when the
/// month is out of range or the row is too short (an empty row included).
std::string_view nlEntry(std::string_view nlRow, int month);
/// Field `index` 0..23 of a jc_Bar row (2 x (month - 1) for the jie, +1 for
/// the qi); part 0 gives its day, part 1 its hour.  0 when the row has no
/// such field or its digits are not digits (the "年份不合." text, an empty
/// view), or when index or part is out of range.
constexpr int16_t jcField(std::string_view jcRow, int index, int part) {
  if (index < 0 || index > 23 || part < 0 || part > 1) return 0;
  const size_t at = static_cast<size_t>(3 + rowShift(jcRow) + index * 5 + part * 2);  // [3, 121]
  if (jcRow.size() < at + 2) return 0;
  const char a = jcRow[at], b = jcRow[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return static_cast<int16_t>((a - '0') * 10 + (b - '0'));  // [0, 99]
}
/// Day (part 0) or hour (part 1) of the jie (kind 0) or the qi (kind 1) of
/// Gregorian month 1..12 in a jc_Bar row; 0 for a bad kind, month or part.
constexpr int16_t termTime(std::string_view jcRow, int16_t kind, int16_t month, int16_t part) {
  if (kind < 0 || kind > 1 || month < 1 || month > 12) return 0;
  return jcField(jcRow, 2 * (month - 1) + kind, part);
}
/// Year field (the two or three digits before the first blank) of either
/// kind of row; 0 when it has none.
constexpr int16_t rowYear(std::string_view row) {
  auto digit = [&](size_t i) { return row.size() > i && row[i] >= '0' && row[i] <= '9'; };
  if (!digit(0) || !digit(1)) return 0;
  const int v = (row[0] - '0') * 10 + (row[1] - '0');                         // [0, 99]
  return static_cast<int16_t>(digit(2) ? v * 10 + (row[2] - '0') : v);       // [0, 999]
}
/// Ok when the year field of `row` (rowYear) is ROC year `roc`, else
/// WrongRow.  The field of a row without one reads 0.
constexpr Status checkRow(std::string_view row, int16_t roc) {
  return rowYear(row) == roc ? Status::Ok : Status::WrongRow;
}

/// Leap month 1..12 of the lunar year that begins in `year` (read in
/// `form`); 0 when it has none or the year has no row.
int16_t leap_month_of(int16_t year, YearForm form = YearForm::Roc);
/// Length of lunar month `month` of lunar year `year` (read in `form`),
/// ordinary month when leap is '0', the leap month when it is '1'.  A '1'
/// for a month that is not the year's leap month is corrected to '0' in
/// place.  Returns 29 or 30; 1 when row `year` is missing, 0 when the month
/// is not in row `year` and row `year + 1` is missing.
int16_t nl_month_size(int16_t year, int16_t month, char& leap,
                      YearForm form = YearForm::Roc);

}  // namespace calendar
