// The four pillars (年柱 月柱 日柱 時柱) of a moment, reckoned by the solar
// terms: the year begins at 立春 and each month at its 節.  Stems 1..10,
// branches 1..12; a modulo step that gives 0 stands for 10 or 12.
#pragma once
#include <cstdint>
#include <string_view>

#include "calendar/records.h"
#include "calendar/tables.h"
#include "console/terminal.h"

namespace calendar {

/// Double hour 1..13 of clock hour 0..23: 0 -> 1 (子), 1-2 -> 2 (丑), ...,
/// 21-22 -> 12 (亥), 23 -> 13 (夜子, the late rat hour).  Any other value
/// gives 1.
constexpr int16_t hourIndex(int16_t hour) {
  return hour >= 0 && hour <= 23 ? static_cast<int16_t>(hour / 2 + hour % 2 + 1) : 1;
}

/// `value` reduced to 1..n (0 and multiples of n give n), for any sign.
constexpr int16_t cycleOf(int value, int n) {
  const int r = ((value % n) + n) % n;  // [0, n - 1]
  return static_cast<int16_t>(r == 0 ? n : r);
}

/// Hour stem of double hour 1..13 on a day of stem `dayStem`.  The late rat
/// hour (13) gives the stem of the next day's 子 hour.
constexpr int16_t hourStemOf(int16_t dayStem, int16_t hourIdx) {
  return cycleOf(2 * (dayStem - 1) + hourIdx, 10);
}

/// Month stem of the month of branch `monthBranch` in a pillar year of stem
/// `yearStem` (a 甲 or 己 year opens with 丙寅 and ends with 丙子, 丁丑).
constexpr int16_t monthStemOf(int16_t yearStem, int16_t monthBranch) {
  const int extra = monthBranch == 1 || monthBranch == 2 ? 2 : 0;
  return cycleOf(2 * (yearStem - 1) + monthBranch + extra, 10);
}

/// The eight stem and branch values of a moment.
struct Pillars {
  int16_t yearStem = 0, yearBranch = 0;
  int16_t monthStem = 0, monthBranch = 0;
  int16_t dayStem = 0, dayBranch = 0;
  int16_t hourStem = 0, hourBranch = 0;
};

/// What the pillars of one moment are computed from.
struct PillarInput {
  int16_t year = 0, month = 0, day = 0;  // Gregorian date, ROC year
  int16_t hour = 0;                      // clock hour 0..23
  int16_t hourIdx = 1;                   // double hour 1..13
  int16_t jan1Stem = 0, jan1Branch = 0;  // day pillar of 1 January (nl_Bar row)
  int16_t febDays = 28;                  // February's length for the ordinal day
  int16_t jieDay = 0, jieHour = 0;       // the month's 節 (jc_Bar row)
};

/// The four pillars of `in`.
Pillars pillarsOf(const PillarInput& in);

namespace birthin {

/// Pillars of the birth moment (solarYear, solarMonth, solarDay, birthHour,
/// hourIndex of `rec`) into the eight pillar fields, then calc_luck_start.
/// A solar-term row missing for the year ends the program with the lookup's
/// message and exit code 1 (birthin::jie_time).
void calc_pillars(console::Terminal& term, BirthRecord& rec);

}  // namespace birthin

namespace luckgen {

/// Pillars of (year ROC or western, month, day, hour 0..23) from `nlRow`,
/// the nl_Bar row of that year, into the pillar fields and hourIndex of
/// `rec`.  Returns 0; 1 (rec unchanged) when the row's year field is not the
/// year, after "國曆換算四柱,年條有誤!!\n" through io.message.  In monitor mode
/// the days of the year's 24 terms are read (and traced) first.
int16_t calc_pillars(const LuckIo& io, std::string_view nlRow, int16_t year, int16_t month,
                     int16_t day, int16_t hour, PillarRecord& rec);

/// Results of date_to_chart.
enum : int16_t {
  kChartDone = 0,         // lunar date and pillars written
  kChartBadRow = 1,       // calc_pillars refused the row (lunar date written)
  kChartNoLunarDate = 2,  // no lunar date: rec unchanged
};

/// Lunar date (_get_ch_day) and pillars (calc_pillars) of (year ROC or
/// western, month, day, hour 0..23) into `rec`.  Returns kChartDone, or
/// kChartNoLunarDate when the conversion fails (the record keeps its values),
/// or kChartBadRow.
int16_t date_to_chart(const LuckIo& io, int16_t year, int16_t month, int16_t day, int16_t hour,
                      PillarRecord& rec);

}  // namespace luckgen

}  // namespace calendar
