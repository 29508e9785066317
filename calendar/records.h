// The records of the calendar core, one per concept: what a birth is given
// as (BirthInput), a Gregorian and a lunar date, the moment a chart is
// reckoned from, the four pillars and the start of the major luck; and the
// two records composed of them, BIRTHIN's BirthRecord of the person and
// LUCKGEN's PillarRecord of one computed date.  Numbers are 16-bit signed;
// stems are 1..10 (甲..癸), branches 1..12 (子..亥).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace calendar {

/// The person's sex; the numbers are those of the chart files.
enum class Sex : int16_t { Male = 1, Female = 2 };

/// How the birth date was given; the numbers are those the chart files
/// and the form have always used.
enum class CalendarKind : int16_t {
  Roc = 1,      // 國曆: Gregorian date, ROC year
  Lunar = 2,    // 農曆: lunar date, ROC numbering of its year
  Western = 3,  // 西元: Gregorian date, western year
};

/// The clock the day and hour pillars of a birth with a place are read on.
enum class TimeBasis : int16_t {
  Standard,  // the zone's standard time, summer time taken off
  Mean,      // local mean solar time of the longitude
  True,      // apparent solar time: mean time and the equation of time
};

/// Which day a birth in 23:00-23:59 takes its day pillar from.
enum class ZiRule : int16_t {
  Date,  // the birth date's own day (the late rat hour 夜子 keeps its day)
  Next,  // the next day's: the day begins at 23:00
};

/// A birth time typed without its minutes.
constexpr int16_t kNoMinute = -1;

/// Where a birth took place.
struct BirthPlace {
  std::string name;      // UTF-8, as the gazetteer has it or as typed
  double longitude = 0;  // decimal degrees, east positive
  double latitude = 0;   // decimal degrees, north positive
  std::string zone;      // IANA time-zone name ("Asia/Taipei")
};

/// A birth as it is given: by the form or on the command line.
struct BirthInput {
  std::string surname = "__";       // Big5, up to 4 bytes; "__" when no name was given
  std::string givenName = "______"; // Big5, up to 10 bytes; "______" when none
  Sex sex = Sex::Male;
  CalendarKind calendarKind = CalendarKind::Roc;
  int16_t year = 0;       // ROC year for Roc and Lunar, western year for Western
  int16_t month = 0;      // 1..12, of the calendar of calendarKind
  int16_t day = 0;        // 1..31 (1..30 lunar)
  int16_t leapMonth = 0;  // lunar input: 1 for the leap month (閏月), else 0
  int16_t hour = 0;       // clock hour 0..23 as read at the place
  int16_t minute = kNoMinute;  // 0..59, or kNoMinute when only the hour was given
  std::optional<BirthPlace> place;  // none: a clock of UTC+8, as the tables keep
  int16_t clockPick = 0;  // a clock time the place's clocks showed twice: 1 the
                          // first, 2 the second; 0 none chosen
  TimeBasis basis = TimeBasis::Standard;
  ZiRule zi = ZiRule::Date;
};

/// A Gregorian date with the ROC year.
struct RocDate {
  int16_t year = 0, month = 0, day = 0;
};

/// A lunar date: the year carries the ROC number of the Gregorian year in
/// which the lunar year begins; leap 1 for the leap month (閏月), else 0.
struct LunarDate {
  int16_t year = 0, month = 0, day = 0, leap = 0;
};

/// The Gregorian date and clock time a chart's pillars are read from.
struct BirthMoment {
  RocDate date;           // ROC year
  int16_t hour = 0;       // 0..23
  int16_t minute = 0;     // 0..59
  int16_t hourIndex = 0;  // double hour 1..13 of the hour, 13 the late rat hour 夜子
};

/// The eight stem and branch values of a moment.
struct Pillars {
  int16_t yearStem = 0, yearBranch = 0;
  int16_t monthStem = 0, monthBranch = 0;
  int16_t dayStem = 0, dayBranch = 0;
  int16_t hourStem = 0, hourBranch = 0;
};

/// The start of the major-luck periods (大運).
struct LuckStart {
  int16_t direction = 0;      // +1 forward (順行), -1 backward (逆行)
  int16_t years = 0;          // whole years of the exact count
  int16_t remainderDays = 0;  // [0, 359], years of 360 days
  int16_t startAge = 0;       // years after rounding, >= 1
  int16_t roundedUp = 0;      // 1 when startAge was rounded up or raised to 1
  int16_t changeStemA = 0;    // yearStem + startAge - 1, not reduced
  int16_t changeStemB = 0;    // changeStemA + 5, not reduced
};

/// The instant of a birth reckoned to the minute, and the clock it was
/// read on.
struct BirthInstant {
  int64_t utcSeconds = 0;   // seconds since 1970-01-01 00:00:00 UTC
  int offsetSeconds = 0;    // east of UTC, as the clocks at the place showed
  int standardSeconds = 0;  // east of UTC, the zone's standard time then
};

/// BIRTHIN's one record of the run.
struct BirthRecord {
  BirthInput input;       // the birth as it was given
  std::optional<BirthInstant> instant;  // a birth with minutes or a place; none:
                                        // the clock hour read as the tables' UTC+8
  BirthMoment moment;     // the Gregorian date and time the chart holds: the clock's,
                          // or the time basis's for a birth with a place
  LunarDate lunar;        // the lunar date of moment.date
  Pillars pillars;
  LuckStart luck;
  int16_t byTermsFlag = 1;  // 1: pillars reckoned by solar terms
};

/// LUCKGEN's record of one computed date.
struct PillarRecord {
  Pillars pillars;
  LunarDate lunar;
  int16_t hourIndex = 0;  // 1..13
};

}  // namespace calendar
