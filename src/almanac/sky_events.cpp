/*
 * Gathers the seasons, lunar apsides and eclipses of a range into one time-ordered list, pairing
 * each event with its full record, or with an empty one for a season.
 */
#include "almanac/sky_events.h"

#include <algorithm>

#include "almanac/seasons.h"

namespace almanac {

std::vector<SkyEvent> seasonAndEclipseEvents(const Coordinates& observer, const Instant& start, const Instant& end) {
  std::vector<SkyEvent> events;
  for (const Event& season : equinoxesAndSolstices(start, end)) events.push_back({season, std::monostate{}});
  for (const LunarApsis& apsis : lunarApsides(start, end)) events.push_back({apsis.event, apsis});
  for (const LunarEclipse& eclipse : lunarEclipses(observer, start, end)) {
    events.push_back({Event(EventKind::LunarEclipse, eclipse.greatest), eclipse});
  }
  for (const SolarEclipse& eclipse : solarEclipses(observer, start, end)) {
    events.push_back({Event(EventKind::SolarEclipse, eclipse.maximum), eclipse});
  }
  // The sources were appended one after another, so their times interleave; events at equal
  // instants keep that order.
  std::stable_sort(events.begin(), events.end(), [](const SkyEvent& a, const SkyEvent& b) { return a.event.at < b.event.at; });
  return events;
}

}  // namespace almanac
