#include "almanac/moon_look.h"

#include <cmath>

#include "almanac/apparent_places.h"
#include "almanac/span_places.h"
#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AAMoon.h"
#include "constants/constants.h"
#include "ephemeris/AANutation.h"

namespace almanac {
namespace {

using constants::kRadiansPerDegree;
// The inclination of the Moon's mean equator to the ecliptic (Meeus chapter 53).
constexpr double kLunarEquatorInclinationDeg = 1.54242;

// An angle in radians as degrees, 0 <= value < 360.
double degrees0To360(double radians) {
  return CAACoordinateTransformation::MapTo0To360Range(radians / kRadiansPerDegree);
}

struct RightAscensionDeclination {
  double ra;   // radians
  double dec;  // radians
};

RightAscensionDeclination equatorial(const Vector3& v) {
  return {std::atan2(v.y, v.x), std::atan2(v.z, std::hypot(v.x, v.y))};
}

// The position angle at `from` of the great circle towards `to`, radians (Meeus 48.5 in its
// general form: north 0, east pi/2).
double positionAngle(const RightAscensionDeclination& from, const RightAscensionDeclination& to) {
  return std::atan2(std::cos(to.dec) * std::sin(to.ra - from.ra),
                    std::sin(to.dec) * std::cos(from.dec) - std::cos(to.dec) * std::sin(from.dec) * std::cos(to.ra - from.ra));
}

// The longitude of the Moon's mean ascending node, degrees, mean equinox of date (Meeus 47.7),
// T Julian centuries of TT from J2000.0.
double meanAscendingNodeDeg(double t) {
  return 125.0445479 - 1934.1362891 * t + 0.0020754 * t * t + t * t * t / 467441.0 - t * t * t * t / 60616000.0;
}

// The physical libration (Meeus chapter 53): rho, sigma, tau in degrees from the Moon's mean
// anomaly M', the Sun's M, the argument of latitude F, the elongation D (radians), the
// eccentricity factor E, the node Omega and T (Julian centuries of TT from J2000.0).
struct PhysicalLibration {
  double rho;
  double sigma;
  double tau;
};

PhysicalLibration physicalLibration(double jdTT, double t, double omega) {
  const double m = CAAMoon::SunMeanAnomaly(jdTT) * kRadiansPerDegree;
  const double mp = CAAMoon::MeanAnomaly(jdTT) * kRadiansPerDegree;
  const double f = CAAMoon::ArgumentOfLatitude(jdTT) * kRadiansPerDegree;
  const double d = CAAMoon::MeanElongation(jdTT) * kRadiansPerDegree;
  const double e = CAAMoon::Eccentricity(jdTT);
  const double k1 = (119.75 + 131.849 * t) * kRadiansPerDegree;
  const double k2 = (72.56 + 20.186 * t) * kRadiansPerDegree;
  using std::cos;
  using std::sin;
  const double rho = -0.02752 * cos(mp) - 0.02245 * sin(f) + 0.00684 * cos(mp - 2 * f) - 0.00293 * cos(2 * f) -
                     0.00085 * cos(2 * f - 2 * d) - 0.00054 * cos(mp - 2 * d) - 0.00020 * sin(mp + f) -
                     0.00020 * cos(mp + 2 * f) - 0.00020 * cos(mp - f) + 0.00014 * cos(mp + 2 * f - 2 * d);
  const double sigma = -0.02816 * sin(mp) + 0.02244 * cos(f) - 0.00682 * sin(mp - 2 * f) - 0.00279 * sin(2 * f) -
                       0.00083 * sin(2 * f - 2 * d) + 0.00069 * sin(mp - 2 * d) + 0.00040 * cos(mp + f) -
                       0.00025 * sin(2 * mp) - 0.00023 * sin(mp + 2 * f) + 0.00020 * cos(mp - f) +
                       0.00019 * sin(mp - f) + 0.00013 * sin(mp + 2 * f - 2 * d) - 0.00010 * cos(mp - 3 * f);
  const double tau = 0.02520 * e * sin(m) + 0.00473 * sin(2 * mp - 2 * f) - 0.00467 * sin(mp) + 0.00396 * sin(k1) +
                     0.00276 * sin(2 * mp - 2 * d) + 0.00196 * sin(omega) - 0.00183 * cos(mp - f) +
                     0.00115 * sin(mp - 2 * d) - 0.00096 * sin(mp - d) + 0.00046 * sin(2 * f - 2 * d) -
                     0.00039 * sin(mp - f) - 0.00032 * sin(mp - m - d) + 0.00027 * sin(2 * mp - m - 2 * d) +
                     0.00023 * sin(k2) - 0.00014 * sin(2 * d) + 0.00014 * cos(2 * mp - 2 * f) -
                     0.00012 * sin(mp - 2 * f) - 0.00012 * sin(2 * mp) + 0.00011 * sin(2 * mp - 2 * m - 2 * d);
  return {rho, sigma, tau};
}

}  // namespace

MoonLook moonLookAt(const Coordinates& observer, const Instant& instant) {
  return moonLookAt(observer, instant, ApparentPlaceTable::direct(instant.unixSecondsReal()));
}

MoonLook moonLookAt(const Coordinates& observer, const Instant& instant, const ApparentPlaces& places) {
  const double utc = instant.unixSecondsReal();
  MoonLook look;

  // The bright limb from the geocentric places.
  const RightAscensionDeclination moon = equatorial(places.moon);
  const RightAscensionDeclination sun = equatorial(places.sun);
  const double chi = positionAngle(moon, sun);
  look.brightLimbAngleDeg = degrees0To360(chi);

  // The parallactic angle from the topocentric place.
  const ObserverOnEarth place(observer);
  const double theta = place.localSiderealTime(utc, places.equationOfEquinoxes);
  const RightAscensionDeclination topocentric = equatorial(places.moon - place.position(theta));
  const double hourAngle = theta - topocentric.ra;
  const double phi = observer.latitude * kRadiansPerDegree;
  const double q = std::atan2(std::sin(hourAngle), std::tan(phi) * std::cos(topocentric.dec) -
                                                       std::sin(topocentric.dec) * std::cos(hourAngle));
  look.parallacticAngleDeg = q / kRadiansPerDegree;
  look.zenithBrightLimbAngleDeg = degrees0To360(chi - q);

  // The libration, optical (Meeus 53.1) plus physical, and the axis (Meeus chapter 53).
  const double jdTT = instant.jdTt();
  const double t = (jdTT - 2451545.0) / 36525.0;
  const CAAMoonGeometricPosition geometric = CAAMoon::GeometricPosition(jdTT);
  const double nutationDeg = CAANutation::NutationInLongitude(jdTT) / 3600.0;
  const double epsilon = CAANutation::TrueObliquityOfEcliptic(jdTT) * kRadiansPerDegree;
  const double node = meanAscendingNodeDeg(t);
  const double inclination = kLunarEquatorInclinationDeg * kRadiansPerDegree;
  const double w = (geometric.Longitude - node) * kRadiansPerDegree;  // lambda - delta psi - Omega
  const double beta = geometric.Latitude * kRadiansPerDegree;
  const double a = std::atan2(std::sin(w) * std::cos(beta) * std::cos(inclination) - std::sin(beta) * std::sin(inclination),
                              std::cos(w) * std::cos(beta));
  const double f = CAAMoon::ArgumentOfLatitude(jdTT) * kRadiansPerDegree;
  const double opticalLongitude = std::remainder(a - f, 2.0 * constants::kPi) / kRadiansPerDegree;
  const double opticalLatitude =
      std::asin(-std::sin(w) * std::cos(beta) * std::sin(inclination) - std::sin(beta) * std::cos(inclination));
  const PhysicalLibration physical = physicalLibration(jdTT, t, node * kRadiansPerDegree);
  look.librationLongitudeDeg =
      opticalLongitude - physical.tau + (physical.rho * std::cos(a) + physical.sigma * std::sin(a)) * std::tan(opticalLatitude);
  look.librationLatitudeDeg = opticalLatitude / kRadiansPerDegree + physical.sigma * std::cos(a) - physical.rho * std::sin(a);
  const double b = look.librationLatitudeDeg * kRadiansPerDegree;
  const double tilt = inclination + physical.rho * kRadiansPerDegree;
  const double v = (node + nutationDeg + physical.sigma / std::sin(inclination)) * kRadiansPerDegree;
  const double x = std::sin(tilt) * std::sin(v);
  const double y = std::sin(tilt) * std::cos(v) * std::cos(epsilon) - std::cos(tilt) * std::sin(epsilon);
  const double omega = std::atan2(x, y);
  look.axisAngleDeg = degrees0To360(std::asin(std::hypot(x, y) * std::cos(moon.ra - omega) / std::cos(b)));
  return look;
}

}  // namespace almanac
