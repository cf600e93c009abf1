/*
 * Sums the lunar series either directly at one instant or, for a run of equally spaced instants,
 * from stored sines and cosines rotated one step at a time. Both ways share argument for the phase
 * polynomials and positionOf for units and reduction. The stepper's arrays carry no term labels,
 * so filling and summing them must both walk the series in the order L, B, R.
 */
#include "ephemeris/ElpMpp02.h"

#include <cmath>

#include "constants/constants.h"
#include "ephemeris/Precession2006.h"

namespace {

using constants::kRadiansPerArcsecond;
constexpr double kTwoPi = 2.0 * constants::kPi;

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

// The position from the sums of the series at the powers tp of t: L and B in arcseconds, R in
// km; the longitude is the mean longitude W1 plus L, reduced to -pi..pi.
ElpMpp02Position positionOf(const std::array<double, 5>& tp, double longitude, double latitude, double distance) {
  return {std::remainder(argument(g_ElpMpp02.W1, tp) + longitude * kRadiansPerArcsecond, kTwoPi),
          latitude * kRadiansPerArcsecond, distance};
}

}  // namespace

ElpMpp02Position CAAElpMpp02::Series(double JD) {
  const std::array<double, 5> tp = powersOf(Centuries(JD));
  return positionOf(tp, sumOf(g_ElpMpp02.L, tp), sumOf(g_ElpMpp02.B, tp), sumOf(g_ElpMpp02.R, tp));
}

double CAAElpMpp02::Distance(double JD) { return sumOf(g_ElpMpp02.R, powersOf(Centuries(JD))); }

std::array<double, 3> CAAElpMpp02::VectorJ2000(double JD) { return VectorJ2000(JD, Series(JD)); }

// JD must be the instant p was computed for, since it alone selects the rotation out of the
// ecliptic of date.
std::array<double, 3> CAAElpMpp02::VectorJ2000(double JD, const ElpMpp02Position& p) {
  const double cosB = std::cos(p.Latitude);
  const Vector3d ofDate = {p.Distance * cosB * std::cos(p.Longitude), p.Distance * cosB * std::sin(p.Longitude),
                           p.Distance * std::sin(p.Latitude)};
  return CAAPrecession2006::EclipticOfDateToJ2000(JD) * ofDate;
}

namespace {

// Calls f(term) for every term of the theory, in the stepper's order.
template <typename Function>
void forEachTerm(Function&& f) {
  for (const ElpMpp02Series* series : {&g_ElpMpp02.L, &g_ElpMpp02.B, &g_ElpMpp02.R}) {
    for (const auto& power : *series) {
      for (const ElpMpp02Term& term : power) f(term);
    }
  }
}

}  // namespace

CAAElpMpp02Stepper::CAAElpMpp02Stepper(double JD, double stepDays, double anchorJD)
    : anchorJD_(anchorJD), stepDays_(stepDays) {
  std::size_t count = 0;
  forEachTerm([&count](const ElpMpp02Term&) { ++count; });
  for (std::vector<double>* values : {&sine_, &cosine_, &sinTurn_, &cosTurn_}) values->resize(count);
  // Rounding absorbs floating-point error in the quotient; a JD off the grid moves to the nearest
  // step.
  const auto steps = static_cast<long long>(std::llround((JD - anchorJD) / stepDays));
  // In C++ the remainder of a negative count is not positive, so 64 is added and the remainder
  // taken again, giving 0 to 63. For steps = -10 this is 54: the block starts at step -64 and 54
  // advances reach -10.
  const long long intoBlock = ((steps % kStepsPerSync) + kStepsPerSync) % kStepsPerSync;
  // The block's exact evaluation, then the same rotations as a stepper from there would make.
  step_ = steps - intoBlock;
  // Needs step_ and the array sizes already set, because it reads jd() and writes by index.
  synchronise();
  for (long long k = 0; k < intoBlock; ++k) advance();
}

void CAAElpMpp02Stepper::advance() {
  const std::size_t count = sine_.size();
  double* sine = sine_.data();
  double* cosine = cosine_.data();
  const double* sinTurn = sinTurn_.data();
  const double* cosTurn = cosTurn_.data();
  for (std::size_t k = 0; k < count; ++k) {
    // Angle addition for the sine and cosine of argument plus turn. The new sine waits in s
    // because the cosine's update still needs the old one.
    const double s = sine[k] * cosTurn[k] + cosine[k] * sinTurn[k];
    cosine[k] = cosine[k] * cosTurn[k] - sine[k] * sinTurn[k];
    sine[k] = s;
  }
  ++step_;
  ++sinceSync_;
}

void CAAElpMpp02Stepper::synchronise() {
  const std::array<double, 5> now = powersOf(CAAElpMpp02::Centuries(jd()));
  const std::array<double, 5> later = powersOf(CAAElpMpp02::Centuries(jd() + stepDays_));
  std::size_t k = 0;
  forEachTerm([&](const ElpMpp02Term& term) {
    const double phi = argument(term.phi, now);
    const double turn = argument(term.phi, later) - phi;
    sine_[k] = std::sin(phi);
    cosine_[k] = std::cos(phi);
    sinTurn_[k] = std::sin(turn);
    cosTurn_[k] = std::cos(turn);
    ++k;
  });
  sinceSync_ = 0;
}

ElpMpp02Position CAAElpMpp02Stepper::next() {
  // The constructor starts counting at a block boundary, so the count reaches 64 exactly when
  // step_ is again a multiple of 64.
  if (sinceSync_ == kStepsPerSync) synchronise();
  const std::array<double, 5> tp = powersOf(CAAElpMpp02::Centuries(jd()));
  // Captured by reference, this pointer runs on from one series to the next, so the three calls
  // below must stay separate statements in this order.
  const double* sine = sine_.data();
  const auto sumOfSeries = [&sine, &tp](const ElpMpp02Series& series) {
    double total = 0.0;
    for (std::size_t power = 0; power < series.size(); ++power) {
      double sum = 0.0;
      for (const ElpMpp02Term& term : series[power]) sum += term.A * *sine++;
      total += sum * tp[power];
    }
    return total;
  };
  const double longitude = sumOfSeries(g_ElpMpp02.L);
  const double latitude = sumOfSeries(g_ElpMpp02.B);
  const double distance = sumOfSeries(g_ElpMpp02.R);
  const ElpMpp02Position position = positionOf(tp, longitude, latitude, distance);
  // Comes last, since tp and the sums belong to the instant before the step.
  advance();
  return position;
}
