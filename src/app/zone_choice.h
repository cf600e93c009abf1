#pragma once
// The zone a run names: a key of the built-in table (fixed standard offset), a fixed offset typed
// as text ("utc", "+05:45"), or, with --dst, any zone of the time zone database with its
// rules; without a name, the machine's own zone with its rules.
#include <optional>
#include <ostream>
#include <string>

#include "location/zone.h"

// Whether the name is a zone the run can use (nothing is changed in the process).
bool zoneKnown(const std::string& name, bool dst);

// The zone of the name (the machine's zone for kSystemDefaultTimeZone: Zone::machine).
// Nothing when the name is not known.
std::optional<Zone> chooseZone(const std::string& name, bool dst);

// "Time zone not found: <name>" and, when there is one, a line that helps: the closest table names
// of a misspelled name, or that the name is a zone of the time zone database that --dst would use.
void writeZoneNotFound(std::ostream& err, const std::string& name, bool dst);

// "UTC+1", "UTC-5", "UTC+5.75" of an offset in seconds.
std::string utcOffsetName(int offsetSeconds);

// For a zone of the built-in table (fixed standard offset) whose namesake in the time zone
// database is on daylight saving at the instant with another offset: the note that says so
// and points to --dst ("europe/helsinki is UTC+2 all year in the zone table; on this date the
// clocks there show UTC+3 (EEST): add --dst to follow them."). Nothing for any other zone or
// instant.
std::optional<std::string> tableZoneSeasonNote(const Zone& zone, std::int64_t unixSecondsUtc);

// For the machine's zone when the program could not read its rules (a Windows zone key without an
// IANA name in the CLDR mapping): the note that its times follow the machine's own offsets.
std::optional<std::string> machineConversionsNote(const Zone& zone);

// The closing line's offset text: the offset in force as decimal hours, and with --dst the zone's
// abbreviation and whether daylight saving is in force ("1 (BST, daylight saving)").
std::string zoneOffsetText(const Zone& zone, std::int64_t unixSecondsUtc, bool dst);

// --list-zones: one zone a line, its name, a tab and its offset ("+05:45"); with --dst the
// database's zones with their offset now and a tab and their abbreviation.
void listZones(std::ostream& out, bool dst, std::int64_t nowUnixSecondsUtc);
