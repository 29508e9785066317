#include "calendar/luck.h"

#include "calendar/convert.h"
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

LuckStart luckFromHours(int16_t hours, int16_t yearStem) {
  LuckStart s;
  const int16_t a = static_cast<int16_t>(5 * hours);  // days of age, < 7500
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

namespace {

// The 節 of Gregorian month `month` of `year` (ROC or western): day and
// hour; false when the year has no solar-term row.
bool jieOf(int16_t year, int16_t month, int16_t& day, int16_t& hour) {
  const std::string_view row = jcRow(year, YearForm::RocOrWestern);
  if (row.empty()) return false;
  day = termTime(row, 0, month, 0);
  hour = termTime(row, 0, month, 1);
  return true;
}

}  // namespace

Status luckStartOf(const BirthRecord& rec, JieHourSide side, int16_t& directionOut,
                   LuckStart& out) {
  const int16_t y = rec.solarYear, m = rec.solarMonth, g = rec.solarDay, h = rec.birthHour;
  const int16_t direction = luck_direction(rec.yearBranch, rec.sex);
  int16_t jieDay = 0, jieHour = 0;
  if (!jieOf(y, m, jieDay, jieHour)) return Status::NoRow;
  const int16_t target = luckTargetMonth(direction, g, h, jieDay, jieHour, side);

  // Only the rows the count runs into are read: the next year's after a
  // December birth counted forward, the previous year's before a January
  // birth counted backward.
  int16_t otherDay = 0, otherHour = 0, monthLength = 0;
  if (target == 1) {
    const int16_t ny = m == 12 ? static_cast<int16_t>(y + 1) : y;
    const int16_t nm = m == 12 ? 1 : static_cast<int16_t>(m + 1);
    if (!jieOf(ny, nm, otherDay, otherHour)) return Status::NoRow;
    monthLength = month_days(y, m);
  } else if (target == -1) {
    const int16_t py = m == 1 ? static_cast<int16_t>(y - 1) : y;
    const int16_t pm = m == 1 ? 12 : static_cast<int16_t>(m - 1);
    if (!jieOf(py, pm, otherDay, otherHour)) return Status::NoRow;
    monthLength = m == 1 ? 31 : month_days(y, pm);
  }
  const int16_t hours =
      luckHours(direction, g, h, jieDay, jieHour, otherDay, otherHour, monthLength, side);
  directionOut = direction;
  out = luckFromHours(hours, rec.yearStem);
  return Status::Ok;
}

Status calc_luck_start(BirthRecord& rec) {
  int16_t direction = 0;
  LuckStart s;
  if (luckStartOf(rec, JieHourSide::After, direction, s) != Status::Ok) return Status::NoRow;
  rec.luckDirection = direction;
  rec.luckYears = s.years;
  rec.luckRemainderDays = s.remainderDays;
  rec.luckStartAge = s.startAge;
  rec.luckRoundedUp = s.roundedUp;
  rec.luckChangeStemA = s.changeStemA;
  rec.luckChangeStemB = s.changeStemB;
  return Status::Ok;
}

}  // namespace calendar
