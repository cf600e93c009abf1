#pragma once
// The equinoxes and solstices: the instants at which the Sun's apparent geocentric ecliptic
// longitude, referred to the true equinox of date, reaches 0 (March equinox), 90 (June
// solstice), 180 (September equinox) and 270 degrees (December solstice).
//
// Theory: CAAPrecisePlaces::Sun, the apparent longitude from the complete VSOP87D Earth series
// with the aberration (Meeus, Astronomical Algorithms, 2nd ed., chapter 25, "higher accuracy"),
// moved to the IAU 2006 precession, with the IAU 1980 nutation in longitude, evaluated at TT.
//
// Method: the mean instants of Meeus's Table 27.B (chapter 27) as first guesses, refined by the
// secant method on the longitude's difference from its target down to 1 ms of TT; the instant is
// then turned to UTC (Instant::fromJdTt). Accuracy against PyEphem 4.1.4 over 1900-2100
// (tests/almanac/seasons_test.cpp): see doc/eclipses.md.
#include <vector>

#include "almanac/events.h"
#include "location/instant.h"

namespace almanac {

// The equinoxes and solstices at instants from `start` up to, not including, `end`, in time
// order (kinds MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice). Throws
// std::invalid_argument unless start <= end.
std::vector<Event> equinoxesAndSolstices(const Instant& start, const Instant& end);

// The instant (Julian Day, TT) near `guessJdTt` (within a few weeks) at which the Sun's apparent
// longitude reaches `longitudeDeg` (degrees), by the method above.
double solarLongitudeInstantJdTt(double longitudeDeg, double guessJdTt);

}  // namespace almanac
