#include "ephemeris/AAEarth.h"

#include <cmath>
#include <cstddef>

#include "ephemeris/generated/earth_series.h"

namespace {

constexpr double kDaysPerJulianMillennium = 365250.0;

struct SeriesValue {
  double value = 0.0;
  double rate = 0.0;  // d(value)/d(tau), per Julian millennium
};

// Sum over the powers p of tau^p x S_p, S_p = sum of A cos(B + C tau). With the rate, the
// derivative p tau^(p-1) S_p + tau^p dS_p/dtau, dS_p/dtau = -sum of A C sin(B + C tau), is summed
// in the same pass (Horner's scheme for both).
template <bool withRate>
SeriesValue evaluate(CAAVSOP87Series series, double tau) {
  SeriesValue result;
  for (std::size_t p = series.size(); p-- > 0;) {
    double sum = 0.0;
    double sumRate = 0.0;
    for (const CAAVSOP87Term& term : series[p]) {
      const double argument = term.B + term.C * tau;
      sum += term.A * std::cos(argument);
      if constexpr (withRate) sumRate -= term.A * term.C * std::sin(argument);
    }
    // Horner: value = S_p + tau x value, rate = S'_p + value_old + tau x rate.
    if constexpr (withRate) result.rate = sumRate + result.value + tau * result.rate;
    result.value = sum + tau * result.value;
  }
  return result;
}

}  // namespace

CAAEarthPosition CAAEarth::Position(double JD, bool fullSeries, bool withLongitudeRate) {
  const CAAVSOP87EarthSeries& series = fullSeries ? g_VSOP87DEarth : g_MeeusTruncatedEarth;
  const double tau = (JD - 2451545.0) / kDaysPerJulianMillennium;
  CAAEarthPosition position;
  if (withLongitudeRate) {
    const SeriesValue L = evaluate<true>(series.L, tau);
    position.L = L.value;
    position.LRate = L.rate / kDaysPerJulianMillennium;
  } else {
    position.L = evaluate<false>(series.L, tau).value;
  }
  position.B = evaluate<false>(series.B, tau).value;
  position.R = evaluate<false>(series.R, tau).value;
  return position;
}
