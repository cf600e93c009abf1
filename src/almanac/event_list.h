#pragma once
// The events of a table of days as one chronological list: every rising and setting of the Sun's
// levels (with its azimuth), solar noon (with the Sun's altitude), the Moon's risings and
// settings (with their azimuths), the principal phases (with the Moon's illuminated fraction)
// and the crossings of the settings' own levels; with them, where asked, the seasons, apsides
// and eclipses of the same span (sky_events.h). What --events lists, --wait waits for and the
// calendar of events holds.
#include <span>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/events.h"
#include "almanac/sky_events.h"

namespace almanac {

// Every event of the days, in time order (events at the same instant in the order of the days'
// lists); a skipped day holds none.
std::vector<Event> eventsOfDays(std::span<const AlmanacDay> days);

// The same list with the seasons, apsides and eclipses of `sky` (in time order) among them, each
// event with its record (SkyEvent: none for a day's event); at one instant the days' events come
// first.
std::vector<SkyEvent> eventsOfDays(std::span<const AlmanacDay> days, std::span<const SkyEvent> sky);

}  // namespace almanac
