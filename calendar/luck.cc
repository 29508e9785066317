#include "calendar/luck.h"

#include "calendar/convert.h"
#include "calendar/jie_minutes.h"
#include "calendar/tables.h"

namespace calendar {

int16_t luckTargetMonth(int16_t direction, int16_t day, int16_t hour, int16_t jieDay,
                        int16_t jieHour, JieHourSide side) {
  const bool before = side == JieHourSide::Before;
  if (direction >= 0)
    return jieDay > day || (jieDay == day && (hour < jieHour || (before && hour == jieHour)))
               ? 0
               : 1;
  return jieDay < day || (jieDay == day && (hour > jieHour || (!before && hour == jieHour)))
             ? 0
             : -1;
}

int16_t luckHours(int16_t direction, int16_t day, int16_t hour, int16_t jieDay, int16_t jieHour,
                  int16_t otherDay, int16_t otherHour, int16_t monthLength,
                  JieHourSide side) {
  // An hour value stands for the start of that hour, for the birth and for
  // the term alike (a birth before the 節 in its own hour is 0 hours from
  // it).
  const int16_t target = luckTargetMonth(direction, day, hour, jieDay, jieHour, side);
  int t;
  if (direction >= 0) {
    if (target == 0)  // forward to this month's 節: (jieDay - day) days, then the hours
      t = (jieDay - day) * 24 + jieHour - hour;
    else  // forward past the month's end to the next 節
      t = (monthLength - day + otherDay - 1) * 24 + otherHour + (24 - hour);
  } else {
    if (target == 0)  // backward to this month's 節
      t = (day - jieDay) * 24 + hour - jieHour;
    else  // backward past the month's start to the previous 節
      t = (monthLength - otherDay + day - 1) * 24 + (24 - otherHour) + hour;
  }
  return static_cast<int16_t>(t);  // [0, 1500) for table data
}

LuckStart luckFromDays(int16_t days, int16_t yearStem) {
  LuckStart s;
  const int16_t a = days;  // days of age, < 7500
  s.years = static_cast<int16_t>(a / 360);
  s.remainderDays = static_cast<int16_t>(a % 360);
  s.startAge = s.years;
  if (s.remainderDays > 180) {  // exactly 180 stays
    s.startAge = static_cast<int16_t>(s.years + 1);
    s.roundedUp = 1;
  }
  if (s.startAge < 1) {
    s.startAge = 1;
    s.roundedUp = 1;
  }
  s.changeStemA = static_cast<int16_t>(yearStem + s.startAge - 1);
  s.changeStemB = static_cast<int16_t>(s.changeStemA + 5);
  return s;
}

LuckStart luckFromHours(int16_t hours, int16_t yearStem) {
  return luckFromDays(static_cast<int16_t>(5 * hours), yearStem);  // < 7500
}

Status luckStartOf(const BirthMoment& moment, const Pillars& pillars, Sex sex,
                   JieHourSide side, LuckStart& out) {
  const int16_t y = moment.date.year, m = moment.date.month, g = moment.date.day;
  const int16_t h = moment.hour;
  const int16_t direction = luck_direction(pillars.yearBranch, static_cast<int16_t>(sex));
  JieClock jie;
  if (!jieClockOf(y, m, jie)) return Status::NoRow;
  const int16_t target = luckTargetMonth(direction, g, h, jie.day, jie.hour, side);

  // Only the rows the count runs into are read: the next year's after a
  // December birth counted forward, the previous year's before a January
  // birth counted backward.
  JieClock other;
  int16_t monthLength = 0;
  if (target == 1) {
    const int16_t ny = m == 12 ? static_cast<int16_t>(y + 1) : y;
    const int16_t nm = m == 12 ? 1 : static_cast<int16_t>(m + 1);
    if (!jieClockOf(ny, nm, other)) return Status::NoRow;
    monthLength = month_days(y, m);
  } else if (target == -1) {
    const int16_t py = m == 1 ? static_cast<int16_t>(y - 1) : y;
    const int16_t pm = m == 1 ? 12 : static_cast<int16_t>(m - 1);
    if (!jieClockOf(py, pm, other)) return Status::NoRow;
    monthLength = m == 1 ? 31 : month_days(y, pm);
  }
  const int16_t hours = luckHours(direction, g, h, jie.day, jie.hour, other.day, other.hour,
                                  monthLength, side);
  out = luckFromHours(hours, pillars.yearStem);
  out.direction = direction;
  return Status::Ok;
}

Status calc_luck_start(BirthRecord& rec) {
  return luckStartOf(rec.moment, rec.pillars, rec.input.sex, JieHourSide::After, rec.luck);
}

}  // namespace calendar
