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

// "Tromsø, NO (69.65 N, 18.96 E)": the place's name and country with its point to two decimals,
// for titles.
std::string placeTitle(const Place& place);

// Whether foldName keeps the diacritical marks.
enum class Accents { Drop, Keep };

// A name folded for comparison, so that the forms people type of one name agree: the Unicode
// compatibility decomposition of each character (NFC, NFD and NFKC texts fold alike; full-width
// letters are letters), lower case, the diacritical marks of the Latin, Greek, Cyrillic, Hebrew and
// Arabic scripts dropped ("Tromsø" -> "tromso", "Straße" -> "strasse", "Αθήνα" -> "αθηνα"),
// invisible format characters dropped (byte order mark, zero-width characters), punctuation,
// symbols and modifier letters a blank ("Nukuʻalofa" -> "nuku alofa", "Saint-Étienne" ->
// "saint etienne"), blanks collapsed, conjoining Hangul letters composed into syllables, and the
// words St, Sankt, Ste, Mt and Ft read as Saint, Saint, Sainte, Mount and Fort ("St. John's" ->
// "saint john s").
// With Accents::Keep the marks stay (decomposed): the form that tells "Cádiz" from "Cadiz".
std::string foldName(std::string_view text, Accents accents = Accents::Drop);

// A place a text names and how well: `peopleWeighted` is its population, an eighth of it when the
// text matched only one of its alternate names (an old name, another language's); `asTyped` when
// the text matched one of its names with the same accents (or none where the name has none).
struct PlaceMatch {
  Place place;
  bool asTyped = false;
  double peopleWeighted = 0.0;
};

// The places a text names: "city", then after commas, in any order, a country (ISO code, English
// name, the country's own name, or a common one: "UK", "USA", "Holland", "Deutschland") and/or a
// region (name, or abbreviation: "OR", "NSW", "BC") - "Paris", "Paris, US", "Portland, Oregon",
// "Córdoba, ES". The city matches a place's name, its ASCII form or (for places of 100,000 people or
// more) one of its alternate names, in Latin, Greek, Cyrillic, Hebrew, Arabic, Devanagari or Thai
// letters, Chinese characters, Kana or Hangul, compared folded (foldName); every qualifier must
// match the place's country or region. Ranked: the places the text names as typed, accents and
// all, come first; then, among equals, the larger `peopleWeighted` first, so that a great city by
// one of its well-known names ("Roma") comes before a town whose own name it is unless the town
// has more than an eighth of its people ("Geneva" is Genève, not Geneva, Illinois). Empty when
// nothing matches.
std::vector<PlaceMatch> matchPlaces(std::string_view text);

// The places of matchPlaces, in its order.
std::vector<Place> findPlaces(std::string_view text);

// Whether the place ranked second is about as likely as the first: matched alike (both as typed or
// neither) and with at least half its weighted people.
bool similarMatches(const PlaceMatch& first, const PlaceMatch& second);

// For a text that names no place: the labels of up to `count` places whose names are closest to
// the city part (edit distance in characters up to a third of its length, at least 1, at most 3;
// the most populous first among equals); a name in another script than Latin is compared with the
// alternate names in the other scripts too. A city that exists but not with the qualifiers given
// offers those places.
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
