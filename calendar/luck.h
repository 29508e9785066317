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

/// The luck fields of a count of `hours` (T) for a pillar year of stem
/// `yearStem`.
struct LuckStart {
  int16_t years = 0;          // (5 T) / 360
  int16_t remainderDays = 0;  // (5 T) mod 360, [0, 359]
  int16_t startAge = 0;       // years, +1 when the remainder is over 180; >= 1
  int16_t roundedUp = 0;      // 1 when startAge was rounded up or raised to 1
  int16_t changeStemA = 0;    // yearStem + startAge - 1, not reduced
  int16_t changeStemB = 0;    // changeStemA + 5, not reduced
};
LuckStart luckFromHours(int16_t hours, int16_t yearStem);

/// The luck direction and start of the birth of `rec` (solarYear,
/// solarMonth, solarDay, birthHour, yearBranch, yearStem, sex), a birth in
/// the hour of its month's 節 counted from `side` of it.  NoRow, outputs
/// unchanged, when a solar-term row the count needs is missing.
Status luckStartOf(const BirthRecord& rec, JieHourSide side, int16_t& direction,
                   LuckStart& out);

/// The luck fields of `rec` from solarYear, solarMonth, solarDay,
/// birthHour, yearBranch, yearStem and sex.  Reads the 節 of the birth month
/// and, when the count runs past it, of the next or previous month (of year
/// Y + 1 after a December or Y - 1 before a January); the years may be ROC
/// or western.  NoRow, with no luck field written, when a solar-term row
/// the count needs is missing.
Status calc_luck_start(BirthRecord& rec);

}  // namespace calendar
