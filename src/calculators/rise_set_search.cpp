#include "calculators/rise_set_search.h"

#include <cmath>

#include "calculators/calculator_math.h"

using calculator_math::kPi;
using calculator_math::kRadiansPerDegree;
using calculator_math::kTwoPi;

namespace {

constexpr int kWindowHours = 2 * kRiseSetHalfWindowHours;
// Ratio of the sidereal to the solar day: the hour angle advances 15 x 1.0027379 degrees per hour.
constexpr double kSiderealRate = 1.0027379;
constexpr double kSiderealRadiansPerHour = 0.26251616834300473;  // 15 x 1.0027379 degrees

// The threshold function: sine of the body's altitude less z.
double threshold(double hourAngle, double declination, double latitudeRadians, double z) {
  return std::cos(hourAngle) * (std::cos(declination) * std::cos(latitudeRadians)) +
         std::sin(declination) * std::sin(latitudeRadians) - z;
}

// Azimuth from the north through the east, degrees, 0 to below 360.
float azimuthDegrees(double hourAngle, double declination, double latitudeRadians) {
  double azimuth = std::atan2(-std::cos(declination) * std::sin(hourAngle),
                              std::cos(latitudeRadians) * std::sin(declination) -
                                  std::sin(latitudeRadians) * std::cos(declination) * std::cos(hourAngle)) /
                   kRadiansPerDegree;
  if (azimuth < 0) azimuth += 360;
  return static_cast<float>(azimuth);
}

}  // namespace

double RiseSetSearch::interpolate(double f0, double f1, double f2, double p) {
  const double a = f1 - f0;
  const double b = (f2 - f1) - a;
  return ((2 * p - 1) * b + 2 * a) * p + f0;
}

double RiseSetSearch::julianDate(std::int64_t moment) {
  return static_cast<double>(static_cast<long double>(moment) / 86400.0L + 2440587.5L);
}

double RiseSetSearch::localSiderealTime(double days, double longitude) {
  // GMST in hours; 24 (d - rint d) + 12 is the UT hour of the day.
  long double gmst = 6.697374558L + 0.06570982441908L * days;
  gmst += 24 * (days - std::rint(days));
  gmst += 12.0L;
  gmst += (days / 36525 * 0.000026) * (days / 36525);
  const double turns = static_cast<double>((gmst * 15 + longitude) / 360);
  return 360 * (turns - std::floor(turns));
}

bool RiseSetSearch::parabolaCrossing(double y0, double y1, double y2, double& fraction) {
  const double a = 2 * y0 + (2 * y2 - 4 * y1);
  const double b = (4 * y1 - 3 * y0) - y2;
  if (a == 0) {
    // Without curvature both quadratic roots divide by zero; the line y0 + b e has one root.
    if (b == 0) return false;
    fraction = -y0 / b;
    return true;
  }
  const double discriminant = b * b - y0 * (4 * a);
  if (discriminant < 0) return false;
  fraction = (std::sqrt(discriminant) - b) / (a + a);
  if (fraction < 0 || fraction > 1) fraction = (-b - std::sqrt(discriminant)) / (a + a);
  return true;
}

void RiseSetSearch::testHour(int hour, double startDays, double latitude, double longitude,
                             skyCoordinates* positions) {
  const double latitudeRadians = latitude * kRadiansPerDegree;
  const double theta = localSiderealTime(startDays, longitude);
  const double siderealStart = kPi * (theta + theta) / 360;
  const double hourTurn = kSiderealRate * (15 * hour * kRadiansPerDegree);
  const double h0 = (siderealStart - positions[0].rightAscension) + hourTurn;
  const double h2 = ((siderealStart - positions[2].rightAscension) + hourTurn) + kSiderealRadiansPerHour;
  const double h1 = (h0 + h2) / 2;
  positions[1].declination = (positions[0].declination + positions[2].declination) / 2;

  const double z = body_.thresholdCosine(positions[0]);
  const double y0 = threshold(h0, positions[0].declination, latitudeRadians, z);
  const double y2 = threshold(h2, positions[2].declination, latitudeRadians, z);
  // A crossing that touches zero at either end of the hour (signs +0/-0) records nothing.
  const bool rises = y0 < 0 && y2 > 0;
  const bool sets = y0 > 0 && y2 < 0;
  double fraction = 0;
  if ((rises || sets) && parabolaCrossing(y0, threshold(h1, positions[1].declination, latitudeRadians, z), y2,
                                          fraction)) {
    const double eventSeconds =
        ((hour + fraction) - kRiseSetHalfWindowHours) * 60 * 60 + static_cast<double>(searchTime);
    const auto moment = static_cast<std::int64_t>(eventSeconds);  // truncated toward zero
    const float azimuth = azimuthDegrees(h0 + fraction * (h2 - h0), positions[1].declination, latitudeRadians);
    if (rises)
      recordRise(moment, azimuth);
    else
      recordSet(moment, azimuth);
  }
  updateVisibility(y2);
}

void RiseSetSearch::calculate(double latitude, double longitude, std::int64_t moment) {
  initClass();
  searchTime = moment;
  const double startDays = (julianDate(moment) - 2451545.0) - 1.0;  // the window opens 24 h earlier

  const skyCoordinates start = body_.position(startDays);
  skyCoordinates middle = body_.position(startDays + 1);
  skyCoordinates end = body_.position(startDays + 2);
  if (middle.rightAscension <= start.rightAscension) middle.rightAscension += kTwoPi;
  if (end.rightAscension <= middle.rightAscension) end.rightAscension += kTwoPi;

  skyCoordinates positions[3];
  positions[0] = start;
  for (int hour = 0; hour < kWindowHours; ++hour) {
    const double p = static_cast<double>(static_cast<float>(hour + 1) / static_cast<float>(kWindowHours));
    positions[2].rightAscension = interpolate(start.rightAscension, middle.rightAscension, end.rightAscension, p);
    positions[2].declination = interpolate(start.declination, middle.declination, end.declination, p);
    // The distance is not interpolated: every hour after the first uses the window's end value.
    positions[2].distance = end.distance;
    testHour(hour, startDays, latitude, longitude, positions);
    positions[0] = positions[2];
  }
}
