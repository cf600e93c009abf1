/*
 * Turns a place name or coordinates into a run's location and time zone, and builds the messages
 * that explain the choice. applyPlaceValue stores the first match in the RunInputs, along with the
 * labels of the other matches and an optional note. settlePlaceZone later reads those fields, so
 * it has to run after the location is known. It replaces the automatic or default zone name with a
 * real one and records the source, which machineZoneNote then checks to decide whether a warning
 * applies. Lookups go through the gazetteer, and the functions hand text back or write to the
 * stream they are given.
 */
#include "app/place_choice.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "app/options.h"
#include "app/zone_choice.h"
#include "location/country_tables.h"
#include "location/gazetteer.h"
#include "location/time_zones.h"
#include "location/zone_database.h"
#include "platform/platform.h"

namespace {

// The "Also:" line names at most this many other places.
constexpr std::size_t kOtherPlacesShown = 5;

// The failure has one line, or a second such as "Did you mean A; B?" when the gazetteer offers
// close labels.
Failure placeNotFound(const std::string& text) {
  Failure failure{{"Place not found: " + text}};
  const std::vector<std::string> labels = gazetteer::closestPlaceLabels(text);
  if (labels.empty()) return failure;
  std::string line = "Did you mean";
  for (std::size_t i = 0; i < labels.size(); ++i) line += (i == 0 ? " " : "; ") + labels[i];
  failure.lines.push_back(line + "?");
  return failure;
}

// "126,766 people".
std::string people(std::uint32_t population) {
  const std::string digits = std::to_string(population);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: for 1234567 that is before
    // index 1 (6 left) and index 4 (3 left), giving 1,234,567. The i > 0 test keeps a six-digit
    // number from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text + " people";
}

// A name that several places of a similar size have: which one the run takes, and how to choose
// another.
std::string ambiguityNote(const std::string& text, const std::vector<gazetteer::PlaceMatch>& places) {
  // Needs at least two matches; the caller checks the size first.
  const gazetteer::Place& chosen = places[0].place;
  const gazetteer::Place& other = places[1].place;
  return "\"" + text + "\" names more than one place of a similar size: this run is for " +
         gazetteer::placeLabel(chosen) + " (" + people(chosen.population) + "), not " + gazetteer::placeLabel(other) +
         " (" + people(other.population) + "). Add the region or country to choose: --place \"" + other.name + ", " +
         (other.region.empty() ? other.country : other.region) + "\".";
}

std::string wholeKilometres(double kilometres) { return std::to_string(std::lround(kilometres)) + " km"; }

// Why --timezone auto chose its zone: "Zone Europe/Oslo: nearest place Tromsø, 3 km".
std::string automaticZoneLine(const gazetteer::ZoneFinding& finding) {
  const std::string nearest = "nearest place " + gazetteer::placeLabel(finding.nearest.place) + ", " +
                              wholeKilometres(finding.nearest.kilometres);
  // Used only when the zone did not come from the nearest place: it still names that place, and
  // adds the reach it was measured against.
  const std::string beyond = " (" + nearest + "; beyond " + wholeKilometres(gazetteer::kNearestPlaceReachKilometres) + ")";
  switch (finding.basis) {
    case gazetteer::ZoneBasis::NearestPlace: return "Zone " + finding.zone + ": " + nearest;
    case gazetteer::ZoneBasis::Boundaries:
      return "Zone " + finding.zone + ": the time zone boundaries at these coordinates" + beyond;
    case gazetteer::ZoneBasis::Sea: return "Zone " + finding.zone + ": at sea, the nautical zone of the longitude" + beyond;
  }
  return "Zone " + finding.zone;
}

std::string utcOffsetClock(int seconds) { return "UTC" + formatOffsetClock(seconds); }

// The run takes the zone with its rules, as --dst does; for a zone no time zone database knows,
// the built-in table's zone of that name when it has one.
void useZone(RunInputs& inputs, const std::string& zone, ZoneSource source) {
  // A name that neither the database nor the table knows is kept as it is, with dst set.
  inputs.zoneSource = source;
  inputs.zoneName = zone;
  inputs.dst = true;
  if (!zone_database::find(zone) && zoneKnown(toLowerCase(zone), false)) {
    inputs.zoneName = toLowerCase(zone);
    inputs.dst = false;
  }
}

}  // namespace

Result<> applyPlaceValue(const std::string& text, RunInputs& inputs, std::ostream& echo) {
  // A location with no place set came from another option. When a place is already set the call
  // goes on, so a repeated --place replaces the earlier one.
  if (inputs.locationGiven && !inputs.place) return fail({"--place cannot go with --coords: give one location."});
  if (holdsLineBreak(text)) return fail({"Invalid place name."});
  const std::vector<gazetteer::PlaceMatch> places = gazetteer::matchPlaces(text);
  if (places.empty()) return tl::unexpected(placeNotFound(text));
  // Both refusals come before this point, so a failed call leaves the inputs unchanged. From here,
  // whatever an earlier location left behind is overwritten or cleared.
  inputs.place = places.front().place;
  inputs.observer = places.front().place.point;
  inputs.locationGiven = true;
  inputs.countryKey.reset();
  inputs.otherPlaces.clear();
  for (std::size_t i = 1; i < places.size(); ++i) inputs.otherPlaces.push_back(gazetteer::placeLabel(places[i].place));
  inputs.placeNote.reset();
  if (places.size() > 1 && gazetteer::similarMatches(places[0], places[1])) inputs.placeNote = ambiguityNote(text, places);
  echo << "Place: " << gazetteer::placeLabel(places.front().place) << " Lat: " << inputs.observer.latitude
       << " Long: " << inputs.observer.longitude << '\n';
  return {};
}

Result<> listPlaces(std::ostream& out, const std::string& text) {
  // Text with a line break is not looked up; the empty list sends it down the same failure path as
  // an unknown name.
  const std::vector<gazetteer::Place> places = holdsLineBreak(text) ? std::vector<gazetteer::Place>{}
                                                                     : gazetteer::findPlaces(text);
  if (places.empty()) return tl::unexpected(placeNotFound(text));
  // A separate stream keeps the fixed five-decimal format from sticking to the caller's `out`.
  std::ostringstream lines;
  lines << std::fixed << std::setprecision(5);
  for (const gazetteer::Place& place : places) {
    lines << place.name << '\t' << place.region << '\t' << place.country << '\t' << place.point.latitude << '\t'
          << place.point.longitude << '\t' << place.zone << '\t' << place.population << '\n';
  }
  out << lines.str();
  return {};
}

std::vector<std::string> settlePlaceZone(RunInputs& inputs) {
  std::vector<std::string> lines;
  if (inputs.placeNote) lines.push_back(*inputs.placeNote);
  if (!inputs.otherPlaces.empty()) {
    std::string also = "Also:";
    for (std::size_t i = 0; i < inputs.otherPlaces.size() && i < kOtherPlacesShown; ++i) {
      also += (i == 0 ? " " : "; ") + inputs.otherPlaces[i];
    }
    // With seven other places, five are named and the line ends "(and 2 more: --list-places)".
    if (inputs.otherPlaces.size() > kOtherPlacesShown) {
      also += " (and " + std::to_string(inputs.otherPlaces.size() - kOtherPlacesShown) + " more: --list-places)";
    }
    lines.push_back(also);
  }
  // Tested before the place, so --timezone auto with --place takes the zone from the coordinates,
  // not the one stored with the place. useZone overwrites zoneName, so a second call would take
  // the settled name for one the user gave.
  if (inputs.zoneName == kAutomaticZone) {
    const gazetteer::ZoneFinding finding = gazetteer::zoneAt(inputs.observer);
    lines.push_back(automaticZoneLine(finding));
    useZone(inputs, finding.zone, ZoneSource::Auto);
  } else if (inputs.zoneName != kSystemDefaultTimeZone) {
    inputs.zoneSource = ZoneSource::Given;
  } else if (inputs.place) {
    useZone(inputs, inputs.place->zone, ZoneSource::Place);
  } else {
    inputs.zoneSource = ZoneSource::Machine;
  }
  return lines;
}

std::optional<std::string> machineZoneNote(const RunInputs& inputs, const Zone& zone, std::int64_t unixSecondsUtc) {
  // The note is for bare coordinates only: a country, a place or a chosen zone rules it out.
  if (inputs.zoneSource != ZoneSource::Machine || !inputs.locationGiven || inputs.countryKey || inputs.place) {
    return std::nullopt;
  }
  const std::string local = gazetteer::zoneAt(inputs.observer).zone;
  const std::optional<Zone> localZone = Zone::fromDatabase(local);
  const auto localState = localZone ? localZone->stateAt(unixSecondsUtc) : std::nullopt;
  const auto machineOffset = zone.offsetSecondsAt(unixSecondsUtc);
  // Offsets at this instant are compared, not names: Europe/Oslo against Europe/Berlin gives no
  // note, as both are at UTC+1 in winter. If either offset is unavailable, there is no note
  // either.
  if (!localState || !machineOffset || localState->offsetSeconds == *machineOffset) return std::nullopt;
  return "At these coordinates the local zone is " + local + " (" + utcOffsetClock(localState->offsetSeconds) +
         "); the times below are in this machine's zone (" + utcOffsetClock(*machineOffset) +
         "). Use --timezone auto.";
}

const char* zoneSourceName(ZoneSource source) {
  switch (source) {
    case ZoneSource::Given: return "given";
    case ZoneSource::Place: return "place";
    case ZoneSource::Auto: return "auto";
    case ZoneSource::Machine: return "machine";
  }
  return "machine";
}
