/*
 * Rebuilds the Sun's and Moon's geocentric vectors from the report's apparent places and
 * separately computed distances, then hands both to the Meeus chapter 48 calculation.
 */
#include "report/moon_illumination.h"

#include <cmath>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AAEarth.h"
#include "ephemeris/AAMoon.h"

namespace {

// The geocentric vector of an apparent place at a distance, true equator and equinox of date.
almanac::Vector3 placeVector(const EquatorialPosition& place, double distance) {
  // Right ascension is in hours and declination in degrees, so each needs its own conversion.
  const double ra = CAACoordinateTransformation::HoursToRadians(place.rightAscension);
  const double dec = CAACoordinateTransformation::DegreesToRadians(place.declination);
  return {distance * std::cos(dec) * std::cos(ra), distance * std::cos(dec) * std::sin(ra), distance * std::sin(dec)};
}

}  // namespace

almanac::MoonIllumination moonIlluminationAt(const PositionReport& positions, const Instant& instant) {
  // R is in astronomical units while the Moon's radius vector is already in kilometres; both
  // vectors must share one unit.
  const double sunDistanceKm = CAAEarth::Position(instant.jdTt(), false).R * almanac::kAstronomicalUnitKm;
  const double moonDistanceKm = CAAMoon::RadiusVector(instant.jdTt());
  return almanac::moonIlluminationMeeus48(placeVector(positions.sun.equatorial, sunDistanceKm),
                                          placeVector(positions.moon.equatorial, moonDistanceKm));
}
