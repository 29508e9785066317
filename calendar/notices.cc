#include "calendar/notices.h"

namespace calendar {

bool jieInBirthHour(const BirthRecord& rec, JieInHour& out) {
  const BirthMoment& m = rec.moment;
  JieClock at;
  if (!jieClockOf(m.date.year, m.date.month, at)) return false;
  if (at.day != m.date.day || at.hour != m.hour) return false;
  Pillars before;
  if (birthPillarsOf(m, JieHourSide::Before, before) != Status::Ok) return false;
  // The luck count of that birth runs from its own year pillar.
  LuckStart luck;
  if (luckStartOf(m, before, rec.input.sex, JieHourSide::Before, luck) != Status::Ok)
    return false;
  out.month = m.date.month;
  out.at = at;
  out.before = before;
  out.luck = luck;
  return true;
}

Status utc8OfClock(const BirthRecord& rec, int offsetMinutes, Utc8Moment& out) {
  // Minutes from the birth date's midnight on the UTC+8 clock.
  int at = rec.moment.hour * 60 - (offsetMinutes - 8 * 60);  // a day either side at most
  int dayShift = 0;
  while (at < 0) {
    at += 24 * 60;
    --dayShift;
  }
  while (at >= 24 * 60) {
    at -= 24 * 60;
    ++dayShift;
  }
  const RocDate date = shiftDays(rec.moment.date, dayShift);
  const std::string_view nl = nlRow(date.year);
  if (nl.empty()) return Status::NoRow;
  const int16_t hour = static_cast<int16_t>(at / 60);  // [0, 23]
  // The day pillar is all the hour pillar needs; no 節 enters.
  const Pillars p =
      pillarsOf(pillarInputOf(nl, date.year, date.month, date.day, hour, hourIndex(hour), 0, 0));
  out.date = date;
  out.hour = hour;
  out.minute = static_cast<int16_t>(at % 60);
  out.dayShift = static_cast<int16_t>(dayShift);
  out.hourStem = p.hourStem;
  out.hourBranch = p.hourBranch;
  return Status::Ok;
}

bool lateRatDays(const BirthRecord& rec, LateRatDays& out) {
  if (rec.moment.hourIndex != 13) return false;
  out.dayStem = rec.pillars.dayStem;
  out.dayBranch = rec.pillars.dayBranch;
  // The sixty-day cycle runs on without a break: the next day is one step on.
  out.nextStem = cycleOf(rec.pillars.dayStem + 1, 10);
  out.nextBranch = cycleOf(rec.pillars.dayBranch + 1, 12);
  return true;
}

}  // namespace calendar
