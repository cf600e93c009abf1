/*
 * Computes the Moon's longitude, latitude and distance by summing tables of periodic terms over a
 * small set of angles. A Julian Day becomes centuries T, the polynomials in T give the angles, and
 * argumentsAt reduces them once into an Arguments value that the summing helpers share. Their
 * scaled integer-unit sums are turned into degrees and kilometres only at the end. The methods for
 * single arguments skip the tables and return one polynomial. Nothing is kept between calls, so
 * each call evaluates its series again.
 */
#include "ephemeris/AAMoon.h"

#include <cmath>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/generated/moon_tables.h"

namespace {

// Julian centuries of TT from J2000.0 (Meeus 22.1).
double julianCenturies(double JD) { return (JD - 2451545.0) / 36525.0; }

double reduced(double degrees) { return CAACoordinateTransformation::MapTo0To360Range(degrees); }

// Meeus 47.1 to 47.6 and the additive arguments, degrees, not reduced.
double meanLongitude(double T) {
  // Nested from the highest power down, so T is never raised to a power explicitly. The same
  // coefficients stand in CAAMoonArguments, and a change to one set must be made in the other for
  // the two to agree.
  return 218.3164477 +
         T * (481267.88123421 + T * (-0.0015786 + T * (1.0 / 538841.0 - T / 65194000.0)));
}
double meanElongation(double T) {
  return 297.8501921 +
         T * (445267.1114034 + T * (-0.0018819 + T * (1.0 / 545868.0 - T / 113065000.0)));
}
double sunMeanAnomaly(double T) {
  return 357.5291092 + T * (35999.0502909 + T * (-0.0001536 + T / 24490000.0));
}
double meanAnomaly(double T) {
  return 134.9633964 +
         T * (477198.8675055 + T * (0.0087414 + T * (1.0 / 69699.0 - T / 14712000.0)));
}
double argumentOfLatitude(double T) {
  return 93.2720950 +
         T * (483202.0175233 + T * (-0.0036539 + T * (-1.0 / 3526000.0 + T / 863310000.0)));
}
double a1(double T) { return 119.75 + 131.849 * T; }
double a2(double T) { return 53.09 + 479264.290 * T; }
double a3(double T) { return 313.45 + 481266.484 * T; }
double eccentricity(double T) { return 1.0 - T * (0.002516 + 0.0000074 * T); }

// The arguments of one instant, reduced to 0..360 and turned into radians once.
struct Arguments {
  double Lp, D, M, Mp, F, A1, A2, A3;  // radians
  double E, E2;                        // eccentricity factor and its square
};

Arguments argumentsAt(double JD) {
  const double T = julianCenturies(JD);
  const auto radians = [](double degrees) {
    return CAACoordinateTransformation::DegreesToRadians(reduced(degrees));
  };
  const double E = eccentricity(T);
  // The values fill the struct by position and are all doubles, so this order must follow the
  // declaration of Arguments; a swap would still compile.
  return {radians(meanLongitude(T)),
          radians(meanElongation(T)),
          radians(sunMeanAnomaly(T)),
          radians(meanAnomaly(T)),
          radians(argumentOfLatitude(T)),
          radians(a1(T)),
          radians(a2(T)),
          radians(a3(T)),
          E,
          E * E};
}

// The argument of a periodic term and the power of E that multiplies it (Meeus chapter 47).
template <typename Term>
double termArgument(const Term& term, const Arguments& a) {
  return term.D * a.D + term.M * a.M + term.Mp * a.Mp + term.F * a.F;
}
// The sign of M does not matter, only its size: at T = 1, E is about 0.99748, so M = -1 gives
// 0.99748 and M = 2 gives about 0.99496.
template <typename Term>
double eccentricityFactor(const Term& term, const Arguments& a) {
  // The tables hold only M = -2..2.
  return term.M == 0 ? 1.0 : (term.M == 1 || term.M == -1) ? a.E : a.E2;
}

// Sums of table 47.A in one pass: longitude (1e-6 degree) and distance (1e-3 km), with the
// additive terms of the longitude.
struct LongitudeDistanceSums {
  double longitude = 0.0;
  double distance = 0.0;
};

// The flags remove the unwanted sine or cosine at compile time. A sum that was not asked for stays
// 0, so callers read only the one they requested.
template <bool kLongitude, bool kDistance>
LongitudeDistanceSums sumLongitudeDistance(const Arguments& a) {
  LongitudeDistanceSums sums;
  for (const MoonLongitudeDistanceTerm& term : g_MoonLongitudeDistanceTerms) {
    const double argument = termArgument(term, a);
    const double factor = eccentricityFactor(term, a);
    if constexpr (kLongitude) sums.longitude += factor * term.sigmaL * std::sin(argument);
    if constexpr (kDistance) sums.distance += factor * term.sigmaR * std::cos(argument);
  }
  // These terms take no eccentricity factor, so they are added after the loop.
  if constexpr (kLongitude) {
    sums.longitude +=
        3958.0 * std::sin(a.A1) + 1962.0 * std::sin(a.Lp - a.F) + 318.0 * std::sin(a.A2);
  }
  return sums;
}

// Sum of table 47.B with its additive terms, 1e-6 degree.
double sumLatitude(const Arguments& a) {
  double sum = 0.0;
  for (const MoonLatitudeTerm& term : g_MoonLatitudeTerms) {
    sum += eccentricityFactor(term, a) * term.sigmaB * std::sin(termArgument(term, a));
  }
  return sum - 2235.0 * std::sin(a.Lp) + 382.0 * std::sin(a.A3) + 175.0 * std::sin(a.A1 - a.F) +
         175.0 * std::sin(a.A1 + a.F) + 127.0 * std::sin(a.Lp - a.Mp) -
         115.0 * std::sin(a.Lp + a.Mp);
}

// Meeus chapter 47: lambda = L' + sum l / 1e6 and beta = sum b / 1e6 (degrees),
// Delta = 385000.56 + sum r / 1000 (km).
double longitudeFrom(const Arguments& a, double sumL) {
  // The periodic part can carry the angle past either end of the circle: 359 degrees with a sum of
  // 2000000 gives 361, reduced to 1.
  return reduced(CAACoordinateTransformation::RadiansToDegrees(a.Lp) + sumL / 1e6);
}
// Not reduced, since latitude is signed: a sum of -3000000 is -3 degrees, not 357.
double latitudeFrom(double sumB) { return sumB / 1e6; }
double distanceFrom(double sumR) { return 385000.56 + sumR / 1000.0; }

}  // namespace

double CAAMoon::MeanLongitude(double JD) { return reduced(meanLongitude(julianCenturies(JD))); }
double CAAMoon::MeanElongation(double JD) { return reduced(meanElongation(julianCenturies(JD))); }
double CAAMoon::SunMeanAnomaly(double JD) { return reduced(sunMeanAnomaly(julianCenturies(JD))); }
double CAAMoon::MeanAnomaly(double JD) { return reduced(meanAnomaly(julianCenturies(JD))); }
double CAAMoon::ArgumentOfLatitude(double JD) {
  return reduced(argumentOfLatitude(julianCenturies(JD)));
}
double CAAMoon::A1(double JD) { return reduced(a1(julianCenturies(JD))); }
double CAAMoon::A2(double JD) { return reduced(a2(julianCenturies(JD))); }
double CAAMoon::A3(double JD) { return reduced(a3(julianCenturies(JD))); }
double CAAMoon::Eccentricity(double JD) { return eccentricity(julianCenturies(JD)); }

double CAAMoon::GeometricEclipticLongitude(double JD) {
  const Arguments a = argumentsAt(JD);
  return longitudeFrom(a, sumLongitudeDistance<true, false>(a).longitude);
}

double CAAMoon::EclipticLongitude(double JD) { return EclipticLongitude(JD, CAANutation::NutationInLongitude(JD)); }

// Reduced a second time because the nutation can cross 0: 359.999 degrees plus 18 arcseconds
// (0.005 degree) becomes 0.004.
double CAAMoon::EclipticLongitude(double JD, double nutationInLongitude) {
  return reduced(GeometricEclipticLongitude(JD) + nutationInLongitude / 3600.0);
}

double CAAMoon::EclipticLatitude(double JD) { return latitudeFrom(sumLatitude(argumentsAt(JD))); }

double CAAMoon::RadiusVector(double JD) {
  return distanceFrom(sumLongitudeDistance<false, true>(argumentsAt(JD)).distance);
}

// Cheaper than three separate calls, as the angles are computed once and one pass over the first
// table yields both longitude and distance.
CAAMoonGeometricPosition CAAMoon::GeometricPosition(double JD) {
  const Arguments a = argumentsAt(JD);
  const LongitudeDistanceSums sums = sumLongitudeDistance<true, true>(a);
  return {longitudeFrom(a, sums.longitude), latitudeFrom(sumLatitude(a)),
          distanceFrom(sums.distance)};
}
