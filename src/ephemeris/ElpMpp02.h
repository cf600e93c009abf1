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
#include <vector>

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
  // The same rotation for a position of the series.
  static std::array<double, 3> VectorJ2000(double JD, const ElpMpp02Position& series);
};

// The series at equally spaced instants JD, JD + step, JD + 2 step, ... (TT), for tables: each
// term's sine and cosine are advanced by one step's rotation instead of being evaluated anew,
// and evaluated exactly every kStepsPerSync steps. The rotation's angle is the argument's
// change over the step at the last exact evaluation; the argument's curvature (its t^2
// coefficient, 1.5e-4 radian per century^2 for the largest term) moves a term by at most
// phi2 (n step)^2 before the next exact evaluation: 2e-10 radian over 64 daily steps. The exact
// evaluations fall on instants anchorJD + k x kStepsPerSync x stepDays, whatever JD the stepper
// starts from (it steps from the one before JD), so that a table's values at the instants of
// one grid do not depend on the table's span.
class CAAElpMpp02Stepper {
 public:
  static constexpr int kStepsPerSync = 64;
  // JD and anchorJD a whole number of steps apart.
  CAAElpMpp02Stepper(double JD, double stepDays, double anchorJD);
  // The series at the current instant, then a step on.
  ElpMpp02Position next();

 private:
  void synchronise();

  // Turns every term's sine and cosine by its rotation (a step on, without the sums). The four
  // quantities are held in arrays of their own, not a record per term, so that the loop runs on
  // two terms at a time.
  void advance();

  // The current instant, from the anchor and the number of steps (the same value whatever the
  // stepper started from).
  double jd() const { return anchorJD_ + static_cast<double>(step_) * stepDays_; }

  double anchorJD_;
  double stepDays_;
  long long step_ = 0;
  int sinceSync_ = 0;
  // Every term's, the series L, B, R and their powers in order: sin and cos of its argument at
  // the current instant, and of its turn over one step.
  std::vector<double> sine_, cosine_, sinTurn_, cosTurn_;
};
