#include "location/country_tables.h"

#include <locale>
#include <sstream>

#include "location/generated/country_points.h"

namespace {

CoordinateTable buildTable(bool byName) {
  CoordinateTable table;
  for (const auto& point : kCountryPoints) {
    if (byName) {
      table.emplace(point.name, std::make_pair(point.nameLatitude, point.nameLongitude));
    } else {
      table.emplace(point.abbreviation, std::make_pair(point.latitude, point.longitude));
    }
  }
  return table;
}

bool lookUp(const CoordinateTable& table, const std::string& key, double& latitude, double& longitude,
            std::ostream& out) {
  const auto entry = table.find(key);
  if (entry == table.end()) return false;
  latitude = entry->second.first;
  longitude = entry->second.second;
  out << "Country: (" << key << ") Lat: " << latitude << " Long: " << longitude << std::endl;
  return true;
}

}  // namespace

const CoordinateTable countryAbbrevCoordinates = buildTable(false);
const CoordinateTable countryNameCoordinates = buildTable(true);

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
