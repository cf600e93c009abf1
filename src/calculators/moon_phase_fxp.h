#pragma once
// The Moon's phase, age, illuminated fraction, distance, approximate ecliptic place, phase name
// and zodiac constellation from a moment alone, by four mean lunar months (synodic, anomalistic,
// draconic, sidereal) counted from epochs near 2000 January, with the three largest periodic
// terms of the distance and the longitude (equation of the centre, evection, variation).
//
// The Julian Date is carried as a whole day number and a day fraction, so that each epoch
// difference is taken between whole numbers first and loses no precision to the size of the
// Julian Date. The moment is UTC.
#include <cstdint>

class MoonPhaseFXP {
 public:
  double dayNumber = 0;             // whole Julian Day number of the moment (the day began at the preceding noon UTC)
  double phase = 0;                 // fraction of the synodic month since new moon, 0 to below 1 (0.5 full)
  double age = 0;                   // days since new moon
  double illuminationFraction = 0;  // illuminated fraction of the disc, 0 to 1
  double distance = 0;              // Earth radii
  double eclipticLatitude = 0;      // degrees
  double eclipticLongitude = 0;     // degrees; may lie a few degrees below 0, never above 360
  const char* phaseName = "";       // one of phaseNames
  const char* zodiacName = "";      // one of zodiacNames

  // Fills every field for a moment in seconds since 1970-01-01 00:00:00 UTC.
  void calculate(std::int64_t moment);

  // Whole Julian Day number of a UTC moment: floor(moment / 86400 + 0.5) + 2440587, the quotient
  // in extended precision. Valid for moments within about 5 million years of 1970.
  static std::int32_t julianDay(std::int64_t moment);
  // Day fraction since noon UTC: x - floor(x), x = moment / 86400 + 0.5 rounded to double.
  static double julianDateFrac(std::int64_t moment);

  // Name of the phase nearest to an eighth of the month; 15/16 and above is "New" again.
  static const char* phaseNameOf(double phase);
  // Constellation of an ecliptic longitude (degrees) by the unequal boundaries of zodiacAngles.
  static const char* zodiacNameOf(double eclipticLongitude);
};

extern const char* const phaseNames[8];
extern const char* const zodiacNames[12];
// Upper bound (exclusive) of the longitude of each constellation, degrees, single precision.
extern const float zodiacAngles[12];
