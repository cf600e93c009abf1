#include "location/zone_choice.h"

#include "location/time_zones.h"
#include "location/zone_hints.h"
#include "platform/platform.h"

namespace {

// Whether a name holds a line break, which no zone's name does.
bool holdsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

bool zoneKnown(const std::string& name, bool dst) {
  if (holdsLineBreak(name)) return false;
  if (parseFixedOffsetSeconds(name)) return true;
  if (dst) return platform::findDatabaseZone(name).has_value();
  return tableZoneOffsetSeconds(name).has_value();
}

std::optional<Zone> chooseZone(const std::optional<std::string>& name, bool dst) {
  if (!name) return machineZone();
  if (holdsLineBreak(*name)) return std::nullopt;
  if (const auto seconds = parseFixedOffsetSeconds(*name)) return Zone::fixedOffset(*name, *seconds);
  if (dst) return Zone::fromDatabase(*name);
  const auto seconds = tableZoneOffsetSeconds(*name);
  if (!seconds) return std::nullopt;
  return Zone::table(*name, *seconds);
}

Zone machineZone() { return Zone::withRules(kSystemDefaultTimeZone); }

std::optional<std::string> machineZoneName() { return platform::machineZoneName(); }

std::optional<std::string> databaseZoneName(const std::string& name) { return platform::findDatabaseZone(name); }

std::vector<std::string> databaseZoneNames() { return platform::listDatabaseZones(); }

std::optional<platform::ZoneState> databaseZoneStateAt(const std::string& name, std::int64_t unixSecondsUtc) {
  return platform::databaseZoneStateAt(name, unixSecondsUtc);
}
