/*
 * Reads the values of the event options from text and stores them in the run's inputs. The parse
 * functions return nothing unless the whole text fits, and the apply functions turn that into a
 * failure that quotes the value and says what is accepted. Inputs change only once a value has
 * passed completely, so a refused one leaves the earlier setting in place. Options of the same
 * form share a reader for numbers, lists, bands, durations or event names, and a repeated option
 * replaces its earlier value.
 */
#include "app/event_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "almanac/sky_states.h"
#include "report/message_text.h"

namespace {

// A whole text as a finite number with at most one sign ("+5", "-5"; never "+-5" or "--5"),
// nothing otherwise.
std::optional<double> parseNumber(std::string_view text) {
  const auto isSign = [](char c) { return c == '+' || c == '-'; };
  // from_chars takes a leading minus but no plus, so a plus is removed below; without this check
  // "+-5" would then be read as -5.
  if (text.size() >= 2 && isSign(text[0]) && isSign(text[1])) return std::nullopt;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end pointer must reach the end of the text, which refuses "5x". The finite test is needed
  // because from_chars also reads "inf" and "nan".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> parseAltitude(std::string_view text) {
  const auto value = parseNumber(text);
  if (!value || *value < kLowestAltitudeDeg || *value > kHighestAltitudeDeg) return std::nullopt;
  return value;
}

// "LOW,HIGH": two altitudes within the limits, the first below the second.
std::optional<std::pair<double, double>> parseBand(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto low = parseAltitude(text.substr(0, comma));
  // Everything after the first comma is one number, so a third value, as in "-4,6,8", makes this
  // parse fail.
  const auto high = parseAltitude(text.substr(comma + 1));
  // Equal bounds are refused too, so a band always has some width.
  if (!low || !high || !(*low < *high)) return std::nullopt;
  return std::pair{*low, *high};
}

// "V[,V...]": one to kMostListedValues numbers, each accepted by `accept`; nothing otherwise.
template <typename Accept>
std::optional<std::vector<double>> parseList(std::string_view text, Accept accept) {
  std::vector<double> values;
  std::size_t start = 0;
  // The loop also runs when start equals the size, so an empty text or a trailing comma yields an
  // empty item, which parseNumber refuses. After the last item start is one past the size and the
  // loop ends.
  while (start <= text.size()) {
    const auto comma = std::min(text.find(',', start), text.size());
    const auto value = parseNumber(text.substr(start, comma - start));
    // The count is tested before the value is added, so a list of exactly kMostListedValues passes
    // and one more value fails.
    if (!value || !accept(*value) || values.size() == kMostListedValues) return std::nullopt;
    values.push_back(*value);
    start = comma + 1;
  }
  return values;
}

std::string limitsText() {
  // The cast drops any fraction and the plus sign is fixed text, so the message is right only for
  // whole limits with the upper one positive.
  return "from " + std::to_string(static_cast<int>(kLowestAltitudeDeg)) + " to +" +
         std::to_string(static_cast<int>(kHighestAltitudeDeg));
}

std::string eventNames() {
  std::string names;
  for (const almanac::EventKind kind : almanac::allEventKinds()) {
    // Names just the listed events, the same test that a single name must pass in --only and
    // --wait.
    if (almanac::listedEvent(kind)) names.append(names.empty() ? "" : ", ").append(almanac::eventKey(kind));
  }
  return names;
}

// Writes through low and high only after both bounds have been accepted, so a failure cannot leave
// half a band behind.
Result<Walk> applyBandValue(const std::string& value, const char* option, double& low, double& high) {
  const auto band = parseBand(value);
  if (!band) {
    return fail({std::string("Invalid ") + option + " value: " + shownValue(value) + " (two altitudes LOW,HIGH in degrees " + limitsText() +
                 ", LOW below HIGH)."});
  }
  low = band->first;
  high = band->second;
  return Walk::Continue;
}

}  // namespace

// Adds up counts followed by h, m or s and applies one leading sign to the sum: "-1h15m" is -(3600
// + 900) = -4500 seconds. A bare "0" is the only text accepted without a unit.
std::optional<double> parseDuration(std::string_view text) {
  if (text == "0") return 0.0;
  double sign = 1.0;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front() == '-' ? -1.0 : 1.0;
    text.remove_prefix(1);
  }
  constexpr std::string_view kUnits = "hms";
  constexpr double kUnitSeconds[] = {3600.0, 60.0, 1.0};
  std::size_t nextUnit = 0;
  double seconds = 0.0;
  while (!text.empty()) {
    if (text.front() < '0' || text.front() > '9') return std::nullopt;  // from_chars would take a sign
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    const auto digits = static_cast<std::size_t>(end - text.data());
    // At most six digits, and a unit letter must follow them, so "90" fails where "90s" passes.
    if (error != std::errc() || digits == 0 || digits > 6 || digits >= text.size()) return std::nullopt;
    // The search starts after the last unit used, so units must come in falling order and at most
    // once each: "1h30m" is read, "30m1h" and "1h1h" are not. A count is not held below 60, so
    // "90m" is 5400 seconds.
    const auto unit = kUnits.find(text[digits], nextUnit);
    if (unit == std::string_view::npos) return std::nullopt;
    seconds += static_cast<double>(count) * kUnitSeconds[unit];
    nextUnit = unit + 1;
    text.remove_prefix(digits + 1);
  }
  // No unit was read: the text was empty or only a sign.
  if (nextUnit == 0) return std::nullopt;
  return sign * seconds;
}

std::optional<std::vector<almanac::EventKind>> parseEventSelection(std::string_view text) {
  // One flag for each kind, indexed by its enumeration value, so those values must stay below the
  // number of kinds. The flags merge duplicates, such as an event named beside its own group, and
  // the result follows the order of allEventKinds instead of the order typed.
  std::vector<bool> chosen(almanac::allEventKinds().size(), false);
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    std::vector<almanac::EventKind> kinds = almanac::eventKindsOfGroup(item);
    if (const auto kind = almanac::eventKindOfKey(item); kind && almanac::listedEvent(*kind)) kinds.push_back(*kind);
    // One unknown item refuses the whole selection, even if the others are valid.
    if (kinds.empty()) return std::nullopt;
    for (const almanac::EventKind kind : kinds) chosen[static_cast<std::size_t>(kind)] = true;
    start = comma + 1;
  }
  std::vector<almanac::EventKind> selection;
  for (const almanac::EventKind kind : almanac::allEventKinds()) {
    if (chosen[static_cast<std::size_t>(kind)]) selection.push_back(kind);
  }
  return selection;
}

Result<Walk> applyEvents(OptionContext& context, const std::string&) {
  context.inputs.events.list = true;
  return Walk::Continue;
}

Result<Walk> applyOnly(OptionContext& context, const std::string& value) {
  auto selection = parseEventSelection(value);
  if (!selection) {
    std::string groups;
    for (const std::string_view group : almanac::eventGroups()) groups.append(groups.empty() ? "" : ", ").append(group);
    // The failure lists every group and listed event, so the user can correct the value from the
    // message alone.
    return fail({"Invalid --only value: " + shownValue(value) + " (event names or groups separated by commas).",
                 "Groups: " + groups + ".", "Events: " + eventNames() + "."});
  }
  context.inputs.events.only = std::move(*selection);
  return Walk::Continue;
}

Result<Walk> applyAltitude(OptionContext& context, const std::string& value) {
  const auto altitudes = parseList(value, [](double v) { return v >= kLowestAltitudeDeg && v <= kHighestAltitudeDeg; });
  if (!altitudes) {
    return fail({"Invalid altitude: " + shownValue(value) + " (degrees " + limitsText() +
                 ", up to 8 separated by commas)."});
  }
  context.inputs.events.definitions.altitudesDeg = *altitudes;
  return Walk::Continue;
}

Result<Walk> applyMoonAltitude(OptionContext& context, const std::string& value) {
  // The upper limit differs from the Sun's. The message below spells out both limits as figures,
  // so a change to the constants must be repeated there.
  const auto altitudes = parseList(value, [](double v) { return v >= kLowestAltitudeDeg && v <= kHighestMoonAltitudeDeg; });
  if (!altitudes) {
    return fail({"Invalid --moon-altitude value: " + shownValue(value) +
                 " (degrees from -20 to +89, up to 8 separated by commas)."});
  }
  context.inputs.events.definitions.moonAltitudesDeg = *altitudes;
  return Walk::Continue;
}

namespace {

Result<Walk> applyAzimuthValue(const std::string& value, const char* option, std::vector<double>& azimuths) {
  const auto read = parseList(value, [](double v) { return v >= 0.0 && v <= 360.0; });
  if (!read) {
    return fail({std::string("Invalid ") + option + " value: " + shownValue(value) +
                 " (degrees from north through east, 0 to 360, up to 8 separated by commas)."});
  }
  azimuths.clear();
  // 360 is stored as 0, the same direction, so stored azimuths stay below 360. A range such as
  // 180,360 becomes 180,0, which withinAzimuths in sky_states.cpp reads as running clockwise
  // through north.
  for (const double azimuth : *read) azimuths.push_back(azimuth == 360.0 ? 0.0 : azimuth);
  return Walk::Continue;
}

}  // namespace

Result<Walk> applyAzimuth(OptionContext& context, const std::string& value) {
  return applyAzimuthValue(value, "--azimuth", context.inputs.events.definitions.sunAzimuthsDeg);
}

Result<Walk> applyMoonAzimuth(OptionContext& context, const std::string& value) {
  return applyAzimuthValue(value, "--moon-azimuth", context.inputs.events.definitions.moonAzimuthsDeg);
}

Result<Walk> applyShadow(OptionContext& context, const std::string& value) {
  // Zero is excluded, as only a Sun straight overhead casts no shadow; a ratio of 1 corresponds to
  // an altitude of 45 degrees.
  const auto ratios = parseList(value, [](double v) { return v > 0.0 && v <= kLargestShadowRatio; });
  if (!ratios) {
    return fail({"Invalid --shadow value: " + shownValue(value) +
                 " (the shadow's length over the object's height, above 0 and up to 100, up to 8 separated by commas)."});
  }
  context.inputs.events.definitions.shadowRatios = *ratios;
  return Walk::Continue;
}

Result<Walk> applyDarkMoon(OptionContext& context, const std::string& value) {
  const auto fraction = parseNumber(value);
  // A fraction of 1 is allowed: skyStateHolds asks for less than the fraction, so a risen Moon
  // then spoils the dark only when fully lit.
  if (!fraction || !(*fraction > 0.0) || *fraction > 1.0) {
    return fail({"Invalid --dark-moon value: " + shownValue(value) +
                 " (the Moon's illuminated fraction, above 0 and up to 1)."});
  }
  context.inputs.events.definitions.darkMoonFraction = fraction;
  return Walk::Continue;
}

Result<Walk> applyGoldenHour(OptionContext& context, const std::string& value) {
  almanac::EventDefinitions& definitions = context.inputs.events.definitions;
  return applyBandValue(value, "--golden-hour", definitions.goldenLowDeg, definitions.goldenHighDeg);
}

Result<Walk> applyBlueHour(OptionContext& context, const std::string& value) {
  almanac::EventDefinitions& definitions = context.inputs.events.definitions;
  return applyBandValue(value, "--blue-hour", definitions.blueLowDeg, definitions.blueHighDeg);
}

Result<Walk> applyElevation(OptionContext& context, const std::string& value) {
  const auto metres = parseNumber(value);
  // Zero is valid and negative heights are refused; skyStateHolds derives the dip of the horizon
  // from this height.
  if (!metres || *metres < 0.0 || *metres > kHighestElevationMetres) {
    return fail({"Invalid elevation: " + shownValue(value) + " (metres from 0 to 9000 above the surrounding land or sea)."});
  }
  context.inputs.events.definitions.elevationMetres = *metres;
  return Walk::Continue;
}

Result<Walk> applyWait(OptionContext& context, const std::string& value) {
  const auto kind = almanac::eventKindOfKey(value);
  // Takes one event by its own key; unlike --only, no group names or lists are looked up here.
  if (!kind || !almanac::listedEvent(*kind)) return fail({"Unknown event: " + shownValue(value) + " (one of " + eventNames() + ")."});
  context.inputs.events.wait = kind;
  return Walk::Continue;
}

Result<Walk> applyOffset(OptionContext& context, const std::string& value) {
  const auto seconds = parseDuration(value);
  // The limit applies to the size of the offset, so it is the same before and after the event.
  if (!seconds || std::fabs(*seconds) > kLongestOffsetSeconds) {
    return fail({"Invalid offset: " + shownValue(value) + " (a signed duration of hours, minutes and seconds up to 24h, such as "
                 "-30m, +1h15m or 90s)."});
  }
  context.inputs.events.offsetSeconds = *seconds;
  return Walk::Continue;
}

Result<Walk> applyLate(OptionContext& context, const std::string& value) {
  const auto seconds = parseDuration(value);
  // The sign is tested in the text as well, because "-0s" gives negative zero, which does not
  // compare below 0.0.
  if (!seconds || *seconds < 0.0 || (!value.empty() && value.front() == '-') || *seconds > kLongestLateSeconds) {
    return fail({"Invalid --late value: " + shownValue(value) + " (a duration of hours, minutes and seconds up to 24h, such as 15m, "
                 "90s or 1h30m)."});
  }
  context.inputs.events.lateSeconds = *seconds;
  return Walk::Continue;
}

Result<Walk> applyIs(OptionContext& context, const std::string& value) {
  const auto state = almanac::skyStateOfKey(value);
  if (!state) {
    std::string names;
    // The names come from the table that skyStateOfKey searches, so the message offers exactly the
    // states it accepts.
    for (const std::string_view key : almanac::skyStateKeys()) names.append(names.empty() ? "" : ", ").append(key);
    return fail({"Unknown state: " + shownValue(value) + " (one of " + names + ")."});
  }
  context.inputs.events.is = state;
  return Walk::Continue;
}
