#include "calendar/convert.h"

#include <array>

namespace calendar {
namespace {

// January..December; February is replaced by feb_days wherever it is used.
constexpr std::array<int16_t, 12> kMonthDays = {31, 28, 31, 30, 31, 30,
                                                31, 31, 30, 31, 30, 31};

// One month entry of an nl_Bar row: the lunar date on the 1st of a
// Gregorian month.
struct Entry {
  int16_t month = 0;  // lunar month in progress, 1..12
  char kind = 0;      // 'B' 30, 'S' 29, '@' leap 30, '!' leap 29
  int16_t day = 0;    // lunar day on the 1st, 1..30
};

constexpr int16_t kindLength(char kind) { return kind == 'B' || kind == '@' ? 30 : 29; }
constexpr int16_t kindLeap(char kind) { return kind == '@' || kind == '!' ? 1 : 0; }

// False for anything but "<code><kind><two digits>" with a day inside the
// month's length.
bool parseEntry(std::string_view e, Entry& out) {
  if (e.size() != 4) return false;
  const int16_t month = code_value(e[0]);
  const char kind = e[1];
  if (month < 1 || month > 12) return false;
  if (kind != 'B' && kind != 'S' && kind != '@' && kind != '!') return false;
  if (e[2] < '0' || e[2] > '9' || e[3] < '0' || e[3] > '9') return false;
  const int16_t day = static_cast<int16_t>((e[2] - '0') * 10 + (e[3] - '0'));  // [0, 99]
  if (day < 1 || day > kindLength(kind)) return false;
  out = {month, kind, day};
  return true;
}

// A lunar month of a lunar year: the counting position of the conversions.
struct LunarMonth {
  int16_t year, month, leap;
  bool operator==(const LunarMonth&) const = default;
};

// The month after `m`: the leap month of the same number when `m` is the
// ordinary month that the lunar year's leap month repeats, else the next
// number (13 is month 1 of the next lunar year).
LunarMonth nextMonth(LunarMonth m) {
  if (m.leap == 0 && m.month == leap_month_of(m.year)) return {m.year, m.month, 1};
  if (m.month == 12) return {static_cast<int16_t>(m.year + 1), 1, 0};
  return {m.year, static_cast<int16_t>(m.month + 1), 0};
}

// The month before (month, leap) inside lunar year `year`; month 0 for the
// first month of the year.
LunarMonth previousMonth(int16_t year, int16_t month, int16_t leap) {
  if (leap == 1) return {year, month, 0};
  const int16_t before = static_cast<int16_t>(month - 1);  // [0, 11]
  return {year, before, static_cast<int16_t>(leap_month_of(year) == before ? 1 : 0)};
}

// Length of a hidden month (one that begins after the 1st of a Gregorian
// month and ends before the next 1st) of lunar year `year`.
int16_t hiddenMonthLength(int16_t year) { return isBigMonthYear(year) ? 30 : 29; }

}  // namespace

int16_t feb_days(int16_t year) {
  const int y = year < 1900 ? year + 1911 : year;
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 29 : 28;
}

int16_t month_days(int16_t year, int16_t month) {
  if (month < 1 || month > 12) return 0;
  return month == 2 ? feb_days(year) : kMonthDays[month - 1];
}

RocDate get_roc_today(platform::Clock& clock) {
  const platform::DateTime now = clock.now();
  return {static_cast<int16_t>(now.year - 1911), static_cast<int16_t>(now.month),
          static_cast<int16_t>(now.day)};
}

RocDate shiftDays(RocDate date, int delta) {
  if (date.month < 1 || date.month > 12) return date;
  int year = date.year, month = date.month;
  int day = date.day + delta;
  while (day < 1) {
    if (--month < 1) {
      month = 12;
      --year;
    }
    day += month_days(static_cast<int16_t>(year), static_cast<int16_t>(month));
  }
  while (day > month_days(static_cast<int16_t>(year), static_cast<int16_t>(month))) {
    day -= month_days(static_cast<int16_t>(year), static_cast<int16_t>(month));
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)};
}

bool lunarOfGregorian(std::string_view nlRow, int16_t year, int16_t month, int16_t day,
                      LunarDate& out) {
  if (month < 1 || month > 12 || day < 1 || day > month_days(year, month)) return false;
  Entry e;
  if (!parseEntry(nlEntry(nlRow, month), e)) return false;

  // The January and February entries may still show months 11 and 12 of
  // the lunar year that began in the previous Gregorian year.
  const int16_t lunarYear = month <= 2 && e.month >= 11 ? static_cast<int16_t>(year - 1) : year;
  LunarMonth cur{lunarYear, e.month, kindLeap(e.kind)};
  int16_t lday = static_cast<int16_t>(e.day + day - 1);  // [1, 60]
  const int16_t length = kindLength(e.kind);
  if (lday > length) {
    lday = static_cast<int16_t>(lday - length);  // [1, 30]
    cur = nextMonth(cur);
    // A month that begins on the 2nd of a 31-day month and has 29 days
    // ends on the 30th: the 31st already opens the month after it.
    if (lday > 29) {
      const int16_t hidden = hiddenMonthLength(cur.year);
      if (lday > hidden) {
        lday = static_cast<int16_t>(lday - hidden);
        cur = nextMonth(cur);
      }
    }
  }
  out = {cur.year, cur.month, lday, cur.leap};
  return true;
}

bool gregorianOfLunar(int16_t year, int16_t month, int16_t day, int16_t leap, RocDate& out) {
  const std::string_view row = nlRow(year);
  if (row.empty() || month < 1 || month > 12 || day < 1 || day > 30) return false;
  if (leap != 0 && leap != 1) return false;
  if (leap == 1 && leap_month_of(year) != month) return false;
  const LunarMonth target{year, month, leap};

  for (int16_t i = 1; i <= 12; ++i) {
    // Months 10..12 are never in progress on 1 January or 1 February of
    // their own lunar year; those entries show the previous lunar year.
    if (month >= 10 && i <= 2) continue;
    Entry e;
    if (!parseEntry(nlEntry(row, i), e)) return false;
    const RocDate first{year, i, 1};

    // A: the month is in progress on the 1st of Gregorian month i.
    if (e.month == month && kindLeap(e.kind) == leap) {
      if (day > kindLength(e.kind)) return false;
      out = shiftDays(first, day - e.day);
      return true;
    }

    // B: the month before the one in progress on the 1st is the month
    // sought and has no entry of its own: it lies wholly inside Gregorian
    // month i - 1.  Count back from the 1st into it.
    if (i >= 3 && previousMonth(year, e.month, kindLeap(e.kind)) == target) {
      const int16_t length = hiddenMonthLength(year);
      if (day > length) return false;
      out = shiftDays(first, -(e.day + length - day));
      return true;
    }

    // C: months 11 and 12 that begin after 1 December: count forward from
    // 1 December through the months that follow.
    if (i == 12) {
      LunarMonth cur{year, e.month, kindLeap(e.kind)};
      int16_t length = kindLength(e.kind);
      int16_t from = e.day;  // lunar day on the first Gregorian day counted
      int offset = 0;        // Gregorian days from 1 December to that day
      for (int step = 0; step < 4; ++step) {
        offset += length - from + 1;
        from = 1;
        cur = nextMonth(cur);
        if (cur.year != year) return false;
        char flag = cur.leap ? '1' : '0';
        length = nl_month_size(year, cur.month, flag);
        if (cur == target) {
          // Without the next year's row the length is unknown (0 or 1):
          // only the first day of such a month can be placed.
          if (length < 29 ? day != 1 : day > length) return false;
          out = shiftDays(first, offset + day - 1);
          return true;
        }
        if (length < 29) return false;
      }
      return false;
    }
  }
  return false;
}

}  // namespace calendar
