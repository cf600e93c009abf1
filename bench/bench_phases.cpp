// The report's moon phase search: 30 days from 2024-04-30 18:30 UTC (converted to TT) at a step of
// 0.007 day, 4286 samples, with the stepped elongation (what the program runs) and with the
// direct evaluation of both theories at every sample.
#include <benchmark/benchmark.h>

#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoonPhases2.h"

namespace {

constexpr double kStep = 0.007;
constexpr double kSpan = 30.0;

double reportStartTT() { return CAADynamicalTime::UTC2TT(CAADate::DateToJD(2024, 4, 30.0 + 18.5 / 24, true)); }

void PhaseSearchStepped(benchmark::State& state) {
  const double start = reportStartTT();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CAAMoonPhases2::Calculate(start, start + kSpan, kStep, CAAMoonPhases2::Algorithm::MeeusTruncated));
  }
}
BENCHMARK(PhaseSearchStepped)->Unit(benchmark::kMicrosecond);

void PhaseSearchDirect(benchmark::State& state) {
  const double start = reportStartTT();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAAMoonPhases2::Search(start, start + kSpan, kStep, CAAMoonPhases2::Elongation));
  }
}
BENCHMARK(PhaseSearchDirect)->Unit(benchmark::kMicrosecond);

}  // namespace
