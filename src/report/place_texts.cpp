/*
 * Words the texts about places and returns them as strings or lists of lines, leaving the output
 * to the caller. Labels, matches and zone findings come from the gazetteer; small helpers here
 * format distances, populations and offsets. The functions that may have nothing to say return an
 * empty optional, so a caller tests for a line instead of printing a blank one. The "Country:" and
 * "Place:" lines use a fresh stream's default six significant digits, while placeListText fixes
 * five decimals.
 */
#include "report/place_texts.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "location/time_zones.h"
#include "location/zone_choice.h"
#include "report/message_text.h"

namespace {

// The "Also:" line names at most this many other places.
constexpr std::size_t kOtherPlacesShown = 5;

// std::lround rounds halves away from zero, so 2.5 gives "3 km".
std::string wholeKilometres(double kilometres) { return std::to_string(std::lround(kilometres)) + " km"; }

// "126,766 people".
std::string people(std::uint32_t population) {
  const std::string digits = std::to_string(population);
  std::string text;
  // A comma goes before a digit when the digits still to come are a multiple of three: in 126766
  // that is i = 3, with 6 - 3 = 3 left. The i > 0 test keeps such a number from starting with a
  // comma.
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text + " people";
}

std::string utcOffsetClock(int seconds) { return "UTC" + formatOffsetClock(seconds); }

}  // namespace

std::vector<std::string> placeNotFoundLines(const std::string& text) {
  std::vector<std::string> lines{"Place not found: " + shownValue(text)};
  const std::vector<std::string> labels = gazetteer::closestPlaceLabels(text);
  if (labels.empty()) return lines;
  std::string line = "Did you mean";
  for (std::size_t i = 0; i < labels.size(); ++i) line += (i == 0 ? " " : "; ") + labels[i];
  lines.push_back(line + "?");
  return lines;
}

std::string countryLine(const std::string& key, const Coordinates& point) {
  std::ostringstream line;
  line << "Country: (" << key << ") Lat: " << point.latitude << " Long: " << point.longitude;
  return line.str();
}

std::string placeLine(const gazetteer::Place& place) {
  std::ostringstream line;
  line << "Place: " << gazetteer::placeLabel(place) << " Lat: " << place.point.latitude
       << " Long: " << place.point.longitude;
  return line.str();
}

std::optional<std::string> ambiguousPlaceNote(const std::string& text, const std::vector<gazetteer::PlaceMatch>& places) {
  // The size test must come first, since both places are indexed after it. The first match is
  // taken as the one the run uses.
  if (places.size() < 2 || !gazetteer::similarMatches(places[0], places[1])) return std::nullopt;
  const gazetteer::Place& chosen = places[0].place;
  // The suggested --place text qualifies the other place with its region, or with its country when
  // the region is empty.
  const gazetteer::Place& other = places[1].place;
  // The name always in quotes (as messages show a path), so the note reads as one sentence.
  return shownPath(text) + " names more than one place of a similar size: this run is for " +
         gazetteer::placeLabel(chosen) + " (" + people(chosen.population) + "), not " + gazetteer::placeLabel(other) +
         " (" + people(other.population) + "). Add the region or country to choose: --place \"" + other.name + ", " +
         (other.region.empty() ? other.country : other.region) + "\".";
}

std::optional<std::string> otherPlacesLine(const std::vector<gazetteer::Place>& others) {
  if (others.empty()) return std::nullopt;
  std::string also = "Also:";
  // With seven other places this names five and the line ends in "(and 2 more: --list-places)".
  for (std::size_t i = 0; i < others.size() && i < kOtherPlacesShown; ++i) {
    also += (i == 0 ? " " : "; ") + gazetteer::placeLabel(others[i]);
  }
  if (others.size() > kOtherPlacesShown) {
    also += " (and " + std::to_string(others.size() - kOtherPlacesShown) + " more: --list-places)";
  }
  return also;
}

std::string automaticZoneLine(const gazetteer::ZoneFinding& finding) {
  const std::string nearest = "nearest place " + gazetteer::placeLabel(finding.nearest.place) + ", " +
                              wholeKilometres(finding.nearest.kilometres);
  const std::string beyond = " (" + nearest + "; beyond " + wholeKilometres(gazetteer::kNearestPlaceReachKilometres) + ")";
  // Without a default label a compiler can warn about an enumerator that has no case; the return
  // after the switch covers a value outside them.
  switch (finding.basis) {
    case gazetteer::ZoneBasis::NearestPlace: return "Zone " + finding.zone + ": " + nearest;
    case gazetteer::ZoneBasis::Boundaries:
      return "Zone " + finding.zone + ": the time zone boundaries at these coordinates" + beyond;
    case gazetteer::ZoneBasis::Sea: return "Zone " + finding.zone + ": at sea, the nautical zone of the longitude" + beyond;
  }
  return "Zone " + finding.zone;
}

std::optional<std::string> machineZoneNote(const Coordinates& observer, const Zone& zone, std::int64_t unixSecondsUtc) {
  const std::string local = gazetteer::zoneAt(observer).zone;
  const auto localState = databaseZoneStateAt(local, unixSecondsUtc);
  const auto machineOffset = zone.offsetSecondsAt(unixSecondsUtc);
  // Offsets are compared, not zone names, so two differently named zones that agree at this second
  // give no note. An offset missing on either side also gives none.
  if (!localState || !machineOffset || localState->offsetSeconds == *machineOffset) return std::nullopt;
  return "At these coordinates the local zone is " + local + " (" + utcOffsetClock(localState->offsetSeconds) +
         "); the times below are in this machine's zone (" + utcOffsetClock(*machineOffset) +
         "). Use --timezone auto.";
}

std::string placeListText(const std::vector<gazetteer::Place>& places) {
  std::ostringstream lines;
  // The format holds for the rows below: 18.957 is written 18.95700. The population is an integer
  // and is unaffected.
  lines << std::fixed << std::setprecision(5);
  for (const gazetteer::Place& place : places) {
    lines << place.name << '\t' << place.region << '\t' << place.country << '\t' << place.point.latitude << '\t'
          << place.point.longitude << '\t' << place.zone << '\t' << place.population << '\n';
  }
  return lines.str();
}
