// The equation of time against ERFA (the IAU's SOFA routines): the Sun's
// apparent right ascension from the VSOP-based Earth of eraEpv00, with
// aberration and IAU 2006/2000A precession-nutation, against Greenwich
// apparent sidereal time.  Built when ERFA is found.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>

#include "calendar/solar_time.h"
#include "platform/civil_days.h"

namespace {

// Delta T (TT - UT), seconds, interpolated in a table of observed values
// (1900..2020) and a forecast for 2100.  A minute off moves the reference
// by a fifth of a second.
double deltaT(double year) {
  struct Point {
    double year, seconds;
  } table[] = {{1900, -2.8}, {1920, 21.2}, {1940, 24.3}, {1960, 33.2},
               {1980, 50.5}, {2000, 63.8}, {2020, 69.4}, {2100, 200}};
  if (year <= table[0].year) return table[0].seconds;
  for (int i = 0; i + 1 < int(std::size(table)); ++i)
    if (year <= table[i + 1].year)
      return table[i].seconds + (table[i + 1].seconds - table[i].seconds) *
                                    (year - table[i].year) / (table[i + 1].year - table[i].year);
  return table[std::size(table) - 1].seconds;
}

// Apparent minus mean solar time at Greenwich, seconds, at `utcSeconds`
// (UT1 taken for UTC): the Sun's hour angle + 12 h - UT.
double erfaEquationOfTime(int64_t utcSeconds) {
  const double ut1 = 2440587.5, ut2 = double(utcSeconds) / 86400.0;
  const double tt1 = ut1, tt2 = ut2 + deltaT(1970 + ut2 / 365.2425) / 86400.0;
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt1, tt2, pvh, pvb);
  double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]}, unit[3];  // geocentric, AU
  const double distance = eraPm(sun);
  eraSxp(1 / distance, sun, unit);
  double v[3];  // the Earth's barycentric velocity, in units of c
  eraSxp(1 / ERFA_DC, pvb[1], v);
  double seen[3], ofDate[3], npb[3][3];
  eraAb(unit, v, distance, std::sqrt(1 - eraPm(v) * eraPm(v)), seen);
  eraPnm06a(tt1, tt2, npb);
  eraRxp(npb, seen, ofDate);
  const double alpha = std::atan2(ofDate[1], ofDate[0]);
  double dayFraction = std::fmod(ut2, 1.0);
  if (dayFraction < 0) dayFraction += 1;
  const double e = eraAnpm(eraGst06a(ut1, ut2, tt1, tt2) - alpha + ERFA_DPI - dayFraction * ERFA_D2PI);
  return e * 86400 / ERFA_D2PI;
}

TEST(EquationOfTime, AgreesWithErfaFrom1900To2100) {
  const int64_t from = platform::daysFromCivil(1900, 1, 1) * 86400;
  const int64_t to = platform::daysFromCivil(2101, 1, 1) * 86400;
  double worst = 0, squares = 0;
  int n = 0;
  for (int64_t t = from; t < to; t += 5 * 86400 + 7 * 3600) {
    const double d = calendar::equationOfTimeSeconds(t) - erfaEquationOfTime(t);
    EXPECT_LT(std::fabs(d), 2.5) << "at " << t << " s";
    worst = std::max(worst, std::fabs(d));
    squares += d * d;
    ++n;
  }
  EXPECT_LT(std::sqrt(squares / n), 1.0) << "worst " << worst << " s";
}

}  // namespace
