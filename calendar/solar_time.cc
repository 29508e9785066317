#include "calendar/solar_time.h"

#include <cmath>

namespace calendar {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;

double sinDeg(double d) { return std::sin(d * kRad); }
double cosDeg(double d) { return std::cos(d * kRad); }

// `degrees` brought to (-180, 180].
double wrap180(double degrees) {
  double d = std::fmod(degrees, 360.0);  // (-360, 360)
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

// The equation of time from the Sun's mean longitude and its apparent
// right ascension (J. Meeus, Astronomical Algorithms, 2nd ed., 1998:
// chapter 28, E = L0 - 0.0057183 - alpha + dpsi cos eps), with the Sun's
// place from the solar coordinates of chapter 25, nutation from the main
// terms of chapter 22 and the obliquity of chapter 22.  Universal time is
// taken for dynamical time: the 1..3 minutes between them over 1900..2100
// move the equation by less than 0.1 s.
double equationOfTimeSeconds(int64_t utcSeconds) {
  const double jd = 2440587.5 + static_cast<double>(utcSeconds) / 86400.0;
  const double t = (jd - 2451545.0) / 36525.0;  // Julian centuries from J2000.0
  const double tau = t / 10;                    // millennia
  // The Sun's mean longitude (28.2), degrees.
  const double l0 = 280.4664567 + 360007.6982779 * tau + 0.03032028 * tau * tau +
                    tau * tau * tau / 49931 - tau * tau * tau * tau / 15300 -
                    tau * tau * tau * tau * tau / 2000000;
  // Mean anomaly, eccentricity and equation of the centre (25.3-25.5).
  const double m = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
  const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * sinDeg(m) +
                   (0.019993 - 0.000101 * t) * sinDeg(2 * m) + 0.000289 * sinDeg(3 * m);
  const double trueLongitude = l0 + c;
  const double radius = 1.000001018 * (1 - e * e) / (1 + e * cosDeg(m + c));  // AU
  // Nutation in longitude and obliquity (chapter 22, terms above 0.05").
  const double omega = 125.04452 - 1934.136261 * t;
  const double ls = 280.4665 + 36000.7698 * t, lm = 218.3165 + 481267.8813 * t;
  const double dpsi = (-17.20 * sinDeg(omega) - 1.32 * sinDeg(2 * ls) - 0.23 * sinDeg(2 * lm) +
                       0.21 * sinDeg(2 * omega)) / 3600;
  const double deps = (9.20 * cosDeg(omega) + 0.57 * cosDeg(2 * ls) + 0.10 * cosDeg(2 * lm) -
                       0.09 * cosDeg(2 * omega)) / 3600;
  const double eps0 =
      23.4392911111 - (46.8150 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600;
  const double eps = eps0 + deps;
  // Apparent longitude (aberration -20.4898"/R) and right ascension.
  const double lambda = trueLongitude + dpsi - 20.4898 / 3600 / radius;
  const double alpha =
      std::atan2(cosDeg(eps) * sinDeg(lambda), cosDeg(lambda)) / kRad;  // degrees
  const double eDeg = wrap180(l0 - 0.0057183 - alpha + dpsi * cosDeg(eps));
  return eDeg * 240;  // 1 degree = 4 minutes of time
}

CivilTime meanSolarTime(int64_t utcSeconds, double longitude) {
  return civilOfSeconds(utcSeconds + std::llround(longitude * 240));
}

CivilTime trueSolarTime(int64_t utcSeconds, double longitude) {
  return civilOfSeconds(utcSeconds +
                        std::llround(longitude * 240 + equationOfTimeSeconds(utcSeconds)));
}

CivilTime basisTime(TimeBasis basis, int64_t utcSeconds, int standardSeconds, double longitude) {
  switch (basis) {
    case TimeBasis::Mean:
      return meanSolarTime(utcSeconds, longitude);
    case TimeBasis::True:
      return trueSolarTime(utcSeconds, longitude);
    case TimeBasis::Standard:
      break;
  }
  return civilOfSeconds(utcSeconds + standardSeconds);
}

}  // namespace calendar
