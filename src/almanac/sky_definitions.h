#pragma once
// What the search of the observer's schedule looks for (schedule_events.h), a part of the table of
// days' settings (almanac.h), with the altitudes of the definitions (definitions.h) that the
// table and its searches share.
#include <optional>
#include <vector>

#include "almanac/definitions.h"

namespace almanac {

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
