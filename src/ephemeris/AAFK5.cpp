/*
 * Turns degrees into small FK5 corrections in arcseconds; both methods shift the longitude through
 * the same helper, so they work from an identical L'.
 */
#include "ephemeris/AAFK5.h"

#include <cmath>

#include "ephemeris/AACoordinateTransformation.h"

namespace {

// L' of Meeus 32.3, in radians.
double shiftedLongitude(double longitude, double JD) {
  const double T = (JD - 2451545.0) / 36525.0;
  return CAACoordinateTransformation::DegreesToRadians(longitude - 1.397 * T - 0.00031 * T * T);
}

}  // namespace

double CAAFK5::CorrectionInLongitude(double longitude, double latitude, double JD) {
  const double Lp = shiftedLongitude(longitude, JD);
  // At latitude 0 the tangent vanishes and -0.09033 arcseconds remains, whatever the longitude.
  return -0.09033 + 0.03916 * (std::cos(Lp) + std::sin(Lp)) *
                        std::tan(CAACoordinateTransformation::DegreesToRadians(latitude));
}

double CAAFK5::CorrectionInLatitude(double longitude, double JD) {
  const double Lp = shiftedLongitude(longitude, JD);
  return 0.03916 * (std::cos(Lp) - std::sin(Lp));
}
