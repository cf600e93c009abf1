#pragma once
// The events of --events as text, one a line for scripts:
//   2027-02-09T07:31:12-05:00 sunrise azimuth 112.3
// the local time (ISO 8601 to the nearest second, with the zone's offset in force then; the UTC
// text ending in Z when the zone cannot convert the instant), the event's key
// (almanac::eventKey), then what belongs to it: "azimuth" and degrees from north through east for
// risings, settings and the crossings of other altitudes, "altitude" and degrees for solar noon,
// "illuminated" and the Moon's illuminated fraction for a principal phase.
#include <string>
#include <vector>

#include "almanac/events.h"
#include "location/zone.h"

// One event's line, without its line end.
std::string eventLine(const almanac::Event& event, const Zone& zone);

// The lines of the events, each ended by a line end.
std::string eventLines(const std::vector<almanac::Event>& events, const Zone& zone);
