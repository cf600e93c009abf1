// Cost of one apparent Sun position: the complete VSOP87D series (longitude and latitude from one
// evaluation, as the position report needs them) and the truncated-series longitude that the
// moon phase search evaluates at every sample.
#include <benchmark/benchmark.h>

#include "ephemeris/AASun.h"

namespace {

// Successive calls move through a month so that no result can be reused.
constexpr double kStartJD = 2460431.27;  // 2024 May 1, 18:30 TT
constexpr double kStepDays = 0.007;

void ApparentSunFullSeries(benchmark::State& state) {
  double JD = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAASun::ApparentEclipticCoordinates(JD, true));
    JD += kStepDays;
  }
}
BENCHMARK(ApparentSunFullSeries);

void ApparentSunLongitudeTruncatedSeries(benchmark::State& state) {
  double JD = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAASun::ApparentEclipticLongitude(JD, false));
    JD += kStepDays;
  }
}
BENCHMARK(ApparentSunLongitudeTruncatedSeries);

}  // namespace
