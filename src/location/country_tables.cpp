#include "location/country_tables.h"

#include <locale>
#include <sstream>

namespace {

bool lookUp(const SortedTable<CountryPoint>& table, const std::string& key, double& latitude, double& longitude,
            std::ostream& out) {
  const CountryPoint* entry = table.find(key);
  if (entry == nullptr) return false;
  latitude = entry->latitude;
  longitude = entry->longitude;
  out << "Country: (" << key << ") Lat: " << latitude << " Long: " << longitude << std::endl;
  return true;
}

}  // namespace

std::string toLowerCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

bool processCountryInput(const std::string& text, double& latitude, double& longitude, std::ostream& out) {
  const std::string key = toLowerCase(text);
  return lookUp(countryAbbrevCoordinates, key, latitude, longitude, out) ||
         lookUp(countryNameCoordinates, key, latitude, longitude, out);
}

bool processCoordinatesInput(const std::string& text, double& latitude, double& longitude, std::ostream& out) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  if (!(in >> latitude)) return false;
  in >> std::ws;
  if (in.peek() == ',') in.get();
  if (!(in >> longitude)) return false;
  if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180) return false;
  out << "Lat: " << latitude << " Long: " << longitude << std::endl;
  return true;
}
