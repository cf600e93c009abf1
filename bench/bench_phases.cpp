// The report's moon phase search: 30 days from 2024-04-30 18:30 UTC (converted to TT) at a step of
// 0.007 day, 4286 samples: the search the program runs (the elongation evaluated only where a
// crossing can be) and the stepping search that evaluates both theories at every sample.
#include <benchmark/benchmark.h>

#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoonPhases2.h"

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

}  // namespace
