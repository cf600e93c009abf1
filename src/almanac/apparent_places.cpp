#include "almanac/apparent_places.h"

#include <cmath>
#include <stdexcept>

#include "almanac/angles.h"
#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/ElpMpp02.h"
#include "ephemeris/Precession2006.h"
#include "ephemeris/PrecisePlaces.h"
#include "ephemeris/generated/earth_series.h"
#include "location/instant.h"
#include "constants/constants.h"

namespace almanac {
namespace {

using constants::kArcsecondsPerRadian;
using constants::kRadiansPerDegree;
constexpr double kEarthRadiiPerAU = kAstronomicalUnitKm / kEarthRadiusKm;

// Julian Day (TT) of a UTC instant in seconds since 1970: UTC2TT applies TAI - UTC in the era of
// leap seconds and Delta T outside it.
double julianDayTT(double utc) { return Instant::fromUnixSecondsUtc(utc).jdTt(); }

// The table's grid runs in TT, counted like UTC in seconds from 1970-01-01 00:00:00 (TT seconds
// = UTC seconds + TT - UTC): the theories are smooth in TT, while UTC steps by a second at every
// leap second, which would bend the interpolation over the days around it.
double ttSeconds(double utc) { return (julianDayTT(utc) - kUnixEpochJulianDay) * 86400.0; }
double julianDayOfTtSeconds(double tt) { return kUnixEpochJulianDay + tt / 86400.0; }

// Nutation of one instant (IAU 1980, Meeus chapter 22) and the true obliquity (the IAU 2006
// mean obliquity plus the nutation in obliquity).
struct Nutation {
  double longitude;  // delta psi, degrees
  double obliquity;  // true obliquity of the ecliptic, radians
};

Nutation nutationAt(double jdTT) {
  return {CAANutation::NutationInLongitude(jdTT) / 3600.0, CAAPrecisePlaces::TrueObliquity(jdTT) * kRadiansPerDegree};
}

// The Sun's slowly changing part: apparent longitude without the nutation (it keeps the
// reduction to the IAU 2006 equinox and the aberration), latitude (degrees) and distance (AU).
struct SolarNode {
  double longitude;
  double latitude;
  double distance;
};

SolarNode solarNode(double jdTT, const Nutation& nutation) {
  const PreciseEclipticPlace sun = CAAPrecisePlaces::Sun(jdTT, nutation.longitude * 3600.0);
  return {sun.Longitude - nutation.longitude, sun.Latitude, sun.Distance / kAstronomicalUnitKm};
}

// The Sun's fast terms. Every VSOP87D Earth term of L and B with a period under kFastPeriodDays
// (the Earth's monthly motion about the Earth-Moon barycentre, 6.5" in longitude, and its
// smaller kin) is taken out of the Sun's place at the solar nodes and put back at the daily
// nodes, with its share of the aberration (CAASun's aberration is proportional to the daily
// motion in longitude), so that what is interpolated between solar nodes changes slowly; the
// distance is interpolated whole.
constexpr double kDaysPerMillennium = 365250.0;
constexpr double kFastPeriodDays = 60.0;

struct FastTerm {
  double amplitude;  // A, radians
  double phase;      // B, radians
  double frequency;  // C, radians per Julian millennium
  int power;         // of tau
  bool latitude;     // a term of B, else of L
};

const std::vector<FastTerm>& fastTerms() {
  static const std::vector<FastTerm> terms = [] {
    std::vector<FastTerm> selected;
    const double lowestFrequency = 2.0 * constants::kPi * kDaysPerMillennium / kFastPeriodDays;
    const auto take = [&](CAAVSOP87Series series, bool latitude) {
      for (std::size_t power = 0; power < series.size(); ++power) {
        for (const CAAVSOP87Term& term : series[power]) {
          if (std::fabs(term.C) > lowestFrequency) {
            selected.push_back({term.A, term.B, term.C, static_cast<int>(power), latitude});
          }
        }
      }
    };
    take(g_VSOP87DEarth.L, false);
    take(g_VSOP87DEarth.B, true);
    return selected;
  }();
  return terms;
}

// The fast terms' sums at one instant.
struct FastPart {
  double longitude = 0.0;      // of L, radians
  double latitude = 0.0;       // of B, radians
  double longitudeRate = 0.0;  // of dL/dt, radians per day
};

// Their share of the Sun's longitude (Theta = L + 180 degrees) with that of the aberration,
// -0.005775518" x R x the daily motion in arcseconds (Meeus chapter 25), degrees; R in AU.
double longitudeShare(const FastPart& fast, double distance) {
  const double aberration = -0.005775518 * distance * fast.longitudeRate * kArcsecondsPerRadian;
  return fast.longitude / kRadiansPerDegree + aberration / 3600.0;
}
// Their share of the Sun's latitude (beta = -B), degrees.
double latitudeShare(const FastPart& fast) { return -fast.latitude / kRadiansPerDegree; }

// Powers of tau, 0 to 5 (the series have no higher power).
std::array<double, 6> powersOf(double tau) {
  std::array<double, 6> powers{};
  double power = 1.0;
  for (double& p : powers) {
    p = power;
    power *= tau;
  }
  return powers;
}

// Adds one term, A tau^p cos(B + C tau) and its rate, given cos and sin of its argument.
void addTerm(FastPart& sum, const FastTerm& term, const std::array<double, 6>& tauPowers, double cosine,
             double sine) {
  const double tauPower = tauPowers[term.power];
  if (term.latitude) {
    sum.latitude += term.amplitude * tauPower * cosine;
    return;
  }
  sum.longitude += term.amplitude * tauPower * cosine;
  const double powerRate = term.power == 0 ? 0.0 : term.power * tauPowers[term.power - 1] * cosine;
  sum.longitudeRate += term.amplitude * (powerRate - tauPower * term.frequency * sine) / kDaysPerMillennium;
}

double julianMillennia(double jdTT) { return (jdTT - 2451545.0) / kDaysPerMillennium; }

FastPart fastPartAt(double jdTT) {
  const double tau = julianMillennia(jdTT);
  const std::array<double, 6> tauPowers = powersOf(tau);
  FastPart sum;
  for (const FastTerm& term : fastTerms()) {
    const double argument = term.phase + term.frequency * tau;
    addTerm(sum, term, tauPowers, std::cos(argument), std::sin(argument));
  }
  return sum;
}

// The same sums day after day from a first instant: each term's argument is advanced by one
// day's turn, a rotation of its cosine and sine, instead of being evaluated anew (the daily
// nodes lie one TT day apart).
class FastPartByDays {
 public:
  explicit FastPartByDays(double jdTT) : tau_(julianMillennia(jdTT)) {
    for (const FastTerm& term : fastTerms()) {
      const double argument = term.phase + term.frequency * tau_;
      const double turn = term.frequency / kDaysPerMillennium;
      state_.push_back({std::cos(argument), std::sin(argument), std::cos(turn), std::sin(turn)});
    }
  }

  // The sums at the current day, then a day on.
  FastPart next() {
    FastPart sum;
    const std::array<double, 6> tauPowers = powersOf(tau_);
    const std::vector<FastTerm>& terms = fastTerms();
    for (std::size_t k = 0; k < terms.size(); ++k) {
      Rotation& r = state_[k];
      addTerm(sum, terms[k], tauPowers, r.cosine, r.sine);
      const double cosine = r.cosine * r.cosTurn - r.sine * r.sinTurn;
      r.sine = r.sine * r.cosTurn + r.cosine * r.sinTurn;
      r.cosine = cosine;
    }
    tau_ += 1.0 / kDaysPerMillennium;
    return sum;
  }

 private:
  struct Rotation {
    double cosine, sine, cosTurn, sinTurn;
  };
  double tau_;
  std::vector<Rotation> state_;
};

}  // namespace

std::vector<MoonNode> moonNodes(double jdTT0, double stepDays, std::size_t count, double anchorJdTT) {
  // Geometric positions in the ecliptic of date, kMargin nodes more on either side for the
  // differences.
  constexpr std::size_t kMargin = 4;
  CAAElpMpp02Stepper stepper(jdTT0 - kMargin * stepDays, stepDays, anchorJdTT);
  std::vector<Vector3d> geometric(count + 2 * kMargin);
  for (std::size_t k = 0; k < geometric.size(); ++k) {
    const double jd = jdTT0 + (static_cast<double>(k) - kMargin) * stepDays;
    geometric[k] = CAAPrecession2006::EclipticJ2000ToDate(jd) * CAAElpMpp02::VectorJ2000(jd, stepper.next());
  }
  // The velocity from the central differences of 8th order, km per day, and the light time.
  static constexpr std::array<double, 4> kDifference = {4.0 / 5.0, -1.0 / 5.0, 4.0 / 105.0, -1.0 / 280.0};
  std::vector<MoonNode> nodes(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t k = i + kMargin;
    Vector3d velocity{};
    for (std::size_t j = 0; j < 4; ++j) {
      for (std::size_t c = 0; c < 3; ++c) {
        velocity[c] += kDifference[j] * (geometric[k + j + 1][c] - geometric[k - j - 1][c]) / stepDays;
      }
    }
    const Vector3d& x = geometric[k];
    const double distance = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    const double tau = CAAPrecisePlaces::LightTimeDays(distance);
    const Vector3d seen = {x[0] - tau * velocity[0], x[1] - tau * velocity[1], x[2] - tau * velocity[2]};
    const double seenDistance = std::sqrt(seen[0] * seen[0] + seen[1] * seen[1] + seen[2] * seen[2]);
    nodes[i] = {CAACoordinateTransformation::MapTo0To360Range(std::atan2(seen[1], seen[0]) / kRadiansPerDegree),
                std::asin(seen[2] / seenDistance) / kRadiansPerDegree, distance};
  }
  return nodes;
}

namespace {

// The bodies' equatorial vectors (Earth radii, true equator and equinox of date) from the solar
// part (interpolated or direct) and the Moon's node with the nutation, and the equation of the
// equinoxes (radians).
Vector3 sunVectorOf(const SolarNode& solar, const Nutation& nutation) {
  return equatorialVector(solar.longitude + nutation.longitude, solar.latitude, solar.distance * kEarthRadiiPerAU,
                          nutation.obliquity);
}
Vector3 moonVectorOf(const MoonNode& moon, const Nutation& nutation) {
  return equatorialVector(moon.longitude + nutation.longitude, moon.latitude, moon.distance / kEarthRadiusKm,
                          nutation.obliquity);
}
double equationOfEquinoxes(const Nutation& nutation) {
  return nutation.longitude * kRadiansPerDegree * std::cos(nutation.obliquity);
}

// The places of one instant from the solar part and the Moon's theory.
ApparentPlaces placesFrom(const SolarNode& solar, const MoonNode& moon, const Nutation& nutation) {
  return {sunVectorOf(solar, nutation), moonVectorOf(moon, nutation), equationOfEquinoxes(nutation)};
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

// Nodes `step` seconds apart on a grid fixed in time (multiples of the step from 1970), from the
// third before `first` to the fourth after `last`: what 8-point interpolation needs anywhere in
// [first, last].
struct NodeSpan {
  double origin;      // the first node's instant
  std::size_t count;  // number of nodes
};

NodeSpan nodeSpan(double first, double last, double step) {
  const double origin = (std::floor(first / step) - 3.0) * step;
  return {origin, static_cast<std::size_t>(std::floor((last - origin) / step)) + 5};
}

// Values of N quantities at the nodes of such a grid, interpolated at 8 points.
template <std::size_t N>
class CoarseGrid {
 public:
  using Values = std::array<double, N>;

  template <typename Evaluate>
  CoarseGrid(double first, double last, double step, Evaluate&& evaluate)
      : step_(step), origin_(nodeSpan(first, last, step).origin) {
    const std::size_t count = nodeSpan(first, last, step).count;
    values_.reserve(count);
    for (std::size_t k = 0; k < count; ++k) values_.push_back(evaluate(origin_ + static_cast<double>(k) * step));
  }

  // Makes quantity q continuous where it wraps through 360 (degrees).
  void unwrap(std::size_t q) {
    for (std::size_t k = 1; k < values_.size(); ++k) {
      values_[k][q] = values_[k - 1][q] + wrap180(values_[k][q] - values_[k - 1][q]);
    }
  }

  Values at(double tt) const {
    const NodeWeights w = nodeWeights((tt - origin_) / step_, values_.size());
    Values result{};
    for (std::size_t k = 0; k < 8; ++k) {
      for (std::size_t q = 0; q < N; ++q) result[q] += w.weights[k] * values_[w.first + k][q];
    }
    return result;
  }

 private:
  double step_;
  double origin_;
  std::vector<Values> values_;
};

}  // namespace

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

ApparentPlaceTable::ApparentPlaceTable(double firstUtc, double lastUtc) {
  if (!(std::isfinite(firstUtc) && std::isfinite(lastUtc) && lastUtc >= firstUtc)) {
    throw std::invalid_argument("apparent place table: invalid span");
  }
  // Daily nodes at 0h TT, from three days before the first instant's day to four after the
  // last one's.
  // TT - UTC day by day, from the day before the first instant to the day after the last.
  originUtcDay_ = (std::floor(firstUtc / kNodeSeconds) - 1.0) * kNodeSeconds;
  const auto utcDays = static_cast<std::size_t>(std::floor((lastUtc - originUtcDay_) / kNodeSeconds)) + 2;
  ttMinusUtc_.reserve(utcDays);
  for (std::size_t d = 0; d < utcDays; ++d) {
    const double start = originUtcDay_ + static_cast<double>(d) * kNodeSeconds;
    const double a = ttSeconds(start) - start;
    const double b = (ttSeconds(start + kNodeSeconds - 1.0) - (start + kNodeSeconds - 1.0) - a) / (kNodeSeconds - 1.0);
    ttMinusUtc_.push_back({a, b});
  }
  const NodeSpan daily = nodeSpan(ttSeconds(firstUtc), ttSeconds(lastUtc), kNodeSeconds);
  originTt_ = daily.origin;
  const std::size_t nodeCount = daily.count;
  const double lastNode = originTt_ + static_cast<double>(nodeCount - 1) * kNodeSeconds;

  // The nutation every kNutationNodeDays days, and the Sun's slow part every kSunNodeDays days:
  // its apparent longitude without the nutation and the fast terms (unwrapped), its latitude
  // without the fast terms, its distance.
  const CoarseGrid<2> nutationGrid(originTt_, lastNode, kNutationNodeDays * kNodeSeconds, [](double tt) {
    const Nutation nutation = nutationAt(julianDayOfTtSeconds(tt));
    return std::array<double, 2>{nutation.longitude, nutation.obliquity};
  });
  CoarseGrid<3> solarGrid(originTt_, lastNode, kSunNodeDays * kNodeSeconds, [](double tt) {
    const double jdTT = julianDayOfTtSeconds(tt);
    const SolarNode raw = solarNode(jdTT, nutationAt(jdTT));
    const FastPart fast = fastPartAt(jdTT);
    return std::array<double, 3>{raw.longitude - longitudeShare(fast, raw.distance),
                                 raw.latitude - latitudeShare(fast), raw.distance};
  });
  solarGrid.unwrap(0);

  nodes_.resize(nodeCount);
  const std::vector<MoonNode> moon = moonNodes(julianDayOfTtSeconds(originTt_), 1.0, nodeCount, kUnixEpochJulianDay);
  FastPartByDays fastByDays(julianDayOfTtSeconds(originTt_));
  for (std::size_t i = 0; i < nodeCount; ++i) {
    const double tt = originTt_ + static_cast<double>(i) * kNodeSeconds;
    const std::array<double, 3> slow = solarGrid.at(tt);
    const FastPart fast = fastByDays.next();
    const SolarNode sun{slow[0] + longitudeShare(fast, slow[2]), slow[1] + latitudeShare(fast), slow[2]};
    const std::array<double, 2> nutation = nutationGrid.at(tt);
    nodes_[i] = placesFrom(sun, moon[i], {nutation[0], nutation[1]});
  }
}

bool ApparentPlaceTable::covers(double firstUtc, double lastUtc) const {
  const double first = (ttSecondsOf(firstUtc) - originTt_) / kNodeSeconds;
  const double last = (ttSecondsOf(lastUtc) - originTt_) / kNodeSeconds;
  return first >= 3.0 && last + 4.0 < static_cast<double>(nodes_.size()) - 1.0;
}

double ApparentPlaceTable::ttSecondsOf(double utc) const {
  const double day = std::floor((utc - originUtcDay_) / kNodeSeconds);
  if (!(day >= 0.0 && day < static_cast<double>(ttMinusUtc_.size()))) return ttSeconds(utc);
  const std::array<double, 2>& line = ttMinusUtc_[static_cast<std::size_t>(day)];
  return utc + line[0] + line[1] * (utc - originUtcDay_ - day * kNodeSeconds);
}

ApparentPlaces ApparentPlaceTable::at(double utc) const {
  const NodeWeights w = nodeWeights((ttSecondsOf(utc) - originTt_) / kNodeSeconds, nodes_.size());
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
  }
  return result;
}

ApparentPlaceTable::BodyPlace ApparentPlaceTable::bodyAt(Vector3 ApparentPlaces::*body, double utc) const {
  const NodeWeights w = nodeWeights((ttSecondsOf(utc) - originTt_) / kNodeSeconds, nodes_.size());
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

// The Moon's node of one instant from the theory directly.
MoonNode directMoonNode(double jdTT) {
  const PreciseEclipticPlace moon = CAAPrecisePlaces::Moon(jdTT, 0.0);
  return {moon.Longitude, moon.Latitude, moon.Distance};
}

Vector3 moonVector(const MoonNode& node, double jdTT) { return moonVectorOf(node, nutationAt(jdTT)); }

Vector3 ApparentPlaceTable::directMoon(double utc) {
  const double jdTT = julianDayTT(utc);
  return moonVector(directMoonNode(jdTT), jdTT);
}

ApparentPlaceTable::BodyPlace ApparentPlaceTable::directSun(double utc) {
  const double jdTT = julianDayTT(utc);
  const Nutation nutation = nutationAt(jdTT);
  return {sunVectorOf(solarNode(jdTT, nutation), nutation), equationOfEquinoxes(nutation)};
}

DirectPlaces directPlaces(double utc) {
  const double jdTT = julianDayTT(utc);
  const Nutation nutation = nutationAt(jdTT);
  const double psi = nutation.longitude;
  DirectPlaces places{CAAPrecisePlaces::Sun(jdTT, psi * 3600.0), CAAPrecisePlaces::Moon(jdTT, psi * 3600.0),
                      nutation.obliquity / kRadiansPerDegree, {}};
  const PreciseEclipticPlace& sun = places.sun;
  const PreciseEclipticPlace& moon = places.moon;
  places.vectors = placesFrom({sun.Longitude - psi, sun.Latitude, sun.Distance / kAstronomicalUnitKm},
                              {moon.Longitude - psi, moon.Latitude, moon.Distance}, nutation);
  return places;
}

ApparentPlaces ApparentPlaceTable::direct(double utc) { return directPlaces(utc).vectors; }

}  // namespace almanac
