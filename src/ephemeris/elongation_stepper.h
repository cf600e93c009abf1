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
// z = a exp(i phi) and carried to the next sample by one complex multiplication,
// z <- z exp(i dphi), where dphi is the phase's increase over one step:
// - the Sun's VSOP87 terms have phases B + C tau, linear in time: dphi = C dtau, exact;
// - the Moon's terms have phases that are polynomials in T (Meeus 47.2 to 47.5); dphi is the
//   phase's rate at the last exact evaluation times the step, which leaves out the change of the
//   rate. Over n steps that neglects b2 (n dt)^2 in each phase (b2 = half the second derivative,
//   at most 0.035 degree per century squared for these terms); summed over the terms with
//   their amplitudes this is below 2e-11 degree for n = 512 samples of 0.007 day, and grows as n^2
//   (about 1e-9 degree over a whole 30-day interval, which is why the phasors are re-set).
// The polynomial parts (the Moon's mean longitude L', the factor E, the powers of tau) are
// evaluated directly at each sample.
//
// Exact evaluation (re-synchronisation). The phasors are set from sin and cos:
// - at the first sample;
// - whenever a sample is not the previous one plus the increment the phasors were prepared for.
//   The moon phase search accumulates its Julian Days by repeated addition, so the increment is
//   fl(JD + step) - JD: constant while JD stays within one binade [2^n, 2^(n+1)) (all JDs there
//   are multiples of the same unit in the last place), different when the sum crosses a power of
//   two, e.g. at JD 2^21 = 2097152 (A.D. 1029);
// - every kSamplesPerSynchronisation samples, which bounds the neglected change of the Moon's
//   rates (above) and the rounding of the repeated multiplications (about n x 1e-16 of each
//   term's amplitude).
#include <cstddef>
#include <vector>

// Periodic terms z_j = a_j exp(i phi_j) in struct-of-arrays form, each with the unit complex
// number w_j that carries it to the next sample.
struct RotatingTerms {
  std::vector<double> re, im;          // a_j cos phi_j, a_j sin phi_j at the current sample
  std::vector<double> stepRe, stepIm;  // w_j

  explicit RotatingTerms(std::size_t count);
  std::size_t size() const { return re.size(); }
  void SetTerm(std::size_t j, double amplitude, double phase);  // phase in radians
  void SetStep(std::size_t j, double phaseStep);                // radians per step
  void Advance();                                               // z_j <- z_j w_j
  // Sums of a_j cos phi_j and of a_j sin phi_j over the terms begin <= j < end.
  double SumCos(std::size_t begin, std::size_t end) const;
  double SumSin(std::size_t begin, std::size_t end) const;
};

class ElongationStepper {
 public:
  // stepInterval: the search's step, days. The samples are expected at JD, fl(JD + step),
  // fl(fl(JD + step) + step), ...; any other JD is accepted and evaluated exactly.
  explicit ElongationStepper(double stepInterval);

  // Elongation of the Moon from the Sun at JD (TT), degrees 0 <= E < 360; agrees with
  // CAAMoonPhases2::Elongation(JD) to 1e-9 degree.
  double At(double JD);

  // Samples between two exact evaluations at most.
  static constexpr int kSamplesPerSynchronisation = 512;

 private:
  void Synchronise(double JD);
  double Value(double JD) const;

  double stepInterval_;
  double lastJD_ = 0.0;
  double increment_ = 0.0;         // JD increment the phasors are prepared for, days
  double sunStepIncrement_ = 0.0;  // increment the Sun's rotations were made for, days
  int samplesSinceSync_ = 0;
  bool synchronised_ = false;
  RotatingTerms moon_;  // table 47.A longitude terms and the additive terms, grouped by power of E
  RotatingTerms sun_;   // the Earth's L terms, then its R terms, grouped by power of tau
};
