/*
 * Turns zone lookups into lines for the user, keeping no state between calls. Two sources are set
 * against each other: the built-in table, with one fixed offset per zone, and the time zone
 * database, whose zones carry daylight-saving rules. The dst flag says which of them the user
 * chose, and the optional notes come back empty when they do not apply.
 */
#include "report/zone_texts.h"

#include "location/country_tables.h"
#include "location/time_zones.h"
#include "location/zone_choice.h"
#include "location/zone_hints.h"
#include "report/message_text.h"

std::vector<std::string> zoneNotFoundLines(const std::string& name, bool dst) {
  std::vector<std::string> lines{"Time zone not found: " + shownValue(name)};
  // A name with a line break gets no suggestion, only the message itself.
  if (holdsLineBreak(name)) return lines;
  if (dst) {
    if (databaseZoneNames().empty()) {
      lines.push_back("This build has no time zone database: with --dst, use the machine's zone or a fixed offset such "
                      "as +05:45.");
    }
    return lines;
  }
  // A close table name wins; the database is asked only when there is none.
  const std::string suggestion = didYouMean(closestZoneNames(name));
  if (!suggestion.empty()) {
    lines.push_back(suggestion);
  } else if (const auto canonical = databaseZoneName(name)) {
    lines.push_back(*canonical + " is a zone of the system's time zone database: --dst uses it with its daylight-saving rules.");
  }
  return lines;
}

// Only the plus is added here, as negative offsets bring their own sign: 20700 gives "UTC+5.75", 0
// gives "UTC+0".
std::string utcOffsetName(int offsetSeconds) {
  return std::string("UTC") + (offsetSeconds >= 0 ? "+" : "") + formatOffsetHours(offsetSeconds);
}

std::optional<std::string> tableZoneSeasonNote(const Zone& zone, std::int64_t unixSecondsUtc) {
  if (zone.kind() != ZoneKind::Table) return std::nullopt;
  const int tableOffset = zone.offsetSecondsAt(unixSecondsUtc).value_or(0);
  const std::optional<Zone> rules = Zone::fromDatabase(zone.name());
  const auto state = rules ? rules->stateAt(unixSecondsUtc) : std::nullopt;
  // With 7200 in the table and 10800 in the database during daylight saving the note appears; in
  // standard time it does not, even if the offsets differ.
  if (!state || !state->daylightSaving || state->offsetSeconds == tableOffset) return std::nullopt;
  const std::string abbreviation = state->abbreviation.empty() ? "" : " (" + state->abbreviation + ")";
  return zone.name() + " is " + utcOffsetName(tableOffset) + " all year in the zone table; on this date the clocks there show " +
         utcOffsetName(state->offsetSeconds) + abbreviation + ": add --dst to follow them.";
}

std::optional<std::string> machineConversionsNote(const Zone& zone) {
  if (!zone.followsMachineConversions()) return std::nullopt;
  const auto key = machineZoneKey();
  if (!key) return std::nullopt;
  return "This machine's zone (" + *key + ") has no IANA name in the Unicode CLDR mapping: the times follow the "
         "machine's own offsets. Name the zone with --timezone and --dst for its rules.";
}

// Without a state the offset reads as that of 0 seconds, and no season is added.
std::string zoneOffsetText(const Zone& zone, std::int64_t unixSecondsUtc, bool dst) {
  const auto state = zone.stateAt(unixSecondsUtc);
  const std::string hours = formatOffsetHours(state ? state->offsetSeconds : 0);
  if (!dst || !zone.hasRules() || !state) return hours;
  const std::string season = state->daylightSaving ? "daylight saving" : "standard time";
  return hours + " (" + (state->abbreviation.empty() ? season : state->abbreviation + ", " + season) + ")";
}

void listZones(std::ostream& out, bool dst, std::int64_t nowUnixSecondsUtc) {
  if (!dst) {
    for (const TimeZoneRow& row : kTimeZoneRows) {
      out << row.key << '\t' << formatOffsetClock(*tableZoneOffsetSeconds(row.key)) << '\n';
    }
    return;
  }
  for (const std::string& name : databaseZoneNames()) {
    const auto zone = Zone::fromDatabase(name);
    const auto state = zone ? zone->stateAt(nowUnixSecondsUtc) : std::nullopt;
    // A zone that cannot be loaded, or has no state now, is left out of the list.
    if (!state) continue;
    out << name << '\t' << formatOffsetClock(state->offsetSeconds) << '\t' << state->abbreviation << '\n';
  }
}
