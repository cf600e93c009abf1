#pragma once
// The built-in table of 389 time zones with fixed standard offsets (no daylight-saving rules),
// and the prompt for a zone name. Offsets are seconds east of Greenwich: local time = UTC + offset.
#include <iostream>
#include <optional>
#include <string>

#include "location/generated/time_zone_rows.h"
#include "location/sorted_table.h"

// Stands for the operating system's own zone; not a key of the table.
inline const std::string kSystemDefaultTimeZone = "SystemDefaultTimeZone";

// Zone key -> zone abbreviation and offset text "+HH:MM:SS", 389 keys.
inline constexpr SortedTable<TimeZoneRow> timeZoneMap{kTimeZoneRows};

// Offset of a table zone in seconds, looked up by its lower-cased name; nothing for a name that
// is not in the table.
std::optional<int> tableZoneOffsetSeconds(const std::string& name);

// Prompts for a zone name and reads one line; an empty answer or the end of input gives the
// system zone's sentinel.
std::string getUserTimeZone(std::istream& in = std::cin, std::ostream& out = std::cout);

// An offset in seconds as hours: whole hours as an integer ("3", "-5"), others as a decimal with
// no trailing zeros ("5.5", "5.75", "-3.5"; at most six decimals, truncated: +00:19:32 is
// "0.325555").
std::string formatOffsetHours(int seconds);

// An offset in seconds as a clock text of whole minutes, "+05:45", "-03:30", "+00:00".
std::string formatOffsetClock(int seconds);
