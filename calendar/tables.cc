// The calendar tables and their lookups.  The rows themselves are generated
// data in tables.inc; everything here takes them apart by fixed columns.
#include "calendar/tables.h"

namespace calendar {

#include "calendar/tables.inc"

static_assert(kNlMonthsOffset + kNlMonthsLength == kNlBarLength);
static_assert(3 + 24 * 5 - 1 == kJcBarLength);

bool isBigMonthYear(int16_t rocYear) {
  for (int16_t y : kBigMonthYears)
    if (y == rocYear) return true;
  return false;
}

int16_t code_value(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= '1' && c <= '9') return static_cast<int16_t>(c - '0');       // [1, 9]
  if (c >= 'A' && c <= 'N') return static_cast<int16_t>(c - 'A' + 10);  // [10, 23]
  return 0;
}

std::string_view nlRow(int16_t year, YearForm form) {
  const int16_t roc = rocYear(year, form);
  if (!hasRows(roc)) return {};
  return nl_Bar[static_cast<size_t>(roc - kFirstTableYear)];
}

std::string_view jcRow(int16_t year, YearForm form) {
  const int16_t roc = rocYear(year, form);
  if (!hasRows(roc)) return {};
  return jc_Bar[static_cast<size_t>(roc - kFirstTableYear)];
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int rowShift(std::string_view row) {
  return row.size() > 2 && isDigit(row[0]) && isDigit(row[1]) && isDigit(row[2]) ? 1 : 0;
}

int16_t nlCode(std::string_view row, int column) {
  const size_t at = static_cast<size_t>(column + rowShift(row));
  return row.size() > at ? code_value(row[at]) : 0;
}

std::string_view nlMonths(std::string_view row) {
  const size_t at = static_cast<size_t>(kNlMonthsOffset + rowShift(row));  // [10, 11]
  if (row.size() < at + kNlMonthsLength) return {};
  return row.substr(at, kNlMonthsLength);
}

std::string_view nlEntry(std::string_view row, int month) {
  if (month < 1 || month > 12) return {};
  const size_t at =
      static_cast<size_t>(kNlMonthsOffset + rowShift(row) + (month - 1) * 5);  // [10, 66]
  if (row.size() < at + 4) return {};
  return row.substr(at, 4);
}

namespace {

// Two decimal digits at row[at]; -1 when they are not there.
int twoDigits(std::string_view row, size_t at) {
  if (row.size() < at + 2 || !isDigit(row[at]) || !isDigit(row[at + 1])) return -1;
  return (row[at] - '0') * 10 + (row[at + 1] - '0');  // [0, 99]
}

}  // namespace

int16_t jcField(std::string_view row, int index, int part) {
  if (index < 0 || index > 23 || part < 0 || part > 1) return 0;
  const int v = twoDigits(row, static_cast<size_t>(3 + rowShift(row) + index * 5 + part * 2));
  return static_cast<int16_t>(v < 0 ? 0 : v);
}

int16_t termTime(std::string_view row, int16_t kind, int16_t month, int16_t part) {
  if (kind < 0 || kind > 1 || month < 1 || month > 12) return 0;
  return jcField(row, 2 * (month - 1) + kind, part);
}

int16_t rowYear(std::string_view row) {
  const int v = twoDigits(row, 0);
  if (v < 0) return 0;
  if (rowShift(row) == 0) return static_cast<int16_t>(v);
  return static_cast<int16_t>(v * 10 + (row[2] - '0'));  // [0, 999]
}

Status checkRow(std::string_view row, int16_t roc) {
  return rowYear(row) == roc ? Status::Ok : Status::WrongRow;
}

namespace {

// Length of lunar month `month` of year `year` from the rows, as
// nl_month_size describes; `year` is an ROC year.
int16_t monthSize(int16_t year, int16_t month, char& leap) {
  const std::string_view row = nlRow(year);
  if (row.empty()) return 1;
  // A year without a leap month has code 0, which no month 1..12 matches;
  // a month number of 0 must not pass for it.
  if (leap == '1' && (month < 1 || month != nlCode(row, kNlLeapColumn))) leap = '0';
  // An entry settles the search when it is month `month` of the wanted kind:
  // for the ordinary month the first entry of that number, for the leap
  // month only a leap entry.
  auto settle = [&](std::string_view e, int16_t& size) {
    if (code_value(e[0]) != month) return false;
    if (leap == '0') {
      size = e[1] == 'B' ? 30 : 29;
      return true;
    }
    if (e[1] == '@' || e[1] == '!') {
      size = e[1] == '@' ? 30 : 29;
      return true;
    }
    return false;
  };
  int16_t size = 0;
  for (int m = 2; m <= 12; ++m) {
    const std::string_view e = nlEntry(row, m);
    if (m == 2 && code_value(e[0]) == 12) continue;  // month 12 of the year before
    if (settle(e, size)) return size;
  }
  // Months 11 and 12 of this lunar year show in January and February of the
  // next Gregorian year.
  const std::string_view next = nlRow(static_cast<int16_t>(year + 1));
  if (next.empty()) return 0;
  for (int m = 1; m <= 2; ++m)
    if (settle(nlEntry(next, m), size)) return size;
  // No entry: a month that begins after one 1st and ends before the next.
  return isBigMonthYear(year) ? 30 : 29;
}

}  // namespace

int16_t leap_month_of(int16_t year, YearForm form) {
  const std::string_view row = nlRow(year, form);
  return nlCode(row, kNlLeapColumn);
}

int16_t nl_month_size(int16_t year, int16_t month, char& leap, YearForm form) {
  return monthSize(rocYear(year, form), month, leap);
}

}  // namespace calendar
