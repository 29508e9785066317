// The jie minutes are generated data in jie_minutes.inc; the day and hour
// come from the jc_Bar row of the year.
#include "calendar/jie_minutes.h"

#include <string_view>

namespace calendar {

#include "calendar/jie_minutes.inc"

bool jie_clock(int16_t year, int16_t month, JieClock& out) {
  const int16_t roc = rocYear(year);
  if (roc < kFirstTableYear || roc > kLastRowYear || month < 1 || month > 12) return false;
  const std::string_view row = jc_Bar[static_cast<size_t>(roc - 1)];
  // The year takes two digits up to ROC 99 and three from ROC 100 on; the
  // fields "DDHH" follow it, one blank before each, the jie of month m the
  // (2m - 1)-th.
  const size_t at = (roc < 100 ? 3 : 4) + static_cast<size_t>(month - 1) * 10;  // [3, 114]
  const auto digits = [&](size_t i) {
    return static_cast<int16_t>((row[i] - '0') * 10 + (row[i + 1] - '0'));
  };
  out.day = digits(at);
  out.hour = digits(at + 2);
  out.minute = jie_Minutes[static_cast<size_t>(roc - 1)][static_cast<size_t>(month - 1)];
  return true;
}

}  // namespace calendar
