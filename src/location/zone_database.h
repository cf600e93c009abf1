#pragma once
// The time zone database a run reads its zones from: the system's (Linux: $TZDIR when set and not
// empty, else /usr/share/zoneinfo) when it is there and its version is not older than the
// program's own copy, else the program's own copy (always on Windows). Both are read by the one
// reader of compiled zone files (ZoneRules). A zone file of the system that cannot be read falls
// back to the program's copy of that zone.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "location/zone_rules.h"

namespace zone_database {

enum class Origin { System, BuiltIn };

struct InUse {
  Origin origin = Origin::BuiltIn;
  std::string version;    // "2025b"
  std::string directory;  // System: the database's directory
};

// The database in use, decided again whenever $TZDIR changes.
InUse inUse();

// The version of the program's own copy.
std::string builtInVersion();

// "tz 2025b (the system's, /usr/share/zoneinfo)", "tz 2025b (built in)".
std::string description(const InUse& database);

// A zone name in the database's own spelling, given in any letter case ("asia/kolkata" ->
// "Asia/Kolkata"); nothing when neither the database in use nor the program's copy has it.
std::optional<std::string> find(const std::string& name);

// The rules of a zone named in any letter case, or nothing as above.
std::shared_ptr<const ZoneRules> load(const std::string& name);

// The zone and link names of the database in use, sorted byte by byte.
std::vector<std::string> names();

}  // namespace zone_database
