#pragma once
// Geocentric position of the Moon from the lunar theory ELP/MPP02 (J. Chapront, G. Francou,
// "The lunar theory ELP revisited. Introduction of new planetary perturbations", Astron.
// Astrophys. 404, 735 (2003)), with the constants fitted to the JPL ephemeris DE405: the main
// problem and the planetary and tidal perturbations summed as series of sines of arguments that
// are polynomials of time (generated/elp_mpp02_terms.h). Geometric (no light time). The series
// give the longitude V from the departure point of J2000.0 and the latitude U referred to the
// mean ecliptic of date; VectorJ2000 turns them to the inertial mean ecliptic and equinox of
// J2000.0. Every argument is a Julian Day in Terrestrial Time (TT, taken for TDB: they differ by
// under 2 ms).
#include <array>

#include "ephemeris/generated/elp_mpp02_terms.h"

struct ElpMpp02Position {
  double Longitude;  // V, radians, from the departure point of J2000.0
  double Latitude;   // U, radians, referred to the mean ecliptic of date
  double Distance;   // between the centres of the Earth and the Moon, km
};

class CAAElpMpp02 {
 public:
  // Julian centuries of TT from J2000.0, the theory's time variable.
  static double Centuries(double JD) { return (JD - 2451545.0) / 36525.0; }
  static ElpMpp02Position Series(double JD);
  // The distance alone (the series of r only), km.
  static double Distance(double JD);
  // The position as a rectangular vector (km) in the mean ecliptic and equinox of J2000.0: x
  // towards the equinox, z towards the ecliptic's north pole. The ecliptic of date is turned to
  // that of J2000.0 about their line of nodes by their inclination (Chapront & Francou's
  // rotation with Laskar's P and Q, here from the IAU 2006 P_A and Q_A of CAAPrecession2006).
  static std::array<double, 3> VectorJ2000(double JD);
};
