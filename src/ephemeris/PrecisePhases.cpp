#include "ephemeris/PrecisePhases.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ephemeris/AAMoonPhases2.h"
#include "ephemeris/PrecisePlaces.h"
#include "ephemeris/generated/principal_phases.h"

namespace {

// The mean synodic month (Meeus 49.1), days, and the mean rate of the elongation, degrees a day.
constexpr double kSynodicMonth = 29.530588861;
constexpr double kMeanElongationRate = 360.0 / kSynodicMonth;

// An angle reduced to -180 <= value < 180 degrees.
double wrap180(double degrees) { return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0); }

// The elongation of the Moon from the Sun of the almanac's theories, degrees, both without the
// nutation in longitude.
double preciseElongation(double JD) {
  return CAAPrecisePlaces::Moon(JD, 0.0).Longitude - CAAPrecisePlaces::Sun(JD, 0.0).Longitude;
}

// The secant method on elongation(JD) - level (wrapped to +-180 degrees) from x0, with the
// first step taken at `slope` (degrees a day), until a step is under `tolerance` days. Returns
// the last iterate and, through slope, the last secant's slope. The elongation grows by 10 to 16
// degrees a day, so from within a few hours of the root the iterates converge superlinearly.
template <typename Elongation>
double secant(Elongation&& elongation, double level, double x0, double& slope, double tolerance) {
  double f0 = wrap180(elongation(x0) - level);
  double x1 = x0 - f0 / slope;
  for (int iteration = 0; iteration < 20 && std::fabs(x1 - x0) >= tolerance; ++iteration) {
    const double f1 = wrap180(elongation(x1) - level);
    if (f1 == f0) break;
    slope = (f1 - f0) / (x1 - x0);
    x0 = x1;
    f0 = f1;
    x1 = x0 - f0 / slope;
  }
  return x1;
}

}  // namespace

double CAAPrecisePhases::MeanJDE(long long quarters) {
  const double k = static_cast<double>(quarters) / 4.0;
  const double T = k / 1236.85;
  return 2451550.09766 + kSynodicMonth * k + T * T * (0.00015437 + T * (-0.000000150 + T * 0.00000000073));
}

long long CAAPrecisePhases::FirstMeanPhaseFrom(double JD) {
  // The mean lunation is longer by under a day over the years 0 to 9999 than its linear part:
  // the estimate from that part is moved on until it holds.
  auto quarters = static_cast<long long>(std::floor((JD - 2451550.09766) / (kSynodicMonth / 4.0))) - 4;
  while (MeanJDE(quarters) < JD) ++quarters;
  while (MeanJDE(quarters - 1) >= JD) --quarters;
  return quarters;
}

long long CAAPrecisePhases::OffsetFromMean(long long quarters) {
  const double level = 90.0 * static_cast<double>(((quarters % 4) + 4) % 4);
  const double mean = MeanJDE(quarters);
  double slope = kMeanElongationRate;
  const double approximate = secant(CAAMoonPhases2::ApproximateElongation, level, mean, slope, 1e-5);
  return std::llround((secant(preciseElongation, level, approximate, slope, 1e-9) - mean) / kOffsetUnitDays);
}

double CAAPrecisePhases::Compute(long long quarters) {
  return MeanJDE(quarters) + static_cast<double>(OffsetFromMean(quarters)) * kOffsetUnitDays;
}

double CAAPrecisePhases::JDE(long long quarters) {
  const long long index = quarters - g_PrincipalPhasesFirst;
  if (index >= 0 && index < static_cast<long long>(g_PrincipalPhaseOffsets.size())) {
    const std::int32_t offset = g_PrincipalPhaseOffsets[static_cast<std::size_t>(index)];
    return MeanJDE(quarters) + static_cast<double>(offset) * kOffsetUnitDays;
  }
  return Compute(quarters);
}
