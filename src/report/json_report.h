#pragma once
// The run as one JSON document for other programs: the single-moment reports (runDocument) or
// the table of days (daysDocument), with the same top level (schema_version, program, input,
// instant). They read the computed values the text writers read; numbers are in full precision,
// every name carries its unit, and doc/velkaris-run.schema.json describes both forms (doc/json.md).
// The phase events of both are the full theories' (almanac::principalPhases), so a phase has
// the same instant in either. Objects keep their members in the order written (nlohmann::ordered_json), so
// the text reads in the order of the text report.
//
// Instants are ISO 8601 texts (isoText, isoLocalText): "utc" ones end in Z, "local" ones carry
// the offset of the zone in force at that instant ("2024-05-01T21:30:00+03:00"). Instants known to
// whole seconds (the run's moment, rises and sets) are written to the second, the others (phase
// events, the table's events) to the millisecond. A local time the zone cannot convert is null.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "almanac/almanac.h"
#include "almanac/event_definitions.h"
#include "almanac/sky_events.h"
#include "location/coordinates.h"
#include "location/instant.h"
#include "location/gazetteer.h"
#include "location/zone.h"
#include "report/run_report.h"

inline constexpr int kJsonSchemaVersion = 3;

// What the document says about the run besides the computed values.
struct JsonRunContext {
  std::optional<std::string> country;  // the country key when the place was named by a country
  bool dst = false;     // --dst: the zone's abbreviation and daylight-saving state (Zone::stateAt)
  std::string version;  // the program's version
  std::string tzVersion = std::string();  // the version of the time zone database in use ("2025b")
  std::optional<gazetteer::Place> place = std::nullopt;  // the place named by --place, if any
  std::string zoneSource = "given";  // how the zone was chosen: given, place, auto or machine
  // The zone's name when the zone's own is not it: the machine's zone by its IANA name.
  std::optional<std::string> zoneName = std::nullopt;
  double elevationMetres = 0.0;  // --elevation: the horizon of risings and settings lowered by its dip
};

// The altitudes of the events that only the list of events holds.
using almanac::EventDefinitions;

// The single-moment document: the top level, then "positions", "phase_events", "moon_phase" (the
// quick estimate, as printed), "moon_full_theory" (moonIlluminationAt of the positions),
// "moon_rise_set" and "sun_rise_set".
nlohmann::ordered_json runDocument(const RunValues& values, const Zone& zone, const JsonRunContext& context);

// The table-of-days document: the top level for the observer and the run's instant, the
// "definitions" of the events (altitudes), and "days", one object per element of `days` (consecutive
// local days of `zone`, as almanac::computeAlmanac gives them; a skipped day is its date and
// "skipped": true).
nlohmann::ordered_json daysDocument(const Coordinates& observer, const Instant& instant,
                            const std::vector<almanac::AlmanacDay>& days, const Zone& zone,
                            const JsonRunContext& context);
// Its text, as writeJson writes it (daysDocument is this text read back): the days are written
// one value after another instead of being built as a document first, several times faster for a
// year of days.
std::string daysDocumentText(const Coordinates& observer, const Instant& instant,
                             const std::vector<almanac::AlmanacDay>& days, const Zone& zone,
                             const JsonRunContext& context);

// One event of the list of events: "event" (its key), "local" and "utc" (to the millisecond), and
// what belongs to it: "azimuth_deg", "altitude_deg", "illuminated_fraction", "shadow_ratio"; a
// Moon's transit, with `observer`, the Moon's look then ("moon_look", moonLookObject); from the record of
// its details, an apsis's "distance_km" (a perigee's "supermoon_phase"
// and its "supermoon_phase_local" and "supermoon_phase_utc", null without one), a lunar
// eclipse's "kind", contacts ("penumbral_begin_utc", ..., null where a phase does not happen),
// magnitudes and "visible", a solar eclipse's "kind", contacts, "magnitude", "obscuration" and
// the Sun's "sun_altitude_deg" and "sun_azimuth_deg" at maximum.
nlohmann::ordered_json eventObject(const almanac::SkyEvent& event, const Zone& zone,
                                   const Coordinates* observer = nullptr);

// The Moon's look (almanac/moon_look.h) as an object: bright_limb_angle_deg,
// parallactic_angle_deg, zenith_bright_limb_angle_deg, libration_longitude_deg,
// libration_latitude_deg, axis_angle_deg.
nlohmann::ordered_json moonLookObject(const Coordinates& observer, const Instant& instant);

// The document of --events: the top level, "definitions" (those of the table of days and the
// golden and blue hour, the chosen altitudes, azimuths, shadow ratios and the dark sky's fraction)
// and "events", one eventObject each (with the observer), in time order.
nlohmann::ordered_json eventsDocument(const Coordinates& observer, const Instant& instant,
                                      std::span<const almanac::SkyEvent> events, const Zone& zone,
                                      const JsonRunContext& context, const EventDefinitions& levels);

// The text of the document of --events, as writeJson writes eventsDocument, but for the events
// array, whose objects are written one a line (a year holds some ten thousand of them, which this
// writes several times faster than the general writer; the values are the same).
std::string eventsDocumentText(const Coordinates& observer, const Instant& instant,
                               std::span<const almanac::SkyEvent> events, const Zone& zone,
                               const JsonRunContext& context, const EventDefinitions& levels);

// The text of a document: two-space indentation, UTF-8, ending with a line end.
std::string writeJson(const nlohmann::ordered_json& document);
