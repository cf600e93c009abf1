// The zone reader against Python's zoneinfo: every state of data/reference_zone_states.csv
// (tools/reference_zone_states.py), read through the zone database the program uses (the
// system's, or its own copy: with TZDIR at an empty folder, and always on Windows). A program of
// its own rather than a GoogleTest, so that the Windows build runs the same check under Wine.
//
//     zone_reference_check <reference_zone_states.csv>
//
// Prints the count of states and names checked and of mismatches, one line per mismatch; exit
// status 0 when there is none, 1 when there are, 77 (skipped) when the database in use is not the
// version the reference was written from.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "location/zone_database.h"

namespace {

struct Row {
  std::int64_t moment;
  int offsetSeconds;
  bool daylightSaving;
  std::string abbreviation;
};

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> result;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) result.push_back(field);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zone_reference_check <reference_zone_states.csv>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string versionLine, header;
  if (!std::getline(in, versionLine) || !std::getline(in, header)) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 2;
  }
  const zone_database::InUse database = zone_database::inUse();
  const std::string version = fields(versionLine.substr(versionLine.find("tz ") + 3)).front();
  std::cout << "reference " << version << "; database " << zone_database::description(database) << "\n";
  if (version != database.version) {
    std::cout << "skipped: the reference was written from another version (tools/reference_zone_states.py)\n";
    return 77;
  }
  std::map<std::string, std::vector<Row>> rowsOf;
  std::vector<std::pair<std::string, std::string>> links;
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = fields(line);
    if (f.size() == 3 && f[0] == "link") {
      links.emplace_back(f[1], f[2]);
    } else if (f.size() == 5) {
      rowsOf[f[0]].push_back({std::stoll(f[1]), std::stoi(f[2]), f[3] == "1", f[4]});
    }
  }
  std::size_t states = 0, mismatches = 0;
  const auto check = [&](const std::string& name, const std::vector<Row>& rows) {
    const auto rules = zone_database::load(name);
    if (!rules) {
      std::cout << name << ": not found\n";
      mismatches += rows.size();
      return;
    }
    for (const Row& row : rows) {
      ++states;
      const platform::ZoneState state = rules->stateAt(row.moment);
      if (state.offsetSeconds == row.offsetSeconds && state.daylightSaving == row.daylightSaving &&
          state.abbreviation == row.abbreviation) {
        continue;
      }
      ++mismatches;
      std::cout << name << " at " << row.moment << ": " << state.offsetSeconds << " " << state.daylightSaving << " "
                << state.abbreviation << ", zoneinfo " << row.offsetSeconds << " " << row.daylightSaving << " "
                << row.abbreviation << "\n";
    }
  };
  for (const auto& [name, rows] : rowsOf) check(name, rows);
  for (const auto& [name, target] : links) check(name, rowsOf[target]);
  std::cout << states << " states of " << rowsOf.size() + links.size() << " zone names checked, " << mismatches
            << " mismatches\n";
  return mismatches == 0 ? 0 : 1;
}
