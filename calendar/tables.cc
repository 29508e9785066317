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
