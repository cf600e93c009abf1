#pragma once
// The constants every layer shares, each written once: the angle conversions, the Earth's radii
// and the Moon's radius of the rise and set definitions.
#include <numbers>

namespace constants {

// Angles.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kRadiansPerDegree = kPi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / kPi;
inline constexpr double kArcsecondsPerRadian = 648000.0 / kPi;  // 3600 x 180 / pi
inline constexpr double kRadiansPerArcsecond = kPi / 648000.0;

// The Earth's equatorial radius of the IAU 1976 system, km (Meeus, Astronomical Algorithms,
// chapter 11): the unit of the topocentric vectors and parallaxes.
inline constexpr double kEarthEquatorialRadiusKm = 6378.14;
// The Earth's mean radius of the IUGG, km: great-circle distances between places.
inline constexpr double kEarthMeanRadiusKm = 6371.0088;

// The Moon's radius in Earth equatorial radii, 0.272481 (Meeus chapter 47, k = 0.2725 of the
// semidiameter): the upper limb of moonrise and moonset.
inline constexpr double kMoonRadiusEarthRadii = 0.272481;

}  // namespace constants
