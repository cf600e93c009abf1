#pragma once
// The altitudes that define the almanac's events, shared by the table of days (almanac.h) and the
// eclipses (eclipses.h).

namespace almanac {

// The altitudes of the definitions, degrees.
inline constexpr double kSunriseAltitude = -50.0 / 60.0;  // the Sun's centre
inline constexpr double kCivilTwilightAltitude = -6.0;
inline constexpr double kNauticalTwilightAltitude = -12.0;
inline constexpr double kAstronomicalTwilightAltitude = -18.0;
inline constexpr double kMoonriseAltitude = -34.0 / 60.0;  // the Moon's upper limb

}  // namespace almanac
