#include "ephemeris/AASun.h"

#include <numbers>

#include "ephemeris/AAEarth.h"
#include "ephemeris/AAFK5.h"
#include "ephemeris/AANutation.h"
#include "constants/constants.h"

namespace {

using Transform = CAACoordinateTransformation;

using constants::kArcsecondsPerRadian;

// Daily variation of the Sun's geometric longitude for the aberration, arcseconds per day, from
// the time derivative of the Earth's L series (exact for the series, no fitted expression). The
// VSOP87D longitude is referred to the equinox of date, so that rate contains the precession in
// longitude; the aberration depends on the Earth's velocity in a fixed frame (Meeus's expression
// for the daily variation in chapter 25 has the sidereal mean rate, 3548.193"/day). The rate of
// the general precession in longitude, p = 5029.0966" T + 1.11113" T^2 (IAU 1976, Lieske et al.
// 1977; Meeus chapter 21), is therefore removed: 0.138"/day, 0.0008" of aberration.
double dailyVariationInFixedFrame(double earthLongitudeRate, double JD) {
  const double T = (JD - 2451545.0) / 36525.0;
  const double precessionRate = (5029.0966 + 2.22226 * T) / 36525.0;
  return earthLongitudeRate * kArcsecondsPerRadian - precessionRate;
}

// Geometric longitude of the Sun, Theta = L + 180 degrees (not reduced), and its latitude
// beta = -B, in degrees.
double geometricLongitude(const CAAEarthPosition& earth) {
  return Transform::RadiansToDegrees(earth.L) + 180.0;
}
double geometricLatitude(const CAAEarthPosition& earth) {
  return -Transform::RadiansToDegrees(earth.B);
}

double apparentLongitude(double JD, const CAAEarthPosition& earth, bool highPrecision, double nutationInLongitude) {
  const double theta = geometricLongitude(earth);
  const double aberration =
      highPrecision ? CAASun::Aberration(earth.R, dailyVariationInFixedFrame(earth.LRate, JD))
                    : CAASun::AberrationLowPrecision(earth.R);
  const double corrections = CAAFK5::CorrectionInLongitude(theta, geometricLatitude(earth), JD) +
                             nutationInLongitude + aberration;  // arcseconds
  return Transform::MapTo0To360Range(theta + corrections / 3600.0);
}

double apparentLatitude(double JD, const CAAEarthPosition& earth) {
  return geometricLatitude(earth) +
         CAAFK5::CorrectionInLatitude(geometricLongitude(earth), JD) / 3600.0;
}

}  // namespace

double CAASun::ApparentEclipticLongitude(double JD, bool highPrecision) {
  return ApparentEclipticLongitude(JD, highPrecision, CAANutation::NutationInLongitude(JD));
}

double CAASun::ApparentEclipticLongitude(double JD, bool highPrecision, double nutationInLongitude) {
  return apparentLongitude(JD, CAAEarth::Position(JD, highPrecision, highPrecision), highPrecision, nutationInLongitude);
}

double CAASun::ApparentEclipticLatitude(double JD, bool highPrecision) {
  return apparentLatitude(JD, CAAEarth::Position(JD, highPrecision));
}

CAA2DCoordinate CAASun::ApparentEclipticCoordinates(double JD, bool highPrecision) {
  const CAAEarthPosition earth = CAAEarth::Position(JD, highPrecision, highPrecision);
  return {apparentLongitude(JD, earth, highPrecision, CAANutation::NutationInLongitude(JD)), apparentLatitude(JD, earth)};
}

CAASun::ApparentPosition CAASun::ApparentEclipticPosition(double JD, double nutationInLongitude) {
  const CAAEarthPosition earth = CAAEarth::Position(JD, true, true);
  return {{apparentLongitude(JD, earth, true, nutationInLongitude), apparentLatitude(JD, earth)}, earth.R};
}

double CAASun::AberrationLowPrecision(double R) { return -20.4898 / R; }

double CAASun::Aberration(double R, double dailyVariation) {
  return -0.005775518 * R * dailyVariation;
}
