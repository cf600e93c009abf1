#pragma once
// The zone a run names: a key of the built-in table (fixed standard offset), a fixed offset typed
// as text ("utc", "+05:45"), or, with --dst, any zone of the time zone database (the system's or
// the program's own, see zone_database.h) with its rules; without a name, the machine's own zone
// with its rules. The rest of the program asks the zone database through here (and Zone), never
// directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "location/zone.h"

// Whether the name is a zone the run can use (nothing is changed in the process).
bool zoneKnown(const std::string& name, bool dst);

// The zone of the name, or the machine's own zone without a name. Nothing when the name is not
// known.
std::optional<Zone> chooseZone(const std::optional<std::string>& name, bool dst);

// The machine's own zone with its rules (Zone::machine), under the name the reports show for it.
Zone machineZone();

// The machine's zone by its name in the database ("Europe/Oslo"); nothing when the system does not say.
std::optional<std::string> machineZoneName();

// Windows: the machine's zone key ("W. Europe Standard Time"); nothing elsewhere.
std::optional<std::string> machineZoneKey();

// The database's spelling of a zone name in any letter case ("europe/oslo" -> "Europe/Oslo");
// nothing when the database has no such zone.
std::optional<std::string> databaseZoneName(const std::string& name);

// Every zone name of the database in use, sorted.
std::vector<std::string> databaseZoneNames();

// The state of a zone of the database (named in any letter case) at an instant; nothing where the
// database has no such zone.
std::optional<platform::ZoneState> databaseZoneStateAt(const std::string& name, std::int64_t unixSecondsUtc);

// The version of the database in use ("2025b"), and its description for --version
// ("tz 2025b (the system's, /usr/share/zoneinfo)", "tz 2025b (built in)").
std::string zoneDatabaseVersion();
std::string zoneDatabaseDescription();
