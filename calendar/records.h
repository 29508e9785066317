// The two records the calendar core fills: BIRTHIN's BirthRecord of the
// person and LUCKGEN's PillarRecord of one computed date.  All numbers are
// 16-bit signed; stems are 1..10 (甲..癸), branches 1..12 (子..亥).
#pragma once
#include <cstdint>

namespace calendar {

/// BIRTHIN's one record of the run, zero at start, fields in file order.
struct BirthRecord {
  char surname[5] = {};     // up to 4 bytes (two Big5 characters) and a zero
  char givenName[11] = {};  // up to 10 bytes and a zero
  int16_t sex = 0;           // 1 male, 2 female
  int16_t calendarKind = 0;  // 1 國曆 (ROC year), 2 農曆, 3 西元 (western year)
  int16_t leapMonth = 0;     // 0 ordinary month, 1 leap month
  int16_t solarYear = 0;     // ROC year of the Gregorian birth date
  int16_t solarMonth = 0;    // 1..12
  int16_t solarDay = 0;      // 1..31
  int16_t birthHour = 0;     // 0..23
  int16_t lunarYear = 0;     // lunar year, ROC numbering
  int16_t lunarMonth = 0;    // 1..12
  int16_t lunarDay = 0;      // 1..30
  int16_t hourIndex = 0;     // 1..13, 13 the late rat hour 夜子
  int16_t yearStem = 0, yearBranch = 0;
  int16_t monthStem = 0, monthBranch = 0;
  int16_t dayStem = 0, dayBranch = 0;
  int16_t hourStem = 0, hourBranch = 0;
  int16_t luckDirection = 0;      // +1 forward (順行), -1 backward (逆行)
  int16_t luckRoundedUp = 0;      // 1 when the start age was rounded up or raised to 1
  int16_t luckStartAge = 0;       // start age in years after rounding, >= 1
  int16_t luckYears = 0;          // whole years of the exact count
  int16_t luckRemainderDays = 0;  // [0, 359], years of 360 days
  int16_t luckChangeStemA = 0;    // yearStem + luckStartAge - 1, not reduced
  int16_t luckChangeStemB = 0;    // luckChangeStemA + 5, not reduced
  int16_t byTermsFlag = 0;        // 1: pillars reckoned by solar terms
};

/// LUCKGEN's record of one computed date, fields in this order.
struct PillarRecord {
  int16_t yearStem = 0, yearBranch = 0;
  int16_t monthStem = 0, monthBranch = 0;
  int16_t dayStem = 0, dayBranch = 0;
  int16_t hourStem = 0, hourBranch = 0;
  int16_t lunarYear = 0;   // ROC numbering
  int16_t lunarMonth = 0;  // 1..12
  int16_t lunarDay = 0;    // 1..30
  int16_t hourIndex = 0;   // 1..13
  int16_t leapMonth = 0;   // 0 ordinary month, 1 leap month
};

}  // namespace calendar
