/*
 * Solves the Sun-Earth-Moon triangle from two geocentric vectors.
 */
#include "almanac/moon_illumination.h"

#include <cmath>
#include "constants/constants.h"

namespace almanac {

MoonIllumination moonIlluminationMeeus48(const Vector3& sun, const Vector3& moon) {
  using constants::kDegreesPerRadian;
  const double sunDistance = std::sqrt(dot(sun, sun));
  const double moonDistance = std::sqrt(dot(moon, moon));
  const double product = sunDistance * moonDistance;
  const double cosPsi = dot(sun, moon) / product;
  // A cross product's length is never negative, which keeps both atan2 results within 0 to 180
  // degrees.
  const double sinPsi =
      std::hypot(sun.y * moon.z - sun.z * moon.y, sun.z * moon.x - sun.x * moon.z, sun.x * moon.y - sun.y * moon.x) /
      product;
  // At opposition cosPsi is -1 and sinPsi 0, so the angle is 0 and the fraction 1.
  const double phaseAngle = std::atan2(sunDistance * sinPsi, moonDistance - sunDistance * cosPsi);
  return {(1.0 + std::cos(phaseAngle)) / 2.0, phaseAngle * kDegreesPerRadian, std::atan2(sinPsi, cosPsi) * kDegreesPerRadian};
}

}  // namespace almanac
