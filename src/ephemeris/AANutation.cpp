#include "ephemeris/AANutation.h"

#include <cmath>
#include <iterator>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/generated/nutation_terms.h"

namespace {

// Julian centuries of TT from J2000.0.
double centuriesSinceJ2000(double JD) { return (JD - 2451545.0) / 36525.0; }

// The fundamental arguments of Meeus chapter 22, in radians.
struct FundamentalArguments {
  double D;      // mean elongation of the Moon from the Sun
  double M;      // mean anomaly of the Sun
  double Mp;     // mean anomaly of the Moon
  double F;      // Moon's argument of latitude
  double Omega;  // longitude of the ascending node of the Moon's mean orbit
};

FundamentalArguments fundamentalArguments(double T) {
  const double T2 = T * T;
  const double T3 = T2 * T;
  auto radians = [](double degrees) {
    return CAACoordinateTransformation::DegreesToRadians(
        CAACoordinateTransformation::MapTo0To360Range(degrees));
  };
  return {
      radians(297.85036 + 445267.111480 * T - 0.0019142 * T2 + T3 / 189474.0),
      radians(357.52772 + 35999.050340 * T - 0.0001603 * T2 - T3 / 300000.0),
      radians(134.96298 + 477198.867398 * T + 0.0086972 * T2 + T3 / 56250.0),
      radians(93.27191 + 483202.017538 * T - 0.0036825 * T2 + T3 / 327270.0),
      radians(125.04452 - 1934.136261 * T + 0.0020708 * T2 + T3 / 450000.0),
  };
}

// Sum of the 63 terms of Meeus table 22.A: the sine terms give the nutation in longitude, the
// cosine terms the nutation in obliquity. Only the wanted sum is computed. Arcseconds.
enum class Component { Longitude, Obliquity };

template <Component component>
double nutationSum(double JD) {
  const double T = centuriesSinceJ2000(JD);
  const FundamentalArguments a = fundamentalArguments(T);
  double sum = 0.0;  // 0.0001 arcsecond
  for (const CAANutationTerm& term : g_NutationIAU1980Terms) {
    const double argument =
        term.D * a.D + term.M * a.M + term.Mp * a.Mp + term.F * a.F + term.Omega * a.Omega;
    if constexpr (component == Component::Longitude) {
      sum += (term.psiSin + term.psiSinT * T) * std::sin(argument);
    } else {
      sum += (term.epsCos + term.epsCosT * T) * std::cos(argument);
    }
  }
  return sum * 0.0001;
}

}  // namespace

double CAANutation::NutationInLongitude(double JD) { return nutationSum<Component::Longitude>(JD); }

double CAANutation::NutationInObliquity(double JD) { return nutationSum<Component::Obliquity>(JD); }

// Laskar's expression (Meeus 22.3), U = T / 100 in units of 10000 Julian years; valid over
// 10000 years either side of J2000.0.
double CAANutation::MeanObliquityOfEcliptic(double JD) {
  const double U = centuriesSinceJ2000(JD) / 100.0;
  // Coefficients of U^1 .. U^10, arcseconds.
  static constexpr double kCoefficients[] = {-4680.93, -1.55,  1999.25, -51.38, -249.67,
                                             -39.05,   7.12,   27.87,   5.79,   2.45};
  double polynomial = 0.0;  // Horner's scheme, highest power first
  for (auto c = std::rbegin(kCoefficients); c != std::rend(kCoefficients); ++c) {
    polynomial = (polynomial + *c) * U;
  }
  return CAACoordinateTransformation::DMSToDegrees(23, 26, 21.448 + polynomial);
}

double CAANutation::TrueObliquityOfEcliptic(double JD) {
  return MeanObliquityOfEcliptic(JD) + NutationInObliquity(JD) / 3600.0;
}
