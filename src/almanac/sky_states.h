#pragma once
// The states of the sky a script asks about (--is): whether it is day, night, twilight, the
// golden or the blue hour, and whether the Moon is up, at one instant, by the definitions of the
// table of days (almanac.h), so that each state changes exactly at the events that bound it.
//
//   day                    the Sun's centre above the sunrise altitude (-50', less the dip)
//   night                  the Sun's centre below -18 degrees
//   twilight               neither: between -18 degrees and the sunrise altitude
//   civil_twilight         between -6 degrees and the sunrise altitude
//   nautical_twilight      between -12 and -6 degrees
//   astronomical_twilight  between -18 and -12 degrees
//   golden_hour            within the golden hour's band (-4 to +6 degrees unless chosen)
//   blue_hour              within the blue hour's band (-6 to -4 degrees unless chosen)
//   moon_up, moon_down     the Moon's upper limb above / below -34' (less the dip)
//   dark                   the dark window (schedule_events.h): night, and the Moon down or, with
//                          a fraction chosen, lit less than it
//   sun_above, moon_above  the Sun's / the Moon's centre above the first chosen altitude
//   sun_in_azimuth, moon_in_azimuth
//                          the body up (day; moon_up) with its centre's azimuth from the first of two
//                          chosen azimuths clockwise to the second (through north when the first is
//                          the larger), both included; never without two
// Altitudes topocentric without refraction. At a bound exactly: the sunrise altitude belongs to
// the twilights, each twilight holds its lower bound, and the golden and blue hour hold both of
// theirs.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "almanac/almanac.h"
#include "almanac/event_definitions.h"

namespace almanac {

enum class SkyState : std::uint8_t {
  Day,
  Night,
  Twilight,
  CivilTwilight,
  NauticalTwilight,
  AstronomicalTwilight,
  GoldenHour,
  BlueHour,
  MoonUp,
  MoonDown,
  Dark,
  SunAbove,
  MoonAbove,
  SunInAzimuth,
  MoonInAzimuth,
};

// The state of a name ("civil_twilight"), if any; the names in the order of the enumeration.
std::optional<SkyState> skyStateOfKey(std::string_view key);
std::span<const std::string_view> skyStateKeys();

// Whether the state holds for the altitudes of one instant (skyAltitudesAt), by the bands and the
// horizon's dip of the definitions.
bool skyStateHolds(SkyState state, const SkyAltitudes& altitudes, const EventDefinitions& definitions);

}  // namespace almanac
