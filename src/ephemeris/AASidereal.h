#pragma once
// Sidereal time at Greenwich (Meeus, Astronomical Algorithms, 2nd ed., chapter 12). JD is a
// Julian Day of Universal Time (UT1; a UTC Julian Day may stand for it at the one-second level).
// Results in hours, 0 <= value < 24.
class CAASidereal {
 public:
  // Mean sidereal time: Meeus 12.3 at the preceding 0h UT plus 1.00273790935 x the time of day.
  static double MeanGreenwichSiderealTime(double JD);
  // Mean sidereal time plus the equation of the equinoxes, the nutation in longitude times the
  // cosine of the true obliquity (IAU 1980 nutation and Laskar's mean obliquity, chapter 22,
  // evaluated at the same JD).
  static double ApparentGreenwichSiderealTime(double JD);
};
