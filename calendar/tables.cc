// The calendar tables and their lookups.  The rows themselves are generated
// data in tables.inc; everything here takes them apart by fixed columns.
#include "calendar/tables.h"

#include <cstdio>

#include "console/helpers.h"
#include "console/terminal.h"
#include "platform/big5.h"
#include "platform/exit.h"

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

std::string_view nlRow(int16_t rocYear) {
  if (rocYear < kFirstTableYear || rocYear > kLastTableYear) return {};
  return nl_Bar[static_cast<size_t>(rocYear - 1)];
}

std::string_view jcRow(int16_t rocYear) {
  if (rocYear < kFirstTableYear || rocYear > kLastTableYear) return {};
  return jc_Bar[static_cast<size_t>(rocYear - 1)];
}

std::string_view nlEntry(std::string_view row, int month) {
  if (month < 1 || month > 12) return {};
  const size_t at = static_cast<size_t>(kNlMonthsOffset + (month - 1) * 5);  // [10, 65]
  if (row.size() < at + 4) return {};
  return row.substr(at, 4);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Two decimal digits at row[at]; -1 when they are not there.
int twoDigits(std::string_view row, size_t at) {
  if (row.size() < at + 2 || !isDigit(row[at]) || !isDigit(row[at + 1])) return -1;
  return (row[at] - '0') * 10 + (row[at + 1] - '0');  // [0, 99]
}

}  // namespace

int16_t jcField(std::string_view row, int index, int part) {
  if (index < 0 || index > 23 || part < 0 || part > 1) return 0;
  const int v = twoDigits(row, static_cast<size_t>(3 + index * 5 + part * 2));
  return static_cast<int16_t>(v < 0 ? 0 : v);
}

int16_t rowYear(std::string_view row) {
  const int v = twoDigits(row, 0);
  return static_cast<int16_t>(v < 0 ? 0 : v);
}

namespace {

// Length of lunar month `month` of year `year` from the rows, as
// nl_month_size describes; `year` is an ROC year.
int16_t monthSize(int16_t year, int16_t month, char& leap) {
  const std::string_view row = nlRow(year);
  if (row.empty()) return 1;
  // A year without a leap month has code 0, which no month 1..12 matches;
  // a month number of 0 must not pass for it.
  if (leap == '1' && (month < 1 || month != code_value(row[3]))) leap = '0';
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

// ---- BIRTHIN ----------------------------------------------------------------
namespace birthin {

std::string_view get_nl_bar(int16_t year) { return nlRow(year); }

std::string_view get_nl_months(int16_t year) {
  const std::string_view row = nlRow(year);
  if (row.empty()) return {};
  return row.substr(kNlMonthsOffset, kNlMonthsLength);
}

std::string_view get_jc_bar(console::Terminal& term, int16_t year) {
  const int16_t roc = year >= 1912 ? static_cast<int16_t>(year - 1911) : year;
  const std::string_view row = jcRow(roc);
  if (!row.empty()) return row;
  term.gotoXY(1, 23);
  term.write(big5::lit("民國年份不合(2..99), 無節氣條可取."));
  term.setColor(console::kPromptFg, console::kPromptBg);
  term.write(big5::lit(" (任按一鍵)"));
  console::readKeyWhole(term);
  platform::exitProgram(1);
}

int16_t leap_month_of(int16_t year) {
  const std::string_view row = nlRow(year);
  return row.empty() ? 0 : code_value(row[3]);
}

int16_t nl_month_size(int16_t year, int16_t month, char& leap) {
  return monthSize(year, month, leap);
}

int16_t jie_time(console::Terminal& term, int16_t year, int16_t month, int16_t part) {
  const std::string_view row = get_jc_bar(term, year);
  if (month < 1 || month > 12) return 0;
  return jcField(row, 2 * (month - 1), part);
}

}  // namespace birthin

// ---- LUCKGEN ----------------------------------------------------------------
namespace luckgen {

namespace {

void message(const LuckIo& io, const char* utf8) {
  if (io.message != nullptr) io.message(io.user, big5::lit(utf8));
}

// Writes trace text to the console as the error stream of a DOS console
// shows it: every line end returns to column 1.
void trace(console::Terminal& term, std::string_view big5) {
  size_t from = 0;
  for (size_t i = 0; i < big5.size(); ++i) {
    if (big5[i] != '\n') continue;
    term.write(big5.substr(from, i - from));
    term.write("\r\n");
    from = i + 1;
  }
  term.write(big5.substr(from));
}

void traceNumber(console::Terminal& term, int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%d", v);
  term.write(buf);
}

}  // namespace

std::string_view get_nl_bar(const LuckIo& io, int16_t year) {
  const std::string_view row = nlRow(rocYear(year));
  if (row.empty()) message(io, "取年條的年份是不合理的!!");
  return row;
}

std::string_view get_nl_months(const LuckIo& io, int16_t year) {
  const std::string_view row = get_nl_bar(io, year);
  if (row.empty()) return {};
  return row.substr(kNlMonthsOffset, kNlMonthsLength);
}

std::string_view get_jc_bar(const LuckIo& io, int16_t year) {
  std::string_view row = jcRow(rocYear(year));
  if (row.empty()) {
    message(io, "取節氣條的年份是不合理的!!");
    row = big5::lit("年份不合.");
  }
  if (io.monitor && io.term != nullptr) {
    trace(*io.term, "Get jc_Bar=\n");
    trace(*io.term, row);
    trace(*io.term, "\n");
    console::pressAnyKey(*io.term);
  }
  return row;
}

int16_t leap_month_of(int16_t year) { return birthin::leap_month_of(rocYear(year)); }

int16_t nl_month_size(int16_t year, int16_t month, char& leap) {
  return monthSize(rocYear(year), month, leap);
}

int16_t get_term_time(const LuckIo& io, int16_t year, int16_t kind, int16_t month,
                      int16_t part) {
  const std::string_view row = get_jc_bar(io, year);
  int16_t result = 0;
  if (kind >= 0 && kind <= 1 && month >= 1 && month <= 12)
    result = jcField(row, 2 * (month - 1) + kind, part);
  if (io.monitor && io.term != nullptr) {
    console::Terminal& t = *io.term;
    const int col = t.whereX(), line = t.whereY();
    t.gotoXY(1, 16);
    trace(t, big5::lit("讀取"));
    traceNumber(t, rocYear(year));
    trace(t, big5::lit("年"));
    traceNumber(t, month);
    trace(t, big5::lit("月["));
    traceNumber(t, month - 1);
    trace(t, big5::lit("]的節氣日.\n節條:\n"));
    trace(t, row);
    trace(t, big5::lit("\n取月:"));
    traceNumber(t, month);
    trace(t, big5::lit("月,[0節/1氣:"));
    traceNumber(t, kind);
    trace(t, "]=");
    traceNumber(t, result);
    trace(t, big5::lit("日. \n"));
    console::pressAnyKey(t);
    t.gotoXY(col, line);
  }
  return result;
}

}  // namespace luckgen

}  // namespace calendar
