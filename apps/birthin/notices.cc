#include "apps/birthin/notices.h"

#include <cstdio>

#include "apps/birthin/chart.h"
#include "calendar/notices.h"
#include "calendar/tables.h"
#include "platform/big5.h"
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
  std::string s = jieLine(rec);
  for (int p = 0; p < kPlaces; ++p) {
    const std::optional<int>& offset = clocks[size_t(p)];
    if (offset && *offset != kUtc8) s += clockLine(rec, Place(p), *offset);
  }
  s += lateRatLine(rec);
  return s;
}

std::string birthNotices(const BirthRecord& rec) { return birthNotices(rec, placeClocksAt(rec)); }

}  // namespace birthin
