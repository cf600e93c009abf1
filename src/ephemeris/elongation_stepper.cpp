#include "ephemeris/elongation_stepper.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AASun.h"
#include "ephemeris/generated/earth_series.h"
#include "ephemeris/generated/moon_tables.h"

namespace {

using Transform = CAACoordinateTransformation;

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerJulianCentury = 36525.0;
constexpr double kDaysPerJulianMillennium = 365250.0;

// The arguments of the Moon's series (Meeus 47.1 to 47.5 and the additive arguments A1, A2 of
// chapter 47): polynomials in T, Julian centuries of TT from J2000.0, coefficients of T^0..T^4 in
// degrees.
enum Argument { kLp, kD, kM, kMp, kF, kA1, kA2, kArgumentCount };
constexpr double kArgumentPolynomials[kArgumentCount][5] = {
    {218.3164477, 481267.88123421, -0.0015786, 1.0 / 538841.0, -1.0 / 65194000.0},  // L'
    {297.8501921, 445267.1114034, -0.0018819, 1.0 / 545868.0, -1.0 / 113065000.0},   // D
    {357.5291092, 35999.0502909, -0.0001536, 1.0 / 24490000.0, 0.0},                 // M
    {134.9633964, 477198.8675055, 0.0087414, 1.0 / 69699.0, -1.0 / 14712000.0},      // M'
    {93.2720950, 483202.0175233, -0.0036539, -1.0 / 3526000.0, 1.0 / 863310000.0},   // F
    {119.75, 131.849, 0.0, 0.0, 0.0},                                                 // A1
    {53.09, 479264.290, 0.0, 0.0, 0.0},                                               // A2
};

double argumentDegrees(Argument argument, double T) {
  const double* c = kArgumentPolynomials[argument];
  return c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4])));
}

// An argument at one instant, in radians: its value reduced to 0..360 degrees (as the direct
// evaluation uses it), its first derivative (per century) and its second derivative (per
// century squared).
struct ArgumentState {
  double value, rate, acceleration;
};

ArgumentState argumentState(Argument argument, double T) {
  const double* c = kArgumentPolynomials[argument];
  return {Transform::DegreesToRadians(Transform::MapTo0To360Range(argumentDegrees(argument, T))),
          Transform::DegreesToRadians(c[1] + T * (2 * c[2] + T * (3 * c[3] + T * 4 * c[4]))),
          Transform::DegreesToRadians(2 * c[2] + T * (6 * c[3] + T * 12 * c[4]))};
}

// One periodic term of the Moon's longitude: amplitude x sin(sum of multiples of the arguments),
// amplitude in 1e-6 degree, multiplied by E^eccentricityPower.
struct MoonTerm {
  std::array<int, kArgumentCount> multiples;
  double amplitude;
};

// The longitude terms of table 47.A followed by the additive terms 3958 sin A1, 1962 sin(L' - F)
// and 318 sin A2, ordered by the power of E that multiplies them: groupEnd[p] is the end of the
// terms with E^p.
struct MoonTermList {
  std::vector<MoonTerm> terms;
  std::array<std::size_t, 3> groupEnd{};
};

const MoonTermList& moonTerms() {
  static const MoonTermList list = [] {
    MoonTermList result;
    result.terms = {{{0, 0, 0, 0, 0, 1, 0}, 3958.0}, {{1, 0, 0, 0, -1, 0, 0}, 1962.0}, {{0, 0, 0, 0, 0, 0, 1}, 318.0}};
    for (int power = 0; power <= 2; ++power) {
      for (const MoonLongitudeDistanceTerm& t : g_MoonLongitudeDistanceTerms) {
        if (std::abs(t.M) == power && t.sigmaL != 0.0) {
          result.terms.push_back({{0, t.D, t.M, t.Mp, t.F, 0, 0}, t.sigmaL});
        }
      }
      result.groupEnd[power] = result.terms.size();
    }
    return result;
  }();
  return list;
}

std::size_t termCount(CAAVSOP87Series series) {
  std::size_t count = 0;
  for (const auto& power : series) count += power.size();
  return count;
}

// Sum over the powers p of tau^p x (sum of the cosine parts of that power's terms), the terms of
// the series being stored from index first on (Horner's scheme, highest power first).
double seriesValue(const RotatingTerms& terms, CAAVSOP87Series series, std::size_t first, double tau) {
  std::size_t end = first + termCount(series);
  double value = 0.0;
  for (std::size_t p = series.size(); p-- > 0;) {
    const std::size_t begin = end - series[p].size();
    value = terms.SumCos(begin, end) + tau * value;
    end = begin;
  }
  return value;
}

const CAAVSOP87EarthSeries& sunSeries() { return g_MeeusTruncatedEarth; }

// Sum of x[begin..end) with four partial sums, so that the additions do not wait on each other.
double sum(const std::vector<double>& x, std::size_t begin, std::size_t end) {
  double partial[4] = {0.0, 0.0, 0.0, 0.0};
  std::size_t j = begin;
  for (; j + 4 <= end; j += 4) {
    for (std::size_t k = 0; k < 4; ++k) partial[k] += x[j + k];
  }
  for (; j < end; ++j) partial[0] += x[j];
  return (partial[0] + partial[1]) + (partial[2] + partial[3]);
}

}  // namespace

RotatingTerms::RotatingTerms(std::size_t count)
    : re(count), im(count), stepRe(count, 1.0), stepIm(count), turnRe(count, 1.0), turnIm(count) {}

void RotatingTerms::SetTerm(std::size_t j, double amplitude, double phase) {
  re[j] = amplitude * std::cos(phase);
  im[j] = amplitude * std::sin(phase);
}

void RotatingTerms::SetStep(std::size_t j, double phaseStep) {
  stepRe[j] = std::cos(phaseStep);
  stepIm[j] = std::sin(phaseStep);
}

void RotatingTerms::SetSteps(std::size_t j, double firstPhaseStep, double phaseStepChange) {
  SetStep(j, firstPhaseStep);
  turnRe[j] = std::cos(phaseStepChange);
  turnIm[j] = std::sin(phaseStepChange);
}

void RotatingTerms::AdvanceLinear() {
  const std::size_t n = size();
  for (std::size_t j = 0; j < n; ++j) {
    const double r = re[j] * stepRe[j] - im[j] * stepIm[j];
    const double i = re[j] * stepIm[j] + im[j] * stepRe[j];
    re[j] = r;
    im[j] = i;
  }
}

void RotatingTerms::AdvanceQuadratic() {
  AdvanceLinear();
  const std::size_t n = size();
  for (std::size_t j = 0; j < n; ++j) {
    const double r = stepRe[j] * turnRe[j] - stepIm[j] * turnIm[j];
    const double i = stepRe[j] * turnIm[j] + stepIm[j] * turnRe[j];
    stepRe[j] = r;
    stepIm[j] = i;
  }
}

double RotatingTerms::SumCos(std::size_t begin, std::size_t end) const { return sum(re, begin, end); }
double RotatingTerms::SumSin(std::size_t begin, std::size_t end) const { return sum(im, begin, end); }

ElongationStepper::ElongationStepper(double stepInterval)
    : stepInterval_(stepInterval),
      moon_(moonTerms().terms.size()),
      sun_(termCount(sunSeries().L) + termCount(sunSeries().R)) {}

double ElongationStepper::At(double JD) {
  if (synchronised_ && samplesSinceSync_ < kSamplesPerSynchronisation && JD - lastJD_ == increment_) {
    Advance();
    ++samplesSinceSync_;
  } else {
    Synchronise(JD);
  }
  lastJD_ = JD;
  return Value(JD);
}

void ElongationStepper::Synchronise(double JD) {
  // The increment the next repeated addition will make; exact (Sterbenz) as both JDs are close.
  increment_ = (JD + stepInterval_) - JD;
  samplesSinceSync_ = 0;
  synchronised_ = true;

  const double T = (JD - kJ2000) / kDaysPerJulianCentury;
  const double dt = increment_ / kDaysPerJulianCentury;
  std::array<ArgumentState, kArgumentCount> arguments;
  for (int a = 0; a < kArgumentCount; ++a) arguments[a] = argumentState(static_cast<Argument>(a), T);
  const std::vector<MoonTerm>& terms = moonTerms().terms;
  for (std::size_t j = 0; j < terms.size(); ++j) {
    double phase = 0.0, rate = 0.0, halfAcceleration = 0.0;
    for (int a = 0; a < kArgumentCount; ++a) {
      const int m = terms[j].multiples[a];
      if (m == 0) continue;
      phase += m * arguments[a].value;
      rate += m * arguments[a].rate;
      halfAcceleration += m * arguments[a].acceleration / 2;
    }
    moon_.SetTerm(j, terms[j].amplitude, phase);
    // phi(T0 + k dt) - phi(T0 + (k - 1) dt) = rate dt + halfAcceleration dt^2 (2k - 1).
    moon_.SetSteps(j, rate * dt + halfAcceleration * dt * dt, 2 * halfAcceleration * dt * dt);
  }

  const double tau = (JD - kJ2000) / kDaysPerJulianMillennium;
  const bool newSunSteps = increment_ != sunStepIncrement_;
  sunStepIncrement_ = increment_;
  std::size_t j = 0;
  for (const CAAVSOP87Series series : {sunSeries().L, sunSeries().R}) {
    for (const auto& power : series) {
      for (const CAAVSOP87Term& term : power) {
        sun_.SetTerm(j, term.A, term.B + term.C * tau);
        if (newSunSteps) sun_.SetStep(j, term.C * (increment_ / kDaysPerJulianMillennium));
        ++j;
      }
    }
  }
}

void ElongationStepper::Advance() {
  moon_.AdvanceQuadratic();
  sun_.AdvanceLinear();
}

double ElongationStepper::Value(double JD) const {
  // Moon, Meeus chapter 47: lambda = L' + (sum of l) / 1e6 degrees, without the nutation.
  const double T = (JD - kJ2000) / kDaysPerJulianCentury;
  const double E = 1.0 - T * (0.002516 + 0.0000074 * T);
  const auto& group = moonTerms().groupEnd;
  const double sumL =
      moon_.SumSin(0, group[0]) + E * moon_.SumSin(group[0], group[1]) + E * E * moon_.SumSin(group[1], group[2]);
  const double moonLongitude = Transform::MapTo0To360Range(argumentDegrees(kLp, T)) + sumL / 1e6;

  // Sun, Meeus chapter 25: Theta = L + 180 degrees, plus the constant part of the FK5 correction
  // (Meeus 32.3) and the aberration -20.4898" / R, without the nutation.
  const double tau = (JD - kJ2000) / kDaysPerJulianMillennium;
  const double L = seriesValue(sun_, sunSeries().L, 0, tau);
  const double R = seriesValue(sun_, sunSeries().R, termCount(sunSeries().L), tau);
  const double sunLongitude =
      Transform::RadiansToDegrees(L) + 180.0 + (-0.09033 + CAASun::AberrationLowPrecision(R)) / 3600.0;

  return Transform::MapTo0To360Range(moonLongitude - sunLongitude);
}
