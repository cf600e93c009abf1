#pragma once
// Angle constants and the reduction of revolutions, shared by the compact calculators.
#include <cmath>

namespace calculator_math {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kRadiansPerDegree = 0.017453292519943295;  // pi / 180

// x - floor(x): the fractional part, 0 to below 1 also for negative x.
inline double fraction(double x) { return x - std::floor(x); }

// The angle of a count of revolutions, 2 pi times its fractional part: radians, 0 to below 2 pi.
inline double revolutionsToRadians(double revolutions) { return kTwoPi * fraction(revolutions); }

}  // namespace calculator_math
