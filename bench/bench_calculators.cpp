// Cost of the rise, set and phase report's computation, without printing.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "calculators/moon_phase_fxp.h"
#include "calculators/moon_rise.h"
#include "calculators/sun_rise.h"

namespace {

// The place and moment stay fixed, so each iteration repeats the same computation and the four
// timings can be compared with one another.
constexpr double kLatitude = 29.3;
constexpr double kLongitude = 47.9;
constexpr std::int64_t kMoment = 1714588200;  // 2024-05-01 18:30:00 UTC

void BM_MoonPhaseFXP(benchmark::State& state) {
  // Built once before the loop, so construction is not timed and the same object is recalculated
  // on each pass.
  MoonPhaseFXP moon;
  for (auto _ : state) {
    moon.calculate(kMoment);
    // Passing the whole object makes its stored fields count as used; otherwise the optimizer
    // could drop the calculation.
    benchmark::DoNotOptimize(moon);
  }
}
BENCHMARK(BM_MoonPhaseFXP);

void BM_SunRise(benchmark::State& state) {
  SunRise sun;
  for (auto _ : state) {
    sun.calculate(kLatitude, kLongitude, kMoment);
    benchmark::DoNotOptimize(sun);
  }
}
BENCHMARK(BM_SunRise);

void BM_MoonRise(benchmark::State& state) {
  MoonRise moon;
  for (auto _ : state) {
    moon.calculate(kLatitude, kLongitude, kMoment);
    benchmark::DoNotOptimize(moon);
  }
}
BENCHMARK(BM_MoonRise);

// Everything the report computes: the three calculators, as the report builds them.
void BM_RiseSetPhaseReportComputation(benchmark::State& state) {
  for (auto _ : state) {
    // Fresh objects on each pass put construction and destruction inside the timing, so this
    // figure need not equal the sum of the three above.
    MoonPhaseFXP phase;
    phase.calculate(kMoment);
    MoonRise moon;
    moon.calculate(kLatitude, kLongitude, kMoment);
    SunRise sun;
    sun.calculate(kLatitude, kLongitude, kMoment);
    benchmark::DoNotOptimize(phase);
    benchmark::DoNotOptimize(moon);
    benchmark::DoNotOptimize(sun);
  }
}
BENCHMARK(BM_RiseSetPhaseReportComputation);

}  // namespace
