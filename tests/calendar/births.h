// Test helper for the calendar and BIRTHIN tests: a birth given by its
// Gregorian date (ROC or western year) and clock hour.
#pragma once
#include <cstdint>

#include "calendar/records.h"

namespace calendar_testing {

/// A birth on Gregorian (y, m, d) at hour h, of sex 1 (male) or 2 (female),
/// without minutes or place.  A year above 1911 is given as 西元.
inline calendar::BirthInput birthAt(int16_t y, int16_t m, int16_t d, int16_t h,
                                    int16_t sex = 1) {
  calendar::BirthInput in;
  in.sex = calendar::Sex(sex);
  in.calendarKind = y > 1911 ? calendar::CalendarKind::Western : calendar::CalendarKind::Roc;
  in.year = y, in.month = m, in.day = d, in.hour = h;
  return in;
}

}  // namespace calendar_testing
