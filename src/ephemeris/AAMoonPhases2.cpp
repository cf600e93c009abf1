#include "ephemeris/AAMoonPhases2.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AAMoon.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/AASun.h"

namespace {

using Type = CAAMoonPhasesDetails2::Type;
using Transform = CAACoordinateTransformation;

// The tests of one step, from the sample at prevJD (elongation prevE) to the next (E): a new moon
// when the elongation wraps from above 270 to below 90, then at most one quarter; each crossing
// interpolated linearly between the two samples.
void testStep(double prevJD, double prevE, double E, double stepInterval, std::vector<CAAMoonPhasesDetails2>& events) {
  if (prevE > 270 && E >= 0 && E < 90) {
    events.push_back({Type::NewMoon, prevJD + stepInterval * (360 - prevE) / (360 - prevE + E)});
  }
  if (prevE < 90 && E >= 90) {
    events.push_back({Type::FirstQuarter, prevJD + stepInterval * (90 - prevE) / (E - prevE)});
  } else if (prevE < 180 && E >= 180) {
    events.push_back({Type::FullMoon, prevJD + stepInterval * (180 - prevE) / (E - prevE)});
  } else if (prevE < 270 && E >= 270) {
    events.push_back({Type::LastQuarter, prevJD + stepInterval * (270 - prevE) / (E - prevE)});
  }
}

// Steps of at most this many days are searched by skipping (see Calculate); the elongation then
// grows by less than 20 degrees from one sample to the next.
constexpr double kLongestSkippedStep = 1.0;
// The mean synodic rate of the elongation, degrees per day (360 / 29.530589 days).
constexpr double kMeanElongationRate = 360.0 / 29.530589;
// Crossings of the approximate elongation are looked for this many days beyond both ends of the
// interval: far more than its error (about 0.01 degree, 0.001 day), so none inside is missed.
constexpr double kCandidateMargin = 0.5;

// An angle reduced to -180 <= value < 180 degrees.
double wrap180(double degrees) { return degrees - 360.0 * std::floor((degrees + 180.0) / 360.0); }

// The instant (JD) near guessJD at which the approximate elongation reaches `multiple` (0, 90,
// 180 or 270 degrees), by the secant method from the guess and the mean rate; the guess within a
// few days of it.
double approximateCrossing(double multiple, double guessJD) {
  double x0 = guessJD;
  double f0 = wrap180(CAAMoonPhases2::ApproximateElongation(x0) - multiple);
  double x1 = x0 - f0 / kMeanElongationRate;
  for (int iteration = 0; iteration < 10; ++iteration) {
    const double f1 = wrap180(CAAMoonPhases2::ApproximateElongation(x1) - multiple);
    if (std::fabs(f1) < 0.002 || f1 == f0) break;  // degrees: a fortieth of the report's step (0.085)
    const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    x0 = x1;
    f0 = f1;
    x1 = x2;
  }
  return x1;
}

// Whether an elongation E (degrees, 0 <= E < 360) lies before `multiple` on the way to it, the
// two within a quarter turn of each other.
bool before(double E, double multiple) { return wrap180(E - multiple) < 0; }

}  // namespace

double CAAMoonPhases2::ApproximateElongation(double JD) {
  const double T = (JD - 2451545.0) / 36525.0;
  const double L0 = 280.46646 + T * (36000.76983 + T * 0.0003032);
  const double M = Transform::DegreesToRadians(357.52911 + T * (35999.05029 - T * 0.0001537));
  const double C = (1.914602 - T * (0.004817 + T * 0.000014)) * std::sin(M) +
                   (0.019993 - T * 0.000101) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
  return Transform::MapTo0To360Range(CAAMoon::GeometricEclipticLongitude(JD) - (L0 + C - 0.00569));
}

double CAAMoonPhases2::Elongation(double JD) {
  const double nutation = CAANutation::NutationInLongitude(JD);  // arcseconds, the same for both
  return Transform::MapTo0To360Range(CAAMoon::EclipticLongitude(JD, nutation) -
                                     CAASun::ApparentEclipticLongitude(JD, false, nutation));
}

std::vector<CAAMoonPhasesDetails2> CAAMoonPhases2::Search(double startJD, double endJD, double stepInterval,
                                                          const std::function<double(double JD)>& elongationAt) {
  std::vector<CAAMoonPhasesDetails2> events;
  double JD = startJD;
  double prevJD = 0.0;
  double prevE = -360.0;  // no previous sample yet
  while (endJD > JD) {
    const double E = elongationAt(JD);
    if (prevE != -360.0) testStep(prevJD, prevE, E, stepInterval, events);
    prevE = E;
    prevJD = JD;
    JD += stepInterval;
  }
  return events;
}

// The same samples and the same tests as Search with Elongation, but the elongation is evaluated
// only at the two samples around each crossing. A step holds a crossing of a multiple of 90
// degrees exactly when its first sample lies before the multiple and its second does not (the
// Moon outruns the Sun by 10 to 16 degrees a day, so the elongation grows from sample to sample).
// The approximate elongation places each crossing within a sample or so; from there the full
// theories decide the step, a sample later or earlier at a time. Crossings beyond the first or
// the last sample give no event, as in the stepping. The events are those of the stepping search,
// bit for bit, from about 10 evaluations of the theories instead of 4286 for the report's 30 days
// at 0.007 day.
std::vector<CAAMoonPhasesDetails2> CAAMoonPhases2::Calculate(double startJD, double endJD, double stepInterval,
                                                             Algorithm) {
  if (!(stepInterval <= kLongestSkippedStep)) return Search(startJD, endJD, stepInterval, Elongation);

  // The sample instants, accumulated by repeated addition as the stepping makes them.
  std::vector<double> samples;
  for (double JD = startJD; endJD > JD; JD += stepInterval) samples.push_back(JD);
  std::vector<CAAMoonPhasesDetails2> events;
  if (samples.size() < 2) return events;
  const std::size_t last = samples.size() - 1;

  std::vector<double> elongations(samples.size(), std::nan(""));  // evaluated on demand, once
  const auto elongationAt = [&](std::size_t i) {
    if (std::isnan(elongations[i])) elongations[i] = Elongation(samples[i]);
    return elongations[i];
  };

  // The crossings of the approximate elongation from a margin before the first sample to a
  // margin after the last, each multiple of 90 degrees in turn.
  const double firstJD = samples.front() - kCandidateMargin;
  const double firstE = CAAMoonPhases2::ApproximateElongation(firstJD);
  double multiple = (std::floor(firstE / 90.0) + 1.0) * 90.0;
  double crossingJD = firstJD + (multiple - firstE) / kMeanElongationRate;
  std::size_t lastTestedStep = 0;  // step j runs from sample j - 1 to sample j
  for (;;) {
    multiple = std::fmod(multiple, 360.0);
    crossingJD = approximateCrossing(multiple, crossingJD);
    if (crossingJD > samples.back() + kCandidateMargin) break;
    // The step of the crossing: from the sample the approximation names, later while its end
    // lies before the multiple, earlier while its start does not.
    const double index = std::ceil((crossingJD - samples.front()) / stepInterval);
    std::size_t j = static_cast<std::size_t>(std::clamp(index, 1.0, static_cast<double>(last)));
    while (j < last && before(elongationAt(j), multiple)) ++j;
    while (j > 1 && !before(elongationAt(j - 1), multiple)) --j;
    if (before(elongationAt(j - 1), multiple) && !before(elongationAt(j), multiple) && j != lastTestedStep) {
      testStep(samples[j - 1], elongationAt(j - 1), elongationAt(j), stepInterval, events);
      lastTestedStep = j;
    }
    multiple += 90.0;
    crossingJD += 90.0 / kMeanElongationRate;
  }
  return events;
}
