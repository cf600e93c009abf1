/*
 * Decides which named states of the sky hold for the altitudes and azimuths of one instant. A name
 * becomes a SkyState by its index in one table, and skyStateHolds then compares the altitudes with
 * limits lowered by the observer's dip or taken from the chosen definitions. Nothing is kept
 * between calls, and states may overlap: civil twilight, for one, holds together with twilight.
 */
#include "almanac/sky_states.h"

#include <array>
#include <cstddef>

namespace almanac {
namespace {

// In the order of SkyState, because skyStateOfKey casts the index to the enumeration: a name added
// here needs its enumerator at the same position.
constexpr std::array<std::string_view, 15> kKeys = {
    "day", "night", "twilight", "civil_twilight", "nautical_twilight", "astronomical_twilight",
    "golden_hour", "blue_hour", "moon_up", "moon_down", "dark", "sun_above", "moon_above",
    "sun_in_azimuth", "moon_in_azimuth"};

bool within(double value, double low, double high) { return value >= low && value < high; }

// Whether an azimuth lies from the first of two azimuths clockwise to the second, both included;
// false unless there are two.
bool withinAzimuths(double azimuth, const std::vector<double>& range) {
  if (range.size() != 2) return false;
  const double from = range[0];
  const double to = range[1];
  // From 350 to 20 the range runs through north: 355 passes the first test, 10 the second, and 180
  // neither.
  return from <= to ? azimuth >= from && azimuth <= to : azimuth >= from || azimuth <= to;
}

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
    // within() leaves out its upper bound and Day compares strictly, so without the equality no
    // state would hold with the Sun exactly at the sunrise altitude.
    case SkyState::Twilight: return within(sun, kAstronomicalTwilightAltitude, horizon) || sun == horizon;
    case SkyState::CivilTwilight: return within(sun, kCivilTwilightAltitude, horizon) || sun == horizon;
    case SkyState::NauticalTwilight: return within(sun, kNauticalTwilightAltitude, kCivilTwilightAltitude);
    case SkyState::AstronomicalTwilight: return within(sun, kAstronomicalTwilightAltitude, kNauticalTwilightAltitude);
    case SkyState::GoldenHour: return sun >= bounds.goldenLowDeg && sun <= bounds.goldenHighDeg;
    case SkyState::BlueHour: return sun >= bounds.blueLowDeg && sun <= bounds.blueHighDeg;
    case SkyState::MoonUp: return moonUp;
    case SkyState::MoonDown: return !moonUp;
    case SkyState::Dark:
      // With a chosen fraction of 0.25 a risen Moon lit 0.2 still leaves the sky dark, and one lit
      // 0.25 does not.
      return sun < kAstronomicalTwilightAltitude &&
             (!moonUp || (bounds.darkMoonFraction && altitudes.moonIlluminatedFraction < *bounds.darkMoonFraction));
    case SkyState::SunAbove: return !bounds.altitudesDeg.empty() && sun > bounds.altitudesDeg.front();
    case SkyState::MoonAbove:
      return !bounds.moonAltitudesDeg.empty() && altitudes.moonCentreDeg > bounds.moonAltitudesDeg.front();
    case SkyState::SunInAzimuth: return sun > horizon && withinAzimuths(altitudes.sunAzimuthDeg, bounds.sunAzimuthsDeg);
    case SkyState::MoonInAzimuth: return moonUp && withinAzimuths(altitudes.moonAzimuthDeg, bounds.moonAzimuthsDeg);
  }
  return false;
}

}  // namespace almanac
