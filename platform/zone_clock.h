// The clocks of a place as the system's time-zone database (tzdata) knows
// them: the offset from UTC a zone's clocks showed at a local date and
// time, summer time and war time included.  Read through the C library.
#pragma once
#include <cstdint>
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

/// What a clock time at a zone stands for.
enum class ClockReading {
  kOnce,         // one instant
  kTwice,        // the clocks showed it twice (set back): two instants
  kSkipped,      // the clocks jumped over it (set forward): no instant
  kUnknownZone,  // no readable zone file (zoneKnown)
  kInvalid,      // year outside 1..9999, or month, day, hour or minute out of range
};

/// The clocks of a zone at one instant.
struct ZoneInstant {
  int64_t utcSeconds = 0;   // seconds since 1970-01-01 00:00:00 UTC
  int offsetSeconds = 0;    // east of UTC, as the clocks showed (summer time included)
  int standardSeconds = 0;  // east of UTC, the zone's standard time: summer time taken off,
                            // never above offsetSeconds
  bool summer = false;      // tzdata flags summer time then (Ireland: its winter)
};

/// The instants a clock time at a zone stands for.
struct ZoneClockTime {
  ClockReading reading = ClockReading::kUnknownZone;
  /// kOnce: the instant (second is the same); kTwice: the earlier instant
  /// (second the later); kSkipped: the clocks just before the change that
  /// skipped the time (second just after; both utcSeconds are the instant of
  /// the change); kUnknownZone, kInvalid: zeros.
  ZoneInstant first, second;
};

/// The instants the local time year-month-day hour:minute (Gregorian,
/// western year 1..9999) at `zone` stands for, by the zone's own rules of
/// that date.  TZ is left as it was.
ZoneClockTime zoneClockTime(const char* zone, int year, int month, int day, int hour, int minute);

}  // namespace platform
