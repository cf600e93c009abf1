/*
 * Resolves the zone name of a run into a Zone and writes the texts about it: the error with its
 * hints, the notes, the offset and the listing. zoneKnown and chooseZone test a name in the same
 * order (system default, line break, fixed offset, then database or table by `dst`), so a change
 * to one belongs in the other. The remaining functions ask a Zone for its state at an instant the
 * caller passes in; nothing is kept between calls.
 */
#include "app/zone_choice.h"

#include "app/message_text.h"
#include "app/options.h"
#include "location/country_tables.h"
#include "location/time_zones.h"
#include "location/zone_database.h"
#include "location/zone_hints.h"
#include "platform/platform.h"

bool zoneKnown(const std::string& name, bool dst) {
  if (name == kSystemDefaultTimeZone) return true;
  // Tested before the offset parser, so a name with a line break is unknown whatever the parser
  // would make of it.
  if (holdsLineBreak(name)) return false;
  if (parseFixedOffsetSeconds(name)) return true;
  if (dst) return zone_database::find(name).has_value();
  return tableZoneOffsetSeconds(name).has_value();
}

std::optional<Zone> chooseZone(const std::string& name, bool dst) {
  if (name == kSystemDefaultTimeZone) return Zone::machine(name);
  if (holdsLineBreak(name)) return std::nullopt;
  if (const auto seconds = parseFixedOffsetSeconds(name)) return Zone::fixedOffset(name, *seconds);
  // An empty result from the database passes straight on as "not known".
  if (dst) return Zone::fromDatabase(name);
  const auto seconds = tableZoneOffsetSeconds(name);
  if (!seconds) return std::nullopt;
  return Zone::table(name, *seconds);
}

void writeZoneNotFound(std::ostream& err, const std::string& name, bool dst) {
  err << "Time zone not found: " << shownValue(name) << std::endl;
  // Such a name is refused with and without --dst, so no hint could help.
  if (holdsLineBreak(name)) return;
  if (dst) {
    if (zone_database::names().empty()) {
      err << "This build has no time zone database: with --dst, use the machine's zone or a fixed offset such as "
             "+05:45."
          << std::endl;
    }
    return;
  }
  // Close table names take precedence; the --dst hint appears only when there are none.
  const std::string suggestion = didYouMean(closestZoneNames(name));
  if (!suggestion.empty()) {
    err << suggestion << std::endl;
  } else if (const auto canonical = zone_database::find(name)) {
    err << *canonical << " is a zone of the system's time zone database: --dst uses it with its daylight-saving rules."
        << std::endl;
  }
}

std::string utcOffsetName(int offsetSeconds) {
  // Only the plus is added here, since a negative number brings its own sign; 0 counts as
  // positive.
  return std::string("UTC") + (offsetSeconds >= 0 ? "+" : "") + formatOffsetHours(offsetSeconds);
}

std::optional<std::string> tableZoneSeasonNote(const Zone& zone, std::int64_t unixSecondsUtc) {
  if (zone.kind() != ZoneKind::Table) return std::nullopt;
  const int tableOffset = zone.offsetSecondsAt(unixSecondsUtc).value_or(0);
  const std::optional<Zone> rules = Zone::fromDatabase(zone.name());
  const auto state = rules ? rules->stateAt(unixSecondsUtc) : std::nullopt;
  // With a table offset of 7200 s, a summer state of 10800 s gives the note; a winter state, or a
  // daylight-saving offset equal to the table's, gives none.
  if (!state || !state->daylightSaving || state->offsetSeconds == tableOffset) return std::nullopt;
  const std::string abbreviation = state->abbreviation.empty() ? "" : " (" + state->abbreviation + ")";
  return zone.name() + " is " + utcOffsetName(tableOffset) + " all year in the zone table; on this date the clocks there show " +
         utcOffsetName(state->offsetSeconds) + abbreviation + ": add --dst to follow them.";
}

std::optional<std::string> machineConversionsNote(const Zone& zone) {
  if (!zone.followsMachineConversions()) return std::nullopt;
  const auto key = platform::machineZoneKey();
  if (!key) return std::nullopt;
  return "This machine's zone (" + *key + ") has no IANA name in the Unicode CLDR mapping: the times follow the "
         "machine's own offsets. Name the zone with --timezone and --dst for its rules.";
}

std::string zoneOffsetText(const Zone& zone, std::int64_t unixSecondsUtc, bool dst) {
  const auto state = zone.stateAt(unixSecondsUtc);
  const std::string hours = formatOffsetHours(state ? state->offsetSeconds : 0);
  if (!dst || !zone.hasRules() || !state) return hours;
  const std::string season = state->daylightSaving ? "daylight saving" : "standard time";
  // Without an abbreviation the season stands alone: "1 (daylight saving)".
  return hours + " (" + (state->abbreviation.empty() ? season : state->abbreviation + ", " + season) + ")";
}

void listZones(std::ostream& out, bool dst, std::int64_t nowUnixSecondsUtc) {
  if (!dst) {
    for (const TimeZoneRow& row : kTimeZoneRows) {
      // The dereference relies on each row's key resolving through tableZoneOffsetSeconds.
      out << row.key << '\t' << formatOffsetClock(*tableZoneOffsetSeconds(row.key)) << '\n';
    }
    return;
  }
  for (const std::string& name : zone_database::names()) {
    const auto zone = Zone::fromDatabase(name);
    const auto state = zone ? zone->stateAt(nowUnixSecondsUtc) : std::nullopt;
    // A zone without a state now is left out rather than listed with a made-up offset.
    if (!state) continue;
    out << name << '\t' << formatOffsetClock(state->offsetSeconds) << '\t' << state->abbreviation << '\n';
  }
}
