#pragma once
// The altitudes of the table of days' definitions (almanac.h), and what the search of the
// observer's schedule looks for (schedule_events.h): the pieces the table and its searches share.
#include <optional>
#include <vector>

namespace almanac {

// The altitudes of the definitions, degrees.
inline constexpr double kSunriseAltitude = -50.0 / 60.0;  // the Sun's centre
inline constexpr double kCivilTwilightAltitude = -6.0;
inline constexpr double kNauticalTwilightAltitude = -12.0;
inline constexpr double kAstronomicalTwilightAltitude = -18.0;
inline constexpr double kMoonriseAltitude = -34.0 / 60.0;  // the Moon's upper limb

// The further events of an observer's schedule (schedule_events.h): which are searched.
struct ScheduleSettings {
  bool moonTransits = false;             // moon_transit, moon_lower_transit
  bool solarMidnight = false;            // the Sun's lower transit
  std::vector<double> sunAzimuthsDeg;    // sun_azimuth at each, degrees from north through east
  std::vector<double> moonAzimuthsDeg;   // moon_azimuth at each
  std::vector<double> moonAltitudesDeg;  // moon_altitude_rising / _setting at each (the centre)
  bool darkWindows = false;              // dark_begin, dark_end
  std::optional<double> darkMoonFraction;  // with it, a Moon lit less than this fraction counts as down

  bool any() const {
    return moonTransits || solarMidnight || !sunAzimuthsDeg.empty() || !moonAzimuthsDeg.empty() ||
           !moonAltitudesDeg.empty() || darkWindows;
  }
};

}  // namespace almanac
