#include "almanac/apparent_places.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAEarth.h"
#include "ephemeris/AAMoon.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/AASun.h"

namespace almanac {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kUnixEpochJD = 2440587.5;  // 1970-01-01 00:00 UTC
constexpr double kEarthRadiiPerAU = kAstronomicalUnitKm / kEarthRadiusKm;

// Julian Day (TT) of a UTC instant in seconds since 1970: UTC2TT applies TAI - UTC in the era of
// leap seconds and Delta T outside it.
double julianDayTT(double utc) { return CAADynamicalTime::UTC2TT(kUnixEpochJD + utc / 86400.0); }

// An angle in degrees reduced to -180..180, for unwrapping longitudes.
double wrap180(double degrees) { return degrees - 360.0 * std::round(degrees / 360.0); }

// Nutation of one instant (IAU 1980, Meeus chapter 22).
struct Nutation {
  double longitude;  // delta psi, degrees
  double obliquity;  // true obliquity of the ecliptic, radians
};

Nutation nutationAt(double jdTT) {
  const double trueObliquity =
      CAANutation::MeanObliquityOfEcliptic(jdTT) + CAANutation::NutationInObliquity(jdTT) / 3600.0;
  return {CAANutation::NutationInLongitude(jdTT) / 3600.0, trueObliquity * kRadiansPerDegree};
}

// Ecliptic longitude, latitude (degrees) and distance to an equatorial vector of the same
// equinox, turned about the equinox direction by the obliquity (Meeus 13.3, 13.4 in vector form).
Vector3 equatorialVector(double longitude, double latitude, double distance, double obliquity) {
  const double l = longitude * kRadiansPerDegree;
  const double b = latitude * kRadiansPerDegree;
  const double xe = distance * std::cos(b) * std::cos(l);
  const double ye = distance * std::cos(b) * std::sin(l);
  const double ze = distance * std::sin(b);
  const double ce = std::cos(obliquity);
  const double se = std::sin(obliquity);
  return {xe, ye * ce - ze * se, ye * se + ze * ce};
}

// The Sun's slowly changing part: apparent longitude without the nutation (it keeps the FK5
// reduction and the aberration), latitude (degrees) and distance (AU).
struct SolarNode {
  double longitude;
  double latitude;
  double distance;
};

SolarNode solarNode(double jdTT, const Nutation& nutation) {
  const CAA2DCoordinate ecliptic = CAASun::ApparentEclipticCoordinates(jdTT, true);
  return {ecliptic.X - nutation.longitude, ecliptic.Y, CAAEarth::Position(jdTT, false).R};
}

// The places of one instant from the solar part (interpolated or direct) and the Moon's theory.
ApparentPlaces placesFrom(const SolarNode& solar, double jdTT, const Nutation& nutation) {
  const CAAMoonGeometricPosition moon = CAAMoon::GeometricPosition(jdTT);
  const double sunLongitude = solar.longitude + nutation.longitude;
  const double moonLongitude = moon.Longitude + nutation.longitude;
  ApparentPlaces places;
  places.sun = equatorialVector(sunLongitude, solar.latitude, solar.distance * kEarthRadiiPerAU,
                                nutation.obliquity);
  places.moon = equatorialVector(moonLongitude, moon.Latitude, moon.RadiusVector / kEarthRadiusKm,
                                 nutation.obliquity);
  places.equationOfEquinoxes = nutation.longitude * kRadiansPerDegree * std::cos(nutation.obliquity);
  places.elongation = wrap180(moonLongitude - sunLongitude - 180.0) + 180.0;
  return places;
}

// Interpolation position of an instant in a grid of equally spaced nodes: the index of the
// first of the eight nodes used and the weights.
struct NodeWeights {
  std::size_t first;
  std::array<double, 8> weights;
};

NodeWeights nodeWeights(double position, std::size_t nodeCount) {
  const double whole = std::floor(position);
  if (!(whole >= 3.0 && whole + 4.0 < static_cast<double>(nodeCount))) {
    throw std::out_of_range("instant outside the span of the apparent place table");
  }
  return {static_cast<std::size_t>(whole) - 3, lagrangeWeights8(position - whole)};
}

}  // namespace

std::array<double, 8> lagrangeWeights8(double s) {
  // w_k = prod over j != k of (s - x_j) / (x_k - x_j), nodes x_j = j - 3; the denominators are
  // (-1)^(7-k) k! (7-k)!. Numerators from prefix and suffix products (no division by s - x_k).
  static constexpr std::array<double, 8> kInverseDenominators = {
      -1.0 / 5040.0, 1.0 / 720.0, -1.0 / 240.0, 1.0 / 144.0, -1.0 / 144.0, 1.0 / 240.0, -1.0 / 720.0, 1.0 / 5040.0};
  std::array<double, 8> prefix{};
  std::array<double, 8> weights{};
  double product = 1.0;
  for (int k = 0; k < 8; ++k) {
    prefix[k] = product;
    product *= s - (k - 3);
  }
  product = 1.0;
  for (int k = 7; k >= 0; --k) {
    weights[k] = prefix[k] * product * kInverseDenominators[k];
    product *= s - (k - 3);
  }
  return weights;
}

ApparentPlaceTable::ApparentPlaceTable(double firstUtc, double lastUtc)
    : firstUtc_(firstUtc), lastUtc_(lastUtc) {
  if (!(std::isfinite(firstUtc) && std::isfinite(lastUtc) && lastUtc >= firstUtc)) {
    throw std::invalid_argument("apparent place table: invalid span");
  }
  // Daily nodes from three days before the first instant's day to four after the last one's.
  originUtc_ = (std::floor(firstUtc / kNodeSeconds) - 3.0) * kNodeSeconds;
  const auto nodeCount = static_cast<std::size_t>(std::floor((lastUtc - originUtc_) / kNodeSeconds)) + 5;

  // Solar nodes spanning the daily ones the same way, on a grid fixed in time (every
  // kSunNodeDays days from 1970), so that an instant's places do not depend on the span asked for.
  const double solarStep = kSunNodeDays * kNodeSeconds;
  const double solarOrigin = (std::floor(originUtc_ / solarStep) - 3.0) * solarStep;
  const double lastNode = originUtc_ + static_cast<double>(nodeCount - 1) * kNodeSeconds;
  const auto solarCount = static_cast<std::size_t>(std::floor((lastNode - solarOrigin) / solarStep)) + 5;
  std::vector<SolarNode> solar(solarCount);
  for (std::size_t j = 0; j < solarCount; ++j) {
    const double jdTT = julianDayTT(solarOrigin + static_cast<double>(j) * solarStep);
    solar[j] = solarNode(jdTT, nutationAt(jdTT));
    if (j > 0) {
      solar[j].longitude = solar[j - 1].longitude + wrap180(solar[j].longitude - solar[j - 1].longitude);
    }
  }

  nodes_.resize(nodeCount);
  for (std::size_t i = 0; i < nodeCount; ++i) {
    const double utc = originUtc_ + static_cast<double>(i) * kNodeSeconds;
    const NodeWeights w = nodeWeights((utc - solarOrigin) / solarStep, solarCount);
    SolarNode sun{0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < 8; ++k) {
      const SolarNode& node = solar[w.first + k];
      sun.longitude += w.weights[k] * node.longitude;
      sun.latitude += w.weights[k] * node.latitude;
      sun.distance += w.weights[k] * node.distance;
    }
    const double jdTT = julianDayTT(utc);
    nodes_[i] = placesFrom(sun, jdTT, nutationAt(jdTT));
    if (i > 0) {
      const double previous = nodes_[i - 1].elongation;
      nodes_[i].elongation = previous + wrap180(nodes_[i].elongation - previous);
    }
  }
}

ApparentPlaces ApparentPlaceTable::at(double utc) const {
  const NodeWeights w = nodeWeights((utc - originUtc_) / kNodeSeconds, nodes_.size());
  ApparentPlaces result;
  for (std::size_t k = 0; k < 8; ++k) {
    const ApparentPlaces& node = nodes_[w.first + k];
    const double weight = w.weights[k];
    result.sun.x += weight * node.sun.x;
    result.sun.y += weight * node.sun.y;
    result.sun.z += weight * node.sun.z;
    result.moon.x += weight * node.moon.x;
    result.moon.y += weight * node.moon.y;
    result.moon.z += weight * node.moon.z;
    result.equationOfEquinoxes += weight * node.equationOfEquinoxes;
    result.elongation += weight * node.elongation;
  }
  return result;
}

ApparentPlaceTable::BodyPlace ApparentPlaceTable::bodyAt(Vector3 ApparentPlaces::*body, double utc) const {
  const NodeWeights w = nodeWeights((utc - originUtc_) / kNodeSeconds, nodes_.size());
  BodyPlace result{{}, 0.0};
  for (std::size_t k = 0; k < 8; ++k) {
    const ApparentPlaces& node = nodes_[w.first + k];
    const Vector3& position = node.*body;
    result.position.x += w.weights[k] * position.x;
    result.position.y += w.weights[k] * position.y;
    result.position.z += w.weights[k] * position.z;
    result.equationOfEquinoxes += w.weights[k] * node.equationOfEquinoxes;
  }
  return result;
}

double ApparentPlaceTable::elongationAt(double utc) const {
  const NodeWeights w = nodeWeights((utc - originUtc_) / kNodeSeconds, nodes_.size());
  double result = 0.0;
  for (std::size_t k = 0; k < 8; ++k) result += w.weights[k] * nodes_[w.first + k].elongation;
  return result;
}

ApparentPlaces ApparentPlaceTable::direct(double utc) {
  const double jdTT = julianDayTT(utc);
  const Nutation nutation = nutationAt(jdTT);
  return placesFrom(solarNode(jdTT, nutation), jdTT, nutation);
}

}  // namespace almanac
