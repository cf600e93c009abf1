#include "almanac/sky_states.h"

#include <array>
#include <cstddef>

namespace almanac {
namespace {

constexpr std::array<std::string_view, 10> kKeys = {
    "day", "night", "twilight", "civil_twilight", "nautical_twilight", "astronomical_twilight",
    "golden_hour", "blue_hour", "moon_up", "moon_down"};

bool within(double value, double low, double high) { return value >= low && value < high; }

}  // namespace

std::optional<SkyState> skyStateOfKey(std::string_view key) {
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (kKeys[i] == key) return static_cast<SkyState>(i);
  }
  return std::nullopt;
}

std::span<const std::string_view> skyStateKeys() { return kKeys; }

bool skyStateHolds(SkyState state, const SkyAltitudes& altitudes, const EventDefinitions& bounds) {
  const double sun = altitudes.sunCentreDeg;
  const double dip = horizonDipDeg(bounds.elevationMetres);
  const double horizon = kSunriseAltitude - dip;
  const bool moonUp = altitudes.moonUpperLimbDeg > kMoonriseAltitude - dip;
  switch (state) {
    case SkyState::Day: return sun > horizon;
    case SkyState::Night: return sun < kAstronomicalTwilightAltitude;
    case SkyState::Twilight: return within(sun, kAstronomicalTwilightAltitude, horizon) || sun == horizon;
    case SkyState::CivilTwilight: return within(sun, kCivilTwilightAltitude, horizon) || sun == horizon;
    case SkyState::NauticalTwilight: return within(sun, kNauticalTwilightAltitude, kCivilTwilightAltitude);
    case SkyState::AstronomicalTwilight: return within(sun, kAstronomicalTwilightAltitude, kNauticalTwilightAltitude);
    case SkyState::GoldenHour: return sun >= bounds.goldenLowDeg && sun <= bounds.goldenHighDeg;
    case SkyState::BlueHour: return sun >= bounds.blueLowDeg && sun <= bounds.blueHighDeg;
    case SkyState::MoonUp: return moonUp;
    case SkyState::MoonDown: return !moonUp;
  }
  return false;
}

}  // namespace almanac
