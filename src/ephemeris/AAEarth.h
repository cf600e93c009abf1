#pragma once
// Heliocentric position of the Earth from the VSOP87 theory, version D (Bretagnon & Francou,
// Astron. Astrophys. 202, 309, 1988): ecliptic longitude and latitude referred to the mean
// ecliptic and equinox of date, and the radius vector. Method of Meeus, Astronomical Algorithms,
// 2nd ed., chapter 32.

// Units: L and B in radians (L is the series sum, not reduced to 0..2 pi), R in astronomical
// units, LRate in radians per day.
struct CAAEarthPosition {
  double L = 0.0;
  double B = 0.0;
  double R = 0.0;
  double LRate = 0.0;  // dL/dt; filled only when asked for, otherwise 0
};

class CAAEarth {
 public:
  // Position at a Julian Day in TT (the series' time argument is TDB; the two differ by less
  // than 2 ms). fullSeries true: the complete VSOP87D Earth series (2425 terms); false: the
  // truncated series of Meeus's Appendix III (195 terms). Each series (L, B, R) is evaluated
  // once. withLongitudeRate adds LRate, the time derivative of the L series taken term by term
  // in the same pass.
  static CAAEarthPosition Position(double JD, bool fullSeries, bool withLongitudeRate = false);
};
