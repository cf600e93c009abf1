/*
 * Evaluates three trigonometric series for the Moon's place and gives the shared hourly search a
 * rise/set threshold that varies with distance. A day count becomes five angles, the series v, u
 * and w are summed over them, and the sums are converted to right ascension, declination and
 * distance. The constructor just registers the two functions, which the search then calls back.
 */
#include "calculators/moon_rise.h"

#include <cmath>

#include "calculators/calculator_math.h"
#include "calculators/lunar_series_terms.h"

using calculator_math::kRadiansPerDegree;
using calculator_math::revolutionsToRadians;

namespace {

constexpr double kEarthRadiiScale = 60.40974;  // Earth radii per unit of sqrt(u)

// The fundamental arguments (radians), in the order of LunarArgument.
struct LunarArguments {
  double value[5];
  double operator[](LunarArgument argument) const { return value[static_cast<int>(argument)]; }
};

// Adds or subtracts whole arguments to build a term's angle. Only a magnitude of 2 doubles the
// argument: at 0.3 rad, a multiple of -2 takes 0.6 off the sum.
double argumentOf(const LunarSeriesTerm& term, const LunarArguments& arguments) {
  double sum = 0;  // 0 + x and 0 - x are x and -x exactly
  for (int i = 0; i < term.partCount; ++i) {
    const LunarArgumentPart& part = term.parts[i];
    const double angle = arguments[part.argument];
    const double summand = (part.multiple == 2 || part.multiple == -2) ? angle + angle : angle;
    sum = part.multiple < 0 ? sum - summand : sum + summand;
  }
  return sum;
}

template <class Terms, class Function>
double sumSeries(double start, const Terms& terms, const LunarArguments& arguments, Function function) {
  double sum = start;
  for (const LunarSeriesTerm& term : terms) sum += term.coefficient * function(argumentOf(term, arguments));
  return sum;
}

// A nearer Moon has a larger parallax and so a smaller zenith distance: at 60 Earth radii it is
// 90.567 - 0.695 = 89.872 degrees, cosine about 0.0022.
double moonThreshold(const skyCoordinates& hourStart) {
  return std::cos((90.567 - 41.685 / hourStart.distance) * kRadiansPerDegree);
}

}  // namespace

MoonRise::MoonRise() : RiseSetSearch(RiseSetBody{&MoonRise::moon, &moonThreshold}) {}

skyCoordinates MoonRise::moon(double days) {
  const double meanLongitude = revolutionsToRadians(0.606434 + 0.03660110129 * days);
  // Filled by position, so these lines must keep the enum's order; a swap would still compile but
  // feed wrong angles to the series.
  const LunarArguments arguments{{
      revolutionsToRadians(0.374897 + 0.03629164709 * days),  // M, the Moon's mean anomaly
      revolutionsToRadians(0.259091 + 0.0367481952 * days),   // F, argument of latitude
      revolutionsToRadians(0.827362 + 0.03386319198 * days),  // D, mean elongation
      revolutionsToRadians(0.347343 - 0.00014709391 * days),  // N, longitude of the ascending node
      revolutionsToRadians(0.993126 + 0.0027377785 * days),   // G, the Sun's mean anomaly
  }};

  const auto sine = [](double x) { return std::sin(x); };
  const auto cosine = [](double x) { return std::cos(x); };
  const double v = sumSeries(0.0, kLunarSeriesV, arguments, sine);
  const double u = sumSeries(1.0, kLunarSeriesU, arguments, cosine);
  const double w = sumSeries(0.0, kLunarSeriesW, arguments, sine);

  skyCoordinates place;
  // Here s is the sine of the offset from the mean longitude, below that of the declination;
  // atan(s / sqrt(1 - s * s)) is the arcsine.
  double s = w / std::sqrt(u - v * v);
  place.rightAscension = meanLongitude + std::atan(s / std::sqrt(1 - s * s));
  s = v / std::sqrt(u);
  place.declination = std::atan(s / std::sqrt(1 - s * s));
  place.distance = std::sqrt(u) * kEarthRadiiScale;
  return place;
}
