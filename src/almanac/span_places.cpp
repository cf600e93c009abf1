#include "almanac/span_places.h"

#include <cmath>
#include <numbers>

#include "ephemeris/AAMoon.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/AASidereal.h"
#include "location/instant.h"
#include "constants/constants.h"

namespace almanac {
namespace {

using constants::kRadiansPerDegree;
constexpr double kFlattening = 1.0 / 298.257;

// Quadratic Lagrange weights at s for nodes at -1, 0, 1.
std::array<double, 3> quadraticWeights(double s) { return {0.5 * s * (s - 1.0), 1.0 - s * s, 0.5 * s * (s + 1.0)}; }

}  // namespace

SpanPlaces::SpanPlaces(double centreUtc) : centreUtc_(centreUtc) {
  for (int k = 0; k < 3; ++k) {
    const double utc = centreUtc + (k - 1) * kHalfSpanSeconds;
    const double jdTt = Instant::fromUnixSecondsUtc(utc).jdTt();
    const ApparentPlaces direct = ApparentPlaceTable::direct(utc);
    const double obliquity =
        CAANutation::MeanObliquityOfEcliptic(jdTt) + CAANutation::NutationInObliquity(jdTt) / 3600.0;
    nodes_[static_cast<std::size_t>(k)] = {direct.sun, direct.equationOfEquinoxes,
                                           CAANutation::NutationInLongitude(jdTt) / 3600.0,
                                           obliquity * kRadiansPerDegree};
  }
}

ApparentPlaces SpanPlaces::at(double utc) const {
  const std::array<double, 3> w = quadraticWeights((utc - centreUtc_) / kHalfSpanSeconds);
  ApparentPlaces places;
  double nutation = 0.0;
  double obliquity = 0.0;
  for (std::size_t k = 0; k < 3; ++k) {
    places.sun.x += w[k] * nodes_[k].sun.x;
    places.sun.y += w[k] * nodes_[k].sun.y;
    places.sun.z += w[k] * nodes_[k].sun.z;
    places.equationOfEquinoxes += w[k] * nodes_[k].equationOfEquinoxes;
    nutation += w[k] * nodes_[k].nutationInLongitude;
    obliquity += w[k] * nodes_[k].trueObliquity;
  }
  const CAAMoonGeometricPosition moon = CAAMoon::GeometricPosition(Instant::fromUnixSecondsUtc(utc).jdTt());
  places.moon = equatorialVector(moon.Longitude + nutation, moon.Latitude, moon.RadiusVector / kEarthRadiusKm, obliquity);
  return places;
}

ObserverOnEarth::ObserverOnEarth(const Coordinates& observer) {
  const double latitude = observer.latitude * kRadiansPerDegree;
  sinLatitude_ = std::sin(latitude);
  cosLatitude_ = std::cos(latitude);
  const double u = std::atan2((1.0 - kFlattening) * sinLatitude_, cosLatitude_);
  rhoSinPhi_ = (1.0 - kFlattening) * std::sin(u);
  rhoCosPhi_ = std::cos(u);
  longitude_ = observer.longitude * kRadiansPerDegree;
}

double ObserverOnEarth::localSiderealTime(double utc, double equationOfEquinoxes) const {
  const double hours = CAASidereal::MeanGreenwichSiderealTime(Instant::fromUnixSecondsUtc(utc).jdUtc());
  return hours * (std::numbers::pi / 12.0) + equationOfEquinoxes + longitude_;
}

Vector3 ObserverOnEarth::position(double localSiderealTime) const {
  return {rhoCosPhi_ * std::cos(localSiderealTime), rhoCosPhi_ * std::sin(localSiderealTime), rhoSinPhi_};
}

double ObserverOnEarth::sinAltitude(const Vector3& topocentric, double localSiderealTime) const {
  const Vector3 zenith{cosLatitude_ * std::cos(localSiderealTime), cosLatitude_ * std::sin(localSiderealTime),
                       sinLatitude_};
  return dot(topocentric, zenith) / length(topocentric);
}

ObserverOnEarth::Horizontal ObserverOnEarth::horizontal(const Vector3& topocentric, double localSiderealTime) const {
  const double c = std::cos(localSiderealTime);
  const double s = std::sin(localSiderealTime);
  const Vector3 north{-sinLatitude_ * c, -sinLatitude_ * s, cosLatitude_};
  const Vector3 east{-s, c, 0.0};
  const double azimuth = std::atan2(dot(topocentric, east), dot(topocentric, north)) / kRadiansPerDegree;
  return {std::asin(sinAltitude(topocentric, localSiderealTime)) / kRadiansPerDegree,
          azimuth < 0.0 ? azimuth + 360.0 : azimuth};
}

double angleBetween(const Vector3& a, const Vector3& b) {
  const Vector3 cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(length(cross), dot(a, b));
}

}  // namespace almanac
