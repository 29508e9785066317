#include "apps/birthin/notices.h"

#include <cstdio>

#include "apps/birthin/chart.h"
#include "calendar/birth.h"
#include "calendar/notices.h"
#include "calendar/solar_time.h"
#include "console/text_fit.h"
#include "calendar/tables.h"
#include "platform/big5.h"
#include "platform/report.h"
#include "platform/zone_clock.h"

namespace birthin {
namespace {

using big5::lit;
using calendar::BirthRecord;

// ORDER: Place.
struct PlaceZone {
  const char* zone;       // tz database name
  std::string_view name;  // as the notice names the place (Big5)
};
constexpr std::array<PlaceZone, kPlaces> kPlaceZones = {{
    {"Asia/Taipei", lit<"臺灣">},
    {"Asia/Hong_Kong", lit<"香港">},
    {"Asia/Shanghai", lit<"中國大陸">},
}};

// ORDER: Gregorian month 1..12, the 節 that opens its solar month.
constexpr std::array<std::string_view, 12> kJieNames = {
    lit<"小寒">, lit<"立春">, lit<"驚蟄">, lit<"清明">, lit<"立夏">, lit<"芒種">,
    lit<"小暑">, lit<"立秋">, lit<"白露">, lit<"寒露">, lit<"立冬">, lit<"大雪">};

constexpr int kUtc8 = 8 * 60;  // the tables' clock, minutes east of UTC

std::string num(const char* f, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

std::string pillar(int16_t stem, int16_t branch) {
  return std::string(stemName(stem)) + std::string(branchName(branch));
}

// "UTC+9", "UTC+8:30", "UTC-1".
std::string offsetText(int minutes) {
  const int a = minutes < 0 ? -minutes : minutes;
  std::string s = std::string("UTC") + (minutes < 0 ? "-" : "+") + num("%d", a / 60);
  if (a % 60 != 0) s += num(":%02d", a % 60);
  return s;
}

// ※立春 15:12 在出生的這一小時內; 交節前出生: 年柱甲戌 月柱丁丑 逆行 10歲上運
std::string jieLine(const BirthRecord& rec) {
  calendar::JieInHour j;
  if (!calendar::jieInBirthHour(rec, j)) return {};
  std::string s(lit<"※">);
  s += kJieNames[size_t(j.month - 1)];
  s += num(" %02d", j.at.hour) + num(":%02d", j.at.minute);
  s += lit<" 在出生的這一小時內; 交節前出生: ">;
  if (j.month == 2) {  // 立春 opens the pillar year too
    s += lit<"年柱">;
    s += pillar(j.before.yearStem, j.before.yearBranch);
    s += " ";
  }
  s += lit<"月柱">;
  s += pillar(j.before.monthStem, j.before.monthBranch);
  s += j.luck.direction > 0 ? lit<" 順行"> : lit<" 逆行">;
  s += num(" %d", j.luck.startAge);
  s += lit<"歲上運">;
  s += "\n";
  return s;
}

// ※臺灣當時鐘錶為 UTC+9: 記為 8 點者, 合 UTC+8 的 7 點, 時柱壬辰
std::string clockLine(const BirthRecord& rec, Place place, int offset) {
  calendar::Utc8Moment m;
  if (calendar::utc8OfClock(rec, offset, m) != calendar::Status::Ok) return {};
  std::string s(lit<"※">);
  s += kPlaceZones[size_t(place)].name;
  s += lit<"當時鐘錶為 ">;
  s += offsetText(offset);
  s += lit<": 記為">;
  s += num(" %d", rec.moment.hour);
  s += lit<" 點者, 合 UTC+8 ">;
  if (m.dayShift < 0) s += lit<"前一日">;
  if (m.dayShift > 0) s += lit<"次日">;
  if (m.dayShift == 0) s += lit<"的">;
  s += num(" %d", m.hour);
  s += m.minute != 0 ? num(":%02d", m.minute) : std::string(lit<" 點">);
  s += lit<", 時柱">;
  s += pillar(m.hourStem, m.hourBranch);
  s += "\n";
  return s;
}

// ※夜子時: 日柱依出生日期為乙巳; 以 23 點換日者, 用次日日柱丙午
std::string lateRatLine(const BirthRecord& rec) {
  calendar::LateRatDays d;
  if (!calendar::lateRatDays(rec, d)) return {};
  std::string s(lit<"※夜子時: 日柱依出生日期為">);
  s += pillar(d.dayStem, d.dayBranch);
  s += lit<"; 以 23 點換日者, 用次日日柱">;
  s += pillar(d.nextStem, d.nextBranch);
  s += "\n";
  return s;
}

// ---- A chart with a place ------------------------------------------------

// ORDER: calendar::TimeBasis.
constexpr std::array<std::string_view, 3> kBasisNames = {lit<"標準時">, lit<"平太陽時">,
                                                         lit<"真太陽時">};

std::string_view basisName(calendar::TimeBasis b) { return kBasisNames[size_t(b)]; }

// "2001-02-03 19:00" of a civil time (western year).
std::string clockText(const calendar::CivilTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return buf;
}

std::string momentText(const calendar::BirthMoment& m) {
  return clockText({m.date.year + calendar::kRocOffset, m.date.month, m.date.day, m.hour,
                    m.minute, 0});
}

// "UTC+8", "UTC-3:30" of an offset in seconds (the seconds of a local mean
// time dropped).
std::string offsetOfSeconds(int seconds) {
  return offsetText(seconds < 0 ? -((-seconds) / 60) : seconds / 60);
}

// "東經121.53度" / "西經74.01度".
std::string longitudeText(double lon) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%.2f", lon < 0 ? -lon : lon);
  return std::string(lon < 0 ? lit<"西經"> : lit<"東經">) + buf + std::string(lit<"度">);
}

// ※出生地 Vancouver: 西經123.12度, America/Vancouver
std::string placeLine(const calendar::BirthPlace& place) {
  std::string s(lit<"※出生地 ">);
  // Within 78 columns: a long name or zone is cut.
  s += console::fitBig5(platform::blankControls(big5::fromUtf8(place.name)), 24);
  s += ": ";
  s += longitudeText(place.longitude);
  s += ", ";
  s += console::fitBig5(platform::blankControls(place.zone), 24);
  s += "\n";
  return s;
}

// ※鐘錶時間 1988-05-10 12:30, UTC+9 (夏令時間); 合 UTC+8 1988-05-10 11:30
std::string placeClockLine(const calendar::BirthInstant& at) {
  std::string s(lit<"※鐘錶時間 ">);
  s += clockText(calendar::civilOfSeconds(at.utcSeconds + at.offsetSeconds));
  s += ", " + offsetOfSeconds(at.offsetSeconds);
  if (at.offsetSeconds != at.standardSeconds) s += lit<" (夏令時間)">;
  if (at.offsetSeconds != kUtc8 * 60) {
    s += lit<"; 合 UTC+8 ">;
    s += clockText(calendar::civilOfSeconds(at.utcSeconds + kUtc8 * 60));
  }
  s += "\n";
  return s;
}

// ※以真太陽時排盤: 1995-07-10 05:29
std::string basisLine(const calendar::BirthRecord& rec) {
  std::string s(lit<"※以">);
  s += basisName(rec.input.basis);
  s += lit<"排盤: ">;
  s += momentText(rec.moment);
  s += "\n";
  return s;
}

// ※真太陽時 05:29 為卯時; 以標準時計為辰時 (with the day pillars when they
// differ too), for each other basis that changes the day or hour pillar.
std::string otherBasisLines(const calendar::BirthRecord& rec) {
  std::string s;
  const calendar::Pillars& p = rec.pillars;
  for (calendar::TimeBasis b :
       {calendar::TimeBasis::Standard, calendar::TimeBasis::Mean, calendar::TimeBasis::True}) {
    if (b == rec.input.basis) continue;
    const calendar::BirthMoment m = calendar::basisMomentOf(rec.input, *rec.instant, b);
    calendar::Pillars q;
    if (calendar::dayHourPillarsOf(m, rec.input.zi, q) != calendar::Status::Ok) continue;
    const bool dayDiffers = q.dayStem != p.dayStem || q.dayBranch != p.dayBranch;
    if (!dayDiffers && q.hourStem == p.hourStem && q.hourBranch == p.hourBranch) continue;
    s += lit<"※">;
    s += basisName(rec.input.basis);
    s += num(" %02d", rec.moment.hour) + num(":%02d", rec.moment.minute);
    s += lit<" 為">;
    s += branchName(p.hourBranch);
    s += lit<"時">;
    if (dayDiffers) s += std::string(lit<", 日柱">) + pillar(p.dayStem, p.dayBranch);
    s += lit<"; 以">;
    s += basisName(b);
    s += lit<"計為">;
    s += branchName(q.hourBranch);
    s += lit<"時">;
    if (dayDiffers) s += std::string(lit<", 日柱">) + pillar(q.dayStem, q.dayBranch);
    s += "\n";
  }
  return s;
}

// The late rat hour under the rule that starts the day at 23:00.
// ※夜子時: 依 23 點換日, 日柱用次日的乙丑; 依出生日期者為甲子
std::string nextDayLateRatLine(const BirthRecord& rec) {
  if (rec.moment.hourIndex != 13) return {};
  const calendar::Pillars& p = rec.pillars;
  std::string s(lit<"※夜子時: 依 23 點換日, 日柱用次日的">);
  s += pillar(p.dayStem, p.dayBranch);
  s += lit<"; 依出生日期者為">;
  s += pillar(calendar::cycleOf(p.dayStem - 1, 10), calendar::cycleOf(p.dayBranch - 1, 12));
  s += "\n";
  return s;
}

std::string lateRatLineOfRule(const BirthRecord& rec) {
  return rec.input.zi == calendar::ZiRule::Next ? nextDayLateRatLine(rec) : lateRatLine(rec);
}

}  // namespace

PlaceClocks placeClocksAt(const BirthRecord& rec) {
  PlaceClocks clocks;
  const int year = rec.moment.date.year + calendar::kRocOffset;
  for (int p = 0; p < kPlaces; ++p)
    clocks[size_t(p)] = platform::zoneOffsetMinutes(kPlaceZones[size_t(p)].zone, year,
                                                    rec.moment.date.month, rec.moment.date.day,
                                                    rec.moment.hour);
  return clocks;
}

std::string birthNotices(const BirthRecord& rec, const PlaceClocks& clocks) {
  if (rec.instant && rec.input.place) {
    // The place's own clock replaces the clocks of Taiwan, Hong Kong and
    // the mainland.
    return placeLine(*rec.input.place) + placeClockLine(*rec.instant) + basisLine(rec) +
           otherBasisLines(rec) + lateRatLineOfRule(rec);
  }
  // With its minutes a birth in the 節's hour is placed by the minute.
  std::string s = rec.instant ? std::string() : jieLine(rec);
  for (int p = 0; p < kPlaces; ++p) {
    const std::optional<int>& offset = clocks[size_t(p)];
    if (offset && *offset != kUtc8) s += clockLine(rec, Place(p), *offset);
  }
  if (rec.input.basis != calendar::TimeBasis::Standard) {
    s += lit<"※未給出生地: 以鐘錶時間排盤 (">;
    s += basisName(rec.input.basis);
    s += lit<"需要出生地的經度)\n">;
  }
  s += lateRatLineOfRule(rec);
  return s;
}

std::string birthNotices(const BirthRecord& rec) { return birthNotices(rec, placeClocksAt(rec)); }

}  // namespace birthin
