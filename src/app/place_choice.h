#pragma once
// Places by name and zones from coordinates in a run: --place, --list-places, --timezone auto, and
// the note when the machine's zone is not the zone of the coordinates given.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/failure.h"
#include "app/run_inputs.h"
#include "location/zone.h"

// The --timezone value that asks for the zone of the coordinates.
inline constexpr const char* kAutomaticZone = "auto";

// --place: the most populous place the text names becomes the run's location (and, unless
// --timezone is given, its zone); the others are kept for the "Also:" line. Writes the "Place: .."
// line on `echo`. Refused with --coords, and for a name that matches nothing (with the closest
// names).
Result<> applyPlaceValue(const std::string& text, RunInputs& inputs, std::ostream& echo);

// --list-places: the places the text names, one a line (name, region, country code, latitude,
// longitude, zone, population, tab-separated), the most populous first. A failure, with the closest
// names, when nothing matches.
Result<> listPlaces(std::ostream& out, const std::string& text);

// The zone a run's place or --timezone auto gives: sets the zone's name and its rules (as --dst
// does; without a time zone database, as in the Windows build, the built-in table's zone of that
// name with its fixed offset, when the table has it) in the inputs and records where the zone came
// from; the lines for standard error (which
// zone --timezone auto chose and why; the other places of --place). Nothing changes for a zone
// given by --timezone or the machine's zone.
std::vector<std::string> settlePlaceZone(RunInputs& inputs);

// With coordinates and the machine's zone: when the offset the machine's zone has at the run's
// instant differs from the one of the coordinates' own zone, the note that says so. Nothing
// otherwise (and where the system has no zone database).
std::optional<std::string> machineZoneNote(const RunInputs& inputs, const Zone& zone, std::int64_t unixSecondsUtc);

// "given", "place", "auto" or "machine".
const char* zoneSourceName(ZoneSource source);
