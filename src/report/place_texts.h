#pragma once
// The texts about places: the message of a place not found, the "Place:" and "Also:" lines of
// --place, why --timezone auto chose its zone, the note when the machine's zone is not the zone of
// the coordinates, and the list of --list-places.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "location/coordinates.h"
#include "location/gazetteer.h"
#include "location/zone.h"

// "Place not found: <text>" and, when there are any, the closest names ("Did you mean ...?").
std::vector<std::string> placeNotFoundLines(const std::string& text);

// "Country: (kuwait) Lat: 29.3117 Long: 47.4818": the country named and its point.
std::string countryLine(const std::string& key, const Coordinates& point);

// "Place: Tromsø, Troms, NO Lat: 69.6496 Long: 18.957": the place --place chose.
std::string placeLine(const gazetteer::Place& place);

// When the two first places of a name are of a similar size (gazetteer::similarMatches), the note
// that names both and how to choose the other; nothing otherwise.
std::optional<std::string> ambiguousPlaceNote(const std::string& text, const std::vector<gazetteer::PlaceMatch>& places);

// "Also: <label>; <label> ..." of the other places of the name, at most five named (and how many
// more there are, with --list-places); nothing when there are none.
std::optional<std::string> otherPlacesLine(const std::vector<gazetteer::Place>& others);

// Why --timezone auto chose its zone: "Zone Europe/Oslo: nearest place Tromsø, 3 km".
std::string automaticZoneLine(const gazetteer::ZoneFinding& finding);

// With coordinates and the machine's zone: when the offset the machine's zone has at the instant
// differs from the one of the coordinates' own zone, the note that says so. Nothing otherwise
// (and where the system has no zone database).
std::optional<std::string> machineZoneNote(const Coordinates& observer, const Zone& zone, std::int64_t unixSecondsUtc);

// --list-places: the places, one a line (name, region, country code, latitude, longitude, zone,
// population, tab-separated), in the order given.
std::string placeListText(const std::vector<gazetteer::Place>& places);
