// The minute of every jie (節) of 1912..2101, beside the jc_Bar rows that
// keep each term to the hour.  Pure lookups: no console, no messages.
#pragma once
#include <array>
#include <cstdint>

#include "calendar/tables.h"

namespace calendar {

/// Minute 0..59 past the jc_Bar hour of each month's jie, index [ROC - 1]
/// [Gregorian month - 1] (小寒 in January .. 大雪 in December), in UTC+8 and
/// truncated as the hour is: a jie at 22:43:40 has hour 22, minute 43.
/// Almanacs that round to the nearest minute print such a jie as 22:44.
extern const std::array<std::array<uint8_t, 12>, kTableRows> jie_Minutes;

/// Moment of one jie in UTC+8, to the minute.
struct JieClock {
  int16_t day = 0;     // day of the Gregorian month, 1..31
  int16_t hour = 0;    // 0..23, the jc_Bar field's hour
  int16_t minute = 0;  // 0..59
};

/// Day, hour and minute of the jie of Gregorian `month` 1..12 of `year`,
/// ROC 1..190 or western 1912..2101: "the 節 of month m" that the month
/// pillar, the luck count and the notices all read.  False (out unchanged)
/// for a year or month outside these ranges.
bool jieClockOf(int16_t year, int16_t month, JieClock& out);

}  // namespace calendar
