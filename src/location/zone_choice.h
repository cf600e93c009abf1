#pragma once
// The zone a run names: a key of the built-in table (fixed standard offset), a fixed offset typed
// as text ("utc", "+05:45"), or, with --dst, any zone of the system's time zone database with its
// rules; without a name, the machine's own zone with its rules. The rest of the program asks the
// system's zone database through here (and Zone), never directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "location/zone.h"

// Whether the name is a zone the run can use (nothing is changed in the process).
bool zoneKnown(const std::string& name, bool dst);

// The zone of the name, or the machine's own zone without a name. A database zone becomes the
// zone of the process's local-time conversions. Nothing when the name is not known.
std::optional<Zone> chooseZone(const std::optional<std::string>& name, bool dst);

// The machine's own zone with its rules, under the name the reports show for it.
Zone machineZone();

// The machine's zone by its name in the database ("Europe/Oslo"); nothing when the system does not say.
std::optional<std::string> machineZoneName();

// The database's spelling of a zone name in any letter case ("europe/oslo" -> "Europe/Oslo");
// nothing when the database has no such zone (always where there is no database, as on Windows).
std::optional<std::string> databaseZoneName(const std::string& name);

// Every zone name of the system's database, sorted; none where there is no database.
std::vector<std::string> databaseZoneNames();

// The state of a zone of the database (spelled as databaseZoneName gives it) at an instant, leaving
// the process's zone as it was; nothing where the database has no such zone.
std::optional<platform::ZoneState> databaseZoneStateAt(const std::string& name, std::int64_t unixSecondsUtc);
