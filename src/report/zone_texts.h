#pragma once
// The texts about zones: the message of a zone not found, the note of a table zone on summer
// time, the closing line's offset, and the list of --list-zones.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "location/zone.h"

// "Time zone not found: <name>" and, when there is one, a line that helps: the closest table names
// of a misspelled name, or that the name is a zone of the system's database that --dst would use.
std::vector<std::string> zoneNotFoundLines(const std::string& name, bool dst);

// "UTC+1", "UTC-5", "UTC+5.75" of an offset in seconds.
std::string utcOffsetName(int offsetSeconds);

// For a zone of the built-in table (fixed standard offset) whose namesake in the time zone
// database is on daylight saving at the instant with another offset: the note that says so and
// points to --dst ("europe/helsinki is UTC+2 all year in the zone table; on this date the clocks
// there show UTC+3 (EEST): add --dst to follow them."). Nothing for any other zone or instant.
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
