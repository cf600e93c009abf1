#include "ephemeris/PrecisePlaces.h"

#include <cmath>

#include "constants/constants.h"
#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AAMoon.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/AASun.h"
#include "ephemeris/ElpMpp02.h"
#include "ephemeris/Precession2006.h"

namespace {

using constants::kDegreesPerRadian;
using Transform = CAACoordinateTransformation;
constexpr double kSpeedOfLightKmPerDay = 299792.458 * 86400.0;

// The Sun's longitude correction from the IAU 1976 precession that the VSOP87D variables of date
// carry to that of IAU 2006, arcseconds: p_A(2006) - p_A(1976), with p_A(1976) = 5029.0966" T +
// 1.11113" T^2 - 0.000006" T^3 (Lieske et al. 1977). What then remains against JPL's DE431 in
// the ICRS (swetest, 1900-2100, tests/ephemeris) is a slow rotation, 0.0138" + 0.0218" T fitted
// by least squares (the orientation of the FK5 equinox against the ICRS and of VSOP87's frame
// against DE431's), taken out too; a quadratic would gain only 0.003".
double sunLongitudeCorrection(double JD) {
  const double T = (JD - 2451545.0) / 36525.0;
  const double p1976 = T * (5029.0966 + T * (1.11113 - T * 0.000006));
  const double frame = 0.0138 + 0.0218 * T;
  return CAAPrecession2006::GeneralPrecessionInLongitude(JD) * kDegreesPerRadian * 3600.0 - p1976 + frame;
}

}  // namespace

double CAAPrecisePlaces::LightTimeDays(double distanceKm) { return distanceKm / kSpeedOfLightKmPerDay; }

PreciseEclipticPlace CAAPrecisePlaces::Moon(double JD) { return Moon(JD, CAANutation::NutationInLongitude(JD)); }

PreciseEclipticPlace CAAPrecisePlaces::Moon(double JD, double nutationInLongitude) {
  // The light time from the abridged theory's distance (good to tens of km, 1e-4 s).
  const double abridgedDistance = CAAMoon::RadiusVector(JD);
  const double emitted = JD - LightTimeDays(abridgedDistance);
  const Vector3d v = CAAPrecession2006::EclipticJ2000ToDate(emitted) * CAAElpMpp02::VectorJ2000(emitted);
  const double emittedDistance = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // The distance is the geometric one at the instant: the change over the light time (up to
  // 0.13 km) from the abridged theory, whose rate is good to a fraction of a percent.
  const double distance = emittedDistance + abridgedDistance - CAAMoon::RadiusVector(emitted);
  return {Transform::MapTo0To360Range(std::atan2(v[1], v[0]) * kDegreesPerRadian + nutationInLongitude / 3600.0),
          std::asin(v[2] / emittedDistance) * kDegreesPerRadian, distance};
}

PreciseEclipticPlace CAAPrecisePlaces::Sun(double JD) { return Sun(JD, CAANutation::NutationInLongitude(JD)); }

PreciseEclipticPlace CAAPrecisePlaces::Sun(double JD, double nutationInLongitude) {
  const CAASun::ApparentPosition apparent = CAASun::ApparentEclipticPosition(JD, nutationInLongitude);
  return {Transform::MapTo0To360Range(apparent.ecliptic.X + sunLongitudeCorrection(JD) / 3600.0), apparent.ecliptic.Y,
          apparent.R * kAstronomicalUnitKm};
}

double CAAPrecisePlaces::TrueObliquity(double JD) {
  return CAAPrecession2006::MeanObliquity(JD) * kDegreesPerRadian + CAANutation::NutationInObliquity(JD) / 3600.0;
}
