// The start of the major-luck periods (大運): the direction from the year
// branch and the sex, and the age from the hours between the birth and the
// nearest 節 in that direction (one hour counts as five days of a 360-day
// year, three days of distance as one year of age).
#pragma once
#include <cstdint>

#include "calendar/pillars.h"
#include "calendar/records.h"
#include "calendar/tables.h"

namespace calendar {

/// -1 (逆行) for a male (sex 1) born in a yin year (even branch) or a female
/// (sex 2) born in a yang year (odd branch); +1 (順行) otherwise.
constexpr int16_t luck_direction(int16_t yearBranch, int16_t sex) {
  const bool yang = yearBranch % 2 != 0;
  return (sex == 1 && !yang) || (sex == 2 && yang) ? -1 : 1;
}

/// Which 節 the count runs to: 0 the birth month's own, +1 the next
/// month's, -1 the previous month's.  Forward the month's own 節 is the
/// target while it is still ahead (jieDay > day, or the same day at a later
/// hour); backward while it is behind (jieDay < day, or the same day at the
/// same or an earlier hour).  A birth in the 節's own hour counts as after
/// it; with `side` Before it counts as before it (forward the 節 is the
/// target, backward the previous month's).
int16_t luckTargetMonth(int16_t direction, int16_t day, int16_t hour, int16_t jieDay,
                        int16_t jieHour, JieHourSide side = JieHourSide::After);

/// Hours T from the birth (day, hour of Gregorian month m) to the target 節
/// (luckTargetMonth).  jieDay/jieHour: the 節 of month m; otherDay/otherHour:
/// the target's 節 when the target is another month; monthLength: the length
/// of month m (forward) or of month m - 1 (backward, 31 before January).
/// `side`: as for luckTargetMonth.  [0, 1500).
int16_t luckHours(int16_t direction, int16_t day, int16_t hour, int16_t jieDay, int16_t jieHour,
                  int16_t otherDay, int16_t otherHour, int16_t monthLength,
                  JieHourSide side = JieHourSide::After);

/// The luck start (direction left 0) of a count of `days` of age (A,
/// [0, 7500)) for a pillar year of stem `yearStem`: years = A / 360,
/// remainderDays = A mod 360, startAge = years, +1 when the remainder is over
/// 180, and at least 1; roundedUp when either raised it.
LuckStart luckFromDays(int16_t days, int16_t yearStem);
/// luckFromDays of 5 x `hours` (T): one hour counts as five days of age.
LuckStart luckFromHours(int16_t hours, int16_t yearStem);

/// The luck start of a birth at `moment` (date with ROC or western year,
/// hour) whose pillars are `pillars` (yearBranch, yearStem), of sex `sex`,
/// a birth in the hour of its month's 節 counted from `side` of it.  NoRow,
/// `out` unchanged, when a solar-term row the count needs is missing.
Status luckStartOf(const BirthMoment& moment, const Pillars& pillars, Sex sex,
                   JieHourSide side, LuckStart& out);

/// The luck start of `rec` (rec.moment, the year pillar in rec.pillars and
/// rec.input.sex) into rec.luck.  Reads the 節 of the birth month and, when
/// the count runs past it, of the next or previous month (of year Y + 1
/// after a December or Y - 1 before a January).  NoRow, with rec.luck as it
/// was, when a solar-term row the count needs is missing.
Status calc_luck_start(BirthRecord& rec);

}  // namespace calendar
