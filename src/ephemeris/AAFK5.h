#pragma once
// Reduction of VSOP87 ecliptic coordinates from the theory's dynamical equinox and ecliptic to
// the FK5 system (Meeus, Astronomical Algorithms, 2nd ed., formula 32.3; applied to the Sun as in
// chapter 25). JD is a Julian Day in TT; longitudes and latitudes in degrees, results in
// arcseconds, to be added to the VSOP87 values.
class CAAFK5 {
 public:
  // -0.09033" + 0.03916" (cos L' + sin L') tan B, L' = L - 1.397 T - 0.00031 T^2 (T in Julian
  // centuries from J2000.0).
  static double CorrectionInLongitude(double longitude, double latitude, double JD);
  // +0.03916" (cos L' - sin L').
  static double CorrectionInLatitude(double longitude, double JD);
};
