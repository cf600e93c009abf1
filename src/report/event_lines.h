#pragma once
// The events of --events as text, one a line for scripts:
//   2027-02-09T07:31:12-05:00 sunrise azimuth 112.3
// the local time (ISO 8601 to the nearest second, with the zone's offset in force then; the UTC
// text ending in Z when the zone cannot convert the instant), the event's key
// (almanac::eventKey), then what belongs to it: "azimuth" and degrees from north through east for
// risings, settings and the crossings of other altitudes, "altitude" and degrees for solar noon,
// "illuminated" and the Moon's illuminated fraction for a principal phase.
//
// The seasons, apsides and eclipses (almanac/sky_events.h) carry their details:
//   2026-12-24T09:31:26+01:00 moon_perigee distance 356650 km supermoon full_moon 2026-12-24T02:28:24+01:00
//   2026-03-03T12:33:43+01:00 lunar_eclipse total umbral_magnitude 1.150 penumbral_magnitude 2.183 visible no
//       total_duration 58m21s umbral_duration 3h27m12s
//     penumbral_begin 2026-03-03T09:44:25+01:00 below_horizon
// an equinox or solstice nothing; an apsis the Earth-Moon distance in km, and for a perigee the
// new or full moon within 24 hours of it (lunar_distance.h); a lunar eclipse its kind, the umbral
// and penumbral magnitudes and whether the Moon is up at the place; a solar eclipse its kind there,
// the magnitude, the obscuration and the Sun's altitude and azimuth at maximum. Magnitudes and
// obscurations have three decimals, truncated (a partial eclipse never reads 1.000). Then the
// durations, as 1h02m03s or 4m28s: of a lunar eclipse's total phase ("total_duration") and its
// umbral phase, partial and total ("umbral_duration"); of a solar eclipse's total or annular
// phase at the place ("central_duration"). An eclipse's contacts follow on continuation lines,
// each indented by two spaces: the contact's name and its local time, in time order, and
// "below_horizon" after a contact when the Sun (the Moon, for a lunar eclipse) is below the
// place's horizon then (its upper limb below the rising altitude).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/events.h"
#include "almanac/sky_events.h"
#include "location/zone.h"

// One event's line, and the continuation lines of an eclipse's contacts, without a final line
// end; the details are the event's own record.
std::string eventLine(const almanac::SkyEvent& event, const Zone& zone);

// The lines of the events, each ended by a line end.
std::string eventLines(std::span<const almanac::SkyEvent> events, const Zone& zone);

// What the line says after the event's key, with its leading space ("" when nothing): " azimuth
// 112.3", " total umbral_magnitude 1.151 ...".
std::string eventFacts(const almanac::SkyEvent& event, const Zone& zone);

// A duration as 1h02m03s, or 4m28s when it is under an hour, to the nearest second.
std::string durationText(double seconds);

// An eclipse's contact: its name on the lines ("penumbral_begin", ..., "begin", "central_begin",
// ...), its instant, and whether the Sun (the Moon, for a lunar eclipse) is below the place's
// horizon then.
struct EclipseContact {
  const char* name;
  Instant at;
  bool belowHorizon;
};

// An eclipse's contacts that happen, in time order; none for another event.
std::vector<EclipseContact> eclipseContacts(const almanac::SkyEvent& event);

// The lines of an eclipse's contacts, each begun by a line end and `indent`: the contact's name,
// its local time and "below_horizon" when it is; "" for another event.
std::string eclipseContactLines(const almanac::SkyEvent& event, const Zone& zone, std::string_view indent);
