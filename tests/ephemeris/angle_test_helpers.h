#pragma once
// Sexagesimal values as printed in the worked examples, turned into decimal units.
#include <cmath>

#include "ephemeris/AACoordinateTransformation.h"

// Degrees of "d m s" with a sign, e.g. dms(-7, 47, 1.74) for -7 deg 47' 01.74".
inline double dms(double degrees, double minutes, double seconds) {
  const bool positive = !(degrees < 0.0 || (degrees == 0.0 && std::signbit(degrees)));
  return CAACoordinateTransformation::DMSToDegrees(std::abs(degrees), minutes, seconds, positive);
}
// Hours of "h m s".
inline double hms(double hours, double minutes, double seconds) {
  return CAACoordinateTransformation::DMSToDegrees(hours, minutes, seconds);
}

constexpr double kArcsecond = 1.0 / 3600.0;     // degrees
constexpr double kSecondOfTime = 1.0 / 3600.0;  // hours
