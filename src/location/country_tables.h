#pragma once
// Country coordinate tables and the readers of a location: a country by its two-letter
// abbreviation or English name, or a "latitude longitude" text in decimal degrees.
#include <optional>
#include <string>

#include "location/coordinates.h"
#include "location/generated/country_points.h"
#include "location/sorted_table.h"

// Lower-case key -> (latitude, longitude), 245 keys each.
inline constexpr SortedTable<CountryPoint> countryAbbrevCoordinates{kCountryPointsByAbbreviation};  // "kw"
inline constexpr SortedTable<CountryPoint> countryNameCoordinates{kCountryPointsByName};             // "kuwait"

// Copy of the text with the 26 ASCII capitals made small; every other byte (UTF-8 included) is kept.
std::string toLowerCase(const std::string& text);

// A country found in the tables: the lower-case key it was found under and its point.
struct CountryMatch {
  std::string key;
  Coordinates point;
};

// Looks the lower-cased text up as an abbreviation, then as a name.
std::optional<CountryMatch> findCountry(const std::string& text);

// Reads two numbers (latitude, longitude in degrees) separated by white space, a comma, or both,
// with blanks around them and nothing else. Nothing unless both were read and lie within -90..90
// and -180..180.
std::optional<Coordinates> parseCoordinates(const std::string& text);
