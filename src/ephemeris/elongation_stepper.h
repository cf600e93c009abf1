#pragma once
// The Moon's elongation from the Sun at equally spaced instants, as the moon phase search needs
// it, computed from the same theories as CAAMoonPhases2::Elongation but without calling sin and
// cos for every periodic term at every sample.
//
// Elongation = apparent longitude of the Moon (Meeus, Astronomical Algorithms, 2nd ed., ch. 47)
// minus apparent longitude of the Sun (Meeus ch. 25 with the truncated VSOP87 Earth series of
// Appendix III, FK5 correction, aberration -20.4898" / R), degrees 0 <= E < 360, at a Julian Day
// in TT. Only what the two longitudes need is evaluated:
// - the nutation in longitude (IAU 1980) is added to both longitudes and cancels, so it is left
//   out; so are the Moon's latitude and distance and the Earth's latitude;
// - the FK5 correction keeps its constant -0.09033"; its other part, 0.03916" (cos + sin) tan(beta),
//   is below 4e-7" for the Sun, whose latitude stays under 1.2" (about 1e-10 degree).
//
// Method. Each periodic term a cos(phi) or a sin(phi) is held as the complex number
// z = a exp(i phi) and moved to the next sample by multiplying it with a unit complex number:
// - the Sun's VSOP87 terms have phases B + C tau, linear in time: z <- z w with the fixed
//   rotation w = exp(i C dtau);
// - the Moon's terms have phases that are polynomials in T (Meeus 47.2 to 47.5). Around the
//   instant T0 of the last exact evaluation, phi(T0 + u) = phi0 + a1 u + a2 u^2 + O(u^3); the
//   quadratic part is kept with a second-order recurrence z <- z w, w <- w r, where w starts as
//   exp(i (a1 dt + a2 dt^2)) and r = exp(i 2 a2 dt^2), so that after k steps the phase is
//   phi0 + a1 k dt + a2 (k dt)^2 exactly. The cubic and quartic parts contribute below 1e-17
//   degree over the samples between two exact evaluations.
// The polynomial parts (the Moon's mean longitude L', the factor E, the powers of tau) are
// evaluated directly at each sample.
//
// Exact evaluation (re-synchronisation). The phasors are set from sin and cos:
// - at the first sample;
// - whenever a sample is not the previous one plus the increment the phasors were prepared for.
//   The moon phase search accumulates its Julian Days by repeated addition, so the increment is
//   fl(JD + step) - JD: constant while JD stays within one binade [2^n, 2^(n+1)) (all JDs there
//   are multiples of the same unit in the last place), different when the sum crosses a power of
//   two;
// - every kSamplesPerSynchronisation samples, so that the rounding of the repeated
//   multiplications (it grows with the square of the number of steps in the second-order
//   recurrence) stays far below 1e-9 degree.
#include <cstddef>
#include <vector>

// Periodic terms z_j = a_j exp(i phi_j) in struct-of-arrays form, each with the rotation w_j that
// carries it to the next sample and, for quadratic phases, the rotation r_j of that rotation.
struct RotatingTerms {
  std::vector<double> re, im;          // a_j cos phi_j, a_j sin phi_j at the current sample
  std::vector<double> stepRe, stepIm;  // w_j
  std::vector<double> turnRe, turnIm;  // r_j (used by AdvanceQuadratic only)

  explicit RotatingTerms(std::size_t count);
  std::size_t size() const { return re.size(); }
  void SetTerm(std::size_t j, double amplitude, double phase);
  void SetStep(std::size_t j, double phaseStep);
  void SetSteps(std::size_t j, double firstPhaseStep, double phaseStepChange);
  void AdvanceLinear();     // z_j <- z_j w_j
  void AdvanceQuadratic();  // z_j <- z_j w_j, then w_j <- w_j r_j
  // Sums of a_j cos phi_j and of a_j sin phi_j over the terms begin <= j < end.
  double SumCos(std::size_t begin, std::size_t end) const;
  double SumSin(std::size_t begin, std::size_t end) const;
};

class ElongationStepper {
 public:
  // stepInterval: the step of the search, days; the samples are expected at JD, fl(JD + step),
  // fl(fl(JD + step) + step), ... but any JD is accepted (it is then evaluated exactly).
  explicit ElongationStepper(double stepInterval);

  // Elongation of the Moon from the Sun at JD (TT), degrees 0 <= E < 360.
  double At(double JD);

  // Samples between two exact evaluations at most.
  static constexpr int kSamplesPerSynchronisation = 256;

 private:
  void Synchronise(double JD);
  void Advance();
  double Value(double JD) const;

  double stepInterval_;
  double lastJD_ = 0.0;
  double increment_ = 0.0;        // JD increment the phasors are prepared for, days
  double sunStepIncrement_ = 0.0;  // increment the Sun's rotations were made for, days
  int samplesSinceSync_ = 0;
  bool synchronised_ = false;
  RotatingTerms moon_;  // table 47.A longitude terms and the additive terms, grouped by power of E
  RotatingTerms sun_;   // the Earth's L terms, then its R terms, grouped by power of tau
};
