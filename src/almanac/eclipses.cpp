#include "almanac/eclipses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "almanac/apparent_places.h"
#include "almanac/crossing_search.h"
#include "almanac/definitions.h"
#include "almanac/span_places.h"
#include "constants/constants.h"
#include "ephemeris/PrecisePhases.h"

namespace almanac {
namespace {

using constants::kPi;
using constants::kRadiansPerArcsecond;
using constants::kRadiansPerDegree;
constexpr double kDay = 86400.0;
constexpr double kTolerance = 1e-3;  // seconds
// Meeus chapter 54: no eclipse of either kind where |sin F| exceeds this at the mean phase.
constexpr double kEclipseLimitSinF = 0.36;
// Half the span searched for a lunar eclipse's contacts around its greatest eclipse: the Moon
// moves 3 degrees from the shadow's axis in it, twice the penumbra's reach.
constexpr double kContactWindow = 6.0 * 3600.0;
// The solar search samples the topocentric separation every half hour within 6 hours of the
// geocentric least separation: the observer's parallax moves the local maximum by 2 hours at
// most, and a local partial phase lasts under 2 hours either side of it.
constexpr double kSolarSampleStep = 1800.0;
constexpr double kSolarWindow = 6.0 * 3600.0;
// The Sun's radius, km, from its semidiameter at 1 au.
constexpr double kSunRadiusKm = kSunSemidiameterAtOneAu * kRadiansPerArcsecond * kAstronomicalUnitKm;
// The quarter of the mean phases searched (CAAPrecisePhases' numbering, modulo 4).
constexpr long long kNewMoonQuarter = 0;
constexpr long long kFullMoonQuarter = 2;
// The largest value below 1: a partial eclipse's magnitude and obscuration stay under it.
constexpr double kBelowOne = 0.9999999;

// The mean phase `quarters` quarters from the new moon of 2000-01-06 (a multiple of 4: a new moon,
// 2 more: a full moon): its instant (CAAPrecisePhases::MeanJDE, Meeus 49.1, JDE, TT) and the
// Moon's argument of latitude F then (Meeus chapter 49), degrees.
struct MeanPhase {
  double jdTt;
  double argumentOfLatitude;
};

MeanPhase meanPhase(long long quarters) {
  const double k = static_cast<double>(quarters) / 4.0;
  const double t = k / 1236.85;
  const double f = 160.7108 + 390.67050284 * k + t * t * (-0.0016118 + t * (-0.00000227 + t * 0.000000011));
  return {CAAPrecisePhases::MeanJDE(quarters), f};
}

// The centres (UTC seconds) of the mean phases of one kind (`quarter` 0 new, 2 full) within two
// days of the range at which an eclipse is possible.
std::vector<double> candidates(const Instant& start, const Instant& end, long long quarter) {
  std::vector<double> centres;
  const double first = start.jdTt() - 2.0;
  const double last = end.jdTt() + 2.0;
  long long quarters = CAAPrecisePhases::FirstMeanPhaseFrom(first);
  quarters += ((quarter - quarters) % 4 + 4) % 4;
  for (; CAAPrecisePhases::MeanJDE(quarters) <= last; quarters += 4) {
    const MeanPhase mean = meanPhase(quarters);
    if (std::fabs(std::sin(mean.argumentOfLatitude * kRadiansPerDegree)) > kEclipseLimitSinF) continue;
    centres.push_back(Instant::fromJdTt(mean.jdTt).unixSecondsReal());
  }
  return centres;
}

void validate(const Coordinates& observer, const Instant& start, const Instant& end) {
  if (!(std::isfinite(observer.latitude) && std::fabs(observer.latitude) <= 90.0 &&
        std::isfinite(observer.longitude))) {
    throw std::invalid_argument("eclipses: latitude must lie in -90..90 and longitude be finite");
  }
  if (!(start <= end)) throw std::invalid_argument("eclipses: the range ends before it starts");
}

// Whether f rises above zero somewhere in [a, b]: at either end or at its largest value inside.
template <typename Function>
bool positiveSomewhere(Function&& f, double a, double b) {
  if (f(a) > 0.0 || f(b) > 0.0) return true;
  return goldenSectionExtremum(f, a, b, 1.0, 1.0).value > 0.0;
}

// The zero of f between a and b (f of opposite signs there), by Brent's method.
template <typename Function>
Instant rootBetween(Function&& f, double a, double b) {
  return Instant::fromUnixSecondsUtc(brentRoot(f, a, b, f(a), f(b), kTolerance));
}

// The minimum of f near t by successive parabolas through f(t - h), f(t), f(t + h): each step
// moves t to the parabola's vertex (by h at most), and h shrinks sixteenfold once a step moves
// less than h / 4, down to kTolerance. For a squared angular separation, nearly quadratic in time
// over hours (the bodies move in nearly straight lines), a few steps at each h suffice.
template <typename Function>
double quadraticMinimum(Function&& f, double t, double h) {
  for (int step = 0; step < 200 && h > kTolerance; ++step) {
    const double a = f(t - h);
    const double b = f(t);
    const double c = f(t + h);
    const double curvature = a - 2.0 * b + c;
    const double shift = curvature > 0.0 ? std::clamp(0.5 * h * (a - c) / curvature, -h, h) : (a < c ? -h : h);
    t += shift;
    if (std::fabs(shift) < 0.25 * h) h /= 16.0;
  }
  return t;
}

// ---- Lunar eclipses

// The Earth's shadow and the Moon at one instant, angles in radians seen from the Earth's centre.
struct Shadow {
  double separation;  // the Moon's centre from the shadow's axis
  double umbra;       // radius of the umbra at the Moon's distance
  double penumbra;
  double moonRadius;  // the Moon's semidiameter
};

Shadow shadowAt(const ApparentPlaces& places, const EarthShadowModel& model) {
  const double sunDistance = length(places.sun);
  const double moonDistance = length(places.moon);
  const Vector3 antisolar{-places.sun.x, -places.sun.y, -places.sun.z};
  const double moonParallax = std::asin(1.0 / moonDistance);
  const double sunParallax = std::asin(1.0 / sunDistance);
  const double sunRadius = std::asin(model.sunRadiusKm / kEarthRadiusKm / sunDistance);
  const double core = model.parallaxFactor * moonParallax + sunParallax;
  return {angleBetween(places.moon, antisolar), core - sunRadius, core + sunRadius,
          std::asin(model.moonRadiusKm / kEarthRadiusKm / moonDistance)};
}

// The instants before and after `greatest` at which the Moon's separation from the axis equals
// `limit` of the shadow (the phase exists: the separation is below it at `greatest`).
template <typename Places, typename Limit>
std::pair<Instant, Instant> contacts(const Places& places, const EarthShadowModel& model, double greatest,
                                     Limit&& limit) {
  const auto f = [&](double t) {
    const Shadow s = shadowAt(places.at(t), model);
    return s.separation - limit(s);
  };
  return {rootBetween(f, greatest - kContactWindow, greatest), rootBetween(f, greatest, greatest + kContactWindow)};
}

// How far the Moon's upper limb stands above the moonrise altitude (the sine of its altitude
// less that of the definition's), for places p at instant t.
double moonUpperLimbAbove(const ApparentPlaces& p, const ObserverOnEarth& observer, double t) {
  static const double sinH0 = std::sin(kMoonriseAltitude * kRadiansPerDegree);
  static const double cosH0 = std::cos(kMoonriseAltitude * kRadiansPerDegree);
  const double theta = observer.localSiderealTime(t, p.equationOfEquinoxes);
  const Vector3 moon = p.moon - observer.position(theta);
  return upperLimbAboveLevel(observer.sinAltitude(moon, theta), length(moon), sinH0, cosH0);
}

// Whether the Moon's upper limb stands above the moonrise altitude at some moment of [a, b].
template <typename Places>
bool moonUpDuring(const Places& places, const ObserverOnEarth& observer, double a, double b) {
  const auto upperLimbAbove = [&](double t) { return moonUpperLimbAbove(places.at(t), observer, t); };
  return positiveSomewhere(upperLimbAbove, a, b);
}

// `places`: SpanPlaces around the centre, or a table of the span (both have at(utc)).
template <typename Places>
std::optional<LunarEclipse> lunarEclipseNear(const Places& places, double centre, const ObserverOnEarth& observer,
                                             const EarthShadowModel& model) {
  const auto squaredSeparation = [&](double t) {
    const double m = shadowAt(places.at(t), model).separation;
    return m * m;
  };
  const double greatest = quadraticMinimum(squaredSeparation, centre, 0.5 * kDay);
  const Shadow s = shadowAt(places.at(greatest), model);
  if (s.separation >= s.penumbra + s.moonRadius) return std::nullopt;

  LunarEclipse eclipse;
  eclipse.greatest = Instant::fromUnixSecondsUtc(greatest);
  eclipse.umbralMagnitude = (s.umbra + s.moonRadius - s.separation) / (2.0 * s.moonRadius);
  eclipse.penumbralMagnitude = (s.penumbra + s.moonRadius - s.separation) / (2.0 * s.moonRadius);
  std::tie(eclipse.penumbralBegin, eclipse.penumbralEnd) =
      contacts(places, model, greatest, [](const Shadow& x) { return x.penumbra + x.moonRadius; });
  if (s.separation < s.umbra + s.moonRadius) {
    eclipse.kind = LunarEclipseKind::Partial;
    std::tie(eclipse.partialBegin, eclipse.partialEnd) =
        contacts(places, model, greatest, [](const Shadow& x) { return x.umbra + x.moonRadius; });
  }
  if (s.separation < s.umbra - s.moonRadius) {
    eclipse.kind = LunarEclipseKind::Total;
    std::tie(eclipse.totalBegin, eclipse.totalEnd) =
        contacts(places, model, greatest, [](const Shadow& x) { return x.umbra - x.moonRadius; });
  }
  const auto below = [&](const std::optional<Instant>& at) {
    return at && moonUpperLimbAbove(places.at(at->unixSecondsReal()), observer, at->unixSecondsReal()) < 0.0;
  };
  eclipse.moonBelowHorizon = {below(eclipse.penumbralBegin), below(eclipse.partialBegin), below(eclipse.totalBegin),
                              below(eclipse.totalEnd),       below(eclipse.partialEnd),   below(eclipse.penumbralEnd)};
  const Instant& from = eclipse.partialBegin ? *eclipse.partialBegin : *eclipse.penumbralBegin;
  const Instant& to = eclipse.partialEnd ? *eclipse.partialEnd : *eclipse.penumbralEnd;
  eclipse.visible = moonUpDuring(places, observer, from.unixSecondsReal(), to.unixSecondsReal());
  return eclipse;
}

// ---- Solar eclipses at the place

// The Sun's and the Moon's discs seen from the observer at one instant, radians.
struct Discs {
  double time;        // UTC seconds
  double separation;  // of the centres
  double sun;         // semidiameters
  double moon;        // of the mean limb
  double moonCentral;  // of the central contacts
  Vector3 sunVector;  // observer to Sun
  double siderealTime;
};

template <typename Places>
class LocalDiscs {
 public:
  LocalDiscs(const Places& places, const ObserverOnEarth& observer) : places_(places), observer_(observer) {}

  Discs at(double t) const {
    const ApparentPlaces p = places_.at(t);
    const double theta = observer_.localSiderealTime(t, p.equationOfEquinoxes);
    const Vector3 here = observer_.position(theta);
    const Vector3 sun = p.sun - here;
    const Vector3 moon = p.moon - here;
    constexpr double sunRadius = kSunRadiusKm / kEarthRadiusKm;
    return {t,   angleBetween(sun, moon), std::asin(sunRadius / length(sun)), std::asin(kMoonMeanLimbRadius / length(moon)),
            std::asin(kMoonCentralContactRadius / length(moon)), sun, theta};
  }
  double sinSunAltitude(double t) const {
    const Discs d = at(t);
    return observer_.sinAltitude(d.sunVector, d.siderealTime);
  }
  const Places& places() const { return places_; }

 private:
  const Places& places_;
  const ObserverOnEarth& observer_;
};

// The geocentric least separation of the Moon's centre from the Sun's near a mean new moon: its
// instant, and whether the observer's parallax (at most the Moon's horizontal parallax) could
// bring the discs into contact anywhere.
struct Conjunction {
  double time;
  bool possible;
};

template <typename Places>
Conjunction geocentricConjunction(const Places& places, double centre) {
  const auto squaredSeparation = [&](double t) {
    const ApparentPlaces p = places.at(t);
    const double d = angleBetween(p.sun, p.moon);
    return d * d;
  };
  const double t = quadraticMinimum(squaredSeparation, centre, 0.5 * kDay);
  const ApparentPlaces p = places.at(t);
  const double moonDistance = length(p.moon);
  const double reach = std::asin(1.0 / moonDistance) + std::asin(kMoonMeanLimbRadius / moonDistance) + 0.3 * kRadiansPerDegree;
  return {t, angleBetween(p.sun, p.moon) < reach};
}

// The half-hourly samples around the geocentric conjunction and the index of the least
// topocentric separation (not at either end).
template <typename Places>
std::pair<std::vector<Discs>, std::size_t> sampleDiscs(const LocalDiscs<Places>& discs, double conjunction) {
  std::vector<Discs> samples;
  for (double t = conjunction - kSolarWindow; t <= conjunction + kSolarWindow; t += kSolarSampleStep) {
    samples.push_back(discs.at(t));
  }
  std::size_t least = 1;
  for (std::size_t j = 1; j + 1 < samples.size(); ++j) {
    if (samples[j].separation < samples[least].separation) least = j;
  }
  return {std::move(samples), least};
}

template <typename Places>
std::optional<SolarEclipse> solarEclipseNear(const Places& places, double centre, const ObserverOnEarth& observer) {
  const LocalDiscs<Places> discs(places, observer);
  const Conjunction conjunction = geocentricConjunction(discs.places(), centre);
  if (!conjunction.possible) return std::nullopt;
  const auto [samples, least] = sampleDiscs(discs, conjunction.time);
  const auto squaredSeparation = [&](double t) {
    const double d = discs.at(t).separation;
    return d * d;
  };
  const double maximum = quadraticMinimum(squaredSeparation, samples[least].time, kSolarSampleStep);
  const Discs m = discs.at(maximum);
  if (m.separation >= m.sun + m.moon) return std::nullopt;

  // Contacts: the separation grows monotonically away from the maximum; the bracket's far end
  // is the nearest hourly sample outside the partial phase.
  const auto outer = [&](double t) { const Discs d = discs.at(t); return d.separation - (d.sun + d.moon); };
  std::size_t before = least - 1;
  while (before > 0 && samples[before].separation < samples[before].sun + samples[before].moon) --before;
  std::size_t after = least + 1;
  while (after + 1 < samples.size() && samples[after].separation < samples[after].sun + samples[after].moon) ++after;
  SolarEclipse eclipse;
  eclipse.maximum = Instant::fromUnixSecondsUtc(maximum);
  eclipse.begin = rootBetween(outer, samples[before].time, maximum);
  eclipse.end = rootBetween(outer, maximum, samples[after].time);
  const bool central = m.separation < std::fabs(m.moonCentral - m.sun);
  if (central) {
    const auto inner = [&](double t) {
      const Discs d = discs.at(t);
      return d.separation - std::fabs(d.moonCentral - d.sun);
    };
    eclipse.centralBegin = rootBetween(inner, eclipse.begin.unixSecondsReal(), maximum);
    eclipse.centralEnd = rootBetween(inner, maximum, eclipse.end.unixSecondsReal());
  }
  eclipse.kind = !central ? SolarEclipseKind::Partial
                 : m.moonCentral > m.sun ? SolarEclipseKind::Total
                                         : SolarEclipseKind::Annular;
  if (central) {
    eclipse.magnitude = m.moonCentral / m.sun;
    eclipse.obscuration = discObscuration(m.sun, m.moonCentral, m.separation);
  } else {
    eclipse.magnitude = std::min(kBelowOne, (m.sun + m.moon - m.separation) / (2.0 * m.sun));
    eclipse.obscuration = std::min(kBelowOne, discObscuration(m.sun, m.moon, m.separation));
  }
  const ObserverOnEarth::Horizontal sunAt = observer.horizontal(m.sunVector, m.siderealTime);
  eclipse.sunAltitudeDeg = sunAt.altitudeDeg;
  eclipse.sunAzimuthDeg = sunAt.azimuthDeg;

  static const double sinSunrise = std::sin(kSunriseAltitude * kRadiansPerDegree);
  const auto sunUp = [&](double t) { return discs.sinSunAltitude(t) - sinSunrise; };
  if (!positiveSomewhere(sunUp, eclipse.begin.unixSecondsReal(), eclipse.end.unixSecondsReal())) return std::nullopt;
  const auto below = [&](const std::optional<Instant>& at) { return at && sunUp(at->unixSecondsReal()) < 0.0; };
  eclipse.sunBelowHorizon = {below(eclipse.begin), below(eclipse.centralBegin), below(eclipse.centralEnd),
                             below(eclipse.end)};
  return eclipse;
}

}  // namespace

double truncatedToThousandths(double value) {
  // A small allowance so that a value printed as 0.5 exactly (0.49999999...) stays 0.500.
  return std::floor(value * 1000.0 + 1e-9) / 1000.0;
}

EarthShadowModel danjonShadow() {
  return {1.0 + 1.0 / 85.0 - 1.0 / 594.0, kSunRadiusKm, kMoonMeanLimbRadius * kEarthRadiusKm};
}

const char* lunarEclipseKindKey(LunarEclipseKind kind) {
  switch (kind) {
    case LunarEclipseKind::Penumbral: return "penumbral";
    case LunarEclipseKind::Partial: return "partial";
    case LunarEclipseKind::Total: return "total";
  }
  return "";
}

const char* solarEclipseKindKey(SolarEclipseKind kind) {
  switch (kind) {
    case SolarEclipseKind::Partial: return "partial";
    case SolarEclipseKind::Annular: return "annular";
    case SolarEclipseKind::Total: return "total";
  }
  return "";
}

double discObscuration(double sun, double moon, double distance) {
  if (distance >= sun + moon) return 0.0;
  if (distance <= std::fabs(sun - moon)) return std::min(1.0, (moon * moon) / (sun * sun));
  const double a = std::acos(std::clamp((distance * distance + sun * sun - moon * moon) / (2.0 * distance * sun), -1.0, 1.0));
  const double b = std::acos(std::clamp((distance * distance + moon * moon - sun * sun) / (2.0 * distance * moon), -1.0, 1.0));
  const double kite = 0.5 * std::sqrt(std::max(0.0, (-distance + sun + moon) * (distance + sun - moon) *
                                                        (distance - sun + moon) * (distance + sun + moon)));
  return std::clamp((sun * sun * a + moon * moon * b - kite) / (kPi * sun * sun), 0.0, 1.0);
}

std::vector<LunarEclipse> lunarEclipses(const Coordinates& observer, const Instant& start, const Instant& end) {
  return lunarEclipses(observer, start, end, danjonShadow());
}

namespace {

const Instant& instantOf(const LunarEclipse& eclipse) { return eclipse.greatest; }
const Instant& instantOf(const SolarEclipse& eclipse) { return eclipse.maximum; }

// The eclipses of one kind of the candidates of [start, end): each searched with the table's
// places where the table covers its search (SpanPlaces' span around the candidate), else with
// SpanPlaces of its own.
template <typename Eclipse, typename Search>
std::vector<Eclipse> eclipsesOf(const Instant& start, const Instant& end, long long quarter,
                                const ApparentPlaceTable* table, Search&& search) {
  std::vector<Eclipse> eclipses;
  for (const double centre : candidates(start, end, quarter)) {
    const double reach = 1.5 * kDay;
    const std::optional<Eclipse> eclipse =
        table && table->covers(centre - reach, centre + reach) ? search(*table, centre) : search(SpanPlaces(centre), centre);
    if (!eclipse) continue;
    const Instant& at = instantOf(*eclipse);
    if (start <= at && at < end) eclipses.push_back(*eclipse);
  }
  return eclipses;
}

}  // namespace

std::vector<LunarEclipse> lunarEclipses(const Coordinates& observer, const Instant& start, const Instant& end,
                                        const EarthShadowModel& model) {
  validate(observer, start, end);
  const ObserverOnEarth here(observer);
  return eclipsesOf<LunarEclipse>(start, end, kFullMoonQuarter, nullptr, [&](const auto& places, double centre) {
    return lunarEclipseNear(places, centre, here, model);
  });
}

std::vector<LunarEclipse> lunarEclipses(const Coordinates& observer, const Instant& start, const Instant& end,
                                        const ApparentPlaceTable& table) {
  validate(observer, start, end);
  const ObserverOnEarth here(observer);
  const EarthShadowModel model = danjonShadow();
  return eclipsesOf<LunarEclipse>(start, end, kFullMoonQuarter, &table, [&](const auto& places, double centre) {
    return lunarEclipseNear(places, centre, here, model);
  });
}

std::vector<SolarEclipse> solarEclipses(const Coordinates& observer, const Instant& start, const Instant& end) {
  validate(observer, start, end);
  const ObserverOnEarth here(observer);
  return eclipsesOf<SolarEclipse>(start, end, kNewMoonQuarter, nullptr,
                                  [&](const auto& places, double centre) { return solarEclipseNear(places, centre, here); });
}

std::vector<SolarEclipse> solarEclipses(const Coordinates& observer, const Instant& start, const Instant& end,
                                        const ApparentPlaceTable& table) {
  validate(observer, start, end);
  const ObserverOnEarth here(observer);
  return eclipsesOf<SolarEclipse>(start, end, kNewMoonQuarter, &table,
                                  [&](const auto& places, double centre) { return solarEclipseNear(places, centre, here); });
}

}  // namespace almanac
