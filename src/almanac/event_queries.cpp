/*
 * Turns chosen event kinds and the user's definitions into settings for the table of days, then
 * picks the wanted events out of the result. A level carries both a rising and a setting kind, so
 * the table can hold more than was chosen, and selectEvents or listEvents must filter it by kind
 * afterwards. Seasons, apsides and eclipses bypass those settings and come from
 * seasonAndEclipseEvents. firstEventSearch wraps either route in a function that takes the
 * starting time.
 */
#include "almanac/event_queries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "almanac/event_list.h"

namespace almanac {
namespace {

bool holds(std::span<const EventKind> kinds, EventKind kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool moonAltitudeKind(EventKind kind) {
  return kind == EventKind::MoonAltitudeRising || kind == EventKind::MoonAltitudeSetting;
}
bool shadowKind(EventKind kind) { return kind == EventKind::ShadowRatioMorning || kind == EventKind::ShadowRatioAfternoon; }
bool darkKind(EventKind kind) { return kind == EventKind::DarkBegin || kind == EventKind::DarkEnd; }

// Whether a list lists a kind when none are chosen: the kinds whose definitions are given (the
// dark window with a fraction of the Moon); the transits, and the dark window without a
// fraction, only when chosen.
bool listedByDefault(const EventDefinitions& definitions, EventKind kind) {
  switch (kind) {
    case EventKind::MoonTransit:
    case EventKind::MoonLowerTransit:
    case EventKind::SolarMidnight:
      return false;
    case EventKind::DarkBegin:
    case EventKind::DarkEnd:
      return definitions.darkMoonFraction.has_value();
    default:
      return definedFor(definitions, kind);
  }
}

// Whole days from an instant, as UTC boundaries for the table.
std::vector<std::int64_t> dayBoundaries(double fromUnixSeconds, int days) {
  std::vector<std::int64_t> boundaries;
  // Rounding down puts the first boundary up to a second before the requested time, so the table
  // may hold events that are already past; the caller has to drop them.
  const auto first = static_cast<std::int64_t>(std::floor(fromUnixSeconds));
  // The loop includes `days` itself, because n days need n + 1 boundaries: from 1000.7 with 2 days
  // it gives 1000, 87400 and 173800.
  for (int day = 0; day <= days; ++day) boundaries.push_back(first + day * kSecondsPerDay);
  return boundaries;
}

// The first season, apsis or eclipse of the kind later than an instant, within the horizon.
std::optional<SkyEvent> firstSkyEvent(const Coordinates& observer, EventKind kind, double after) {
  const auto events = seasonAndEclipseEvents(observer, Instant::fromUnixSecondsUtc(after),
                                             Instant::fromUnixSecondsUtc(after + kFirstEventHorizonSeconds));
  for (const SkyEvent& event : events) {
    // Strictly later, so that searching again from the time of a found event moves on to the next
    // one instead of returning the same event.
    if (event.event.kind == kind && event.event.at.unixSecondsReal() > after) return event;
  }
  return std::nullopt;
}

}  // namespace

bool altitudeKind(EventKind kind) { return kind == EventKind::AltitudeRising || kind == EventKind::AltitudeSetting; }

// Tells whether the definitions hold the values a kind depends on. Kinds that need no list of
// values, the golden and blue hours among them, count as defined because their bands have
// defaults.
bool definedFor(const EventDefinitions& definitions, EventKind kind) {
  if (altitudeKind(kind)) return !definitions.altitudesDeg.empty();
  if (moonAltitudeKind(kind)) return !definitions.moonAltitudesDeg.empty();
  if (kind == EventKind::SunAzimuth) return !definitions.sunAzimuthsDeg.empty();
  if (kind == EventKind::MoonAzimuth) return !definitions.moonAzimuthsDeg.empty();
  if (shadowKind(kind)) return !definitions.shadowRatios.empty();
  return true;
}

std::vector<EventKind> listedKinds(const std::optional<std::vector<EventKind>>& chosen,
                                   const EventDefinitions& definitions) {
  // A chosen list is returned as it stands, even when it is empty or names kinds without
  // definitions; the defaults apply only when nothing was chosen.
  if (chosen) return *chosen;
  std::vector<EventKind> kinds;
  for (const EventKind kind : allEventKinds()) {
    if (listedEvent(kind) && listedByDefault(definitions, kind)) kinds.push_back(kind);
  }
  return kinds;
}

std::vector<EventKind> calendarKinds(const std::optional<std::vector<EventKind>>& chosen) {
  return chosen ? *chosen : eventKindsOfGroup("phases");
}

// An empty list also gives true, as std::all_of does on an empty range.
bool phasesOnly(std::span<const EventKind> kinds) {
  return std::all_of(kinds.begin(), kinds.end(), [](EventKind kind) { return phaseQuarter(kind).has_value(); });
}

AlmanacSettings almanacSettings(const EventDefinitions& definitions, std::span<const EventKind> kinds) {
  AlmanacSettings settings;
  settings.horizonDipDeg = horizonDipDeg(definitions.elevationMetres);
  const auto add = [&](const std::vector<SunLevel>& levels) {
    settings.sunLevels.insert(settings.sunLevels.end(), levels.begin(), levels.end());
  };
  // Either end of the band brings in the levels of both, added once even when both kinds are
  // chosen; the unwanted end is left for the filter by kind.
  if (holds(kinds, EventKind::GoldenHourStart) || holds(kinds, EventKind::GoldenHourEnd)) {
    add(sunBandLevels(definitions.goldenLowDeg, definitions.goldenHighDeg, EventKind::GoldenHourStart,
                      EventKind::GoldenHourEnd));
  }
  if (holds(kinds, EventKind::BlueHourStart) || holds(kinds, EventKind::BlueHourEnd)) {
    add(sunBandLevels(definitions.blueLowDeg, definitions.blueHighDeg, EventKind::BlueHourStart,
                      EventKind::BlueHourEnd));
  }
  if (holds(kinds, EventKind::AltitudeRising) || holds(kinds, EventKind::AltitudeSetting)) {
    // One level per altitude, serving both directions: altitudes 10 and 20 give two levels,
    // whether rising, setting or both were chosen.
    for (const double altitude : definitions.altitudesDeg) {
      add({{altitude, EventKind::AltitudeRising, EventKind::AltitudeSetting, true, std::nullopt}});
    }
  }
  if (holds(kinds, EventKind::ShadowRatioMorning) || holds(kinds, EventKind::ShadowRatioAfternoon)) {
    // The table works in altitudes, so each ratio is converted to one, while the ratio itself
    // travels along in the level's last field.
    for (const double ratio : definitions.shadowRatios) {
      add({{shadowRatioAltitudeDeg(ratio), EventKind::ShadowRatioMorning, EventKind::ShadowRatioAfternoon, true,
            ratio}});
    }
  }
  ScheduleSettings& schedule = settings.schedule;
  schedule.moonTransits = holds(kinds, EventKind::MoonTransit) || holds(kinds, EventKind::MoonLowerTransit);
  schedule.solarMidnight = holds(kinds, EventKind::SolarMidnight);
  if (holds(kinds, EventKind::SunAzimuth)) schedule.sunAzimuthsDeg = definitions.sunAzimuthsDeg;
  if (holds(kinds, EventKind::MoonAzimuth)) schedule.moonAzimuthsDeg = definitions.moonAzimuthsDeg;
  if (std::any_of(kinds.begin(), kinds.end(), moonAltitudeKind)) schedule.moonAltitudesDeg = definitions.moonAltitudesDeg;
  schedule.darkWindows = std::any_of(kinds.begin(), kinds.end(), darkKind);
  // Copied even when no dark window is asked for; darkWindows alone records whether a dark kind
  // was chosen.
  schedule.darkMoonFraction = definitions.darkMoonFraction;
  return settings;
}

std::vector<Event> selectEvents(const std::vector<Event>& events, std::span<const EventKind> kinds) {
  std::vector<Event> selected;
  std::copy_if(events.begin(), events.end(), std::back_inserter(selected),
               [&](const Event& event) { return holds(kinds, event.kind); });
  return selected;
}

std::vector<SkyEvent> listEvents(const Coordinates& observer, std::span<const AlmanacDay> days,
                                 std::span<const EventKind> kinds) {
  std::vector<SkyEvent> sky;
  // The empty check must come first, since front() and back() below are undefined on an empty
  // span. The days are taken to be in time order, as their outer edges bound the search. Skipped
  // days add no events of their own, but a season or eclipse falling inside one is still listed.
  if (!days.empty() && std::any_of(kinds.begin(), kinds.end(), seasonOrEclipseKind)) {
    sky = seasonAndEclipseEvents(observer, Instant::fromUnixSecondsUtc(days.front().startUtc),
                                 Instant::fromUnixSecondsUtc(days.back().endUtc));
  }
  std::vector<SkyEvent> listed;
  for (SkyEvent& event : eventsOfDays(days, sky)) {
    if (holds(kinds, event.event.kind)) listed.push_back(std::move(event));
  }
  return listed;
}

EventSearch firstEventSearch(const Coordinates& observer, EventKind kind, const EventDefinitions& definitions) {
  if (seasonOrEclipseKind(kind)) {
    // Captured by value, here and below, so the returned function stays usable after the arguments
    // are gone.
    return [observer, kind](double after) { return firstSkyEvent(observer, kind, after); };
  }
  const std::vector<EventKind> kinds{kind};
  // The settings are built once and reused by every call. An altitude kind without altitudes gets
  // no levels, so its search runs both passes and finds nothing.
  const AlmanacSettings settings = almanacSettings(definitions, kinds);
  return [observer, kinds, settings](double after) -> std::optional<SkyEvent> {
    // Two days first, which hold the next event of every kind that happens daily; then the
    // whole horizon.
    for (const int days : {2, static_cast<int>(kFirstEventHorizonSeconds / 86400.0) + 1}) {
      const std::vector<std::int64_t> boundaries = dayBoundaries(after, days);
      const auto table = computeAlmanac(observer, boundaries, settings);
      for (const Event& event : selectEvents(eventsOfDays(table), kinds)) {
        const double at = event.at.unixSecondsReal();
        // The list is in time order, so the first event passing both bounds is the earliest. The
        // lower bound also removes what the rounded-down first boundary let in.
        if (at > after && at <= after + kFirstEventHorizonSeconds) return SkyEvent(event);
      }
    }
    return std::nullopt;
  };
}

// Evaluates the state from the altitudes at this one instant, without building a table of days.
bool stateHolds(const Coordinates& observer, const Instant& instant, SkyState state,
                const EventDefinitions& definitions) {
  return skyStateHolds(state, skyAltitudesAt(observer, instant), definitions);
}

}  // namespace almanac
