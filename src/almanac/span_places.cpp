/*
 * Interpolates the apparent places of the Sun and the Moon around one instant and sets an observer
 * on the rotating Earth to view them. The constructor of SpanPlaces makes the costly evaluations
 * once, and at() then combines three Sun nodes and, near the centre, eight Moon nodes.
 * ObserverOnEarth needs the equation of the equinoxes from those places to form the local sidereal
 * time, which its position and altitude methods take as an argument.
 */
#include "almanac/span_places.h"

#include <cmath>

#include "constants/constants.h"
#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AASidereal.h"
#include "location/instant.h"

namespace almanac {
namespace {

using constants::kRadiansPerDegree;
constexpr double kFlattening = 1.0 / 298.257;

// Quadratic Lagrange weights at s for nodes at -1, 0, 1.
std::array<double, 3> quadraticWeights(double s) { return {0.5 * s * (s - 1.0), 1.0 - s * s, 0.5 * s * (s + 1.0)}; }

}  // namespace

SpanPlaces::SpanPlaces(double centreUtc) : centreUtc_(centreUtc) {
  for (int k = 0; k < 3; ++k) {
    // The nodes fall one day before, at and one day after the centre, matching the -1, 0 and 1 of
    // quadraticWeights.
    const double utc = centreUtc + (k - 1) * kHalfSpanSeconds;
    const ApparentPlaceTable::BodyPlace sun = ApparentPlaceTable::directSun(utc);
    nodes_[static_cast<std::size_t>(k)] = {sun.position, sun.equationOfEquinoxes};
  }
  // The Moon's nodes lie on a grid of TT, which runs smoothly through a leap second.
  centreJdTt_ = Instant::fromUnixSecondsUtc(centreUtc).jdTt();
  const double step = kMoonNodeSeconds / 86400.0;
  const double firstJdTt = centreJdTt_ - kMoonNodesEachSide * step;
  const std::vector<MoonNode> nodes = moonNodes(firstJdTt, step, moonNodes_.size(), firstJdTt);
  for (std::size_t k = 0; k < moonNodes_.size(); ++k) {
    moonNodes_[k] = moonVector(nodes[k], firstJdTt + static_cast<double>(k) * step);
  }
}

Vector3 SpanPlaces::moonAt(double utc) const {
  const double jdTt = Instant::fromUnixSecondsUtc(utc).jdTt();
  // The instant's place on the node grid, counted in steps: the centre is 7, and 18 hours later is
  // 7 + 1.5 = 8.5.
  const double position = (jdTt - centreJdTt_) * 86400.0 / kMoonNodeSeconds + kMoonNodesEachSide;
  const double whole = std::floor(position);
  // The eight points run from whole - 3 to whole + 4, so with 15 nodes whole must be 3 to 10,
  // which is within two days of the centre. At 8.5 they are nodes 5 to 12, weighted at 0.5. The
  // negated test also sends a NaN to the direct evaluation, before the cast to an index.
  if (!(whole >= 3.0 && whole + 4.0 < static_cast<double>(moonNodes_.size()))) return ApparentPlaceTable::directMoon(utc);
  const std::size_t first = static_cast<std::size_t>(whole) - 3;
  const std::array<double, 8> w = lagrangeWeights8(position - whole);
  Vector3 moon;
  for (std::size_t k = 0; k < 8; ++k) {
    moon.x += w[k] * moonNodes_[first + k].x;
    moon.y += w[k] * moonNodes_[first + k].y;
    moon.z += w[k] * moonNodes_[first + k].z;
  }
  return moon;
}

ApparentPlaces SpanPlaces::at(double utc) const {
  // Half a day after the centre s is 0.5 and the weights are -0.125, 0.75 and 0.375. There is no
  // range check: beyond one day from the centre the parabola extrapolates.
  const std::array<double, 3> w = quadraticWeights((utc - centreUtc_) / kHalfSpanSeconds);
  ApparentPlaces places;
  for (std::size_t k = 0; k < 3; ++k) {
    places.sun.x += w[k] * nodes_[k].sun.x;
    places.sun.y += w[k] * nodes_[k].sun.y;
    places.sun.z += w[k] * nodes_[k].sun.z;
    places.equationOfEquinoxes += w[k] * nodes_[k].equationOfEquinoxes;
  }
  places.moon = moonAt(utc);
  return places;
}

ObserverOnEarth::ObserverOnEarth(const Coordinates& observer) {
  const double latitude = observer.latitude * kRadiansPerDegree;
  sinLatitude_ = std::sin(latitude);
  cosLatitude_ = std::cos(latitude);
  // The reduced latitude, which puts the observer on the ellipsoid: the equator gives 0 and 1 for
  // the two products, a pole 0.99665 and 0. atan2 keeps it defined at the poles, where a tangent
  // would not be.
  const double u = std::atan2((1.0 - kFlattening) * sinLatitude_, cosLatitude_);
  rhoSinPhi_ = (1.0 - kFlattening) * std::sin(u);
  rhoCosPhi_ = std::cos(u);
  longitude_ = observer.longitude * kRadiansPerDegree;
}

double ObserverOnEarth::localSiderealTime(double utc, double equationOfEquinoxes) const {
  const double hours = CAASidereal::MeanGreenwichSiderealTime(Instant::fromUnixSecondsUtc(utc).jdUtc());
  return hours * (constants::kPi / 12.0) + equationOfEquinoxes + longitude_;
}

Vector3 ObserverOnEarth::position(double localSiderealTime) const {
  return {rhoCosPhi_ * std::cos(localSiderealTime), rhoCosPhi_ * std::sin(localSiderealTime), rhoSinPhi_};
}

double ObserverOnEarth::sinAltitude(const Vector3& topocentric, double localSiderealTime) const {
  const Vector3 zenith = horizonAxes(std::cos(localSiderealTime), std::sin(localSiderealTime)).zenith;
  return dot(topocentric, zenith) / length(topocentric);
}

ObserverOnEarth::Horizontal ObserverOnEarth::horizontal(const Vector3& topocentric, double localSiderealTime) const {
  const HorizonAxes axes = horizonAxes(std::cos(localSiderealTime), std::sin(localSiderealTime));
  // atan2 gives -180 to 180, so a body due west comes out as -90 and is mapped to 270.
  const double azimuth = std::atan2(dot(topocentric, axes.east), dot(topocentric, axes.north)) / kRadiansPerDegree;
  return {std::asin(sinAltitude(topocentric, localSiderealTime)) / kRadiansPerDegree,
          CAACoordinateTransformation::MapTo0To360Range(azimuth)};
}

double angleBetween(const Vector3& a, const Vector3& b) {
  const Vector3 cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  // Both arguments scale with the two lengths, so the vectors need not be unit vectors.
  return std::atan2(length(cross), dot(a, b));
}

}  // namespace almanac
