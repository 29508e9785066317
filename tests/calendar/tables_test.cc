// Checks of the committed calendar tables and of their lookups.
#include "calendar/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "tests/calendar/day_count.h"

namespace calendar {
namespace {

// ---- Row formats and example rows -------------------------------------------

TEST(TablesRows, ExampleRowsHoldExactly) {
  struct Case {
    int16_t year;
    const char* row;
  } cases[] = {
      {1, "01 0 3 1  BB13 CB14 1B13 2S14 3B15 4S16 5S17 6B19 7S20 8S21 9B23 AB23"},
      {3, "03 5 4 C  CB06 1B07 2B05 3S06 4B07 5S08 5@09 6S10 7B12 8S12 9B14 AS14"},
      {6, "06 2 A 4  CS08 1B10 2S08 2!10 3B11 4S12 5B13 6B14 7S15 8B16 9B17 AS17"},
      {8, "08 7 A 2  BB30 1S01 1S29 3S01 4S02 5B04 6S04 7S06 7@08 8B08 9S09 AB10"},
      {38, "38 7 8 4  CB03 1B04 2S02 3B04 4B04 5S05 6B06 7S07 7!09 8B10 9S11 AB12"},
  };
  for (const Case& c : cases) EXPECT_EQ(nlRow(c.year), c.row) << "ROC " << c.year;
  EXPECT_EQ(jcRow(1),
            "01 0700 2117 0511 2007 0606 2107 0511 2019 0605 2118 0610 2203 0720 2314 0806 "
            "2321 0809 2318 0900 2402 0802 2223 0718 2212");
}

TEST(TablesRows, TermOf2010HoldsTheAstronomicalHour) {
  // 穀雨 of 2010 fell on 20 April at about 12:30 UTC+8; 立夏 on 5 May at
  // about 22:44; 冬至 on 22 December at about 07:38.
  const std::string_view row = jcRow(99);
  EXPECT_EQ(jcField(row, 7, 0), 20);
  EXPECT_EQ(jcField(row, 7, 1), 12);
  EXPECT_EQ(jcField(row, 8, 0), 5);
  EXPECT_EQ(jcField(row, 8, 1), 22);
  EXPECT_EQ(jcField(row, 23, 0), 22);
  EXPECT_EQ(jcField(row, 23, 1), 7);
}

int gregorianMonthLength(int gYear, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leapYear = (gYear % 4 == 0 && gYear % 100 != 0) || gYear % 400 == 0;
  return month == 2 && leapYear ? 29 : days[month - 1];
}

bool isCode12(char c) { return code_value(c) >= 1 && code_value(c) <= 12; }

// The stored rows of ROC y (1..190) and their blank-separated fields, split
// the way the programs' formatted scans split them: year, leap, stem, branch
// and twelve entries; year and 24 terms.
std::string_view storedNl(int y) { return nl_Bar[static_cast<size_t>(y - 1)]; }
std::string_view storedJc(int y) { return jc_Bar[static_cast<size_t>(y - 1)]; }

std::vector<std::string_view> fieldsOf(std::string_view row) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < row.size()) {
    if (row[at] == ' ') {
      ++at;
      continue;
    }
    const size_t end = std::min(row.find(' ', at), row.size());
    fields.push_back(row.substr(at, end - at));
    at = end;
  }
  return fields;
}

// Entry of Gregorian month m (1..12) in the stored row of ROC y.
std::string_view entryOf(int y, int m) { return fieldsOf(storedNl(y))[static_cast<size_t>(3 + m)]; }
// Leap month of the lunar year that begins in ROC y, from its stored row.
int leapOf(int y) { return code_value(fieldsOf(storedNl(y))[1][0]); }

bool isGregorianLeap(int gYear) { return (gYear % 4 == 0 && gYear % 100 != 0) || gYear % 400 == 0; }

TEST(TablesRows, EveryRowHasItsFormat) {
  for (int y = 1; y <= kLastTableYear; ++y) {
    const std::string_view nl = storedNl(y), jc = storedJc(y);
    // The year takes two digits up to ROC 99, three from ROC 100 on; every
    // later field keeps its place after it.
    const size_t w = y < 100 ? 2 : 3;
    char year[8];
    std::snprintf(year, sizeof year, "%02d", y);
    ASSERT_EQ(nl.size(), size_t(kNlBarLength) - 2 + w) << y;
    ASSERT_EQ(jc.size(), size_t(kJcBarLength) - 2 + w) << y;
    EXPECT_EQ(nl.substr(0, w), year);
    EXPECT_EQ(jc.substr(0, w), year);
    const std::vector<std::string_view> nf = fieldsOf(nl), jf = fieldsOf(jc);
    ASSERT_EQ(nf.size(), 16u) << nl;
    ASSERT_EQ(jf.size(), 25u) << jc;
    EXPECT_EQ(nl.substr(w, 1), " ");
    EXPECT_EQ(nl.substr(w + 1, 1), nf[1]);
    EXPECT_EQ(nl.substr(w + 3, 1), nf[2]);
    EXPECT_EQ(nl.substr(w + 5, 1), nf[3]);
    EXPECT_EQ(nl.substr(w + 6, 2), "  ");
    EXPECT_TRUE(nf[1] == "0" || isCode12(nf[1][0])) << nl;
    EXPECT_GE(code_value(nf[2][0]), 1);
    EXPECT_LE(code_value(nf[2][0]), 10);
    EXPECT_TRUE(nf[2].size() == 1 && nf[3].size() == 1 && isCode12(nf[3][0])) << nl;
    for (int m = 1; m <= 12; ++m) {
      const std::string_view e = nf[static_cast<size_t>(3 + m)];
      ASSERT_EQ(e.size(), 4u) << nl;
      EXPECT_EQ(nl.substr(w + 8 + static_cast<size_t>(m - 1) * 5, 4), e) << nl;
      EXPECT_TRUE(isCode12(e[0])) << nl;
      EXPECT_NE(std::string_view("BS@!").find(e[1]), std::string_view::npos) << nl;
      const int day = (e[2] - '0') * 10 + (e[3] - '0');
      EXPECT_TRUE(day >= 1 && day <= 30) << nl;
    }
    // Each term lies in its month, the jie before the qi, about 15 days apart.
    int previousDay = 0;
    for (int k = 0; k < 24; ++k) {
      const std::string_view f = jf[static_cast<size_t>(k + 1)];
      ASSERT_EQ(f.size(), 4u) << jc;
      EXPECT_EQ(jc.substr(w + 1 + static_cast<size_t>(k) * 5, 4), f) << jc;
      const int month = k / 2 + 1, day = (f[0] - '0') * 10 + (f[1] - '0'),
                hour = (f[2] - '0') * 10 + (f[3] - '0');
      EXPECT_TRUE(day >= 1 && day <= gregorianMonthLength(y + 1911, month)) << jc;
      EXPECT_TRUE(hour >= 0 && hour <= 23) << jc;
      if (k % 2 == 1) {
        EXPECT_GE(day - previousDay, 13) << jc;
        EXPECT_LE(day - previousDay, 17) << jc;
      }
      previousDay = day;
      // The lookups read the same fields, from either width of year.
      EXPECT_EQ(jcField(jcRow(static_cast<int16_t>(y)), k, 0), day);
      EXPECT_EQ(jcField(jcRow(static_cast<int16_t>(y)), k, 1), hour);
    }
    EXPECT_EQ(nlRow(static_cast<int16_t>(y)), nl);
    EXPECT_EQ(jcRow(static_cast<int16_t>(y)), jc);
    EXPECT_EQ(rowYear(nl), y);
    EXPECT_EQ(rowYear(jc), y);
    EXPECT_EQ(nlCode(nl, kNlLeapColumn), code_value(nf[1][0]));
    EXPECT_EQ(nlCode(nl, kNlJan1StemColumn), code_value(nf[2][0]));
    EXPECT_EQ(nlCode(nl, kNlJan1BranchColumn), code_value(nf[3][0]));
    EXPECT_EQ(nlMonths(nl), nl.substr(w + 8));
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(nlEntry(nl, m), nf[static_cast<size_t>(3 + m)]);
  }
}

TEST(TablesRows, DayCycleRunsOnFromRowToRow) {
  for (int y = 1; y < kLastTableYear; ++y) {
    const std::vector<std::string_view> a = fieldsOf(storedNl(y)), b = fieldsOf(storedNl(y + 1));
    const int days = isGregorianLeap(y + 1911) ? 366 : 365;  // 2000 is a leap year, 2100 not
    EXPECT_EQ(code_value(b[2][0]), (code_value(a[2][0]) - 1 + days) % 10 + 1) << y;
    EXPECT_EQ(code_value(b[3][0]), (code_value(a[3][0]) - 1 + days) % 12 + 1) << y;
  }
  // 1 January 1912 is a 丙子 day, 1 January 1949 a 辛卯 day, 1 January 2026
  // a 乙亥 day.
  EXPECT_EQ(code_value(nlRow(1)[5]), 3);
  EXPECT_EQ(code_value(nlRow(1)[7]), 1);
  EXPECT_EQ(code_value(nlRow(38)[5]), 8);
  EXPECT_EQ(code_value(nlRow(38)[7]), 4);
  EXPECT_EQ(fieldsOf(storedNl(115))[2], "2");
  EXPECT_EQ(fieldsOf(storedNl(115))[3], "C");
}

// ---- The consistency rule: one entry and the month lengths give the next ----

struct LunarMonthRef {
  int year;    // lunar year (ROC)
  int number;  // 1..12
  bool leap;
};

// The lunar year an entry of Gregorian ROC year `g`, month `m` belongs to.
int lunarYearOfEntry(int g, int m, std::string_view e) {
  return m <= 2 && code_value(e[0]) >= 11 ? g - 1 : g;
}

LunarMonthRef following(LunarMonthRef lm) {
  const int leapOfYear = lm.year >= 1 ? leapOf(lm.year) : 0;
  if (!lm.leap && leapOfYear == lm.number) return {lm.year, lm.number, true};
  if (lm.number == 12) return {lm.year + 1, 1, false};
  return {lm.year, lm.number + 1, false};
}

bool sameMonth(LunarMonthRef a, int year, std::string_view e) {
  const bool leap = e[1] == '@' || e[1] == '!';
  return a.year == year && a.number == code_value(e[0]) && a.leap == leap;
}

int entryLength(std::string_view e) { return e[1] == 'B' || e[1] == '@' ? 30 : 29; }
int entryDay(std::string_view e) { return (e[2] - '0') * 10 + (e[3] - '0'); }

struct Walk {
  std::vector<LunarMonthRef> months;  // every month met, in order
  std::vector<int> lengths;           // its length
  std::vector<bool> hidden;           // true when it has no entry
  std::vector<long long> starts;      // its first day, days since 1970-01-01
  std::vector<std::string> faults;
};

// Walks every pair of consecutive entries of the stored rows (1912..2101)
// by the rule and records each lunar month met with its length.
Walk walkEntries() {
  Walk w;
  for (int g = 1; g <= kLastTableYear; ++g)
    for (int m = 1; m <= 12; ++m) {
      if (g == kLastTableYear && m == 12) return w;
      const std::string_view e = entryOf(g, m);
      const int ng = m == 12 ? g + 1 : g, nm = m == 12 ? 1 : m + 1;
      const std::string_view next = entryOf(ng, nm);
      const int year = lunarYearOfEntry(g, m, e), nextYear = lunarYearOfEntry(ng, nm, next);
      const LunarMonthRef here{year, code_value(e[0]), e[1] == '@' || e[1] == '!'};
      const std::string where = std::to_string(g) + "/" + std::to_string(m);
      if (w.months.empty() || w.months.back().year != here.year ||
          w.months.back().number != here.number || w.months.back().leap != here.leap) {
        w.months.push_back(here);
        w.lengths.push_back(entryLength(e));
        w.hidden.push_back(false);
        w.starts.push_back(calendar_testing::daysFromRoc(g, m, 1) - (entryDay(e) - 1));
      }
      const int dayThen = entryDay(e) + gregorianMonthLength(g + 1911, m);
      if (dayThen <= entryLength(e)) {
        if (!sameMonth(here, nextYear, next) || entryDay(next) != dayThen)
          w.faults.push_back(where + ": expected the same month, day " + std::to_string(dayThen));
        continue;
      }
      const int r = dayThen - entryLength(e);  // day of the following month
      const LunarMonthRef n1 = following(here);
      if (sameMonth(n1, nextYear, next)) {
        if (entryDay(next) != r || r > entryLength(next))
          w.faults.push_back(where + ": expected day " + std::to_string(r));
        continue;
      }
      // n1 is a hidden month; the next entry shows the month after it.
      const int h = r - entryDay(next);
      if (!sameMonth(following(n1), nextYear, next) || (h != 29 && h != 30)) {
        w.faults.push_back(where + ": no month of 29 or 30 days fits before the next entry");
        continue;
      }
      w.months.push_back(n1);
      w.lengths.push_back(h);
      w.hidden.push_back(true);
      w.starts.push_back(calendar_testing::daysFromRoc(ng, nm, 1) - (entryDay(next) - 1) - h);
    }
  return w;
}

TEST(TablesConsistency, EveryEntryGivesTheNext) {
  const Walk w = walkEntries();
  for (const std::string& f : w.faults) ADD_FAILURE() << f;
  // Every lunar year 1..189 has its twelve months, and a thirteenth in a
  // year with a leap month; each month starts where the one before ends.
  for (int y = 1; y < kLastTableYear; ++y) {
    int count = 0;
    for (const LunarMonthRef& lm : w.months) count += lm.year == y;
    EXPECT_EQ(count, leapOf(y) ? 13 : 12) << y;
    EXPECT_EQ(leap_month_of(static_cast<int16_t>(y)), leapOf(y));
  }
  for (size_t i = 0; i + 1 < w.months.size(); ++i)
    EXPECT_EQ(w.starts[i] + w.lengths[i], w.starts[i + 1]) << i;
}

TEST(TablesConsistency, BigMonthYearsFollowFromTheRows) {
  const Walk w = walkEntries();
  ASSERT_TRUE(w.faults.empty());
  std::vector<int16_t> bigYears;
  for (size_t i = 0; i < w.months.size(); ++i)
    if (w.hidden[i] && w.lengths[i] == 30 &&
        (bigYears.empty() || bigYears.back() != w.months[i].year))
      bigYears.push_back(static_cast<int16_t>(w.months[i].year));
  EXPECT_EQ(bigYears, std::vector<int16_t>(kBigMonthYears.begin(), kBigMonthYears.end()));
  // No year has a hidden month of each length: the list settles them all.
  for (size_t i = 0; i < w.months.size(); ++i) {
    if (!w.hidden[i]) continue;
    EXPECT_EQ(w.lengths[i], isBigMonthYear(static_cast<int16_t>(w.months[i].year)) ? 30 : 29)
        << w.months[i].year << "/" << w.months[i].number;
  }
  for (int16_t y = -1; y <= kLastTableYear + 1; ++y) {
    const bool listed =
        std::find(kBigMonthYears.begin(), kBigMonthYears.end(), y) != kBigMonthYears.end();
    EXPECT_EQ(isBigMonthYear(y), listed) << y;
  }
}

// Published dates of 2011..2100 against the rows: Chinese New Year and the
// leap months.  2033 is the case that needs the whole rule: the month from
// 25 August 2033 has no principal term, but the span from month 11 of 2032
// to month 11 of 2033 has only twelve months, so it is ordinary month 8; of
// the thirteen months from month 11 of 2033 those from 22 December 2033 and
// from 19 February 2034 have none, and the first is the leap month, 閏11.
TEST(TablesConsistency, PublishedDatesOf2011To2100) {
  const Walk w = walkEntries();
  ASSERT_TRUE(w.faults.empty());
  // First day of lunar month (year, number, leap), -1 when the walk has none.
  auto startOf = [&](int year, int number, bool leap) -> long long {
    for (size_t i = 0; i < w.months.size(); ++i)
      if (w.months[i].year == year && w.months[i].number == number && w.months[i].leap == leap)
        return w.starts[i];
    return -1;
  };
  struct Case {
    int gYear;
    int leapMonth;            // of the lunar year beginning in gYear; -1 not stated
    int newYearMonth, newYearDay;  // Chinese New Year; 0 not stated
    int leapStartMonth, leapStartDay;  // first day of the leap month; 0 not stated
  } cases[] = {
      {2011, -1, 2, 3, 0, 0},  {2012, 4, 0, 0, 0, 0},  {2017, 6, 0, 0, 0, 0},
      {2020, 4, 0, 0, 0, 0},   {2023, 2, 0, 0, 0, 0},  {2025, 6, 0, 0, 0, 0},
      {2026, -1, 2, 17, 0, 0}, {2028, 5, 0, 0, 0, 0},  {2033, 11, 1, 31, 12, 22},
      {2034, -1, 2, 19, 0, 0}, {2050, -1, 1, 23, 0, 0}, {2061, 3, 0, 0, 0, 0},
      {2099, 2, 0, 0, 0, 0},   {2100, -1, 2, 9, 0, 0},
  };
  for (const Case& c : cases) {
    const int y = c.gYear - 1911;
    if (c.leapMonth >= 0) {
      EXPECT_EQ(leapOf(y), c.leapMonth) << c.gYear;
      EXPECT_NE(startOf(y, c.leapMonth, true), -1) << c.gYear;
    }
    if (c.newYearMonth != 0) {
      EXPECT_EQ(startOf(y, 1, false),
                calendar_testing::daysFromCivil(c.gYear, c.newYearMonth, c.newYearDay))
          << c.gYear;
    }
    if (c.leapStartMonth != 0) {
      EXPECT_EQ(startOf(y, c.leapMonth, true),
                calendar_testing::daysFromCivil(c.gYear, c.leapStartMonth, c.leapStartDay))
          << c.gYear;
    }
  }
  EXPECT_EQ(startOf(2033 - 1911, 8, false), calendar_testing::daysFromCivil(2033, 8, 25));
}

TEST(TablesConsistency, MonthSizeAgreesWithTheWalk) {
  const Walk w = walkEntries();
  ASSERT_TRUE(w.faults.empty());
  int checked = 0;
  for (size_t i = 0; i < w.months.size(); ++i) {
    const LunarMonthRef& lm = w.months[i];
    if (lm.year < 1 || lm.year >= kLastTableYear) continue;
    char flag = lm.leap ? '1' : '0';
    EXPECT_EQ(nl_month_size(static_cast<int16_t>(lm.year),
                                     static_cast<int16_t>(lm.number), flag),
              w.lengths[i])
        << lm.year << "/" << lm.number << (lm.leap ? " leap" : "");
    EXPECT_EQ(flag, lm.leap ? '1' : '0');
    ++checked;
  }
  EXPECT_GT(checked, (kLastTableYear - 1) * 12);
}

// ---- Lookups ------------------------------------------------------------------

TEST(TablesLookup, CodeValue) {
  struct Case {
    char c;
    int16_t value;
  } cases[] = {{'0', 0}, {' ', 0}, {'z', 0}, {'1', 1}, {'9', 9}, {'A', 10}, {'c', 12},
               {'C', 12}, {'N', 23}, {'n', 23}, {'O', 0}, {'@', 0}, {'\0', 0}, {'\xA4', 0}};
  for (const Case& k : cases) EXPECT_EQ(code_value(k.c), k.value) << int(k.c);
}

TEST(TablesLookup, MonthSizeEdgeCases) {
  struct Case {
    int16_t year, month;
    char leapIn, leapOut;
    int16_t size;
  } cases[] = {
      {1, 12, '0', '0', 30},   // month 12 of lunar 1912, found in the 1913 row
      {7, 12, '0', '0', 30},   // hidden, big-month year 7
      {8, 2, '0', '0', 30},    // hidden, big-month year 8
      {10, 8, '0', '0', 29},   // hidden, 1921
      {6, 2, '1', '1', 29},    // the "!" entry
      {6, 2, '0', '0', 29},    // the ordinary month 2
      {6, 3, '1', '0', 30},    // not the leap month: flag corrected
      {3, 5, '1', '1', 30},    // leap 5 of 1914, "@"
      {0, 1, '0', '0', 1},     // no row of the year
      {191, 1, '0', '0', 1},
      {99, 11, '0', '0', 29},  // months 11, 12 of 2010, found in the 2011 row
      {99, 12, '0', '0', 30},
      {122, 11, '1', '1', 29}, // the leap eleventh month of 2033, "!" in 2034
      {122, 11, '0', '0', 30},
      {190, 11, '0', '0', 0},  // months 11, 12 of 2101 need a row for ROC 191
      {190, 12, '0', '0', 0},
  };
  for (const Case& c : cases) {
    char leap = c.leapIn;
    EXPECT_EQ(nl_month_size(c.year, c.month, leap), c.size)
        << c.year << "/" << c.month << " " << c.leapIn;
    EXPECT_EQ(leap, c.leapOut) << c.year << "/" << c.month;
  }
  char leap = '0';
  EXPECT_EQ(nl_month_size(1918, 12, leap, YearForm::RocOrWestern), 30);  // western form
}

TEST(TablesLookup, RowsAndMonthsByYear) {
  EXPECT_TRUE(nlRow(0).empty());
  EXPECT_TRUE(nlRow(191).empty());
  EXPECT_TRUE(nlRow(1912).empty());  // BIRTHIN: ROC years only
  EXPECT_EQ(nlRow(99), nl_Bar[98]);
  EXPECT_EQ(nlRow(100), nl_Bar[99]);
  EXPECT_EQ(nlRow(2101, YearForm::RocOrWestern), nl_Bar[189]);
  EXPECT_EQ(nlMonths(nlRow(100)), "BS27 CB29 1B27 2S28 3B29 4B30 6B01 7S02 8S04 9B05 AS06 BB07");
  EXPECT_EQ(nlMonths(nlRow(1)), "BB13 CB14 1B13 2S14 3B15 4S16 5S17 6B19 7S20 8S21 9B23 AB23");
  EXPECT_TRUE(nlMonths(nlRow(-5)).empty());
  EXPECT_EQ(nlMonths(nlRow(2010, YearForm::RocOrWestern)), nl_Bar[98].substr(10));
  EXPECT_TRUE(nlMonths("01 0 3 1  BB13").empty());
  EXPECT_EQ(leap_month_of(6), 2);
  EXPECT_EQ(leap_month_of(3), 5);
  EXPECT_EQ(leap_month_of(1), 0);
  EXPECT_EQ(leap_month_of(0), 0);
  EXPECT_EQ(leap_month_of(1917), 0);
  EXPECT_EQ(leap_month_of(1917, YearForm::RocOrWestern), 2);
  EXPECT_EQ(leap_month_of(6, YearForm::RocOrWestern), 2);
  EXPECT_EQ(leap_month_of(122), 11);  // "122 B ..."
  EXPECT_EQ(leap_month_of(2033, YearForm::RocOrWestern), 11);
  EXPECT_EQ(leap_month_of(100), 0);
  EXPECT_EQ(rocYear(2010), 99);
  EXPECT_EQ(rocYear(2100), 189);
  EXPECT_EQ(rocYear(1911), 1911);
  EXPECT_EQ(rocYear(5), 5);
}

TEST(TablesLookup, FieldsOfShortOrForeignRows) {
  EXPECT_EQ(jcField(jcRow(1), 2, 0), 5);
  EXPECT_EQ(jcField(jcRow(1), 2, 1), 11);
  EXPECT_EQ(jcField(jcRow(1), 24, 0), 0);
  EXPECT_EQ(jcField(jcRow(1), -1, 0), 0);
  EXPECT_EQ(jcField(jcRow(1), 0, 2), 0);
  EXPECT_EQ(jcField("", 0, 0), 0);
  EXPECT_EQ(jcField(big5::lit<"年份不合.">, 0, 0), 0);
  EXPECT_EQ(jcField("01 07", 0, 0), 7);
  EXPECT_EQ(jcField("01 07", 0, 1), 0);  // cut short inside the field
  EXPECT_TRUE(nlEntry(nlRow(1), 0).empty());
  EXPECT_TRUE(nlEntry(nlRow(1), 13).empty());
  EXPECT_TRUE(nlEntry("01 0 3 1  BB1", 1).empty());
  EXPECT_EQ(nlEntry(nlRow(1), 12), "AB23");
  EXPECT_EQ(rowYear("x1 0"), 0);
  EXPECT_EQ(rowYear("100 0"), 100);
  EXPECT_EQ(rowYear("1001"), 100);  // no fourth digit
  EXPECT_EQ(rowYear(jcRow(190)), 190);
  // A three-digit year moves every field one column to the right.
  EXPECT_EQ(jcField(jcRow(100), 0, 0), 6);   // 小寒 2011: "0600"
  EXPECT_EQ(jcField(jcRow(100), 0, 1), 0);
  EXPECT_EQ(jcField(jcRow(100), 23, 0), 22);  // 冬至 2011: "2213"
  EXPECT_EQ(jcField(jcRow(100), 23, 1), 13);
  EXPECT_EQ(jcField("100 07", 0, 0), 7);
  EXPECT_EQ(nlEntry(nlRow(100), 1), "BS27");
  EXPECT_EQ(nlEntry(nlRow(100), 12), "BB07");
  EXPECT_EQ(nlCode(nlRow(190), kNlLeapColumn), 7);
  EXPECT_EQ(nlCode(nlRow(190), kNlJan1StemColumn), 5);
  EXPECT_EQ(nlCode(nlRow(190), kNlJan1BranchColumn), 9);
  EXPECT_EQ(nlCode("100 0", kNlJan1StemColumn), 0);  // cut short
}

// ---- Solar-term lookups in either year form --------------------------------

TEST(TablesTerms, JieTimeTakesEitherYearForm) {
  struct Case {
    int16_t year, month, part, value;
  } cases[] = {{1, 2, 0, 5},  {1912, 2, 0, 5}, {1912, 2, 1, 11}, {1, 1, 0, 7},
               {1, 12, 1, 18}, {99, 1, 0, 5},  {2010, 12, 0, 7},  {1, 0, 0, 0},
               {100, 1, 0, 6}, {2011, 1, 1, 0}, {2101, 12, 0, 7}, {2101, 12, 1, 15},
               {1, 13, 0, 0},  {1, 2, 3, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(termTime(jcRow(c.year, YearForm::RocOrWestern), 0, c.month, c.part), c.value)
        << c.year << "/" << c.month << " part " << c.part;
  EXPECT_EQ(jcRow(1949, YearForm::RocOrWestern), jcRow(38));
  EXPECT_TRUE(jcRow(1949).empty());  // the ROC form takes 1949 as ROC 1949
  // A year without a row gives an empty view, from which no term is read.
  for (int16_t year : {int16_t(191), int16_t(2102), int16_t(0), int16_t(-3), int16_t(1911)}) {
    EXPECT_TRUE(jcRow(year, YearForm::RocOrWestern).empty()) << year;
    EXPECT_TRUE(nlRow(year, YearForm::RocOrWestern).empty()) << year;
  }
  // The qi of a month: kind 1.
  EXPECT_EQ(termTime(jcRow(1), 1, 1, 0), 21);  // 大寒 1912
  EXPECT_EQ(termTime(jcRow(1), 2, 1, 0), 0);   // bad kind
}

TEST(TablesLookup, RowCheckComparesTheYearField) {
  EXPECT_EQ(checkRow(nlRow(38), 38), Status::Ok);
  EXPECT_EQ(checkRow(jcRow(38), 38), Status::Ok);
  EXPECT_EQ(checkRow(nlRow(37), 38), Status::WrongRow);
  EXPECT_EQ(checkRow("", 6), Status::WrongRow);
  EXPECT_EQ(checkRow("", 0), Status::Ok);  // a row without a year field reads 0
}

}  // namespace
}  // namespace calendar
