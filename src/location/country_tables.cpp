/*
 * Finds a location's point either by a lower-cased key in the sorted country tables or by reading
 * two numbers from the text; both readers return nothing on failure.
 */
#include "location/country_tables.h"

#include <locale>
#include <sstream>

std::string toLowerCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::optional<CountryMatch> findCountry(const std::string& text) {
  const std::string key = toLowerCase(text);
  for (const auto* table : {&countryAbbrevCoordinates, &countryNameCoordinates}) {
    if (const CountryPoint* entry = table->find(key)) return CountryMatch{key, {entry->latitude, entry->longitude}};
  }
  return std::nullopt;
}

std::optional<Coordinates> parseCoordinates(const std::string& text) {
  std::istringstream in(text);
  // A new stream takes the global locale, which might expect a decimal comma; the classic one
  // fixes the point.
  in.imbue(std::locale::classic());
  Coordinates point;
  if (!(in >> point.latitude)) return std::nullopt;
  in >> std::ws;
  // One comma at most is consumed, so "1,,2" fails at the second number.
  if (in.peek() == ',') in.get();
  if (!(in >> point.longitude)) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;  // two numbers and nothing else ("52,37 4,89" is four)
  if (point.latitude < -90 || point.latitude > 90 || point.longitude < -180 || point.longitude > 180) return std::nullopt;
  return point;
}
