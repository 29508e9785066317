// Checks of the committed calendar tables and of their lookups.
#include "calendar/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/big5.h"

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

TEST(TablesRows, EveryRowHasItsFormat) {
  for (int16_t y = 1; y <= 99; ++y) {
    const std::string_view nl = nlRow(y), jc = jcRow(y);
    ASSERT_EQ(nl.size(), size_t(kNlBarLength)) << y;
    ASSERT_EQ(jc.size(), size_t(kJcBarLength)) << y;
    EXPECT_EQ(rowYear(nl), y);
    EXPECT_EQ(rowYear(jc), y);
    EXPECT_TRUE(nl[3] == '0' || isCode12(nl[3])) << nl;
    EXPECT_GE(code_value(nl[5]), 1);
    EXPECT_LE(code_value(nl[5]), 10);
    EXPECT_TRUE(isCode12(nl[7])) << nl;
    EXPECT_EQ(nl.substr(8, 2), "  ");
    for (int m = 1; m <= 12; ++m) {
      const std::string_view e = nlEntry(nl, m);
      EXPECT_TRUE(isCode12(e[0])) << nl;
      EXPECT_NE(std::string_view("BS@!").find(e[1]), std::string_view::npos) << nl;
      const int day = (e[2] - '0') * 10 + (e[3] - '0');
      EXPECT_TRUE(day >= 1 && day <= 30) << nl;
      if (m > 1) {
        EXPECT_EQ(nl[kNlMonthsOffset + (m - 1) * 5 - 1], ' ');
      }
    }
    // Each term lies in its month, the jie before the qi, about 15 days apart.
    int previousDay = 0;
    for (int k = 0; k < 24; ++k) {
      EXPECT_EQ(jc[2 + k * 5], ' ');
      const int month = k / 2 + 1, day = jcField(jc, k, 0), hour = jcField(jc, k, 1);
      EXPECT_TRUE(day >= 1 && day <= gregorianMonthLength(y + 1911, month)) << jc;
      EXPECT_TRUE(hour >= 0 && hour <= 23) << jc;
      if (k % 2 == 1) {
        EXPECT_GE(day - previousDay, 13) << jc;
        EXPECT_LE(day - previousDay, 17) << jc;
      }
      previousDay = day;
    }
  }
}

TEST(TablesRows, DayCycleRunsOnFromRowToRow) {
  for (int16_t y = 1; y < 99; ++y) {
    const std::string_view a = nlRow(y), b = nlRow(static_cast<int16_t>(y + 1));
    const int days = (y + 1911) % 4 == 0 ? 366 : 365;  // 2000 is a leap year
    EXPECT_EQ(code_value(b[5]), (code_value(a[5]) - 1 + days) % 10 + 1) << y;
    EXPECT_EQ(code_value(b[7]), (code_value(a[7]) - 1 + days) % 12 + 1) << y;
  }
  // 1 January 1912 is a 丙子 day, 1 January 1949 a 辛卯 day.
  EXPECT_EQ(code_value(nlRow(1)[5]), 3);
  EXPECT_EQ(code_value(nlRow(1)[7]), 1);
  EXPECT_EQ(code_value(nlRow(38)[5]), 8);
  EXPECT_EQ(code_value(nlRow(38)[7]), 4);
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
  const int leapOfYear = lm.year >= 1 ? leap_month_of(static_cast<int16_t>(lm.year)) : 0;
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
  std::vector<std::string> faults;
};

// Walks every pair of consecutive entries of 1912..2010 by the rule and
// records each lunar month met with its length.
Walk walkEntries() {
  Walk w;
  for (int g = 1; g <= 99; ++g)
    for (int m = 1; m <= 12; ++m) {
      if (g == 99 && m == 12) return w;
      const std::string_view e = nlEntry(nlRow(static_cast<int16_t>(g)), m);
      const int ng = m == 12 ? g + 1 : g, nm = m == 12 ? 1 : m + 1;
      const std::string_view next = nlEntry(nlRow(static_cast<int16_t>(ng)), nm);
      const int year = lunarYearOfEntry(g, m, e), nextYear = lunarYearOfEntry(ng, nm, next);
      const LunarMonthRef here{year, code_value(e[0]), e[1] == '@' || e[1] == '!'};
      const std::string where = std::to_string(g) + "/" + std::to_string(m);
      if (w.months.empty() || w.months.back().year != here.year ||
          w.months.back().number != here.number || w.months.back().leap != here.leap) {
        w.months.push_back(here);
        w.lengths.push_back(entryLength(e));
        w.hidden.push_back(false);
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
    }
  return w;
}

TEST(TablesConsistency, EveryEntryGivesTheNext) {
  const Walk w = walkEntries();
  for (const std::string& f : w.faults) ADD_FAILURE() << f;
  // Every lunar year 1..98 has its twelve months, and a thirteenth in a
  // year with a leap month.
  for (int y = 1; y <= 98; ++y) {
    int count = 0;
    for (const LunarMonthRef& lm : w.months) count += lm.year == y;
    EXPECT_EQ(count, leap_month_of(static_cast<int16_t>(y)) ? 13 : 12) << y;
  }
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
  for (int16_t y = -1; y <= 101; ++y) {
    const bool listed =
        std::find(kBigMonthYears.begin(), kBigMonthYears.end(), y) != kBigMonthYears.end();
    EXPECT_EQ(isBigMonthYear(y), listed) << y;
  }
}

TEST(TablesConsistency, MonthSizeAgreesWithTheWalk) {
  const Walk w = walkEntries();
  ASSERT_TRUE(w.faults.empty());
  int checked = 0;
  for (size_t i = 0; i < w.months.size(); ++i) {
    const LunarMonthRef& lm = w.months[i];
    if (lm.year < 1 || lm.year > 98) continue;
    char flag = lm.leap ? '1' : '0';
    EXPECT_EQ(nl_month_size(static_cast<int16_t>(lm.year),
                                     static_cast<int16_t>(lm.number), flag),
              w.lengths[i])
        << lm.year << "/" << lm.number << (lm.leap ? " leap" : "");
    EXPECT_EQ(flag, lm.leap ? '1' : '0');
    ++checked;
  }
  EXPECT_GT(checked, 98 * 12);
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
      {100, 1, '0', '0', 1},
      {99, 11, '0', '0', 0},   // months 11, 12 of 2010 need a row for ROC 100
      {99, 12, '0', '0', 0},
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
  EXPECT_TRUE(nlRow(100).empty());
  EXPECT_TRUE(nlRow(1912).empty());  // BIRTHIN: ROC years only
  EXPECT_EQ(nlRow(99), nl_Bar[98]);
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
  EXPECT_EQ(rocYear(2010), 99);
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
}

// ---- Solar-term lookups in either year form --------------------------------

TEST(TablesTerms, JieTimeTakesEitherYearForm) {
  struct Case {
    int16_t year, month, part, value;
  } cases[] = {{1, 2, 0, 5},  {1912, 2, 0, 5}, {1912, 2, 1, 11}, {1, 1, 0, 7},
               {1, 12, 1, 18}, {99, 1, 0, 5},  {2010, 12, 0, 7},  {1, 0, 0, 0},
               {1, 13, 0, 0},  {1, 2, 3, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(termTime(jcRow(c.year, YearForm::RocOrWestern), 0, c.month, c.part), c.value)
        << c.year << "/" << c.month << " part " << c.part;
  EXPECT_EQ(jcRow(1949, YearForm::RocOrWestern), jcRow(38));
  EXPECT_TRUE(jcRow(1949).empty());  // the ROC form takes 1949 as ROC 1949
  // A year without a row gives an empty view, from which no term is read.
  for (int16_t year : {int16_t(100), int16_t(2011), int16_t(0), int16_t(-3), int16_t(1911)}) {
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
