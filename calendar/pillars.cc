#include "calendar/pillars.h"

#include <array>

#include "calendar/convert.h"
#include "calendar/luck.h"
#include "platform/big5.h"

namespace calendar {
namespace {

// Days before the 1st of each month in a year with a February of 28 days.
constexpr std::array<int16_t, 12> kDaysBefore = {0,   31,  59,  90,  120, 151,
                                                 181, 212, 243, 273, 304, 334};

// Jan-1 stem (part 0) or branch (part 1) code of an nl_Bar row; 0 when the
// row is too short.
int16_t jan1Code(std::string_view nlRow, int part) {
  const size_t at = part == 0 ? 5 : 7;
  return nlRow.size() > at ? code_value(nlRow[at]) : 0;
}

// Copies the eight pillar codes into a BirthRecord or a PillarRecord.
template <class Record>
void storePillars(const Pillars& p, Record& rec) {
  rec.yearStem = p.yearStem;
  rec.yearBranch = p.yearBranch;
  rec.monthStem = p.monthStem;
  rec.monthBranch = p.monthBranch;
  rec.dayStem = p.dayStem;
  rec.dayBranch = p.dayBranch;
  rec.hourStem = p.hourStem;
  rec.hourBranch = p.hourBranch;
}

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
  const bool afterJie = in.jieDay < in.day || (in.jieDay == in.day && in.jieHour <= in.hour);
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

namespace birthin {

void calc_pillars(console::Terminal& term, BirthRecord& rec) {
  const std::string_view row = get_nl_bar(rec.solarYear);
  PillarInput in;
  in.year = rec.solarYear;
  in.month = rec.solarMonth;
  in.day = rec.solarDay;
  in.hour = rec.birthHour;
  in.hourIdx = rec.hourIndex;
  in.jan1Stem = jan1Code(row, 0);
  in.jan1Branch = jan1Code(row, 1);
  in.febDays = feb_days(rec.solarYear);
  in.jieDay = jie_time(term, rec.solarYear, rec.solarMonth, 0);
  in.jieHour = jie_time(term, rec.solarYear, rec.solarMonth, 1);
  storePillars(pillarsOf(in), rec);
  calc_luck_start(term, rec);
}

}  // namespace birthin

namespace luckgen {

int16_t calc_pillars(const LuckIo& io, std::string_view nlRow, int16_t year, int16_t month,
                     int16_t day, int16_t hour, PillarRecord& rec) {
  const int16_t roc = rocYear(year);
  if (rowYear(nlRow) != roc) {
    if (io.message) io.message(io.user, big5::lit("國曆換算四柱,年條有誤!!\n"));
    return 1;
  }
  // The monitor shows the days of the year's 24 terms being read; without
  // it only the month's 節 is needed.
  if (io.monitor) {
    for (int16_t mo = 1; mo <= 12; ++mo)
      for (int16_t kind = 0; kind <= 1; ++kind) get_term_time(io, roc, kind, mo, 0);
  }
  PillarInput in;
  in.year = roc;
  in.month = month;
  in.day = day;
  in.hour = hour;
  in.hourIdx = hourIndex(hour);
  in.jan1Stem = jan1Code(nlRow, 0);
  in.jan1Branch = jan1Code(nlRow, 1);
  in.febDays = feb_days(roc);
  in.jieDay = get_term_time(io, roc, 0, month, 0);
  in.jieHour = get_term_time(io, roc, 0, month, 1);
  storePillars(pillarsOf(in), rec);
  rec.hourIndex = in.hourIdx;
  return 0;
}

int16_t date_to_chart(const LuckIo& io, int16_t year, int16_t month, int16_t day, int16_t hour,
                      PillarRecord& rec) {
  const int16_t roc = rocYear(year);
  const std::string_view row = get_nl_bar(io, roc);
  if (_get_ch_day(io, row, roc, month, day, rec) == 0) return kChartNoLunarDate;
  return calc_pillars(io, row, roc, month, day, hour, rec) == 0 ? kChartDone : kChartBadRow;
}

}  // namespace luckgen

}  // namespace calendar
