/*
 * Turns an optional zone name into a zone and passes questions about the zone database on to
 * zone_database and the platform layer. A name is tried first as a fixed offset, then in one
 * source only: the database with dst, the built-in table without it. No state is kept here between
 * calls.
 */
#include "location/zone_choice.h"

#include "location/time_zones.h"
#include "location/zone_database.h"
#include "location/zone_hints.h"
#include "platform/platform.h"

namespace {

// Whether a name holds a line break, which no zone's name does.
bool holdsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

// Makes the same checks in the same order as chooseZone, so a form of name added to one must be
// added to both.
bool zoneKnown(const std::string& name, bool dst) {
  if (holdsLineBreak(name)) return false;
  if (parseFixedOffsetSeconds(name)) return true;
  if (dst) return zone_database::find(name).has_value();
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

Zone machineZone() { return Zone::machine(kSystemDefaultTimeZone); }

std::optional<std::string> machineZoneName() { return platform::machineZoneName(); }

std::optional<std::string> machineZoneKey() { return platform::machineZoneKey(); }

std::optional<std::string> databaseZoneName(const std::string& name) { return zone_database::find(name); }

std::vector<std::string> databaseZoneNames() { return zone_database::names(); }

std::optional<platform::ZoneState> databaseZoneStateAt(const std::string& name, std::int64_t unixSecondsUtc) {
  // The shared pointer keeps the rules alive through the lookup even if a changed $TZDIR empties
  // the cache meanwhile.
  const auto rules = zone_database::load(name);
  if (!rules) return std::nullopt;
  return rules->stateAt(unixSecondsUtc);
}

std::string zoneDatabaseVersion() { return zone_database::inUse().version; }

std::string zoneDatabaseDescription() { return zone_database::description(zone_database::inUse()); }
