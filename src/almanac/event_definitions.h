#pragma once
// The definitions a user may change of the events only the list of events holds, and of the
// states a script asks about: the bands of altitude of the golden and the blue hour, a chosen
// altitude of the Sun's centre, and the observer's height, whose dip lowers the horizon
// (horizonDipDeg, almanac.h). Every part of a run reads them from one record.
#include <optional>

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
  std::optional<double> altitudeDeg;  // the altitude of altitude_rising and altitude_setting, degrees
  double elevationMetres = 0.0;       // the observer's height above the surrounding land or sea, metres
};

}  // namespace almanac
