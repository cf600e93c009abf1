#include "ephemeris/Precession2006.h"

#include <cmath>

#include "constants/constants.h"

namespace {

using constants::kRadiansPerArcsecond;

// A polynomial of degree 5 in t (Julian centuries of TT from J2000.0) without constant term
// plus a constant c0, arcseconds.
double polynomial(double t, double c0, const std::array<double, 5>& c) {
  return c0 + t * (c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * c[4]))));
}

double centuries(double JD) { return (JD - 2451545.0) / 36525.0; }


// The inclination pi_A of the ecliptic of date on that of J2000.0 and the longitude Pi_A of its
// ascending node, from P_A = sin pi_A sin Pi_A and Q_A = sin pi_A cos Pi_A (P03), radians.
struct EclipticMotion {
  double inclination;
  double node;
};

EclipticMotion eclipticMotion(double JD) {
  const double t = centuries(JD);
  const double P = polynomial(t, 0.0, {4.199094, 0.1939873, -0.00022466, -0.000000912, 0.0000000120}) *
                   kRadiansPerArcsecond;
  const double Q = polynomial(t, 0.0, {-46.811015, 0.0510283, 0.00052413, -0.00000646, -0.0000000172}) *
                   kRadiansPerArcsecond;
  return {std::asin(std::hypot(P, Q)), std::atan2(P, Q)};
}

}  // namespace

double CAAPrecession2006::MeanObliquity(double JD) {
  return polynomial(centuries(JD), 84381.406, {-46.836769, -0.0001831, 0.00200340, -0.000000576, -0.0000000434}) *
         kRadiansPerArcsecond;
}

double CAAPrecession2006::GeneralPrecessionInLongitude(double JD) {
  return polynomial(centuries(JD), 0.0, {5028.796195, 1.1054348, 0.00007964, -0.000023857, -0.0000000383}) *
         kRadiansPerArcsecond;
}

Matrix3 CAAPrecession2006::EclipticOfDateToJ2000(double JD) {
  const EclipticMotion motion = eclipticMotion(JD);
  const double s = std::sin(0.5 * motion.inclination);
  const double P = s * std::sin(motion.node);
  const double Q = s * std::cos(motion.node);
  const double root = std::sqrt(1.0 - P * P - Q * Q);
  return {{{1.0 - 2.0 * P * P, 2.0 * P * Q, 2.0 * P * root},
           {2.0 * P * Q, 1.0 - 2.0 * Q * Q, -2.0 * Q * root},
           {-2.0 * P * root, 2.0 * Q * root, 1.0 - 2.0 * P * P - 2.0 * Q * Q}}};
}

Matrix3 CAAPrecession2006::EclipticJ2000ToDate(double JD) {
  const EclipticMotion motion = eclipticMotion(JD);
  const double sinPi = std::sin(motion.inclination);
  const double cosPi = std::cos(motion.inclination);
  const double node = motion.node;
  const double longitude = node + GeneralPrecessionInLongitude(JD);
  const double cn = std::cos(node), sn = std::sin(node);
  const double cl = std::cos(longitude), sl = std::sin(longitude);
  // R3(Pi_A): x' = cn x + sn y, y' = -sn x + cn y; R1(pi_A): y'' = cosPi y' + sinPi z,
  // z'' = -sinPi y' + cosPi z; R3(-(Pi_A + p_A)): x''' = cl x'' - sl y'', y''' = sl x'' + cl y''.
  const Matrix3 first = {{{cn, sn, 0.0}, {-sn * cosPi, cn * cosPi, sinPi}, {sn * sinPi, -cn * sinPi, cosPi}}};
  Matrix3 result{};
  for (int j = 0; j < 3; ++j) {
    result[0][j] = cl * first[0][j] - sl * first[1][j];
    result[1][j] = sl * first[0][j] + cl * first[1][j];
    result[2][j] = first[2][j];
  }
  return result;
}
