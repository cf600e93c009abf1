// Cost of the zone database steps a run with daylight-saving rules adds: finding the named zone
// (one directory listing per name component and a four-byte read), choosing it and the first
// conversion (the C library reads that one zone file), each further conversion, and the listing
// of all zone names (one text file). POSIX only: the Windows build has no zone database.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/platform.h"

namespace {

constexpr std::int64_t kMoment = 1784203200;  // 2026-07-16 12:00:00 UTC

void FindDatabaseZone(benchmark::State& state) {
  const char* name = state.range(0) == 1 ? "europe/london" : "america/argentina/buenos_aires";
  for (auto _ : state) benchmark::DoNotOptimize(platform::findDatabaseZone(name));
}
BENCHMARK(FindDatabaseZone)->Arg(1)->Arg(3)->ArgName("components");

// Two zones in turn, so that every choice makes the C library read a zone file again.
void UseZoneRulesAndFirstConversion(benchmark::State& state) {
  const char* zones[] = {"Europe/London", "America/New_York"};
  int turn = 0;
  for (auto _ : state) {
    platform::useZoneRules(zones[turn ^= 1]);
    benchmark::DoNotOptimize(platform::zoneStateAt(kMoment));
  }
}
BENCHMARK(UseZoneRulesAndFirstConversion);

void ZoneStateAtFurtherConversions(benchmark::State& state) {
  platform::useZoneRules("Europe/London");
  std::int64_t moment = kMoment;
  for (auto _ : state) benchmark::DoNotOptimize(platform::zoneStateAt(moment += 3607));
}
BENCHMARK(ZoneStateAtFurtherConversions);

void ListDatabaseZones(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::listDatabaseZones());
}
BENCHMARK(ListDatabaseZones)->Unit(benchmark::kMillisecond);

}  // namespace
