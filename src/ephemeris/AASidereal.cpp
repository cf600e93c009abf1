/*
 * Sidereal time is built from a polynomial that holds only at 0h UT, so the instant is split into
 * its preceding midnight and the hours since. The apparent time starts from the mean one and adds
 * a nutation term converted from arcseconds to hours.
 */
#include "ephemeris/AASidereal.h"

#include <cmath>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AANutation.h"

using Transform = CAACoordinateTransformation;

double CAASidereal::MeanGreenwichSiderealTime(double JD) {
  // Julian Days begin at noon, hence the half-day shifts: 2451545.0 gives 2451544.5 and 12 hours.
  const double JD0 = std::floor(JD - 0.5) + 0.5;  // the preceding 0h UT
  const double hoursSince0h = (JD - JD0) * 24.0;
  const double T = (JD0 - 2451545.0) / 36525.0;
  const double theta0 =  // degrees, Meeus 12.3
      100.46061837 + 36000.770053608 * T + 0.000387933 * T * T - T * T * T / 38710000.0;
  return Transform::MapTo0To24Range(Transform::DegreesToHours(Transform::MapTo0To360Range(theta0)) +
                                    1.00273790935 * hoursSince0h);
}

double CAASidereal::ApparentGreenwichSiderealTime(double JD) {
  const double epsilon = Transform::DegreesToRadians(CAANutation::TrueObliquityOfEcliptic(JD));
  const double equationOfEquinoxes =  // arcseconds
      CAANutation::NutationInLongitude(JD) * std::cos(epsilon);
  return Transform::MapTo0To24Range(MeanGreenwichSiderealTime(JD) +
                                    Transform::DegreesToHours(equationOfEquinoxes / 3600.0));
}
