#include "calendar/pillars.h"

#include <array>

#include "calendar/convert.h"
#include "calendar/jie_minutes.h"

namespace calendar {
namespace {

// Days before the 1st of each month in a year with a February of 28 days.
constexpr std::array<int16_t, 12> kDaysBefore = {0,   31,  59,  90,  120, 151,
                                                 181, 212, 243, 273, 304, 334};

}  // namespace

Pillars pillarsOf(const PillarInput& in) {
  Pillars p;
  const int16_t m = in.month >= 1 && in.month <= 12 ? in.month : 1;

  // Day pillar: the ordinal day counted on from the pillar of 1 January.
  // It changes at midnight; 23:00-23:59 stays on the date entered.
  int n = in.day + kDaysBefore[m - 1];      // [1, 366]
  if (m > 2) n += in.febDays - 28;
  p.dayStem = cycleOf(in.jan1Stem + n - 1, 10);
  p.dayBranch = cycleOf(in.jan1Branch + n - 1, 12);

  // Hour pillar: the late rat hour keeps its day but takes the next day's
  // 子-hour stem.
  p.hourBranch = in.hourIdx == 13 ? 1 : in.hourIdx;
  p.hourStem = hourStemOf(p.dayStem, in.hourIdx);

  // Month pillar: the 節 of month m opens branch m + 1 (立春 寅 in
  // February, ..., 大雪 子 in December, 小寒 丑 in January).
  const bool sameDay = in.jieDay == in.day;
  const bool afterJie =
      in.jieDay < in.day || (sameDay && in.jieHour < in.hour) ||
      (sameDay && in.jieHour == in.hour && in.side == JieHourSide::After);
  p.monthBranch = afterJie ? cycleOf(m + 1, 12) : m;

  // Year pillar: January, and February before 立春, belong to the year
  // before (month branch 子 or 丑 in those months).
  const bool yearBefore = m <= 2 && p.monthBranch <= 2;
  const int pillarYear = yearBefore ? in.year - 1 : in.year;  // ROC 1 is 壬子
  p.yearStem = cycleOf(pillarYear + 8, 10);
  p.yearBranch = cycleOf(pillarYear, 12);
  p.monthStem = monthStemOf(p.yearStem, p.monthBranch);
  return p;
}

PillarInput pillarInputOf(std::string_view nlRow, int16_t year, int16_t month, int16_t day,
                          int16_t hour, int16_t hourIdx, int16_t jieDay, int16_t jieHour) {
  PillarInput in;
  in.year = year;
  in.month = month;
  in.day = day;
  in.hour = hour;
  in.hourIdx = hourIdx;
  in.jan1Stem = nlCode(nlRow, kNlJan1StemColumn);
  in.jan1Branch = nlCode(nlRow, kNlJan1BranchColumn);
  in.febDays = feb_days(year);
  in.jieDay = jieDay;
  in.jieHour = jieHour;
  return in;
}

Status birthPillarsOf(const BirthMoment& moment, JieHourSide side, Pillars& out) {
  // The solar-term row is found for an ROC or a western year, the lunar
  // row for the ROC year only.
  const RocDate& d = moment.date;
  JieClock jie;
  if (!jieClockOf(d.year, d.month, jie)) return Status::NoRow;
  PillarInput in = pillarInputOf(nlRow(d.year), d.year, d.month, d.day, moment.hour,
                                 moment.hourIndex, jie.day, jie.hour);
  in.side = side;
  out = pillarsOf(in);
  return Status::Ok;
}

Status calc_pillars(BirthRecord& rec) {
  return birthPillarsOf(rec.moment, JieHourSide::After, rec.pillars);
}

}  // namespace calendar
