// Cost of the year's list of events with every new kind of the observer's schedule against
// today's list: the table of days with the golden and blue hour's levels (what --events --days
// 365 asks for), then the same with every new kind, one value each (--only with every group,
// --moon-altitude 5, --azimuth 135, --moon-azimuth 250, --shadow 1, --dark-moon 0.25: the
// transits, solar midnight, the azimuths, the Moon's altitude, the shadow ratio, the dark window),
// which should cost at most 1.3 times today's; and, for the record, that list with three further
// Sun altitudes (--altitude -8.5,-3,10), each a level of the Sun's search like the golden hour's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/event_list.h"
#include "almanac/event_queries.h"
#include "day_boundaries.h"

namespace {

using almanac::EventKind;

constexpr std::int64_t k2026January1LocalMidnight = 1767225600 - 3600;  // 00:00 at UTC+1

enum class List { Today, EveryNewKind, EveryNewKindAndThreeAltitudes };

// What the list asks the table of days for, as the program works it out (almanacSettings): today's
// kinds listed by default; or every kind (--only with every group) with one value of each new
// option, and with the three Sun altitudes too.
almanac::AlmanacSettings settingsOf(List list) {
  almanac::EventDefinitions definitions;
  if (list == List::Today) return almanac::almanacSettings(definitions, almanac::listedKinds(std::nullopt, definitions));
  if (list == List::EveryNewKindAndThreeAltitudes) definitions.altitudesDeg = {-8.5, -3.0, 10.0};
  definitions.moonAltitudesDeg = {5.0};
  definitions.sunAzimuthsDeg = {135.0};
  definitions.moonAzimuthsDeg = {250.0};
  definitions.shadowRatios = {1.0};
  definitions.darkMoonFraction = 0.25;
  std::vector<EventKind> everyKind;
  for (const EventKind kind : almanac::allEventKinds()) {
    if (almanac::listedEvent(kind)) everyKind.push_back(kind);
  }
  return almanac::almanacSettings(definitions, everyKind);
}

void YearsList(benchmark::State& state, List list) {
  const std::vector<std::int64_t> boundaries = dayBoundaries(k2026January1LocalMidnight, 365);
  const almanac::AlmanacSettings settings = settingsOf(list);
  for (auto _ : state) {
    benchmark::DoNotOptimize(almanac::eventsOfDays(almanac::computeAlmanac({48.86, 2.35}, boundaries, settings)));
  }
}
BENCHMARK_CAPTURE(YearsList, Today, List::Today)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearsList, EveryNewKind, List::EveryNewKind)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearsList, EveryNewKindAndThreeAltitudes, List::EveryNewKindAndThreeAltitudes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
