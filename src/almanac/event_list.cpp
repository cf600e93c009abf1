/*
 * Flattens a table of days into one list in time order, and can merge a second list of seasons,
 * apsides and eclipses into it. The merging overload builds on the first, and both use stable
 * ordering, so events at one instant keep the order in which they were gathered.
 */
#include "almanac/event_list.h"

#include <algorithm>
#include <cstddef>

namespace almanac {
namespace {

void append(std::vector<Event>& list, const DayEvents& events) {
  list.insert(list.end(), events.events.begin(), events.events.end());
}

}  // namespace

std::vector<Event> eventsOfDays(std::span<const AlmanacDay> days) {
  std::vector<Event> list;
  for (const AlmanacDay& day : days) {
    if (day.skipped) continue;
    for (const DayEvents* events : {&day.astronomicalDawn, &day.nauticalDawn, &day.civilDawn, &day.sunrise,
                                    &day.sunset, &day.civilDusk, &day.nauticalDusk, &day.astronomicalDusk,
                                    &day.moonrise, &day.moonset}) {
      append(list, *events);
    }
    if (day.solarNoon) list.push_back(*day.solarNoon);
    list.insert(list.end(), day.phases.begin(), day.phases.end());
    list.insert(list.end(), day.sunLevelEvents.begin(), day.sunLevelEvents.end());
    list.insert(list.end(), day.scheduleEvents.begin(), day.scheduleEvents.end());
  }
  // The lists are gathered by group, not by time: a moonrise before dawn is appended after that
  // day's sunset, so even one day needs the sort.
  std::stable_sort(list.begin(), list.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  return list;
}

std::vector<SkyEvent> eventsOfDays(std::span<const AlmanacDay> days, std::span<const SkyEvent> sky) {
  const std::vector<Event> ofDays = eventsOfDays(days);
  std::vector<SkyEvent> list(ofDays.begin(), ofDays.end());
  // An index, since the insert below may reallocate and invalidate iterators.
  const auto middle = static_cast<std::ptrdiff_t>(list.size());
  list.insert(list.end(), sky.begin(), sky.end());
  // Merging needs both halves already sorted; the order of `sky` is the caller's duty.
  std::inplace_merge(list.begin(), list.begin() + middle, list.end(),
                     [](const SkyEvent& a, const SkyEvent& b) { return a.event.at < b.event.at; });
  return list;
}

}  // namespace almanac
