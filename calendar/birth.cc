#include "calendar/birth.h"

#include <utility>

#include "calendar/convert.h"
#include "calendar/jie_minutes.h"
#include "calendar/luck.h"
#include "calendar/pillars.h"
#include "calendar/solar_time.h"
#include "platform/civil_days.h"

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
  if (s == Status::Ok && in.zi == ZiRule::Next && rec.moment.hourIndex == 13) {
    // The day that begins at 23:00: the next day's day pillar.
    rec.pillars.dayStem = cycleOf(rec.pillars.dayStem + 1, 10);
    rec.pillars.dayBranch = cycleOf(rec.pillars.dayBranch + 1, 12);
  }
  if (s == Status::Ok) s = calc_luck_start(rec);
  out = std::move(rec);
  return s;
}

BirthPlace birthPlaceOf(const Place& p) {
  return {std::string(p.name), p.longitude, p.latitude, std::string(p.zone)};
}

bool byInstant(const BirthInput& in) { return in.place.has_value() || in.minute != kNoMinute; }

namespace {

int16_t minuteOf(const BirthInput& in) { return in.minute == kNoMinute ? 0 : in.minute; }

RocDate rocDateOf(const CivilTime& t) {
  return {static_cast<int16_t>(t.year - kRocOffset), static_cast<int16_t>(t.month),
          static_cast<int16_t>(t.day)};
}

// Minutes since 1970-01-01 00:00 of the UTC+8 clock of the jie of Gregorian
// month `month` of `year` (ROC); false when the tables have no row for it.
bool jieMinutes(int year, int month, int64_t& out) {
  if (month < 1) month += 12, --year;
  if (month > 12) month -= 12, ++year;
  JieClock jie;
  if (!jieClockOf(static_cast<int16_t>(year), static_cast<int16_t>(month), jie)) return false;
  out = platform::daysFromCivil(year + kRocOffset, month, jie.day) * 1440 + jie.hour * 60 + jie.minute;
  return true;
}

}  // namespace

platform::ZoneClockTime clockReadingOf(const BirthInput& in, const RocDate& solar) {
  const int year = solar.year + kRocOffset;
  if (in.place) {
    return platform::zoneClockTime(in.place->zone.c_str(), year, solar.month, solar.day, in.hour,
                                   minuteOf(in));
  }
  platform::ZoneClockTime out;
  const bool valid = solar.month >= 1 && solar.month <= 12 && solar.day >= 1 &&
                     solar.day <= month_days(solar.year, solar.month) && in.hour >= 0 &&
                     in.hour <= 23 && minuteOf(in) >= 0 && minuteOf(in) <= 59;
  if (!valid) {
    out.reading = platform::ClockReading::kInvalid;
    return out;
  }
  out.reading = platform::ClockReading::kOnce;
  out.first.offsetSeconds = out.first.standardSeconds = kTableOffsetSeconds;
  out.first.utcSeconds = secondsOfCivil({year, solar.month, solar.day, in.hour, minuteOf(in), 0}) -
                         kTableOffsetSeconds;
  out.second = out.first;
  return out;
}

BirthInstant birthInstantOf(const platform::ZoneInstant& at) {
  return {at.utcSeconds, at.offsetSeconds, at.standardSeconds};
}

platform::ClockReading birthInstantOf(const BirthInput& in, const RocDate& solar,
                                      BirthInstant& out) {
  const platform::ZoneClockTime r = clockReadingOf(in, solar);
  if (r.reading == platform::ClockReading::kOnce ||
      (r.reading == platform::ClockReading::kTwice && in.clockPick == 1)) {
    out = birthInstantOf(r.first);
    return platform::ClockReading::kOnce;
  }
  if (r.reading == platform::ClockReading::kTwice && in.clockPick == 2) {
    out = birthInstantOf(r.second);
    return platform::ClockReading::kOnce;
  }
  return r.reading;
}

BirthMoment basisMomentOf(const BirthInput& in, const BirthInstant& instant, TimeBasis basis) {
  const CivilTime t =
      in.place ? nearestMinute(basisTime(basis, instant.utcSeconds, instant.standardSeconds,
                                         in.place->longitude))
               : civilOfSeconds(instant.utcSeconds + instant.standardSeconds);
  BirthMoment m;
  m.date = rocDateOf(t);
  m.hour = static_cast<int16_t>(t.hour);
  m.minute = static_cast<int16_t>(t.minute);
  m.hourIndex = hourIndex(m.hour);
  return m;
}

Status dayHourPillarsOf(const BirthMoment& moment, ZiRule zi, Pillars& out) {
  const std::string_view nl = nlRow(moment.date.year);
  if (nl.empty()) return Status::NoRow;
  // No 節 enters the day and hour pillars.
  const Pillars p = pillarsOf(pillarInputOf(nl, moment.date.year, moment.date.month,
                                            moment.date.day, moment.hour, moment.hourIndex, 0,
                                            0));
  out = {};
  out.dayStem = p.dayStem;
  out.dayBranch = p.dayBranch;
  out.hourStem = p.hourStem;  // the late rat hour has the next day's 子-hour stem either way
  out.hourBranch = p.hourBranch;
  if (zi == ZiRule::Next && moment.hourIndex == 13) {
    out.dayStem = cycleOf(p.dayStem + 1, 10);
    out.dayBranch = cycleOf(p.dayBranch + 1, 12);
  }
  return Status::Ok;
}

Status birthRecordOf(const BirthInput& in, const RocDate& solar, const LunarDate& lunar,
                     const BirthInstant& instant, BirthRecord& out) {
  BirthRecord rec;  // `in` may be out.input
  rec.input = in;
  rec.instant = instant;
  rec.moment = basisMomentOf(in, instant, in.basis);
  rec.lunar = lunar;
  const RocDate& d = rec.moment.date;
  if (d.year != solar.year || d.month != solar.month || d.day != solar.day) {
    rec.lunar = {};
    lunarOfGregorian(nlRow(d.year), d.year, d.month, d.day, rec.lunar);
  }
  out = rec;

  // Year and month: the instant on the tables' clock against the 節 of its
  // month, to the minute.
  const int64_t t8 = (instant.utcSeconds + kTableOffsetSeconds) / 60 -
                     ((instant.utcSeconds + kTableOffsetSeconds) % 60 < 0 ? 1 : 0);
  const CivilTime c8 = civilOfSeconds(t8 * 60);
  const int year8 = c8.year - kRocOffset;
  int64_t jie = 0, before = 0, after = 0;
  if (!jieMinutes(year8, c8.month, jie)) return Status::NoRow;
  const std::string_view nl8 = nlRow(static_cast<int16_t>(year8));
  PillarInput at8 = pillarInputOf(nl8, static_cast<int16_t>(year8),
                                  static_cast<int16_t>(c8.month), static_cast<int16_t>(c8.day),
                                  static_cast<int16_t>(c8.hour), hourIndex(int16_t(c8.hour)),
                                  0, 0);
  // The month's 節 as a day and hour the rule compares; its minute decides
  // a birth of the same hour.
  const CivilTime jc = civilOfSeconds(jie * 60);
  at8.jieDay = static_cast<int16_t>(jc.day);
  at8.jieHour = static_cast<int16_t>(jc.hour);
  at8.side = t8 >= jie ? JieHourSide::After : JieHourSide::Before;
  const Pillars yearMonth = pillarsOf(at8);

  Pillars dayHour;
  if (dayHourPillarsOf(rec.moment, in.zi, dayHour) != Status::Ok) return Status::NoRow;
  rec.pillars = dayHour;
  rec.pillars.yearStem = yearMonth.yearStem;
  rec.pillars.yearBranch = yearMonth.yearBranch;
  rec.pillars.monthStem = yearMonth.monthStem;
  rec.pillars.monthBranch = yearMonth.monthBranch;
  out = rec;

  // Luck: minutes to the next 節 (forward) or from the last one (backward).
  const int16_t direction =
      luck_direction(rec.pillars.yearBranch, static_cast<int16_t>(in.sex));
  int64_t target = jie;
  if (direction > 0 && t8 >= jie) {
    if (!jieMinutes(year8, c8.month + 1, after)) return Status::NoRow;
    target = after;
  } else if (direction < 0 && t8 < jie) {
    if (!jieMinutes(year8, c8.month - 1, before)) return Status::NoRow;
    target = before;
  }
  const int64_t minutes = target > t8 ? target - t8 : t8 - target;  // [0, 62 days)
  // One hour counts as five days of age: 5 x minutes / 60 whole days.
  rec.luck = luckFromDays(static_cast<int16_t>(minutes / 12), rec.pillars.yearStem);
  rec.luck.direction = direction;
  out = rec;
  return Status::Ok;
}

Status birthRecordOf(const BirthInput& in, BirthRecord& out) {
  RocDate solar;
  LunarDate lunar;
  const bool placed = birthDatesOf(in, solar, lunar);
  if (placed && byInstant(in)) {
    BirthInstant at;
    if (birthInstantOf(in, solar, at) == platform::ClockReading::kOnce)
      return birthRecordOf(in, solar, lunar, at, out);
    birthRecordOf(in, solar, lunar, out);
    return Status::NoDate;
  }
  const Status s = birthRecordOf(in, solar, lunar, out);
  return placed ? s : Status::NoDate;
}

}  // namespace calendar
