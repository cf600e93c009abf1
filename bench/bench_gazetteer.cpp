// The gazetteer's lookups: a place by name (one pass over the names), the nearest place to a
// point (one pass over the coordinates) and the zone of a point, near a place and at sea.
#include <benchmark/benchmark.h>

#include "location/gazetteer.h"

namespace {

void placeByName(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gazetteer::findPlaces("Tromsø"));
}
BENCHMARK(placeByName)->Unit(benchmark::kMicrosecond);

void placeByNameAndRegion(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gazetteer::findPlaces("Portland, Oregon"));
}
BENCHMARK(placeByNameAndRegion)->Unit(benchmark::kMicrosecond);

void zoneNearAPlace(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gazetteer::zoneAt({69.68, 18.99}));
}
BENCHMARK(zoneNearAPlace)->Unit(benchmark::kMicrosecond);

void zoneAtSea(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gazetteer::zoneAt({30.0, -40.0}));
}
BENCHMARK(zoneAtSea)->Unit(benchmark::kMicrosecond);

}  // namespace
