#pragma once
// The Moon's illuminated fraction, phase angle and elongation from the full theories of the
// position report (Meeus, Astronomical Algorithms, 2nd ed., chapter 48), as opposed to the quick
// estimate of MoonPhaseFXP.
//
// Method: the geocentric elongation psi of the Moon from the Sun between their apparent places
// (Meeus 48.2, cos psi = sin d0 sin d + cos d0 cos d cos(a0 - a), taken here as the angle between
// the two unit vectors, exact near 0 and 180 degrees); the phase angle i from
// tan i = R sin psi / (Delta - R cos psi) (48.3), R the Sun's distance (Meeus's truncated Earth
// series, Appendix III: its error of about 1e-6 AU moves i by less than 1e-8 degree) and Delta
// the Moon's (chapter 47); the illuminated fraction k = (1 + cos i) / 2 (48.1).
#include "report/position_report.h"

struct MoonIllumination {
  double illuminatedFraction = 0.0;  // k, 0 (new) to 1 (full)
  double phaseAngleDeg = 0.0;        // i, the Sun-Moon-Earth angle, degrees, 0..180
  double elongationDeg = 0.0;        // psi, the Sun-Earth-Moon angle, degrees, 0..180
};

// From the apparent geocentric places of the Sun and the Moon at a Julian Day in TT (those of
// computePositionReport), the distances evaluated at that Julian Day.
MoonIllumination moonIlluminationMeeus48(const EquatorialPosition& sun, const EquatorialPosition& moon, double jdTt);
