#include "ephemeris/AACoordinateTransformation.h"

#include <cmath>
#include <numbers>
#include "constants/constants.h"

namespace {

using constants::kDegreesPerRadian;

// Reduces `value` to 0 <= result < period by subtracting whole periods: the multiple is exact and,
// for values of a period or more, so is the difference (Sterbenz); far cheaper than fmod. A
// quotient rounded up to the next whole number leaves a tiny negative remainder, raised by one
// period; one that then rounds up to the period itself is folded back to 0. Adding 0.0 turns -0.0
// into +0.0. NaN stays NaN.
double reduceToPeriod(double value, double period) {
  double result = value - period * std::floor(value / period);
  if (result < 0.0) result += period;
  if (result >= period) result -= period;
  return result + 0.0;
}

}  // namespace

double CAACoordinateTransformation::DegreesToRadians(double degrees) {
  return degrees / kDegreesPerRadian;
}
double CAACoordinateTransformation::RadiansToDegrees(double radians) {
  return radians * kDegreesPerRadian;
}
double CAACoordinateTransformation::HoursToRadians(double hours) {
  return DegreesToRadians(hours * 15.0);
}
double CAACoordinateTransformation::RadiansToHours(double radians) {
  return RadiansToDegrees(radians) / 15.0;
}
double CAACoordinateTransformation::HoursToDegrees(double hours) { return hours * 15.0; }
double CAACoordinateTransformation::DegreesToHours(double degrees) { return degrees / 15.0; }

double CAACoordinateTransformation::MapTo0To360Range(double degrees) {
  return reduceToPeriod(degrees, 360.0);
}
double CAACoordinateTransformation::MapTo0To24Range(double hours) {
  return reduceToPeriod(hours, 24.0);
}

double CAACoordinateTransformation::DMSToDegrees(double degrees, double minutes, double seconds,
                                                 bool positive) {
  const double value = degrees + minutes / 60.0 + seconds / 3600.0;
  return positive ? value : -value;
}

CAA2DCoordinate CAACoordinateTransformation::Ecliptic2Equatorial(double lambda, double beta,
                                                                 double epsilon) {
  const double l = DegreesToRadians(lambda);
  const double b = DegreesToRadians(beta);
  const double e = DegreesToRadians(epsilon);
  CAA2DCoordinate equatorial;
  equatorial.X = MapTo0To24Range(RadiansToHours(
      std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l))));
  equatorial.Y = RadiansToDegrees(
      std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)));
  return equatorial;
}

CAA2DCoordinate CAACoordinateTransformation::Equatorial2Ecliptic(double alpha, double delta,
                                                                 double epsilon) {
  const double a = HoursToRadians(alpha);
  const double d = DegreesToRadians(delta);
  const double e = DegreesToRadians(epsilon);
  CAA2DCoordinate ecliptic;
  ecliptic.X = MapTo0To360Range(RadiansToDegrees(
      std::atan2(std::sin(a) * std::cos(e) + std::tan(d) * std::sin(e), std::cos(a))));
  ecliptic.Y = RadiansToDegrees(
      std::asin(std::sin(d) * std::cos(e) - std::cos(d) * std::sin(e) * std::sin(a)));
  return ecliptic;
}

CAA2DCoordinate CAACoordinateTransformation::Equatorial2Horizontal(double localHourAngle,
                                                                   double delta, double latitude) {
  const double h = HoursToRadians(localHourAngle);
  const double d = DegreesToRadians(delta);
  const double phi = DegreesToRadians(latitude);
  CAA2DCoordinate horizontal;
  horizontal.X = MapTo0To360Range(RadiansToDegrees(
      std::atan2(std::sin(h), std::cos(h) * std::sin(phi) - std::tan(d) * std::cos(phi))));
  horizontal.Y = RadiansToDegrees(
      std::asin(std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(h)));
  return horizontal;
}
