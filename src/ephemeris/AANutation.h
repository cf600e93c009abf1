#pragma once
// Nutation and the obliquity of the ecliptic: IAU 1980 theory of nutation, the 63 terms of
// Meeus, Astronomical Algorithms, 2nd ed., table 22.A; mean obliquity by Laskar (Meeus 22.3).
// Every argument is a Julian Day in Terrestrial Time (TT).
class CAANutation {
 public:
  static double NutationInLongitude(double JD);   // arcseconds
  static double NutationInObliquity(double JD);   // arcseconds
  static double MeanObliquityOfEcliptic(double JD);  // degrees
  static double TrueObliquityOfEcliptic(double JD);  // degrees: mean obliquity + nutation in obliquity
};
