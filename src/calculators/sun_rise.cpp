/*
 * Computes the Sun's place from short trigonometric series and supplies it, with a fixed
 * threshold, to the shared hourly search. The sums v, u and w are converted to angles as for the
 * Moon, but distance keeps its default of 0 because the threshold does not read it.
 */
#include "calculators/sun_rise.h"

#include <cmath>

#include "calculators/calculator_math.h"

using calculator_math::revolutionsToRadians;

namespace {

// cos(90 deg 50'): the Sun's centre 50' below the horizon.
constexpr double kSunThresholdCosine = -0.014538080502496963;

// The parameter is there to match the search's function pointer type.
double sunThreshold(const skyCoordinates&) { return kSunThresholdCosine; }

}  // namespace

SunRise::SunRise() : RiseSetSearch(RiseSetBody{&SunRise::sun, &sunThreshold}) {}

skyCoordinates SunRise::sun(double days) {
  const double t1 = 1 + days / 36525;  // Julian centuries since 1900 January 0.5
  const double l = revolutionsToRadians(0.779072 + 0.00273790931 * days);  // mean longitude
  const double g = revolutionsToRadians(0.993126 + 0.0027377785 * days);   // mean anomaly
  const double v = 0.39785 * std::sin(l) - 0.01 * std::sin(l - g) + 0.00333 * std::sin(l + g) -
                   (0.00021 * t1) * std::sin(l);
  const double u = 1 - 0.03349 * std::cos(g) - 0.00014 * std::cos(l + l) + 0.00008 * std::cos(l);
  const double w = -0.0001 - 0.04129 * std::sin(l + l) + 0.03211 * std::sin(g) + 0.00104 * std::sin((l + l) - g) -
                   0.00035 * std::sin((l + l) + g) - (0.00008 * t1) * std::sin(g);
  skyCoordinates place;
  double s = w / std::sqrt(u - v * v);
  place.rightAscension = l + std::atan(s / std::sqrt(1 - s * s));
  // For l and g both at 90 degrees and t1 = 1, v is 0.39764 and u 1.00014, so s is 0.39761 and the
  // declination about 23.43 degrees.
  s = v / std::sqrt(u);
  place.declination = std::atan(s / std::sqrt(1 - s * s));
  return place;
}
