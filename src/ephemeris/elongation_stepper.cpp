#include "ephemeris/elongation_stepper.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AAMoon.h"
#include "ephemeris/AAMoonArguments.h"
#include "ephemeris/AASun.h"
#include "ephemeris/generated/earth_series.h"
#include "ephemeris/generated/moon_tables.h"

namespace {

using Transform = CAACoordinateTransformation;

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerJulianCentury = 36525.0;
constexpr double kDaysPerJulianMillennium = 365250.0;

// The arguments of the Moon's periodic terms (Meeus 47.2 to 47.5 and the additive arguments A1,
// A2 of chapter 47): their values come from CAAMoon, exactly as the direct evaluation uses them;
// their rates from the derivatives of the same polynomials.
enum Argument { kLp, kD, kM, kMp, kF, kA1, kA2, kArgumentCount };
constexpr const CAAMoonArgumentPolynomial* kArgumentPolynomials[kArgumentCount] = {
    &CAAMoonArguments::MeanLongitude, &CAAMoonArguments::MeanElongation, &CAAMoonArguments::SunMeanAnomaly,
    &CAAMoonArguments::MeanAnomaly,   &CAAMoonArguments::ArgumentOfLatitude, &CAAMoonArguments::A1,
    &CAAMoonArguments::A2};
constexpr double (*kArgumentValues[kArgumentCount])(double JD) = {
    CAAMoon::MeanLongitude, CAAMoon::MeanElongation, CAAMoon::SunMeanAnomaly, CAAMoon::MeanAnomaly,
    CAAMoon::ArgumentOfLatitude, CAAMoon::A1, CAAMoon::A2};

// An argument at T0 (radians, reduced as the direct evaluation reduces it) and its rate there
// (radians per Julian century).
struct ArgumentAtSync {
  double value, rate;
};

ArgumentAtSync argumentAt(Argument argument, double JD, double T) {
  return {Transform::DegreesToRadians(kArgumentValues[argument](JD)),
          Transform::DegreesToRadians(kArgumentPolynomials[argument]->rate(T))};
}

// One periodic term of the Moon's longitude: amplitude (1e-6 degree) x sin(sum of multiples of
// the arguments).
struct MoonTerm {
  std::array<int, kArgumentCount> multiples;
  double amplitude;
};

// The longitude terms of table 47.A and the additive terms 3958 sin A1, 1962 sin(L' - F) and
// 318 sin A2, ordered by the power of the eccentricity factor E that multiplies them:
// groupEnd[p] ends the terms multiplied by E^p.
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
        if (std::abs(t.M) == power && t.sigmaL != 0.0) result.terms.push_back({{0, t.D, t.M, t.Mp, t.F, 0, 0}, t.sigmaL});
      }
      result.groupEnd[power] = result.terms.size();
    }
    return result;
  }();
  return list;
}

const CAAVSOP87EarthSeries& sunSeries() { return g_MeeusTruncatedEarth; }

std::size_t termCount(CAAVSOP87Series series) {
  std::size_t count = 0;
  for (const auto& power : series) count += power.size();
  return count;
}

// Sum over the powers p of tau^p x (sum of the cosine parts of that power's terms); the series'
// terms are stored from index next on, and next is moved past them.
double seriesValue(const RotatingTerms& terms, CAAVSOP87Series series, std::size_t& next, double tau) {
  double value = 0.0;
  double tauPower = 1.0;
  for (const auto& power : series) {
    value += tauPower * terms.SumCos(next, next + power.size());
    next += power.size();
    tauPower *= tau;
  }
  return value;
}

// Sum of x[begin..end) with eight partial sums, so that the additions do not wait on each other.
double sum(const std::vector<double>& values, std::size_t begin, std::size_t end) {
  const double* x = values.data();
  double partial[8] = {};
  std::size_t j = begin;
  for (; j + 8 <= end; j += 8) {
    for (std::size_t k = 0; k < 8; ++k) partial[k] += x[j + k];
  }
  double rest = 0.0;
  for (; j < end; ++j) rest += x[j];
  return ((partial[0] + partial[1]) + (partial[2] + partial[3])) + ((partial[4] + partial[5]) + (partial[6] + partial[7])) +
         rest;
}

// z_j <- z_j w_j for n complex numbers held as separate real and imaginary arrays. The arrays do
// not overlap (__restrict), so the compiler vectorises the loop without run-time checks; GCC's
// vectorised loop runs about a quarter faster unrolled four times (measured, bench_phases).
void rotate(std::size_t n, double* __restrict zRe, double* __restrict zIm, const double* __restrict wRe,
            const double* __restrict wIm) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 4
#endif
  for (std::size_t j = 0; j < n; ++j) {
    const double re = zRe[j] * wRe[j] - zIm[j] * wIm[j];
    const double im = zRe[j] * wIm[j] + zIm[j] * wRe[j];
    zRe[j] = re;
    zIm[j] = im;
  }
}

}  // namespace

RotatingTerms::RotatingTerms(std::size_t count)
    : re(count), im(count), stepRe(count, 1.0), stepIm(count) {}

void RotatingTerms::SetTerm(std::size_t j, double amplitude, double phase) {
  re[j] = amplitude * std::cos(phase);
  im[j] = amplitude * std::sin(phase);
}

void RotatingTerms::SetStep(std::size_t j, double phaseStep) {
  stepRe[j] = std::cos(phaseStep);
  stepIm[j] = std::sin(phaseStep);
}

void RotatingTerms::Advance() { rotate(size(), re.data(), im.data(), stepRe.data(), stepIm.data()); }

double RotatingTerms::SumCos(std::size_t begin, std::size_t end) const { return sum(re, begin, end); }
double RotatingTerms::SumSin(std::size_t begin, std::size_t end) const { return sum(im, begin, end); }

ElongationStepper::ElongationStepper(double stepInterval)
    : stepInterval_(stepInterval),
      moon_(moonTerms().terms.size()),
      sun_(termCount(sunSeries().L) + termCount(sunSeries().R)) {}

double ElongationStepper::At(double JD) {
  if (synchronised_ && samplesSinceSync_ < kSamplesPerSynchronisation && JD - lastJD_ == increment_) {
    moon_.Advance();
    sun_.Advance();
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

  // Moon: phase phi = sum of m_a x argument_a, turning by (its rate at JD) x dt per step of dt
  // centuries.
  const double T = (JD - kJ2000) / kDaysPerJulianCentury;
  const double dt = increment_ / kDaysPerJulianCentury;
  std::array<ArgumentAtSync, kArgumentCount> arguments;
  for (int a = 0; a < kArgumentCount; ++a) arguments[a] = argumentAt(static_cast<Argument>(a), JD, T);
  const std::vector<MoonTerm>& terms = moonTerms().terms;
  for (std::size_t j = 0; j < terms.size(); ++j) {
    double phase = 0.0, rate = 0.0;
    for (int a = 0; a < kArgumentCount; ++a) {
      phase += terms[j].multiples[a] * arguments[a].value;
      rate += terms[j].multiples[a] * arguments[a].rate;
    }
    moon_.SetTerm(j, terms[j].amplitude, phase);
    moon_.SetStep(j, rate * dt);
  }

  // Sun: phase B + C tau, turning by C dtau per step.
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

double ElongationStepper::Value(double JD) const {
  // Moon, Meeus chapter 47: lambda = L' + (sum of l) / 1e6 degrees, without the nutation.
  const double E = CAAMoon::Eccentricity(JD);
  const auto& group = moonTerms().groupEnd;
  const double sumL =
      moon_.SumSin(0, group[0]) + E * moon_.SumSin(group[0], group[1]) + E * E * moon_.SumSin(group[1], group[2]);
  const double moonLongitude = CAAMoon::MeanLongitude(JD) + sumL / 1e6;

  // Sun, Meeus chapter 25: Theta = L + 180 degrees, plus the constant part of the FK5 correction
  // (Meeus 32.3) and the aberration -20.4898" / R, without the nutation.
  const double tau = (JD - kJ2000) / kDaysPerJulianMillennium;
  std::size_t next = 0;
  const double L = seriesValue(sun_, sunSeries().L, next, tau);
  const double R = seriesValue(sun_, sunSeries().R, next, tau);
  const double sunLongitude =
      Transform::RadiansToDegrees(L) + 180.0 + (-0.09033 + CAASun::AberrationLowPrecision(R)) / 3600.0;

  return Transform::MapTo0To360Range(moonLongitude - sunLongitude);
}
