#pragma once
// The Moon's illuminated fraction, phase angle and elongation from the apparent geocentric places
// of the Sun and the Moon (Meeus, Astronomical Algorithms, 2nd ed., chapter 48), the one
// computation of them for the table of days and the single-moment report.
//
// Method: the geocentric elongation psi of the Moon from the Sun, the angle between the two
// vectors (Meeus 48.2 in vector form: atan2 of the cross and the dot product, exact near 0 and
// 180 degrees); the phase angle i from tan i = R sin psi / (Delta - R cos psi) (48.3), R and
// Delta the vectors' lengths, the Sun's and the Moon's distances; the illuminated fraction
// k = (1 + cos i) / 2 (48.1).
#include "almanac/apparent_places.h"

namespace almanac {

struct MoonIllumination {
  double illuminatedFraction = 0.0;  // k, 0 (new) to 1 (full)
  double phaseAngleDeg = 0.0;        // i, the Sun-Moon-Earth angle, degrees, 0..180
  double elongationDeg = 0.0;        // psi, the Sun-Earth-Moon angle, degrees, 0..180
};

// From the geocentric vectors of the Sun and the Moon at one instant, in one frame and one unit
// of length (any: Earth radii, km).
MoonIllumination moonIlluminationMeeus48(const Vector3& sun, const Vector3& moon);
// The illuminated fraction alone, from the places of one instant.
inline double illuminatedFraction(const ApparentPlaces& places) {
  return moonIlluminationMeeus48(places.sun, places.moon).illuminatedFraction;
}

}  // namespace almanac
