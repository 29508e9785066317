#include "platform/zone_clock.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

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

}  // namespace platform
