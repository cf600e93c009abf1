#pragma once
// Apparent geocentric position of the Sun from the VSOP87 Earth series (Meeus, Astronomical
// Algorithms, 2nd ed., chapter 25, "higher accuracy"): the Earth's heliocentric position
// (CAAEarth) turned through 180 degrees, reduced to the FK5 system (Meeus 32.3), corrected for
// nutation in longitude (IAU 1980, Meeus chapter 22) and for aberration. Every JD is a Julian Day
// in TT; results are referred to the true equinox of date.
//
// highPrecision true: the complete VSOP87D Earth series, aberration -0.005775518" x R x the
// daily variation of the Sun's longitude in arcseconds (Meeus chapter 25).
// highPrecision false: Meeus's truncated Earth series of Appendix III, aberration -20.4898" / R
// (Meeus chapter 25). ApparentEclipticLongitude(JD, false) is the path for repeated use, e.g. the
// moon phase search: one pass over the 195 terms and the 63 sine terms of the nutation in
// longitude.
#include "ephemeris/AACoordinateTransformation.h"

class CAASun {
 public:
  // Apparent ecliptic longitude, degrees, 0 <= value < 360.
  static double ApparentEclipticLongitude(double JD, bool highPrecision);
  // The same with the nutation in longitude given, arcseconds (CAANutation::NutationInLongitude of
  // the same JD), for a caller that shares one evaluation of it between the Sun and the Moon.
  static double ApparentEclipticLongitude(double JD, bool highPrecision, double nutationInLongitude);
  // Ecliptic latitude, degrees (aberration and nutation do not change it).
  static double ApparentEclipticLatitude(double JD, bool highPrecision);
  // Both of the above from one evaluation of the Earth series: X longitude, Y latitude.
  static CAA2DCoordinate ApparentEclipticCoordinates(double JD, bool highPrecision);
  // The same from the complete series with the nutation in longitude given (arcseconds), and
  // the radius vector of that evaluation (AU).
  struct ApparentPosition {
    CAA2DCoordinate ecliptic;
    double R;
  };
  static ApparentPosition ApparentEclipticPosition(double JD, double nutationInLongitude);

  // Aberration in longitude, arcseconds, for the radius vector R (AU): -20.4898" / R (Meeus
  // chapter 25).
  static double AberrationLowPrecision(double R);
  // Aberration in longitude, arcseconds: -0.005775518 x R x dailyVariation (Meeus chapter 25), the
  // daily variation of the Sun's longitude in arcseconds per day, referred to a fixed equinox.
  static double Aberration(double R, double dailyVariation);
};
