#include "ephemeris/ElpMpp02.h"

#include <cmath>

#include "ephemeris/Precession2006.h"

namespace {

constexpr double kRadiansPerArcsecond = 3.14159265358979323846 / 648000.0;

// Powers of t, 0 to 4.
std::array<double, 5> powersOf(double t) {
  return {1.0, t, t * t, t * t * t, t * t * t * t};
}

double argument(const std::array<double, 5>& phi, const std::array<double, 5>& tp) {
  return phi[0] + phi[1] * tp[1] + phi[2] * tp[2] + phi[3] * tp[3] + phi[4] * tp[4];
}

// Sum over the powers p of t^p x sum of A sin(argument) of that power's terms.
double sumOf(const ElpMpp02Series& series, const std::array<double, 5>& tp) {
  double total = 0.0;
  for (std::size_t power = 0; power < series.size(); ++power) {
    double sum = 0.0;
    for (const ElpMpp02Term& term : series[power]) sum += term.A * std::sin(argument(term.phi, tp));
    total += sum * tp[power];
  }
  return total;
}

}  // namespace

ElpMpp02Position CAAElpMpp02::Series(double JD) {
  const std::array<double, 5> tp = powersOf(Centuries(JD));
  const double meanLongitude = argument(g_ElpMpp02.W1, tp);
  return {std::remainder(meanLongitude + sumOf(g_ElpMpp02.L, tp) * kRadiansPerArcsecond, 2.0 * 3.14159265358979323846),
          sumOf(g_ElpMpp02.B, tp) * kRadiansPerArcsecond, sumOf(g_ElpMpp02.R, tp)};
}

double CAAElpMpp02::Distance(double JD) { return sumOf(g_ElpMpp02.R, powersOf(Centuries(JD))); }

std::array<double, 3> CAAElpMpp02::VectorJ2000(double JD) {
  const ElpMpp02Position p = Series(JD);
  const double cosB = std::cos(p.Latitude);
  const Vector3d ofDate = {p.Distance * cosB * std::cos(p.Longitude), p.Distance * cosB * std::sin(p.Longitude),
                           p.Distance * std::sin(p.Latitude)};
  return CAAPrecession2006::EclipticOfDateToJ2000(JD) * ofDate;
}
