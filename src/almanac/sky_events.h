#pragma once
// The events of the year and the month that do not belong to a day's risings and settings: the
// equinoxes and solstices (seasons.h), the Moon's perigees and apogees (lunar_distance.h), the
// lunar eclipses and the solar eclipses seen from the place (eclipses.h), in one list in time
// order, each event with the record of its details. The list of events of a run (event_list.h)
// holds the same records, so every event there carries its own details.
#include <utility>
#include <variant>
#include <vector>

#include "almanac/eclipses.h"
#include "almanac/events.h"
#include "almanac/lunar_distance.h"
#include "location/coordinates.h"
#include "location/instant.h"

namespace almanac {

// An event with the record of its details.
struct SkyEvent {
  using Details = std::variant<std::monostate, LunarApsis, LunarEclipse, SolarEclipse>;
  SkyEvent() = default;
  // An event of a day (a rising, a phase) or a season has no record beside its own fields.
  SkyEvent(const Event& dayEvent, Details record = std::monostate{}) : event(dayEvent), details(std::move(record)) {}

  Event event;  // the kind and the instant (a lunar eclipse's greatest eclipse, a solar one's maximum)
  // What belongs to the kind: nothing for a day's event or a season, the apsis's distance and
  // supermoon phase, the eclipse's circumstances.
  Details details;
};

// Every such event at instants from `start` up to, not including, `end`, for the observer (solar
// eclipses are those seen from the place with the Sun up; lunar eclipses say whether the Moon is
// up there), in time order. Throws std::invalid_argument unless start <= end and the observer's
// coordinates are finite with |latitude| <= 90.
std::vector<SkyEvent> seasonAndEclipseEvents(const Coordinates& observer, const Instant& start, const Instant& end);

}  // namespace almanac
