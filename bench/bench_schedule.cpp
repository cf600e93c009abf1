// Cost of the year's list of events with every new kind of the observer's schedule against
// today's list: the table of days with the golden and blue hour's levels (what --events --days
// 365 asks for), then the same with every new kind, one value each (--only with every group,
// --moon-altitude 5, --azimuth 135, --moon-azimuth 250, --shadow 1, --dark-moon 0.25: the
// transits, solar midnight, the azimuths, the Moon's altitude, the shadow ratio, the dark window),
// which should cost at most 1.3 times today's; and, for the record, that list with three further
// Sun altitudes (--altitude -8.5,-3,10), each a level of the Sun's search like the golden hour's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/event_list.h"

namespace {

using almanac::EventKind;

constexpr std::int64_t k2026January1LocalMidnight = 1767225600 - 3600;  // 00:00 at UTC+1

std::vector<std::int64_t> dayBoundaries() {
  std::vector<std::int64_t> boundaries;
  for (int i = 0; i <= 365; ++i) boundaries.push_back(k2026January1LocalMidnight + i * std::int64_t{86400});
  return boundaries;
}

almanac::AlmanacSettings todaysList() {
  almanac::AlmanacSettings settings;
  for (const auto& band : {almanac::sunBandLevels(-4.0, 6.0, EventKind::GoldenHourStart, EventKind::GoldenHourEnd),
                           almanac::sunBandLevels(-6.0, -4.0, EventKind::BlueHourStart, EventKind::BlueHourEnd)}) {
    settings.sunLevels.insert(settings.sunLevels.end(), band.begin(), band.end());
  }
  return settings;
}

almanac::AlmanacSettings everyNewKind(bool withAltitudes) {
  almanac::AlmanacSettings settings = todaysList();
  for (const double altitude : {-8.5, -3.0, 10.0}) {
    if (!withAltitudes) break;
    settings.sunLevels.push_back({altitude, EventKind::AltitudeRising, EventKind::AltitudeSetting, true, std::nullopt});
  }
  settings.sunLevels.push_back({almanac::shadowRatioAltitudeDeg(1.0), EventKind::ShadowRatioMorning,
                                EventKind::ShadowRatioAfternoon, true, 1.0});
  settings.schedule.moonTransits = true;
  settings.schedule.solarMidnight = true;
  settings.schedule.sunAzimuthsDeg = {135.0};
  settings.schedule.moonAzimuthsDeg = {250.0};
  settings.schedule.moonAltitudesDeg = {5.0};
  settings.schedule.darkWindows = true;
  settings.schedule.darkMoonFraction = 0.25;
  return settings;
}

enum class List { Today, EveryNewKind, EveryNewKindAndThreeAltitudes };

void YearsList(benchmark::State& state, List list) {
  const std::vector<std::int64_t> boundaries = dayBoundaries();
  const almanac::AlmanacSettings settings =
      list == List::Today ? todaysList() : everyNewKind(list == List::EveryNewKindAndThreeAltitudes);
  for (auto _ : state) {
    benchmark::DoNotOptimize(almanac::eventsOfDays(almanac::computeAlmanac({48.86, 2.35}, boundaries, settings)));
  }
}
BENCHMARK_CAPTURE(YearsList, Today, List::Today)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearsList, EveryNewKind, List::EveryNewKind)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearsList, EveryNewKindAndThreeAltitudes, List::EveryNewKindAndThreeAltitudes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
