// The clocks of a place as the system's time-zone database (tzdata) knows
// them: the offset from UTC a zone's clocks showed at a local date and
// time, summer time and war time included.  Read through the C library.
#pragma once
#include <optional>

namespace platform {

/// Directory of the time-zone files: $TZDIR when set, else
/// /usr/share/zoneinfo.
const char* zoneDir();

/// True when the database holds a readable zone file for `zone` (a name
/// such as "Asia/Taipei").  Without one (missing, empty, cut short or not a
/// zone file) the C library would silently take UTC.
bool zoneKnown(const char* zone);

/// Minutes east of UTC that the clocks of `zone` showed at the local time
/// year-month-day hour:minute (Gregorian, western year).  For an hour the
/// clocks showed twice (set back) or skipped (set forward) the answer is
/// the offset found from UTC+8.  Nothing when the zone is not known
/// (zoneKnown).  TZ is left as it was.
std::optional<int> zoneOffsetMinutes(const char* zone, int year, int month, int day, int hour,
                                     int minute = 0);

}  // namespace platform
