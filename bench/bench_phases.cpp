// The report's moon phase search: 30 days from 2024-04-30 18:30 UTC (converted to TT) at a step of
// 0.007 day, 4286 samples: the search the program runs (the elongation evaluated only where a
// crossing can be) and the stepping search that evaluates both theories at every sample. Then one
// principal phase of the almanac's theories, looked up in the table and computed.
#include <benchmark/benchmark.h>

#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoonPhases2.h"
#include "ephemeris/PrecisePhases.h"

namespace {

constexpr double kStep = 0.007;
constexpr double kSpan = 30.0;

double reportStartTT() { return CAADynamicalTime::UTC2TT(CAADate::DateToJD(2024, 4, 30.0 + 18.5 / 24, true)); }

void PhaseSearch(benchmark::State& state) {
  const double start = reportStartTT();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CAAMoonPhases2::Calculate(start, start + kSpan, kStep, CAAMoonPhases2::Algorithm::MeeusTruncated));
  }
}
BENCHMARK(PhaseSearch)->Unit(benchmark::kMicrosecond);

void PhaseSearchEverySample(benchmark::State& state) {
  const double start = reportStartTT();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAAMoonPhases2::Search(start, start + kSpan, kStep, CAAMoonPhases2::Elongation));
  }
}
BENCHMARK(PhaseSearchEverySample)->Unit(benchmark::kMicrosecond);

// The full moon of 2024-05-23 (k = 302.5).
constexpr long long kFullMoon = 1210;

void PrincipalPhaseLookedUp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CAAPrecisePhases::JDE(kFullMoon));
}
BENCHMARK(PrincipalPhaseLookedUp)->Unit(benchmark::kMicrosecond);

void PrincipalPhaseComputed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CAAPrecisePhases::Compute(kFullMoon));
}
BENCHMARK(PrincipalPhaseComputed)->Unit(benchmark::kMicrosecond);

}  // namespace
