// The jie minutes are generated data in jie_minutes.inc; the day and hour
// come from the jc_Bar row of the year.
#include "calendar/jie_minutes.h"

#include <string_view>

namespace calendar {

#include "calendar/jie_minutes.inc"

bool jieClockOf(int16_t year, int16_t month, JieClock& out) {
  const std::string_view row = jcRow(year, YearForm::RocOrWestern);
  if (row.empty() || month < 1 || month > 12) return false;
  const int16_t roc = rocYear(year);
  out.day = termTime(row, 0, month, 0);
  out.hour = termTime(row, 0, month, 1);
  out.minute = jie_Minutes[static_cast<size_t>(roc - 1)][static_cast<size_t>(month - 1)];
  return true;
}

}  // namespace calendar
