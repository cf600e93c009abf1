#pragma once
// Country coordinate tables and the readers of a location: a country by its two-letter
// abbreviation or English name, or a "latitude longitude" text in decimal degrees.
#include <iostream>
#include <map>
#include <string>
#include <utility>

using CoordinateTable = std::map<std::string, std::pair<double, double>>;  // key -> (latitude, longitude)

extern const CoordinateTable countryAbbrevCoordinates;  // "kw" -> (29.085179, 48.135465), 245 keys
extern const CoordinateTable countryNameCoordinates;    // "kuwait" -> (29.31166, 47.481766), 245 keys

// Copy of the text with the 26 ASCII capitals made small; every other byte (UTF-8 included) is kept.
std::string toLowerCase(const std::string& text);

// Looks the lower-cased text up as an abbreviation, then as a name. On success stores the point,
// writes "Country: (key) Lat: .. Long: .." and returns true; otherwise changes nothing.
bool processCountryInput(const std::string& text, double& latitude, double& longitude, std::ostream& out = std::cout);

// Reads two numbers (latitude, longitude in degrees) separated by white space, a comma, or both;
// text after the second number is ignored. Each number is stored as soon as it is read. True, with
// a "Lat: .. Long: .." line, when both were read and lie within -90..90 and -180..180.
bool processCoordinatesInput(const std::string& text, double& latitude, double& longitude, std::ostream& out = std::cout);
