// The four pillars (年柱 月柱 日柱 時柱) of a moment, reckoned by the solar
// terms: the year begins at 立春 and each month at its 節.  Stems 1..10,
// branches 1..12; a modulo step that gives 0 stands for 10 or 12.
#pragma once
#include <cstdint>
#include <string_view>

#include "calendar/records.h"
#include "calendar/tables.h"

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

/// Where a birth in the very clock hour of its month's 節 lies.  The tables
/// keep each 節 to the hour, and the hour rule places such a birth after it
/// (After); Before is the birth of that hour that came before the 節's
/// minute.
enum class JieHourSide : int16_t { After, Before };

/// What the pillars of one moment are computed from.
struct PillarInput {
  int16_t year = 0, month = 0, day = 0;  // Gregorian date, ROC year
  int16_t hour = 0;                      // clock hour 0..23
  int16_t hourIdx = 1;                   // double hour 1..13
  int16_t jan1Stem = 0, jan1Branch = 0;  // day pillar of 1 January (nl_Bar row)
  int16_t febDays = 28;                  // February's length for the ordinal day
  int16_t jieDay = 0, jieHour = 0;       // the month's 節 (jc_Bar row)
  JieHourSide side = JieHourSide::After; // a birth in the 節's own hour
};

/// The four pillars of `in`.
Pillars pillarsOf(const PillarInput& in);

/// The input of the pillars of Gregorian (year ROC, month, day, hour
/// 0..23, double hour `hourIdx`) from `nlRow`, the nl_Bar row of the year
/// (its 1 January pillar), and the month's 節 (jieDay, jieHour).
PillarInput pillarInputOf(std::string_view nlRow, int16_t year, int16_t month, int16_t day,
                          int16_t hour, int16_t hourIdx, int16_t jieDay, int16_t jieHour);

/// Pillars of `moment` (date with ROC or western year, hour, hourIndex), a
/// birth in the hour of its month's 節 placed on `side` of it.  NoRow, `out`
/// unchanged, when the solar-term row of the year is missing.
Status birthPillarsOf(const BirthMoment& moment, JieHourSide side, Pillars& out);

/// Pillars of the birth moment of `rec` (rec.moment) into rec.pillars.
/// NoRow, with the record as it was, when the solar-term row of the year
/// is missing.
Status calc_pillars(BirthRecord& rec);

}  // namespace calendar
