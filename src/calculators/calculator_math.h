#pragma once
// Angle constants and the reduction of revolutions, shared by the compact calculators.
#include <cmath>

#include "constants/constants.h"

namespace calculator_math {

using constants::kPi;
inline constexpr double kTwoPi = 2.0 * kPi;
using constants::kRadiansPerDegree;

// x - floor(x): the fractional part, 0 to below 1 also for negative x.
inline double fraction(double x) { return x - std::floor(x); }

// The angle of a count of revolutions, 2 pi times its fractional part: radians, 0 to below 2 pi.
inline double revolutionsToRadians(double revolutions) { return kTwoPi * fraction(revolutions); }

}  // namespace calculator_math
