#include "calendar/birth.h"

#include <utility>

#include "calendar/convert.h"
#include "calendar/luck.h"
#include "calendar/pillars.h"

namespace calendar {

RocDate typedSolarDate(const BirthInput& in) {
  const int16_t year = in.calendarKind == CalendarKind::Western
                           ? static_cast<int16_t>(in.year - kRocOffset)
                           : in.year;
  return {year, in.month, in.day};
}

LunarDate typedLunarDate(const BirthInput& in) {
  return {in.year, in.month, in.day, in.leapMonth};
}

bool birthDatesOf(const BirthInput& in, RocDate& solar, LunarDate& lunar) {
  solar = {};
  lunar = {};
  if (in.calendarKind == CalendarKind::Lunar) {
    lunar = typedLunarDate(in);
    return gregorianOfLunar(lunar.year, lunar.month, lunar.day, lunar.leap, solar);
  }
  solar = typedSolarDate(in);
  lunarOfGregorian(nlRow(solar.year), solar.year, solar.month, solar.day, lunar);
  return true;
}

Status birthRecordOf(const BirthInput& in, const RocDate& solar, const LunarDate& lunar,
                     BirthRecord& out) {
  BirthRecord rec;  // `in` may be out.input
  rec.input = in;
  rec.moment.date = solar;
  rec.moment.hour = in.hour;
  rec.moment.minute = in.minute == kNoMinute ? 0 : in.minute;
  rec.moment.hourIndex = hourIndex(in.hour);
  rec.lunar = lunar;
  Status s = calc_pillars(rec);
  if (s == Status::Ok) s = calc_luck_start(rec);
  out = std::move(rec);
  return s;
}

Status birthRecordOf(const BirthInput& in, BirthRecord& out) {
  RocDate solar;
  LunarDate lunar;
  const bool placed = birthDatesOf(in, solar, lunar);
  const Status s = birthRecordOf(in, solar, lunar, out);
  return placed ? s : Status::NoDate;
}

}  // namespace calendar
