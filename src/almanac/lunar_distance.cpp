#include "almanac/lunar_distance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "almanac/crossing_search.h"
#include "ephemeris/ElpMpp02.h"
#include "ephemeris/PrecisePhases.h"

namespace almanac {
namespace {

constexpr double kSampleDays = 1.0;
constexpr int kSamplesEachSide = 4;
// The extremum is located to 10 s: the distance changes by less than a metre in that time.
constexpr double kToleranceDays = 10.0 / 86400.0;

// Meeus 50.1: the mean perigee (k whole) or apogee (k + 0.5), JDE (TT).
double meanApsisJdTt(double k) {
  const double t = k / 1325.55;
  return 2451534.6698 + 27.55454989 * k + t * t * (-0.0006691 + t * (-0.000001098 + t * 0.0000000052));
}

// The lunation count of Meeus chapter 50 near a Julian Day.
double apsisCountNear(double jd) { return (2000.0 + (jd - 2451545.0) / 365.25 - 1999.97) * 13.2555; }

// The extremum of the distance near a mean instant: sign +1 for the greatest, -1 for the least.
Extremum distanceExtremum(double guessJdTt, double sign) {
  const auto distance = [](double jd) { return CAAElpMpp02::Distance(jd); };
  std::array<double, 2 * kSamplesEachSide + 1> samples{};
  std::size_t best = 0;
  for (std::size_t j = 0; j < samples.size(); ++j) {
    samples[j] = sign * distance(guessJdTt + (static_cast<double>(j) - kSamplesEachSide) * kSampleDays);
    if (samples[j] > samples[best]) best = j;
  }
  best = std::clamp<std::size_t>(best, 1, samples.size() - 2);
  const double middle = guessJdTt + (static_cast<double>(best) - kSamplesEachSide) * kSampleDays;
  return goldenSectionExtremum(distance, middle - kSampleDays, middle + kSampleDays, sign, kToleranceDays);
}

// The new or full moon within the supermoon window of a perigee (JD, TT), if any: the principal
// phases of CAAPrecisePhases, the instants every list of phases shows. The true phase lies within
// 15 hours of its mean one, so the mean phases within a day more of the window are tried.
std::optional<Event> supermoonPhase(double perigeeJdTt) {
  const double window = kSupermoonWindowHours / 24.0;
  for (long long quarters = CAAPrecisePhases::FirstMeanPhaseFrom(perigeeJdTt - window - 1.0);
       CAAPrecisePhases::MeanJDE(quarters) <= perigeeJdTt + window + 1.0; ++quarters) {
    const EventKind kind = principalPhaseOfQuarter(quarters);
    if (kind != EventKind::NewMoon && kind != EventKind::FullMoon) continue;
    const double jd = CAAPrecisePhases::JDE(quarters);
    if (std::fabs(jd - perigeeJdTt) < window) return Event(kind, Instant::fromJdTt(jd));
  }
  return std::nullopt;
}

}  // namespace

std::vector<LunarApsis> lunarApsides(const Instant& start, const Instant& end) {
  if (!(start <= end)) throw std::invalid_argument("apsides: the range ends before it starts");
  const double first = start.jdTt() - 2.0 * kSamplesEachSide * kSampleDays;
  const double last = end.jdTt() + 2.0 * kSamplesEachSide * kSampleDays;
  std::vector<LunarApsis> apsides;
  for (double k = std::floor(apsisCountNear(first)) - 1.0; k <= apsisCountNear(last) + 1.0; k += 0.5) {
    const double guess = meanApsisJdTt(k);
    if (guess < first || guess > last) continue;
    const bool perigee = k == std::floor(k);
    const Extremum extremum = distanceExtremum(guess, perigee ? -1.0 : 1.0);
    const Instant at = Instant::fromJdTt(extremum.time);
    if (!(start <= at && at < end)) continue;
    LunarApsis apsis{Event(perigee ? EventKind::MoonPerigee : EventKind::MoonApogee, at), extremum.value, std::nullopt};
    if (perigee) apsis.supermoonPhase = supermoonPhase(extremum.time);
    apsides.push_back(apsis);
  }
  return apsides;
}

}  // namespace almanac
