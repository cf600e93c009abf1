#pragma once
// The definitions a user may change of the events only the list of events holds, and of the
// states a script asks about: the bands of altitude of the golden and the blue hour, chosen
// altitudes of the Sun's and the Moon's centre, chosen azimuths of both, shadow ratios, the
// Moon's fraction of the dark sky, and the observer's height, whose dip lowers the horizon
// (horizonDipDeg, almanac.h). Every part of a run reads them from one record.
#include <optional>
#include <vector>

namespace almanac {

// The default bands, degrees of the Sun's centre (topocentric, no refraction): the golden hour
// from -4 to +6 degrees, the blue hour from -6 to -4 degrees.
inline constexpr double kDefaultGoldenHourLowDeg = -4.0;
inline constexpr double kDefaultGoldenHourHighDeg = 6.0;
inline constexpr double kDefaultBlueHourLowDeg = -6.0;
inline constexpr double kDefaultBlueHourHighDeg = -4.0;

struct EventDefinitions {
  double goldenLowDeg = kDefaultGoldenHourLowDeg;  // the golden hour's band, degrees
  double goldenHighDeg = kDefaultGoldenHourHighDeg;
  double blueLowDeg = kDefaultBlueHourLowDeg;  // the blue hour's band, degrees
  double blueHighDeg = kDefaultBlueHourHighDeg;
  // The altitudes of altitude_rising and altitude_setting, degrees; the first is sun_above's.
  std::vector<double> altitudesDeg;
  // The altitudes of the Moon's centre of moon_altitude_rising and _setting; the first is moon_above's.
  std::vector<double> moonAltitudesDeg;
  // The azimuths of sun_azimuth and moon_azimuth, degrees from north through east, 0..360; two
  // are the range of sun_in_azimuth, moon_in_azimuth (from the first clockwise to the second).
  std::vector<double> sunAzimuthsDeg;
  std::vector<double> moonAzimuthsDeg;
  std::vector<double> shadowRatios;        // K of shadow_ratio_morning and _afternoon
  std::optional<double> darkMoonFraction;  // the dark sky also with the Moon up but lit less than it
  double elevationMetres = 0.0;            // the observer's height above the surrounding land or sea, metres
};

}  // namespace almanac
