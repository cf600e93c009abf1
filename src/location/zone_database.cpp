#include "location/zone_database.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "location/built_in_zones.h"
#include "platform/platform.h"

namespace zone_database {

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// The program's own zone of a name in any letter case: the exact name, else the first in byte
// order that matches without regard to case.
const BuiltInZone* builtInZone(const std::string& name) {
  const auto zones = builtInZoneDatabase().zones;
  const auto exact = std::lower_bound(zones.begin(), zones.end(), name,
                                      [](const BuiltInZone& zone, const std::string& key) { return std::string_view(zone.name) < key; });
  if (exact != zones.end() && name == exact->name) return &*exact;
  for (const BuiltInZone& zone : zones) {
    if (equalIgnoringCase(zone.name, name)) return &zone;
  }
  return nullptr;
}

// The zones read so far, by the database's spelling and origin: a run asks for the same zone many
// times (the summer note, the list of zones), and a zone file is read and checked once.
struct Cache {
  std::mutex mutex;
  std::optional<std::string> tzdir;  // the $TZDIR that `database` was decided for
  bool decided = false;
  InUse database;
  std::map<std::pair<Origin, std::string>, std::shared_ptr<const ZoneRules>> zones;
};

Cache& cache() {
  static Cache instance;
  return instance;
}

InUse decide() {
  const std::string builtIn(builtInZoneDatabase().version);
  const auto system = platform::databaseVersion();
  // tz versions are a year and a letter ("2025b"), so byte order is the order of release.
  if (system && *system >= builtIn) return {Origin::System, *system, platform::zoneDatabaseDirectory()};
  return {Origin::BuiltIn, builtIn, std::string()};
}

// The database in use, decided again when $TZDIR changes; the caller holds the mutex.
const InUse& currentLocked(Cache& state) {
  const auto tzdir = platform::environmentVariable("TZDIR");
  if (!state.decided || tzdir != state.tzdir) {
    state.database = decide();
    state.tzdir = tzdir;
    state.decided = true;
    state.zones.clear();
  }
  return state.database;
}

// The rules of a zone file's bytes, or nothing when they are not a zone file.
std::shared_ptr<const ZoneRules> rulesOf(std::string_view bytes) {
  auto rules = ZoneRules::fromTzif(bytes);
  return rules ? std::make_shared<const ZoneRules>(std::move(*rules)) : nullptr;
}

}  // namespace

InUse inUse() {
  Cache& state = cache();
  const std::lock_guard lock(state.mutex);
  return currentLocked(state);
}

std::string builtInVersion() { return std::string(builtInZoneDatabase().version); }

std::string description(const InUse& database) {
  if (database.origin == Origin::System) return "tz " + database.version + " (the system's, " + database.directory + ")";
  return "tz " + database.version + " (built in)";
}

std::optional<std::string> find(const std::string& name) {
  if (inUse().origin == Origin::System) {
    if (auto spelled = platform::findDatabaseZone(name)) return spelled;
  }
  if (const BuiltInZone* zone = builtInZone(name)) return std::string(zone->name);
  return std::nullopt;
}

std::shared_ptr<const ZoneRules> load(const std::string& name) {
  Cache& state = cache();
  const std::lock_guard lock(state.mutex);
  if (currentLocked(state).origin == Origin::System) {
    if (const auto spelled = platform::findDatabaseZone(name)) {
      auto& cached = state.zones[{Origin::System, *spelled}];
      if (!cached) {
        if (const auto bytes = platform::readDatabaseZoneFile(*spelled)) cached = rulesOf(*bytes);
      }
      if (cached) return cached;
    }
  }
  const BuiltInZone* zone = builtInZone(name);
  if (zone == nullptr) return nullptr;
  auto& cached = state.zones[{Origin::BuiltIn, zone->name}];
  if (!cached) cached = rulesOf(builtInZoneDatabase().bytes.substr(zone->offset, zone->size));
  return cached;
}

std::vector<std::string> names() {
  if (inUse().origin == Origin::System) {
    if (auto listed = platform::listDatabaseZones(); !listed.empty()) return listed;
  }
  std::vector<std::string> result;
  for (const BuiltInZone& zone : builtInZoneDatabase().zones) result.emplace_back(zone.name);
  return result;
}

}  // namespace zone_database
