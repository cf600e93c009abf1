// Cost of the zone database steps a run with daylight-saving rules adds: finding the named zone
// (one directory listing per name component and a four-byte read), reading and checking its zone
// file (the system's, or the program's own copy), each conversion (a transition's binary search, or
// the footer's POSIX rule after the last transition), and the listing of all zone names.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "location/zone.h"
#include "location/zone_database.h"
#include "location/zone_rules.h"
#include "platform/platform.h"

namespace {

constexpr std::int64_t kMoment = 1784203200;  // 2026-07-16 12:00:00 UTC

void FindDatabaseZone(benchmark::State& state) {
  const char* name = state.range(0) == 1 ? "europe/london" : "america/argentina/buenos_aires";
  for (auto _ : state) benchmark::DoNotOptimize(platform::findDatabaseZone(name));
}
BENCHMARK(FindDatabaseZone)->Arg(1)->Arg(3)->ArgName("components");

// Reading and checking one zone file of the system's database, as a run does once per zone.
void ReadSystemZoneFile(benchmark::State& state) {
  for (auto _ : state) {
    const auto bytes = platform::readDatabaseZoneFile("Europe/London");
    benchmark::DoNotOptimize(ZoneRules::fromTzif(bytes.value_or(std::string())));
  }
}
BENCHMARK(ReadSystemZoneFile);

// The database's choice and a zone of it, cached after the first time in a run.
void LoadZone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zone_database::load("Europe/London"));
}
BENCHMARK(LoadZone);

// Conversions after the last transition of the file (2037): the footer's rule.
void StateAtFooterRule(benchmark::State& state) {
  const auto rules = zone_database::load("Europe/London");
  std::int64_t moment = 2208988800;  // 2040-01-01 00:00:00 UTC
  for (auto _ : state) benchmark::DoNotOptimize(rules->stateAt(moment += 3607));
}
BENCHMARK(StateAtFooterRule);

// Conversions among the transitions (1950-1990).
void StateAtTransitions(benchmark::State& state) {
  const auto rules = zone_database::load("Europe/London");
  std::int64_t moment = -631152000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules->stateAt(moment));
    moment = moment > 631152000 ? -631152000 : moment + 86413;
  }
}
BENCHMARK(StateAtTransitions);

// Zone::stateAt, whose season samples two years of offsets.
void ZoneStateAtWithSeason(benchmark::State& state) {
  const Zone zone = *Zone::fromDatabase("Europe/London");
  std::int64_t moment = kMoment;
  for (auto _ : state) benchmark::DoNotOptimize(zone.stateAt(moment += 3607));
}
BENCHMARK(ZoneStateAtWithSeason);

void ListDatabaseZones(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zone_database::names());
}
BENCHMARK(ListDatabaseZones)->Unit(benchmark::kMillisecond);

}  // namespace
