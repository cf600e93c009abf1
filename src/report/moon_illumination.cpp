/*
 * Finds how much of the Moon is lit from the directions of Sun and Moon: their dot and cross
 * products give the elongation, and the distances turn it into the phase angle. Both distances
 * must be in kilometres.
 */
#include "report/moon_illumination.h"

#include <cmath>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AAEarth.h"
#include "ephemeris/AAMoon.h"

namespace {

constexpr double kAstronomicalUnitKm = 149597870.7;  // IAU 2012

struct UnitVector {
  double x, y, z;
};

UnitVector direction(const EquatorialPosition& place) {
  const double ra = CAACoordinateTransformation::HoursToRadians(place.rightAscension);
  const double dec = CAACoordinateTransformation::DegreesToRadians(place.declination);
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

}  // namespace

MoonIllumination moonIlluminationMeeus48(const EquatorialPosition& sun, const EquatorialPosition& moon, double jdTt) {
  const UnitVector s = direction(sun);
  const UnitVector m = direction(moon);
  const double cosPsi = s.x * m.x + s.y * m.y + s.z * m.z;
  const double sinPsi = std::hypot(s.y * m.z - s.z * m.y, s.z * m.x - s.x * m.z, s.x * m.y - s.y * m.x);
  const double sunDistanceKm = CAAEarth::Position(jdTt, false).R * kAstronomicalUnitKm;
  const double moonDistanceKm = CAAMoon::RadiusVector(jdTt);
  // sinPsi is never negative, so atan2 stays within 0 to 180 degrees. At elongation 0 the second
  // argument is negative, giving 180 degrees and fraction 0.
  const double phaseAngle = std::atan2(sunDistanceKm * sinPsi, moonDistanceKm - sunDistanceKm * cosPsi);
  return {(1.0 + std::cos(phaseAngle)) / 2.0, CAACoordinateTransformation::RadiansToDegrees(phaseAngle),
          CAACoordinateTransformation::RadiansToDegrees(std::atan2(sinPsi, cosPsi))};
}
