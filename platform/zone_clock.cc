#include "platform/zone_clock.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/civil_days.h"

namespace platform {
namespace {

// Sets TZ for the life of the object and puts the old value back.
class ZoneTz {
 public:
  explicit ZoneTz(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneTz() {
    if (had_)
      ::setenv("TZ", old_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  ZoneTz(const ZoneTz&) = delete;
  ZoneTz& operator=(const ZoneTz&) = delete;

 private:
  bool had_ = false;
  std::string old_;
};

// Offset east of UTC, in seconds, of the zone in TZ at instant `t`.
long offsetAt(std::time_t t) {
  std::tm tm{};
  if (!::localtime_r(&t, &tm)) return 8 * 3600;
  return tm.tm_gmtoff;
}

// The clocks of the zone in TZ at instant `t`.
struct Clocks {
  long offset = 0;  // seconds east of UTC
  bool summer = false;
};

Clocks clocksAt(std::time_t t) {
  std::tm tm{};
  if (!::localtime_r(&t, &tm)) return {};
  return {tm.tm_gmtoff, tm.tm_isdst > 0};
}

constexpr int64_t kDay = 86400;
// No zone's clocks were ever further than this from UTC (the local mean
// times of the 19th century included).
constexpr int64_t kFurthestOffset = 16 * 3600;
// Spans of one offset are longer than this; the candidate offsets of a
// clock time are sampled at this step.
constexpr int64_t kOffsetStep = 1800;

// The clocks at the first of the instants t + k days, k = 1..days (step -1
// or +1), for which `wanted` holds; nothing when none does.
template <class Wanted>
std::optional<Clocks> stepDays(int64_t t, int step, int days, Wanted wanted) {
  for (int k = 1; k <= days; ++k) {
    const Clocks c = clocksAt(static_cast<std::time_t>(t + step * k * kDay));
    if (wanted(c)) return c;
  }
  return std::nullopt;
}

// The standard offset of the zone in TZ at instant `t`, whose clocks are
// `here`.  tzdata flags summer time on each span of its clocks but keeps
// no amount for it, and the amount is not always an hour (Lord Howe: 30
// minutes; Britain's double summer time: two hours), so the standard time
// is the offset of the nearest span without the flag: first the one
// before, else the one after.  tzdata also writes some zones with summer
// time below their standard time (Ireland since 1971, Namibia 1994-2017,
// Morocco since 2018: the winter span flagged); in those the lower of the
// two offsets is taken for the standard time, so that the standard time
// never runs ahead of the other.
long standardAt(int64_t t, Clocks here) {
  constexpr int kSummerSearch = 3660;  // days; Britain kept summer time 1940-1945
  constexpr int kSpanSearch = 400;     // days; a span between two summers
  if (here.summer) {
    const auto plain = [](const Clocks& c) { return !c.summer; };
    std::optional<Clocks> standard = stepDays(t, -1, kSummerSearch, plain);
    if (!standard) standard = stepDays(t, 1, kSummerSearch, plain);
    return standard ? std::min(standard->offset, here.offset) : here.offset;
  }
  const auto changed = [&](const Clocks& c) {
    return c.offset != here.offset || c.summer != here.summer;
  };
  const std::optional<Clocks> before = stepDays(t, -1, kSpanSearch, changed);
  const std::optional<Clocks> after = stepDays(t, 1, kSpanSearch, changed);
  const auto lowerSummer = [&](const std::optional<Clocks>& c) {
    return c && c->summer && c->offset < here.offset;
  };
  return lowerSummer(before) && lowerSummer(after) ? before->offset : here.offset;
}

ZoneInstant instantAt(int64_t t) {
  const Clocks c = clocksAt(static_cast<std::time_t>(t));
  return {t, static_cast<int>(c.offset), static_cast<int>(standardAt(t, c)), c.summer};
}

bool validTime(int year, int month, int day, int hour, int minute) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day >= 1 && day <= days && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

}  // namespace

const char* zoneDir() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

bool zoneKnown(const char* zone) {
  if (!zone || !*zone) return false;
  const std::string path = std::string(zoneDir()) + "/" + zone;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // A zone file the C library can read: the "TZif" header, at least one
  // local time type, and the first data block whole.  An empty, cut or
  // foreign file would be taken for UTC without a word.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char head[44];
  const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
  std::fclose(f);
  if (!whole || std::memcmp(head, "TZif", 4) != 0) return false;
  auto count = [&](int k) {  // the k-th of the six big-endian counts after byte 20
    const unsigned char* p = head + 20 + 4 * k;
    return (long long)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  const long long isut = count(0), isstd = count(1), leap = count(2), times = count(3),
                  types = count(4), chars = count(5);
  const long long block = times * 5 + types * 6 + chars + leap * 8 + isstd + isut;
  return types > 0 && (long long)st.st_size >= 44 + block;
}

std::optional<int> zoneOffsetMinutes(const char* zone, int year, int month, int day, int hour,
                                     int minute) {
  if (!zoneKnown(zone)) return std::nullopt;
  // The wall-clock time as if it were UTC; the zone's offset then places it.
  std::tm wall{};
  wall.tm_year = year - 1900;
  wall.tm_mon = month - 1;
  wall.tm_mday = day;
  wall.tm_hour = hour;
  wall.tm_min = minute;
  const std::time_t asUtc = ::timegm(&wall);

  const ZoneTz tz(zone);
  // First as if the clocks showed UTC+8, then with the offset found there:
  // when the two agree the wall time lies in that offset's span.
  const long first = offsetAt(asUtc - 8 * 3600);
  const long second = offsetAt(asUtc - first);
  const long offset = second == offsetAt(asUtc - second) ? second : first;
  return static_cast<int>(offset / 60);
}
ZoneClockTime zoneClockTime(const char* zone, int year, int month, int day, int hour,
                            int minute) {
  ZoneClockTime out;
  if (!validTime(year, month, day, hour, minute)) {
    out.reading = ClockReading::kInvalid;
    return out;
  }
  if (!zoneKnown(zone)) return out;  // kUnknownZone
  // The clock time as seconds of a clock at UTC; instant t stands for it
  // when t + offset(t) == wall.
  const int64_t wall = daysFromCivil(year, month, day) * kDay + hour * 3600 + minute * 60;
  const ZoneTz tz(zone);
  const auto localAt = [](int64_t t) {
    return t + clocksAt(static_cast<std::time_t>(t)).offset;
  };
  // Every offset in force within the furthest offset of the clock time is
  // a candidate; an instant is one whose own offset is the candidate.
  std::vector<long> offsets;
  for (int64_t t = wall - kFurthestOffset; t <= wall + kFurthestOffset; t += kOffsetStep) {
    const long o = clocksAt(static_cast<std::time_t>(t)).offset;
    if (std::find(offsets.begin(), offsets.end(), o) == offsets.end()) offsets.push_back(o);
  }
  std::vector<int64_t> instants;
  for (const long o : offsets)
    if (localAt(wall - o) == wall) instants.push_back(wall - o);
  std::sort(instants.begin(), instants.end());
  if (instants.size() == 1) {
    out.reading = ClockReading::kOnce;
    out.first = out.second = instantAt(instants[0]);
  } else if (instants.size() > 1) {
    out.reading = ClockReading::kTwice;
    out.first = instantAt(instants.front());
    out.second = instantAt(instants.back());
  } else {
    // Skipped: the clocks ran below the clock time at `lo` and above it at
    // `hi`; halve down to the second of the change.
    int64_t lo = wall - kFurthestOffset, hi = wall + kFurthestOffset;
    while (hi - lo > 1) {
      const int64_t mid = lo + (hi - lo) / 2;
      (localAt(mid) < wall ? lo : hi) = mid;
    }
    out.reading = ClockReading::kSkipped;
    out.first = instantAt(lo);
    out.first.utcSeconds = hi;
    out.second = instantAt(hi);
  }
  return out;
}

}  // namespace platform
