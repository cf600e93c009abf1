// The gazetteer's lookups: a place by name (the rows of the name's hash bucket, their names folded),
// in other scripts and forms too, the nearest place to a point (one pass over the coordinates) and
// the zone of a point, near a place and at sea; and the suggestions for an unknown name (a pass over
// every name), which only a failing run makes.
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

void placeByOtherNames(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* name : {"Москва", "東京", "القاهرة", "Zu\u0308rich", "St. Petersburg", "Roma", "Newcastle, UK"}) {
      benchmark::DoNotOptimize(gazetteer::findPlaces(name));
    }
  }
}
BENCHMARK(placeByOtherNames)->Unit(benchmark::kMicrosecond);

void suggestionsForAnUnknownName(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gazetteer::closestPlaceLabels("Мосвка"));
}
BENCHMARK(suggestionsForAnUnknownName)->Unit(benchmark::kMillisecond);

void zoneNearAPlace(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gazetteer::zoneAt({69.68, 18.99}));
}
BENCHMARK(zoneNearAPlace)->Unit(benchmark::kMicrosecond);

void zoneAtSea(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gazetteer::zoneAt({30.0, -40.0}));
}
BENCHMARK(zoneAtSea)->Unit(benchmark::kMicrosecond);

}  // namespace
