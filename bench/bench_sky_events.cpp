// Cost of the seasons, apsides and eclipses of ten years (3660 days from 2026-01-01) for one
// place, against the table of days of the same span, and of each search alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/eclipses.h"
#include "almanac/lunar_distance.h"
#include "almanac/seasons.h"
#include "almanac/sky_events.h"
#include "day_boundaries.h"

namespace {

constexpr std::int64_t k2026January1 = 1767225600;
constexpr std::int64_t kDays = 3660;
const Coordinates kMadrid{40.42, -3.70};

Instant start() { return Instant::fromUnixSecondsUtc(k2026January1); }
Instant end() { return Instant::fromUnixSecondsUtc(k2026January1 + kDays * 86400); }

void AllTenYears(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(almanac::seasonAndEclipseEvents(kMadrid, start(), end()));
}
BENCHMARK(AllTenYears)->Unit(benchmark::kMillisecond);

void Seasons(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(almanac::equinoxesAndSolstices(start(), end()));
}
BENCHMARK(Seasons)->Unit(benchmark::kMillisecond);

void Apsides(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(almanac::lunarApsides(start(), end()));
}
BENCHMARK(Apsides)->Unit(benchmark::kMillisecond);

void LunarEclipses(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(almanac::lunarEclipses(kMadrid, start(), end()));
}
BENCHMARK(LunarEclipses)->Unit(benchmark::kMillisecond);

void SolarEclipses(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(almanac::solarEclipses(kMadrid, start(), end()));
}
BENCHMARK(SolarEclipses)->Unit(benchmark::kMillisecond);

// The table of days of the same span, for comparison.
void TableOfTenYears(benchmark::State& state) {
  const std::vector<std::int64_t> boundaries = dayBoundaries(k2026January1, kDays);
  for (auto _ : state) benchmark::DoNotOptimize(almanac::computeAlmanac(kMadrid, boundaries));
}
BENCHMARK(TableOfTenYears)->Unit(benchmark::kMillisecond);

}  // namespace
