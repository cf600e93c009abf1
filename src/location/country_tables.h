#pragma once
// Country coordinate tables and the readers of a location: a country by its two-letter
// abbreviation or English name, or a "latitude longitude" text in decimal degrees.
#include <iostream>
#include <string>

#include "location/generated/country_points.h"
#include "location/sorted_table.h"

// Lower-case key -> (latitude, longitude), 245 keys each.
inline constexpr SortedTable<CountryPoint> countryAbbrevCoordinates{kCountryPointsByAbbreviation};  // "kw"
inline constexpr SortedTable<CountryPoint> countryNameCoordinates{kCountryPointsByName};             // "kuwait"

// Copy of the text with the 26 ASCII capitals made small; every other byte (UTF-8 included) is kept.
std::string toLowerCase(const std::string& text);

// Looks the lower-cased text up as an abbreviation, then as a name. On success stores the point,
// writes "Country: (key) Lat: .. Long: .." and returns true; otherwise changes nothing.
bool processCountryInput(const std::string& text, double& latitude, double& longitude, std::ostream& out = std::cout);

// Reads two numbers (latitude, longitude in degrees) separated by white space, a comma, or both;
// text after the second number is ignored. Each number is stored as soon as it is read. True, with
// a "Lat: .. Long: .." line, when both were read and lie within -90..90 and -180..180.
bool processCoordinatesInput(const std::string& text, double& latitude, double& longitude, std::ostream& out = std::cout);
