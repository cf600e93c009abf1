#pragma once
// Instants of the Moon's principal phases within an interval, found by stepping through it at a
// fixed step, watching the Moon's elongation from the Sun cross 0, 90, 180 and 270 degrees, and
// interpolating each crossing linearly between the two samples that bracket it.
#include <cstdint>
#include <functional>
#include <vector>

struct CAAMoonPhasesDetails2 {
  enum class Type : std::int32_t { NotDefined = 0, NewMoon = 1, FirstQuarter = 2, FullMoon = 3, LastQuarter = 4 };
  Type type = Type::NotDefined;
  double JD = 0.0;  // interpolated instant, on the time scale of the interval passed in
};

class CAAMoonPhases2 {
 public:
  enum class Algorithm {
    MeeusTruncated = 0,  // Moon: Meeus ch. 47; Sun: Meeus' truncated VSOP87 series, ch. 25
  };

  // Events from startJD up to the last sample below endJD (Julian Days, evaluated as passed in:
  // the theories take them as TT), in chronological order. stepInterval in days, positive. The
  // events are those of Search with Elongation, bit for bit; Elongation is evaluated only at the
  // samples that can hold a crossing.
  static std::vector<CAAMoonPhasesDetails2> Calculate(double startJD, double endJD, double stepInterval,
                                                      Algorithm algorithm);

  // The search itself with the elongation (degrees, 0 <= E < 360) taken from elongationAt, called
  // once per sample in order at startJD, startJD + stepInterval, ... (accumulated by repeated
  // addition) while the sample is below endJD.
  static std::vector<CAAMoonPhasesDetails2> Search(double startJD, double endJD, double stepInterval,
                                                   const std::function<double(double JD)>& elongationAt);

  // The elongation of the Moon from the Sun, degrees 0 <= E < 360: the Moon's apparent ecliptic
  // longitude minus the Sun's apparent ecliptic longitude (truncated series), both at JD (TT),
  // each evaluated directly.
  static double Elongation(double JD);
  // The same from the Moon's geometric longitude (Meeus chapter 47) and the Sun's true longitude
  // of Meeus 25.2 to 25.4 less the aberration (0.00569 degree), without the nutation, which moves
  // both bodies alike: within about 0.01 degree of Elongation for a tenth of its cost.
  static double ApproximateElongation(double JD);
};
