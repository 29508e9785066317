// Date conversions between the Gregorian calendar (ROC years) and the
// lunar calendar, worked out from the nl_Bar rows alone, and the Gregorian
// day counts the conversions, the pillars and the luck count need.
//
// Everything here computes and answers; the programs show the messages.
#pragma once
#include <cstdint>
#include <string_view>

#include "calendar/records.h"
#include "calendar/tables.h"
#include "platform/clock.h"

namespace calendar {

/// Days of February, 28 or 29.  A year below 1900 is an ROC year (1911 is
/// added first); Gregorian leap rule.
int16_t feb_days(int16_t year);
/// Days of Gregorian month 1..12 of `year` (ROC or western); 0 for a month
/// outside 1..12.
int16_t month_days(int16_t year, int16_t month);

/// Today's date from `clock`, the year as ROC year (western - 1911).
RocDate get_roc_today(platform::Clock& clock);

/// Moves a Gregorian ROC date by `delta` days (either sign), across month
/// and year ends.  The date must be valid.
RocDate shiftDays(RocDate date, int delta);

/// Lunar date of Gregorian ROC date (year, month, day) from `nlRow`, the
/// nl_Bar row of that year.  False (out unchanged) when the row has no entry
/// for the month, the entry is malformed, or the day is not a day of the
/// month.  The row's own year field is not checked.
bool lunarOfGregorian(std::string_view nlRow, int16_t year, int16_t month, int16_t day,
                      LunarDate& out);

/// Gregorian ROC date of lunar date (year, month, day, leap).  False (out
/// unchanged) when the table cannot place it: no row for the year, a month
/// or day outside the month, a leap flag for a month that is not the year's
/// leap month, or a month whose length only the row of the following year
/// could give (lunar 190/11/2 onward).
bool gregorianOfLunar(int16_t year, int16_t month, int16_t day, int16_t leap, RocDate& out);

}  // namespace calendar
