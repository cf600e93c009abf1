// Cost of the table of days: a 365-day table for one place (2026, days from local midnight at
// UTC+1), and the part of it spent tabulating the apparent places.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/apparent_places.h"
#include "day_boundaries.h"

namespace {

constexpr std::int64_t k2026January1LocalMidnight = 1767225600 - 3600;  // 00:00 at UTC+1

// The whole computation for Paris and for Tromso (polar day and night, more twilight states).
void TableOfDays(benchmark::State& state, Coordinates observer) {
  const std::vector<std::int64_t> boundaries = dayBoundaries(k2026January1LocalMidnight, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(almanac::computeAlmanac(observer, boundaries));
}
BENCHMARK_CAPTURE(TableOfDays, Paris, Coordinates{48.86, 2.35})->Arg(365)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TableOfDays, Tromso, Coordinates{69.65, 18.96})->Arg(365)->Unit(benchmark::kMillisecond);

// The apparent places alone, over the same span.
void ApparentPlaceTable(benchmark::State& state) {
  const double first = k2026January1LocalMidnight;
  for (auto _ : state) {
    benchmark::DoNotOptimize(almanac::ApparentPlaceTable(first - 86400.0, first + 366 * 86400.0));
  }
}
BENCHMARK(ApparentPlaceTable)->Unit(benchmark::kMillisecond);

}  // namespace
