#pragma once
// The questions a run asks of the sky about events: which kinds a list holds, what the table of
// days computes for them, the events of a span of days with their details, the first event of a
// kind after an instant, and whether a state holds at an instant.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/event_definitions.h"
#include "almanac/events.h"
#include "almanac/sky_events.h"
#include "almanac/sky_states.h"
#include "location/coordinates.h"
#include "location/instant.h"

namespace almanac {

// The longest look ahead of firstEventSearch: an event later than this is "none", seconds.
inline constexpr double kFirstEventHorizonSeconds = 366.0 * 86400.0;

// The kinds a list of events holds: those chosen, else every listed kind whose definitions are
// given (definedFor), but the transits (moon_transit, moon_lower_transit, solar_midnight), and the
// dark window without a fraction of the Moon, only when chosen.
std::vector<EventKind> listedKinds(const std::optional<std::vector<EventKind>>& chosen,
                                   const EventDefinitions& definitions);
// The kinds a calendar holds: those chosen, else the principal phases.
std::vector<EventKind> calendarKinds(const std::optional<std::vector<EventKind>>& chosen);
// Whether the kinds are the principal phases alone (the calendar of moon phases).
bool phasesOnly(std::span<const EventKind> kinds);
// Whether the kind is altitude_rising or altitude_setting, which need a chosen altitude.
bool altitudeKind(EventKind kind);
// Whether the definitions hold what the kind's events need: the altitudes of altitude_rising and
// altitude_setting, of the Moon's altitude crossings, the azimuths of sun_azimuth or
// moon_azimuth, the ratios of the shadow's kinds; true for the other kinds.
bool definedFor(const EventDefinitions& definitions, EventKind kind);

// What a table computes for these kinds: the horizon's dip of the elevation, and the Sun's levels
// of the golden hour, the blue hour and the chosen altitude where a kind of them is asked for.
AlmanacSettings almanacSettings(const EventDefinitions& definitions, std::span<const EventKind> kinds);

// The events of the kinds, in their order.
std::vector<Event> selectEvents(const std::vector<Event>& events, std::span<const EventKind> kinds);

// The events of the kinds over the days of a table, in time order, each with its details: those
// of the table, and the seasons, apsides and eclipses of the days' span [first day's start, last
// day's end) when a kind of them is asked for.
std::vector<SkyEvent> listEvents(const Coordinates& observer, std::span<const AlmanacDay> days,
                                 std::span<const EventKind> kinds);

// The first event of a kind later than an instant (UTC seconds), within kFirstEventHorizonSeconds
// of it, with its details: by the table of days at the observer, or for a season, apsis or
// eclipse by seasonAndEclipseEvents over the horizon; nothing when there is none.
using EventSearch = std::function<std::optional<SkyEvent>(double afterUnixSeconds)>;
EventSearch firstEventSearch(const Coordinates& observer, EventKind kind, const EventDefinitions& definitions);

// Whether the state holds at the instant (UTC) for the observer (skyStateHolds of the altitudes
// skyAltitudesAt gives).
bool stateHolds(const Coordinates& observer, const Instant& instant, SkyState state,
                const EventDefinitions& definitions);

}  // namespace almanac
