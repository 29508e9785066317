// calgen: computes the lunar-year rows (nl_Bar) and the solar-term rows
// (jc_Bar) of 1912..2101 and writes them as C++ data for calendar/tables.inc,
// and the minute of every jie (節) for calendar/jie_minutes.inc.
//
//   calgen            the whole calendar/tables.inc text on standard output
//   calgen --jie-minutes the whole calendar/jie_minutes.inc text
//   calgen --moments Y   the 24 term moments of Gregorian year Y, to the
//                        second in UTC+8, with the distance to the hour edge
//   calgen --edges       every term of 1912..2010 within two minutes of an
//                        hour edge, and every new moon within ten minutes of
//                        midnight (the moments that a small error would move)
//   calgen --delta-t DATE...
//                        delta T (TT - UT1) in seconds at 0h UTC of each
//                        DATE (YYYY-MM-DD), as the computations use it
//   calgen --close-calls FIRST LAST
//                        for the Gregorian years FIRST..LAST: every new moon
//                        and principal term (中氣) within two minutes of
//                        midnight (they settle month starts and leap months)
//                        and every jie within a minute of an hour edge (it
//                        settles a row's hour field)
//
// Rows of ROC 1..99 carry their year in two digits ("01".."99"); from ROC
// 100 on the year takes three ("100".."190") and every later field of the
// row stands one column to the right, so those rows are 70 and 123 bytes.
//
// Astronomy: libnova's VSOP87 Earth (geometric Sun) and ELP 2000-82B Moon,
// both in the J2000 frame, precessed to the equinox of date; nutation and
// aberration added for the Sun's apparent longitude.
// Both work in dynamical time; the observed delta T (tools/calgen/
// delta_t.dat, to 2023-09) and a long-term model after it turn it into UT
// (see deltaT below), and UTC+8 is UT + 8 h.
//
// Calendar rules: a lunar month begins on the UTC+8 day of the new moon;
// the month holding the winter solstice is month 11; when 13 months lie
// between two such months, the first of them without a principal term
// (a qi at a multiple of 30 degrees) is the leap month and takes the number
// of the month before it.  Term fields are day and truncated hour in UTC+8.
#include <libnova/libnova.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/civil_days.h"

namespace {

// ---- Civil dates and day numbers ------------------------------------------

// Day numbers as the suite's clocks and calendar count them
// (platform/civil_days.h), in calgen's longs.
long daysFromCivil(long y, int m, int d) {
  return static_cast<long>(platform::daysFromCivil(static_cast<int>(y), m, d));
}

void civilFromDays(long z, long& y, int& m, int& d) {
  const platform::CivilDate c = platform::civilFromDays(z);
  y = c.year;
  m = c.month;
  d = c.day;
}

constexpr double kJdUnixEpoch = 2440587.5;  // JD of 1970-01-01 00:00 UT

// ---- Time scales ----------------------------------------------------------

// Delta T = TT - UT1 in seconds.  The observed record is tools/calgen/
// delta_t.dat (one value a month, made by make_delta_t.py from the tables
// Skyfield ships: Morrison, Stephenson, Hohenkerk & Zawilski 2021 before
// 1973, the IERS values after), read linearly between its rows.  After its
// last row, a cubic takes the record's last value and its slope over the
// last year on to the long-term parabola of Stephenson, Morrison &
// Hohenkerk (Proc. R. Soc. A 472 (2016) 20160404), -320 s + 32.5 s u^2 with
// u = (year - 1825) / 100, meeting it with its value and slope at the first
// whole century 800 years on (the continuation Skyfield uses).

struct DeltaTRow {
  double jd;   // 0h UTC of the row's date
  double secs;
};

std::vector<DeltaTRow> deltaTRows;

// Julian year (as Skyfield's Time.J) of a Julian day.
double julianYear(double jd) { return (jd - 1721045.0) / 365.25; }

double parabola2016(double year) {
  const double u = (year - 1825.0) / 100.0;
  return -320.0 + 32.5 * u * u;
}

double parabola2016Slope(double year) { return 2.0 * 32.5 * (year - 1825.0) / 10000.0; }

double recordAt(double jd) {
  const auto after = std::upper_bound(
      deltaTRows.begin(), deltaTRows.end(), jd,
      [](double v, const DeltaTRow& r) { return v < r.jd; });
  if (after == deltaTRows.begin()) return after->secs;
  if (after == deltaTRows.end()) return deltaTRows.back().secs;
  const DeltaTRow& a = *(after - 1);
  const DeltaTRow& b = *after;
  return a.secs + (b.secs - a.secs) * (jd - a.jd) / (b.jd - a.jd);
}

double deltaT(double jd) {
  const DeltaTRow& last = deltaTRows.back();
  if (jd <= last.jd) return recordAt(jd);
  // Hermite cubic from the end of the record to the parabola.
  const double x0 = julianYear(last.jd);
  const double x1 = std::floor((x0 + 800.0) / 100.0) * 100.0;
  const double w = x1 - x0;
  const double y0 = last.secs, y1 = parabola2016(x1);
  const double s0 = (last.secs - recordAt(last.jd - 365.25)) * w;  // per year, times w
  const double s1 = parabola2016Slope(x1) * w;
  const double t = (julianYear(jd) - x0) / w;
  const double a2 = -2 * s0 - s1 - 3 * y0 + 3 * y1;
  const double a3 = s0 + s1 + 2 * y0 - 2 * y1;
  return ((a3 * t + a2) * t + s0) * t + y0;
}

// Reads the observed record; false (with a message) when it is missing or
// does not cover the computations from their first year on.
bool loadDeltaT(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) {
    std::fprintf(stderr, "calgen: cannot read %s\n", path);
    return false;
  }
  char line[256];
  bool ok = true;
  while (ok && std::fgets(line, sizeof line, f)) {
    if (line[0] == '#' || line[0] == '\n') continue;
    long y;
    int m, d;
    double secs;
    if (std::sscanf(line, "%ld-%d-%d %lf", &y, &m, &d, &secs) != 4) {
      ok = false;
      break;
    }
    const double jd = kJdUnixEpoch + static_cast<double>(daysFromCivil(y, m, d));
    if (!deltaTRows.empty() && jd <= deltaTRows.back().jd) ok = false;
    deltaTRows.push_back({jd, secs});
  }
  std::fclose(f);
  if (!ok || deltaTRows.size() < 13 ||
      deltaTRows.front().jd > kJdUnixEpoch + static_cast<double>(daysFromCivil(1909, 1, 1))) {
    std::fprintf(stderr, "calgen: %s is not a delta T record from 1909 on\n", path);
    return false;
  }
  return true;
}

// Julian day in UTC+8 (not a JD proper: UT + 8 h) of a dynamical-time moment.
double localFromTT(double jde) {
  const double ut = jde - deltaT(jde) / 86400.0;
  return ut + 8.0 / 24.0;
}

double ttFromCivil(long y, int m, int d) {
  const double jd = kJdUnixEpoch + static_cast<double>(daysFromCivil(y, m, d));
  return jd + deltaT(jd) / 86400.0;
}

// ---- Sun and Moon ---------------------------------------------------------

double wrap180(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180.0) a -= 360.0;
  if (a <= -180.0) a += 360.0;
  return a;
}

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Ecliptic longitude, degrees, referred to the mean ecliptic and equinox of
// the date `jde`, of a position given in the J2000 frame (longitude and
// latitude in degrees): the rigorous ecliptic precession of Meeus, 21.5,
// with the angles of the IAU 2006 precession (Capitaine, Wallace & Chapront
// 2003, P03; ERFA's eraP06e gives the same pi_A, Pi_A and p_A).  The IAU 1976
// angles that Meeus prints run 0.3" a century fast in p_A: 6 s of the Sun's
// motion in 1912.
double precessFromJ2000(double lambda0, double beta0, double jde) {
  const double t = (jde - 2451545.0) / 36525.0;
  const double eta = (46.998973 * t - 0.0334926 * t * t - 0.00012559 * t * t * t +
                      0.000000113 * t * t * t * t - 0.0000000022 * t * t * t * t * t) /
                     3600.0;
  const double bigPi = (629546.7936 - 867.95758 * t + 0.157992 * t * t - 0.0005371 * t * t * t -
                        0.00004797 * t * t * t * t + 0.000000072 * t * t * t * t * t) /
                       3600.0;
  const double p = (5028.796195 * t + 1.1054348 * t * t + 0.00007964 * t * t * t -
                    0.000023857 * t * t * t * t - 0.0000000383 * t * t * t * t * t) /
                   3600.0;
  const double e = eta * kDeg, b = beta0 * kDeg, d = (bigPi - lambda0) * kDeg;
  const double a1 = std::cos(e) * std::cos(b) * std::sin(d) - std::sin(e) * std::sin(b);
  const double b1 = std::cos(b) * std::cos(d);
  return p + bigPi - std::atan2(a1, b1) / kDeg;
}

// Geometric longitude of the Sun of date, degrees, and its distance in AU.
// libnova's VSOP87 Earth is referred to the J2000 ecliptic.
double sunGeometric(double jde, double& r) {
  ln_helio_posn g;
  ln_get_solar_geom_coords(jde, &g);
  r = g.R;
  return precessFromJ2000(g.L, g.B, jde);
}

// Apparent geocentric ecliptic longitude of the Sun, degrees, of date:
// nutation in longitude and the annual aberration added.
double sunApparent(double jde) {
  double r;
  const double geo = sunGeometric(jde, r);
  ln_nutation n;
  ln_get_nutation(jde, &n);
  return geo + n.longitude - 20.4898 / 3600.0 / r;
}

// Difference Moon - Sun in apparent longitude, degrees in (-180, 180].
// Nutation moves both alike and cancels; the Moon's aberration is a
// fraction of an arc second.  libnova's ELP 2000-82B Moon is referred to
// the J2000 ecliptic like its Sun.
double moonMinusSun(double jde) {
  ln_lnlat_posn m;
  ln_get_lunar_ecl_coords(jde, &m, 0.0);
  double r;
  const double sun = sunGeometric(jde, r) - 20.4898 / 3600.0 / r;
  return wrap180(precessFromJ2000(m.lng, m.lat, jde) - sun);
}

// Moment (TT) at which the Sun's apparent longitude is `lambda`, near `guess`.
double solveSun(double lambda, double guess) {
  double t = guess;
  for (int i = 0; i < 50; ++i) {
    const double dt = wrap180(lambda - sunApparent(t)) * 365.2422 / 360.0;
    t += dt;
    if (std::fabs(dt) < 1e-8) break;
  }
  return t;
}

// Moment (TT) of the new moon nearest `guess` (within a few days).
double solveNewMoon(double guess) {
  double t = guess;
  for (int i = 0; i < 50; ++i) {
    const double dt = -moonMinusSun(t) / 12.1908;  // degrees per day
    t += dt;
    if (std::fabs(dt) < 1e-8) break;
  }
  return t;
}

// ---- Tables ---------------------------------------------------------------

constexpr int kFirstYear = 1909;  // computations start early and end late
constexpr int kLastYear = 2103;   // so that every row has its neighbours
constexpr int kFirstRow = 1912;   // ROC 1
constexpr int kLastRow = 2101;    // ROC 190
constexpr int kRows = kLastRow - kFirstRow + 1;
// The years computed: all of them, or those a --years run needs (its rows
// with the same neighbours the whole run gives them).
int gFirst = kFirstYear, gLast = kLastYear;

struct Moment {
  double tt = 0;      // dynamical time
  double local = 0;   // UT + 8 h as a Julian-day number
  long day = 0;       // UTC+8 day number (days since 1970-01-01)
  int hour = 0;       // truncated UTC+8 hour
  double minutes = 0; // minutes past that hour
};

Moment makeMoment(double tt) {
  Moment mo;
  mo.tt = tt;
  mo.local = localFromTT(tt);
  const double sinceEpoch = mo.local - kJdUnixEpoch;
  mo.day = static_cast<long>(std::floor(sinceEpoch));
  const double hours = (sinceEpoch - static_cast<double>(mo.day)) * 24.0;
  mo.hour = static_cast<int>(std::floor(hours));
  mo.minutes = (hours - mo.hour) * 60.0;
  return mo;
}

// Term k of year y, k = 0 (小寒, 285 degrees) .. 23 (冬至, 270 degrees):
// two per Gregorian month, the jie first.
Moment term[kLastYear - kFirstYear + 1][24];

void computeTerms() {
  for (int y = gFirst; y <= gLast; ++y) {
    for (int k = 0; k < 24; ++k) {
      const double lambda = std::fmod(285.0 + 15.0 * k, 360.0);
      const int month = k / 2 + 1;
      const double guess = ttFromCivil(y, month, k % 2 == 0 ? 6 : 21);
      term[y - kFirstYear][k] = makeMoment(solveSun(lambda, guess));
    }
  }
}

struct LunarMonth {
  long start = 0;   // UTC+8 day number of its first day
  Moment newMoon;
  int number = 0;   // 1..12
  bool leap = false;
  int length = 0;   // 29 or 30
  int year = 0;     // ROC number of the lunar year it belongs to
};

std::vector<LunarMonth> months;

void computeMonths() {
  // Every new moon from December of the first year computed to February
  // after the last.
  double t = solveNewMoon(ttFromCivil(gFirst, 12, 1));
  const double end = ttFromCivil(gLast + 1, 2, 1);
  while (t < end) {
    LunarMonth lm;
    lm.newMoon = makeMoment(t);
    lm.start = lm.newMoon.day;
    months.push_back(lm);
    t = solveNewMoon(t + 29.530589);
  }
  for (size_t i = 0; i + 1 < months.size(); ++i)
    months[i].length = static_cast<int>(months[i + 1].start - months[i].start);
}

// Index of the month holding day `day`; -1 when outside the list.
int monthOfDay(long day) {
  for (size_t i = 0; i + 1 < months.size(); ++i)
    if (months[i].start <= day && day < months[i + 1].start) return static_cast<int>(i);
  return -1;
}

bool holdsPrincipalTerm(int i) {
  for (int y = gFirst; y <= gLast; ++y)
    for (int k = 1; k < 24; k += 2) {
      const long d = term[y - kFirstYear][k].day;
      if (months[i].start <= d && d < months[i + 1].start) return true;
    }
  return false;
}

bool numberMonths() {
  // Month 11 of each year: the one holding the winter solstice (k = 23).
  for (int y = gFirst; y < gLast; ++y) {
    const int a = monthOfDay(term[y - kFirstYear][23].day);
    const int b = monthOfDay(term[y + 1 - kFirstYear][23].day);
    if (a < 0 || b < 0) return false;
    const int count = b - a;  // months from one month 11 to the next
    if (count != 12 && count != 13) return false;
    int number = 11;
    bool leapUsed = count == 12;
    months[a].number = 11;
    for (int i = a + 1; i < b; ++i) {
      if (!leapUsed && !holdsPrincipalTerm(i)) {
        months[i].number = number;
        months[i].leap = true;
        leapUsed = true;
        continue;
      }
      number = number % 12 + 1;
      months[i].number = number;
    }
    if (!leapUsed) return false;
  }
  // Lunar years: each begins with an ordinary month 1 and carries the ROC
  // number of the Gregorian year of that day.
  int year = 0;
  for (LunarMonth& lm : months) {
    if (lm.number == 1 && !lm.leap) {
      long gy;
      int gm, gd;
      civilFromDays(lm.start, gy, gm, gd);
      year = static_cast<int>(gy) - 1911;
    }
    lm.year = year;
  }
  return true;
}

char code(int v) { return v <= 9 ? static_cast<char>('0' + v) : static_cast<char>('A' + v - 10); }

// nl_Bar row of Gregorian year g; false when something does not fit.
bool lunarRow(int g, char* out) {
  int leap = 0;
  for (const LunarMonth& lm : months)
    if (lm.year == g - 1911 && lm.leap && lm.number != 0) leap = lm.number;
  const long jan1 = daysFromCivil(g, 1, 1);
  // Sixty-day cycle: 1970-01-01 was a 辛巳 day, index 17 from 甲子.
  const long cycle = ((jan1 + 17) % 60 + 60) % 60;
  int n = std::snprintf(out, 80, "%02d %c %c %c ", g - 1911, leap ? code(leap) : '0',
                        code(static_cast<int>(cycle % 10) + 1),
                        code(static_cast<int>(cycle % 12) + 1));
  for (int m = 1; m <= 12; ++m) {
    const long d = daysFromCivil(g, m, 1);
    const int i = monthOfDay(d);
    if (i < 0 || months[i].number == 0) return false;
    const LunarMonth& lm = months[i];
    char kind = lm.leap ? (lm.length == 30 ? '@' : '!') : (lm.length == 30 ? 'B' : 'S');
    n += std::snprintf(out + n, 80 - n, " %c%c%02ld", code(lm.number), kind, d - lm.start + 1);
  }
  return n == (g - 1911 < 100 ? 69 : 70);
}

bool termRow(int g, char* out) {
  int n = std::snprintf(out, 130, "%02d", g - 1911);
  for (int k = 0; k < 24; ++k) {
    const Moment& mo = term[g - kFirstYear][k];
    long y;
    int m, d;
    civilFromDays(mo.day, y, m, d);
    if (y != g || m != k / 2 + 1) return false;  // each term lies in its month
    n += std::snprintf(out + n, 130 - n, " %02d%02d", d, mo.hour);
  }
  return n == (g - 1911 < 100 ? 122 : 123);
}

void printLocal(const Moment& mo) {
  long y;
  int m, d;
  civilFromDays(mo.day, y, m, d);
  const double secs = mo.minutes * 60.0;
  std::printf("%04ld-%02d-%02d %02d:%02d:%02d", y, m, d, mo.hour,
              static_cast<int>(secs / 60), static_cast<int>(std::fmod(secs, 60.0)));
}

const char* const kTermNames[24] = {
    "小寒", "大寒", "立春", "雨水", "驚蟄", "春分", "清明", "穀雨",
    "立夏", "小滿", "芒種", "夏至", "小暑", "大暑", "立秋", "處暑",
    "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

int printMoments(int g) {
  if (g < kFirstYear || g > kLastYear) return 2;
  for (int k = 0; k < 24; ++k) {
    const Moment& mo = term[g - kFirstYear][k];
    long y;
    int m, d;
    civilFromDays(mo.day, y, m, d);
    std::printf("%2d %s ", k + 1, kTermNames[k]);
    printLocal(mo);
    std::printf(" UTC+8  field %02d%02d\n", d, mo.hour);
  }
  return 0;
}

int printEdges() {
  for (int g = 1912; g <= 2010; ++g)
    for (int k = 0; k < 24; ++k) {
      const Moment& mo = term[g - kFirstYear][k];
      if (mo.minutes < 2.0 || mo.minutes > 58.0) {
        std::printf("term %s ", kTermNames[k]);
        printLocal(mo);
        std::printf("\n");
      }
    }
  for (const LunarMonth& lm : months) {
    const double minutes = lm.newMoon.hour * 60.0 + lm.newMoon.minutes;
    if (minutes < 10.0 || minutes > 1430.0) {
      std::printf("new moon ");
      printLocal(lm.newMoon);
      std::printf("\n");
    }
  }
  return 0;
}

// Moments of FIRST..LAST that lie close to an edge their field rounds at,
// in time order: new moons and principal terms within two minutes of
// midnight, jie within a minute of an hour edge.
int printCloseCalls(int first, int last) {
  if (first < kFirstYear + 1 || last > kLastYear - 1 || first > last) return 2;
  struct Call {
    double local;
    const char* what;
    const Moment* mo;
    bool midnight;  // the edge that counts: midnight, or else the hour edge
  };
  std::vector<Call> calls;
  auto yearOf = [](const Moment& mo) {
    long y;
    int m, d;
    civilFromDays(mo.day, y, m, d);
    return static_cast<int>(y);
  };
  for (int g = first; g <= last; ++g)
    for (int k = 0; k < 24; ++k) {
      const Moment& mo = term[g - kFirstYear][k];
      const double ofDay = mo.hour * 60.0 + mo.minutes;  // minutes since midnight
      if (k % 2 == 1 && (ofDay < 2.0 || ofDay > 1438.0))
        calls.push_back({mo.local, kTermNames[k], &mo, true});
      if (k % 2 == 0 && (mo.minutes < 1.0 || mo.minutes > 59.0))
        calls.push_back({mo.local, kTermNames[k], &mo, false});
    }
  for (const LunarMonth& lm : months) {
    const Moment& mo = lm.newMoon;
    const double ofDay = mo.hour * 60.0 + mo.minutes;
    if (yearOf(mo) >= first && yearOf(mo) <= last && (ofDay < 2.0 || ofDay > 1438.0))
      calls.push_back({mo.local, "new moon", &mo, true});
  }
  std::sort(calls.begin(), calls.end(),
            [](const Call& a, const Call& b) { return a.local < b.local; });
  for (const Call& c : calls) {
    printLocal(*c.mo);
    // Seconds to the edge: the nearer hour edge for a jie, midnight for
    // the others.
    const double secs = c.mo->minutes * 60.0;
    const double toEdge = secs < 1800.0 ? secs : secs - 3600.0;
    std::printf(" UTC+8  %s  %+.0f s from %s\n", c.what, toEdge,
                c.midnight ? "midnight" : "the hour edge");
  }
  return 0;
}

// The text of calendar/jie_minutes.inc: for each row year, the minute past
// the row's hour of each month's jie, truncated as the hour is.
// The jie minutes' row of Gregorian year g.
void printJieRow(int g) {
  std::printf("    {{");
  for (int m = 1; m <= 12; ++m) {
    const Moment& mo = term[g - kFirstYear][2 * (m - 1)];
    std::printf("%s%2d", m == 1 ? "" : ", ", static_cast<int>(std::floor(mo.minutes)));
  }
  std::printf("}},  // %d\n", g);
}

void printJieMinutes() {
  std::printf(
      "// Minute of each jie (節) of 1912..2101 (ROC 1..190) in UTC+8: the minute\n"
      "// past the hour that the jc_Bar field gives (truncated, as the hour is).\n"
      "// Row i is ROC i + 1; column m - 1 the jie of Gregorian month m (小寒 in\n"
      "// January, 立春 in February, ..., 大雪 in December).  Generated by\n"
      "// tools/calgen; do not edit.  Regenerate with:\n"
      "//   cmake -S . -B build-calgen -G Ninja -DCHARTSUITE_CALENDAR_GENERATOR=ON\n"
      "//   cmake --build build-calgen --target calgen\n"
      "//   build-calgen/bin/calgen --jie-minutes > calendar/jie_minutes.inc\n"
      "// (libnova VSOP87 Sun, observed delta T of tools/calgen/delta_t.dat and\n"
      "// the Stephenson-Morrison-Hohenkerk 2016 parabola after it, UTC+8.)\n"
      "\n"
      "const std::array<std::array<uint8_t, 12>, kTableRows> jie_Minutes = {{\n");
  for (int g = kFirstRow; g <= kLastRow; ++g) printJieRow(g);
  std::printf("}};\n");
}

// Delta T at 0h UTC of each YYYY-MM-DD argument, one line each.
int printDeltaT(int count, char** dates) {
  for (int i = 0; i < count; ++i) {
    long y;
    int m, d;
    char rest;
    if (std::sscanf(dates[i], "%ld-%d-%d%c", &y, &m, &d, &rest) != 3 || m < 1 || m > 12 ||
        d < 1 || d > 31) {
      std::fprintf(stderr, "calgen: not a date (YYYY-MM-DD): %s\n", dates[i]);
      return 2;
    }
    const double jd = kJdUnixEpoch + static_cast<double>(daysFromCivil(y, m, d));
    std::printf("%s %.3f\n", dates[i], deltaT(jd + deltaT(jd) / 86400.0));
  }
  return 0;
}

}  // namespace

// The rows of FIRST..LAST of both tables and of the jie minutes, each line
// as the whole run writes it, for a regeneration check split by years.
int printYears(int first, int last) {
  for (int g = first; g <= last; ++g) {
    char row[80];
    if (!lunarRow(g, row)) return 1;
    std::printf("    \"%s\",\n", row);
  }
  for (int g = first; g <= last; ++g) {
    char row[130];
    if (!termRow(g, row)) return 1;
    std::printf("    \"%s\",\n", row);
  }
  for (int g = first; g <= last; ++g) printJieRow(g);
  return 0;
}

int main(int argc, char** argv) {
  if (!loadDeltaT(CALGEN_DELTA_T_FILE)) return 1;
  if (argc >= 3 && std::strcmp(argv[1], "--delta-t") == 0) return printDeltaT(argc - 2, argv + 2);
  int yearsFirst = 0, yearsLast = 0;
  if (argc == 4 && std::strcmp(argv[1], "--years") == 0) {
    yearsFirst = std::atoi(argv[2]);
    yearsLast = std::atoi(argv[3]);
    if (yearsFirst < kFirstRow || yearsLast > kLastRow || yearsFirst > yearsLast) return 2;
    // The margins of the whole run: three years before, two after.
    gFirst = yearsFirst - (kFirstRow - kFirstYear);
    gLast = yearsLast + (kLastYear - kLastRow);
  }
  computeTerms();
  computeMonths();
  if (!numberMonths()) {
    std::fprintf(stderr, "calgen: the months do not number by the rules\n");
    return 1;
  }
  if (yearsFirst != 0) return printYears(yearsFirst, yearsLast);
  if (argc == 3 && std::strcmp(argv[1], "--moments") == 0) return printMoments(std::atoi(argv[2]));
  if (argc == 2 && std::strcmp(argv[1], "--edges") == 0) return printEdges();
  if (argc == 4 && std::strcmp(argv[1], "--close-calls") == 0)
    return printCloseCalls(std::atoi(argv[2]), std::atoi(argv[3]));
  if (argc == 2 && std::strcmp(argv[1], "--jie-minutes") == 0) {
    printJieMinutes();
    return 0;
  }
  if (argc != 1) {
    std::fprintf(stderr,
                 "usage: calgen [--jie-minutes | --moments YEAR | --edges |"
                 " --close-calls FIRST LAST | --delta-t DATE... | --years FIRST LAST]\n");
    return 2;
  }
  std::vector<char> nl(kRows * 80), jc(kRows * 130);
  for (int g = kFirstRow; g <= kLastRow; ++g) {
    if (!lunarRow(g, &nl[(g - kFirstRow) * 80]) || !termRow(g, &jc[(g - kFirstRow) * 130])) {
      std::fprintf(stderr, "calgen: row of %d does not fit its format\n", g);
      return 1;
    }
  }
  std::printf(
      "// Calendar tables of 1912..2101 (ROC 1..190).  Generated by tools/calgen;\n"
      "// do not edit.  Regenerate with:\n"
      "//   cmake -S . -B build-calgen -G Ninja -DCHARTSUITE_CALENDAR_GENERATOR=ON\n"
      "//   cmake --build build-calgen --target calgen\n"
      "//   build-calgen/bin/calgen > calendar/tables.inc\n"
      "// (libnova VSOP87 Sun and ELP 2000-82B Moon, observed delta T of\n"
      "// tools/calgen/delta_t.dat and the Stephenson-Morrison-Hohenkerk 2016\n"
      "// parabola after it, UTC+8.)\n"
      "// Rows from ROC 100 on carry a three-digit year, every later field one\n"
      "// column to the right.\n"
      "\n"
      "const std::array<std::string_view, kTableRows> nl_Bar = {{\n");
  for (int g = kFirstRow; g <= kLastRow; ++g)
    std::printf("    \"%s\",\n", &nl[(g - kFirstRow) * 80]);
  std::printf("}};\n\nconst std::array<std::string_view, kTableRows> jc_Bar = {{\n");
  for (int g = kFirstRow; g <= kLastRow; ++g)
    std::printf("    \"%s\",\n", &jc[(g - kFirstRow) * 130]);
  std::printf("}};\n");
  return 0;
}
