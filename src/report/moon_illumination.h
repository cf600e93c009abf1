#pragma once
// The Moon's illuminated fraction, phase angle and elongation at the run's moment from the full
// theories of the position report, as opposed to the quick estimate of MoonPhaseFXP: the
// apparent places of computePositionReport with the Sun's distance from Meeus's truncated Earth
// series (Appendix III: its error of about 1e-6 AU moves the phase angle by less than 1e-8
// degree) and the Moon's from chapter 47, through almanac::moonIlluminationMeeus48 (Meeus
// chapter 48).
#include "almanac/moon_illumination.h"
#include "location/instant.h"
#include "report/position_report.h"

// The distances are evaluated at the instant's TT Julian Day, the time of the places.
almanac::MoonIllumination moonIlluminationAt(const PositionReport& positions, const Instant& instant);
