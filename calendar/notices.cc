#include "calendar/notices.h"

namespace calendar {

bool jieInBirthHour(const BirthRecord& rec, JieInHour& out) {
  JieClock at;
  if (!jie_clock(rec.solarYear, rec.solarMonth, at)) return false;
  if (at.day != rec.solarDay || at.hour != rec.birthHour) return false;
  BirthRecord before = rec;
  Pillars p;
  if (birthPillarsOf(before, JieHourSide::Before, p) != Status::Ok) return false;
  storePillars(p, before);  // the year branch and stem the luck count needs
  int16_t direction = 0;
  LuckStart luck;
  if (luckStartOf(before, JieHourSide::Before, direction, luck) != Status::Ok) return false;
  out.month = rec.solarMonth;
  out.at = at;
  out.before = p;
  out.luckDirection = direction;
  out.luck = luck;
  return true;
}

Status utc8OfClock(const BirthRecord& rec, int offsetMinutes, Utc8Moment& out) {
  // Minutes from the birth date's midnight on the UTC+8 clock.
  int at = rec.birthHour * 60 - (offsetMinutes - 8 * 60);  // a day either side at most
  int dayShift = 0;
  while (at < 0) {
    at += 24 * 60;
    --dayShift;
  }
  while (at >= 24 * 60) {
    at -= 24 * 60;
    ++dayShift;
  }
  const RocDate birth{rec.solarYear, rec.solarMonth, rec.solarDay};
  const RocDate date = shiftDays(birth, dayShift);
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
  if (rec.hourIndex != 13) return false;
  out.dayStem = rec.dayStem;
  out.dayBranch = rec.dayBranch;
  // The sixty-day cycle runs on without a break: the next day is one step on.
  out.nextStem = cycleOf(rec.dayStem + 1, 10);
  out.nextBranch = cycleOf(rec.dayBranch + 1, 12);
  return true;
}

}  // namespace calendar
