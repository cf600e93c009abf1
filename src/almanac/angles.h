#pragma once
// The reduction of an angle that the searches of the almanac share, for comparing an angle that
// wraps through 360 degrees with a level or with its previous value.
#include <cmath>

namespace almanac {

// An angle in degrees reduced to -180..180: the nearest whole number of turns taken off.
inline double wrap180(double degrees) { return degrees - 360.0 * std::round(degrees / 360.0); }

}  // namespace almanac
