// What the chart of a birth cannot settle alone, worked out for the notices
// BIRTHIN shows after the chart: the chart a birth on the other side of a
// 節 in the birth hour would have, the UTC+8 moment of a birth recorded on
// a clock that did not show UTC+8, and the day pillar of the next day for
// the late rat hour.  Pure: results as values, no console, no messages.
#pragma once
#include <cstdint>

#include "calendar/convert.h"
#include "calendar/jie_minutes.h"
#include "calendar/luck.h"
#include "calendar/pillars.h"
#include "calendar/records.h"
#include "calendar/tables.h"

namespace calendar {

/// A 節 inside the birth's clock hour: the tables keep the 節 to the hour,
/// so the chart places the birth after it, though it may have come before.
struct JieInHour {
  int16_t month = 0;          // Gregorian month of the 節: 1 小寒, 2 立春 (the year
                              // changes too), 3 驚蟄, ..., 12 大雪
  JieClock at;                // its day, hour and minute, UTC+8
  Pillars before;             // the pillars of a birth before that minute
  LuckStart luck;             // and that birth's luck
};

/// True, with `out` filled, when the clock hour of the birth of `rec`
/// (rec.moment, rec.input.sex) holds the
/// 節 of its month; false too when the tables cannot give the chart of the
/// other side.
bool jieInBirthHour(const BirthRecord& rec, JieInHour& out);

/// The moment of a birth recorded on a clock `offsetMinutes` east of UTC,
/// on the UTC+8 clock the tables keep: the start of the recorded hour,
/// moved by the difference.
struct Utc8Moment {
  RocDate date;             // Gregorian, ROC year
  int16_t hour = 0;         // 0..23
  int16_t minute = 0;       // 0..59
  int16_t dayShift = 0;     // the date less the birth date: -1, 0 or +1
  int16_t hourStem = 0, hourBranch = 0;  // hour pillar of that moment
};

/// The UTC+8 moment of the birth of `rec` (rec.moment: date with ROC year,
/// hour) read on a clock of `offsetMinutes` (480 is UTC+8
/// itself).  NoRow, `out` unchanged, when the moment falls in a year the
/// tables do not hold.
Status utc8OfClock(const BirthRecord& rec, int offsetMinutes, Utc8Moment& out);

/// The day pillars a late-rat-hour birth (23:00-23:59) is read with.
struct LateRatDays {
  int16_t dayStem = 0, dayBranch = 0;    // the birth date's, as the chart has it
  int16_t nextStem = 0, nextBranch = 0;  // the next day's, for a day that starts at 23:00
};

/// True, with `out` filled, when `rec` (its pillars computed) is a birth in
/// the late rat hour (rec.moment.hourIndex 13).
bool lateRatDays(const BirthRecord& rec, LateRatDays& out);

}  // namespace calendar
