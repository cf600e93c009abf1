#pragma once
// Precession of the IAU 2006 resolutions, the model P03 of N. Capitaine, P. T. Wallace,
// J. Chapront, "Expressions for IAU 2000 precession quantities", Astron. Astrophys. 412, 567
// (2003): the precession of the ecliptic (P_A, Q_A), the general precession in longitude (p_A)
// and the mean obliquity of the ecliptic of date (epsilon_A). Every argument is a Julian Day in
// Terrestrial Time (TT).
#include <array>

using Matrix3 = std::array<std::array<double, 3>, 3>;
using Vector3d = std::array<double, 3>;

inline Vector3d operator*(const Matrix3& m, const Vector3d& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

class CAAPrecession2006 {
 public:
  // Mean obliquity of the ecliptic of date, epsilon_A, radians.
  static double MeanObliquity(double JD);
  // General precession in longitude, p_A, radians.
  static double GeneralPrecessionInLongitude(double JD);
  // The rotation taking a vector in ecliptic coordinates of the mean ecliptic and equinox of
  // J2000.0 to the mean ecliptic and equinox of date: R3(-(Pi_A + p_A)) R1(pi_A) R3(Pi_A), with
  // pi_A the inclination of the ecliptic of date on that of J2000.0 and Pi_A the longitude of
  // its ascending node (sin pi_A sin Pi_A = P_A, sin pi_A cos Pi_A = Q_A; the rigorous form of
  // Meeus, Astronomical Algorithms, 2nd ed., 21.5).
  static Matrix3 EclipticJ2000ToDate(double JD);
  // The rotation of the mean ecliptic of date onto that of J2000.0 about their line of nodes by
  // pi_A, longitudes from a point that stays fixed on the moving ecliptic: the matrix of
  // Chapront & Francou's ELP/MPP02 documentation with P = sin(pi_A / 2) sin Pi_A and
  // Q = sin(pi_A / 2) cos Pi_A.
  static Matrix3 EclipticOfDateToJ2000(double JD);
};
