#pragma once
// The gazetteer: the places of at least 15,000 people (GeoNames, CC BY 4.0), with smaller ones that
// mark a zone, each with its IANA zone; places by name, the nearest place to a point, and the zone
// of a point. The tables are constant data compiled into the program (src/location/generated/places.h,
// made by tools/generate_places.py).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "location/coordinates.h"

namespace gazetteer {

struct Place {
  std::string name;     // UTF-8, as the place writes it ("Tromsø")
  std::string region;   // the first-level division ("Oregon"); empty when the data has none
  std::string country;  // ISO 3166 two-letter code ("NO")
  Coordinates point;    // degrees, north and east positive
  std::uint32_t population = 0;
  std::string zone;     // canonical zone of the tz database ("Europe/Oslo")
};

// "Paris, Texas, US"; "Tromsø, NO" when the region is unknown.
std::string placeLabel(const Place& place);

// A name folded for comparison: ASCII letters lower-cased, Latin letters with diacritics reduced to
// their base letters ("Tromsø" -> "tromso", "Straße" -> "strasse"), every other ASCII character,
// modifier letter and dash or quote mark a blank ("Nukuʻalofa" -> "nuku alofa"), blanks collapsed
// ("Saint-Étienne" -> "saint etienne"). Other characters (other scripts) are kept.
std::string foldName(std::string_view text);

// The places a text names: "city", then after commas, in any order, a country (ISO code or English
// name) and/or a region ("Paris", "Paris, US", "Portland, Oregon", "Córdoba, ES"). The city matches
// a place's name, its ASCII form or (for places of 100,000 people or more) a common alternate name
// ("Gothenburg"), ignoring case and accents; every qualifier must match the place's country or
// region. The places of that name come first, then those that have it as an alternate name, each
// the most populous first; empty when nothing matches.
std::vector<Place> findPlaces(std::string_view text);

// For a text that names no place: the labels of up to `count` places whose names are closest to
// the city part (edit distance up to a third of its length, at least 1; the most populous first
// among equals). A city that exists but not with the qualifiers given offers those places.
std::vector<std::string> closestPlaceLabels(std::string_view text, std::size_t count = 3);

// Great-circle distance in kilometres (haversine, mean Earth radius 6371.0088 km).
double greatCircleKilometres(Coordinates a, Coordinates b);

struct NearestPlace {
  Place place;
  double kilometres = 0.0;
};
// The place nearest to a point.
NearestPlace nearestPlace(Coordinates point);

// Beyond this distance from every place a point takes its zone from the boundary grid (at sea,
// the nautical zone of its longitude).
inline constexpr double kNearestPlaceReachKilometres = 50.0;

// The nautical zone of a longitude (degrees east): the zone of the 15-degree band around it,
// "Etc/GMT-1" for 7.5..22.5 east (UTC+1; the database's Etc names count west as positive),
// "Etc/GMT" around Greenwich, Etc/GMT+12 and Etc/GMT-12 at the date line.
std::string nauticalZone(double longitudeDegrees);

// How zoneAt found its zone.
enum class ZoneBasis {
  NearestPlace,  // the zone of the nearest place, within kNearestPlaceReachKilometres
  Boundaries,    // farther from any place: the land zone of the point's one-degree cell of the
                 // time zone boundary data (Antarctic stations, small islands)
  Sea,           // no land zone in the cell: the nautical zone of the longitude
};

struct ZoneFinding {
  std::string zone;
  ZoneBasis basis = ZoneBasis::NearestPlace;
  NearestPlace nearest;
};
// The zone of a point: see ZoneBasis.
ZoneFinding zoneAt(Coordinates point);

}  // namespace gazetteer
