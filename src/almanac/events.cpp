/*
 * Keeps the fixed table that ties each kind of event to its texts, and answers lookups on it in
 * both directions. The row index equals the enumerator's value, checked at compile time, so going
 * from a kind to its texts is a plain index, while going from a key or a group to kinds scans the
 * rows. The principal phases have a small array of their own, whose index is the quarter of the
 * lunation. All of it is constant data, so the functions share no mutable state and can be called
 * in any order.
 */
#include "almanac/events.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace almanac {
namespace {

// Pairs the kind with its texts so that the row order can be checked against the enumeration; the
// texts alone would let a misplaced row go unnoticed.
struct EventKindRow {
  EventKind kind;
  EventKindTexts texts;
};

// One row per kind, in the enumeration's order.
constexpr std::array<EventKindRow, 40> kEventKinds = {{
    {EventKind::NewMoon, {"New Moon", "new_moon", "New Moon", "phases"}},
    {EventKind::FirstQuarter, {"First Quarter", "first_quarter", "First Quarter", "phases"}},
    {EventKind::FullMoon, {"Full Moon", "full_moon", "Full Moon", "phases"}},
    {EventKind::LastQuarter, {"Last Quarter", "last_quarter", "Last Quarter", "phases"}},
    {EventKind::AstronomicalDawn, {"Astronomical Dawn", "astronomical_dawn", "Astronomical Dawn", "twilight"}},
    {EventKind::NauticalDawn, {"Nautical Dawn", "nautical_dawn", "Nautical Dawn", "twilight"}},
    {EventKind::CivilDawn, {"Civil Dawn", "civil_dawn", "Civil Dawn", "twilight"}},
    {EventKind::Sunrise, {"Sunrise", "sunrise", "Sunrise", "sun"}},
    {EventKind::SolarNoon, {"Solar Noon", "solar_noon", "Solar Noon", "sun"}},
    {EventKind::Sunset, {"Sunset", "sunset", "Sunset", "sun"}},
    {EventKind::CivilDusk, {"Civil Dusk", "civil_dusk", "Civil Dusk", "twilight"}},
    {EventKind::NauticalDusk, {"Nautical Dusk", "nautical_dusk", "Nautical Dusk", "twilight"}},
    {EventKind::AstronomicalDusk, {"Astronomical Dusk", "astronomical_dusk", "Astronomical Dusk", "twilight"}},
    {EventKind::Moonrise, {"Moonrise", "moonrise", "Moonrise", "moon"}},
    {EventKind::Moonset, {"Moonset", "moonset", "Moonset", "moon"}},
    {EventKind::GoldenHourStart, {"Golden Hour Start", "golden_hour_start", "Golden Hour Starts", "golden"}},
    {EventKind::GoldenHourEnd, {"Golden Hour End", "golden_hour_end", "Golden Hour Ends", "golden"}},
    {EventKind::BlueHourStart, {"Blue Hour Start", "blue_hour_start", "Blue Hour Starts", "blue"}},
    {EventKind::BlueHourEnd, {"Blue Hour End", "blue_hour_end", "Blue Hour Ends", "blue"}},
    {EventKind::AltitudeRising, {"Sun Rising Through Altitude", "altitude_rising", "Sun Rising Through Altitude",
                                 "altitude"}},
    {EventKind::AltitudeSetting, {"Sun Setting Through Altitude", "altitude_setting", "Sun Setting Through Altitude",
                                  "altitude"}},
    {EventKind::MarchEquinox, {"March Equinox", "march_equinox", "March Equinox", "seasons"}},
    {EventKind::JuneSolstice, {"June Solstice", "june_solstice", "June Solstice", "seasons"}},
    {EventKind::SeptemberEquinox, {"September Equinox", "september_equinox", "September Equinox", "seasons"}},
    {EventKind::DecemberSolstice, {"December Solstice", "december_solstice", "December Solstice", "seasons"}},
    {EventKind::MoonPerigee, {"Moon Perigee", "moon_perigee", "Moon at Perigee", "apsides"}},
    {EventKind::MoonApogee, {"Moon Apogee", "moon_apogee", "Moon at Apogee", "apsides"}},
    {EventKind::LunarEclipse, {"Lunar Eclipse", "lunar_eclipse", "Lunar Eclipse", "eclipses"}},
    {EventKind::SolarEclipse, {"Solar Eclipse", "solar_eclipse", "Solar Eclipse", "eclipses"}},
    {EventKind::MoonTransit, {"Moon Transit", "moon_transit", "Moon Transit", "transits"}},
    {EventKind::MoonLowerTransit, {"Moon Lower Transit", "moon_lower_transit", "Moon Lower Transit", "transits"}},
    {EventKind::SolarMidnight, {"Solar Midnight", "solar_midnight", "Solar Midnight", "transits"}},
    {EventKind::SunAzimuth, {"Sun at Azimuth", "sun_azimuth", "Sun at Azimuth", "azimuth"}},
    {EventKind::MoonAzimuth, {"Moon at Azimuth", "moon_azimuth", "Moon at Azimuth", "azimuth"}},
    {EventKind::MoonAltitudeRising, {"Moon Rising Through Altitude", "moon_altitude_rising",
                                     "Moon Rising Through Altitude", "moon_altitude"}},
    {EventKind::MoonAltitudeSetting, {"Moon Setting Through Altitude", "moon_altitude_setting",
                                      "Moon Setting Through Altitude", "moon_altitude"}},
    {EventKind::ShadowRatioMorning, {"Shadow Ratio Morning", "shadow_ratio_morning", "Shadow Ratio (Morning)", "shadow"}},
    {EventKind::ShadowRatioAfternoon, {"Shadow Ratio Afternoon", "shadow_ratio_afternoon", "Shadow Ratio (Afternoon)",
                                       "shadow"}},
    {EventKind::DarkBegin, {"Dark Sky Begins", "dark_begin", "Dark Sky Begins", "dark"}},
    {EventKind::DarkEnd, {"Dark Sky Ends", "dark_end", "Dark Sky Ends", "dark"}},
}};

// Compares each row's kind with its index. If the array's size is raised without adding a row, the
// last row is zero-filled, its kind reads as NewMoon (0), and the check fails for that index.
constexpr bool rowsInOrder() {
  for (std::size_t i = 0; i < kEventKinds.size(); ++i) {
    if (static_cast<std::size_t>(kEventKinds[i].kind) != i) return false;
  }
  return true;
}
// eventKindTexts indexes by the enumerator's value, so a row out of place would give a kind
// another kind's texts; this stops the build instead.
static_assert(rowsInOrder(), "the table of event kinds follows the enumeration");

// The index is the quarter, 0 to 3, that phaseQuarter returns and principalPhaseOfQuarter takes,
// so the order must stay that of the lunation.
constexpr std::array<EventKind, 4> kPrincipalPhases = {EventKind::NewMoon, EventKind::FirstQuarter, EventKind::FullMoon,
                                                       EventKind::LastQuarter};

// Copies the kind column out of the table, so the list of kinds needs no second hand-written
// enumeration.
constexpr std::array<EventKind, kEventKinds.size()> kindsInOrder() {
  std::array<EventKind, kEventKinds.size()> kinds{};
  for (std::size_t i = 0; i < kEventKinds.size(); ++i) kinds[i] = kEventKinds[i].kind;
  return kinds;
}
constexpr std::array<EventKind, kEventKinds.size()> kAllKinds = kindsInOrder();

}  // namespace

// The span views an array of static storage, so callers may keep it for the whole run.
std::span<const EventKind> allEventKinds() { return kAllKinds; }

// The match is exact and case-sensitive: "sunrise" gives Sunrise, "Sunrise" gives nothing.
std::optional<EventKind> eventKindOfKey(std::string_view key) {
  for (const EventKindRow& row : kEventKinds) {
    if (key == row.texts.key) return row.kind;
  }
  return std::nullopt;
}

std::vector<EventKind> eventKindsOfGroup(std::string_view group) {
  std::vector<EventKind> kinds;
  for (const EventKindRow& row : kEventKinds) {
    // The null test must come first, since comparing a string_view with a null pointer is
    // undefined.
    if (row.texts.group != nullptr && group == row.texts.group) kinds.push_back(row.kind);
  }
  return kinds;
}

// The views point at the table's string literals and so outlive the returned vector.
std::vector<std::string_view> eventGroups() {
  std::vector<std::string_view> groups;
  for (const EventKindRow& row : kEventKinds) {
    if (row.texts.group == nullptr) continue;
    // A group's rows need not be adjacent: "twilight" starts at the dawns, is interrupted by
    // "sun", and resumes at the dusks, so the whole list is searched, not just its last entry.
    if (std::find(groups.begin(), groups.end(), row.texts.group) == groups.end()) groups.emplace_back(row.texts.group);
  }
  return groups;
}

// An enumerator value outside the table makes at() throw std::out_of_range.
const EventKindTexts& eventKindTexts(EventKind kind) { return kEventKinds.at(static_cast<std::size_t>(kind)).texts; }

bool seasonOrEclipseKind(EventKind kind) {
  switch (kind) {
    case EventKind::MarchEquinox:
    case EventKind::JuneSolstice:
    case EventKind::SeptemberEquinox:
    case EventKind::DecemberSolstice:
    case EventKind::MoonPerigee:
    case EventKind::MoonApogee:
    case EventKind::LunarEclipse:
    case EventKind::SolarEclipse:
      return true;
    // A new season, apsis or eclipse kind has to be added to the cases above, or it falls through
    // to false here.
    default:
      return false;
  }
}

std::optional<int> phaseQuarter(EventKind kind) {
  for (std::size_t quarter = 0; quarter < kPrincipalPhases.size(); ++quarter) {
    if (kPrincipalPhases[quarter] == kind) return static_cast<int>(quarter);
  }
  return std::nullopt;
}

EventKind principalPhaseOfQuarter(long long quarter) {
  // The remainder of a negative number is negative or zero in C++, so 4 is added before the second
  // modulo: -1 gives -1, then 3, LastQuarter; 5 gives 1, FirstQuarter.
  return kPrincipalPhases[static_cast<std::size_t>(((quarter % 4) + 4) % 4)];
}

}  // namespace almanac
