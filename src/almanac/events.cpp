#include "almanac/events.h"

#include <array>
#include <cstddef>

namespace almanac {
namespace {

struct EventKindRow {
  EventKind kind;
  EventKindTexts texts;
};

// One row per kind, in the enumeration's order.
constexpr std::array<EventKindRow, 23> kEventKinds = {{
    {EventKind::NewMoon, {"New Moon", "new_moon", "New Moon"}},
    {EventKind::FirstQuarter, {"First Quarter", "first_quarter", "First Quarter"}},
    {EventKind::FullMoon, {"Full Moon", "full_moon", "Full Moon"}},
    {EventKind::LastQuarter, {"Last Quarter", "last_quarter", "Last Quarter"}},
    {EventKind::AstronomicalDawn, {"Astronomical Dawn", "astronomical_dawn", "Astronomical Dawn"}},
    {EventKind::NauticalDawn, {"Nautical Dawn", "nautical_dawn", "Nautical Dawn"}},
    {EventKind::CivilDawn, {"Civil Dawn", "civil_dawn", "Civil Dawn"}},
    {EventKind::Sunrise, {"Sunrise", "sunrise", "Sunrise"}},
    {EventKind::SolarNoon, {"Solar Noon", "solar_noon", "Solar Noon"}},
    {EventKind::Sunset, {"Sunset", "sunset", "Sunset"}},
    {EventKind::CivilDusk, {"Civil Dusk", "civil_dusk", "Civil Dusk"}},
    {EventKind::NauticalDusk, {"Nautical Dusk", "nautical_dusk", "Nautical Dusk"}},
    {EventKind::AstronomicalDusk, {"Astronomical Dusk", "astronomical_dusk", "Astronomical Dusk"}},
    {EventKind::Moonrise, {"Moonrise", "moonrise", "Moonrise"}},
    {EventKind::Moonset, {"Moonset", "moonset", "Moonset"}},
    {EventKind::MarchEquinox, {"March Equinox", "march_equinox", "March Equinox"}},
    {EventKind::JuneSolstice, {"June Solstice", "june_solstice", "June Solstice"}},
    {EventKind::SeptemberEquinox, {"September Equinox", "september_equinox", "September Equinox"}},
    {EventKind::DecemberSolstice, {"December Solstice", "december_solstice", "December Solstice"}},
    {EventKind::MoonPerigee, {"Moon Perigee", "moon_perigee", "Moon at Perigee"}},
    {EventKind::MoonApogee, {"Moon Apogee", "moon_apogee", "Moon at Apogee"}},
    {EventKind::LunarEclipse, {"Lunar Eclipse", "lunar_eclipse", "Lunar Eclipse"}},
    {EventKind::SolarEclipse, {"Solar Eclipse", "solar_eclipse", "Solar Eclipse"}},
}};

constexpr bool rowsInOrder() {
  for (std::size_t i = 0; i < kEventKinds.size(); ++i) {
    if (static_cast<std::size_t>(kEventKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(rowsInOrder(), "the table of event kinds follows the enumeration");

constexpr std::array<EventKind, 4> kPrincipalPhases = {EventKind::NewMoon, EventKind::FirstQuarter, EventKind::FullMoon,
                                                       EventKind::LastQuarter};

}  // namespace

const EventKindTexts& eventKindTexts(EventKind kind) { return kEventKinds.at(static_cast<std::size_t>(kind)).texts; }

std::optional<int> phaseQuarter(EventKind kind) {
  for (std::size_t quarter = 0; quarter < kPrincipalPhases.size(); ++quarter) {
    if (kPrincipalPhases[quarter] == kind) return static_cast<int>(quarter);
  }
  return std::nullopt;
}

EventKind principalPhaseOfQuarter(long long quarter) {
  return kPrincipalPhases[static_cast<std::size_t>(((quarter % 4) + 4) % 4)];
}

}  // namespace almanac
