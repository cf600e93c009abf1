#include "almanac/seasons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "almanac/angles.h"
#include "ephemeris/PrecisePlaces.h"

namespace almanac {
namespace {

// The Sun's mean motion in longitude, degrees per day (360 per tropical year).
constexpr double kSunMeanMotion = 360.0 / 365.2422;
// Secant iterations stop when a step is below this, days (1 ms).
constexpr double kToleranceDays = 1e-3 / 86400.0;

// How far a mean instant may lie from the true one and still be refined, days (far more than
// the periodic terms Meeus adds to it within 1000-3000, under an hour).
constexpr double kGuessMarginDays = 30.0;

// Meeus, Table 27.B: the mean instant of each season (JDE, TT) as a polynomial in
// Y = (year - 2000) / 1000, valid from +1000 to +3000; outside it only a first guess.
constexpr std::array<std::array<double, 5>, 4> kMeanSeasons = {{
    {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},   // March equinox
    {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},    // June solstice
    {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},    // September equinox
    {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},   // December solstice
}};

double meanSeasonJdTt(int quarter, double year) {
  const double y = (year - 2000.0) / 1000.0;
  const std::array<double, 5>& c = kMeanSeasons[static_cast<std::size_t>(quarter)];
  return c[0] + y * (c[1] + y * (c[2] + y * (c[3] + y * c[4])));
}

constexpr std::array<EventKind, 4> kSeasonKinds = {EventKind::MarchEquinox, EventKind::JuneSolstice,
                                                   EventKind::SeptemberEquinox, EventKind::DecemberSolstice};

// The year (a real number) of a Julian Day.
double yearOf(double jd) { return 2000.0 + (jd - 2451545.0) / 365.2425; }

}  // namespace

double solarLongitudeInstantJdTt(double longitudeDeg, double guessJdTt) {
  const auto offset = [&](double jd) { return wrap180(CAAPrecisePlaces::Sun(jd).Longitude - longitudeDeg); };
  double previous = guessJdTt;
  double previousOffset = offset(previous);
  double t = previous - previousOffset / kSunMeanMotion;
  for (int iteration = 0; iteration < 20; ++iteration) {
    const double value = offset(t);
    if (value == previousOffset) break;
    const double step = value * (t - previous) / (value - previousOffset);
    previous = t;
    previousOffset = value;
    t -= step;
    if (std::fabs(step) < kToleranceDays) break;
  }
  return t;
}

std::vector<Event> equinoxesAndSolstices(const Instant& start, const Instant& end) {
  if (!(start <= end)) throw std::invalid_argument("seasons: the range ends before it starts");
  std::vector<Event> events;
  const int firstYear = static_cast<int>(std::floor(yearOf(start.jdTt()))) - 1;
  const int lastYear = static_cast<int>(std::floor(yearOf(end.jdTt()))) + 1;
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int quarter = 0; quarter < 4; ++quarter) {
      const double guess = meanSeasonJdTt(quarter, year);
      if (guess < start.jdTt() - kGuessMarginDays || guess > end.jdTt() + kGuessMarginDays) continue;
      const double jdTt = solarLongitudeInstantJdTt(90.0 * quarter, guess);
      const Instant at = Instant::fromJdTt(jdTt);
      if (start <= at && at < end) events.emplace_back(kSeasonKinds[static_cast<std::size_t>(quarter)], at);
    }
  }
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  return events;
}

}  // namespace almanac
