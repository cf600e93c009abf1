#include "ephemeris/AAMoonPhases2.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AAMoon.h"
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
// Span in days between the samples that are always evaluated: the elongation grows by 100 to 160
// degrees over it, far less than a turn, so counting it on from a probe never misses a turn; the
// interpolation search between two probes then needs few evaluations.
constexpr double kProbeSpan = 10.0;

}  // namespace

double CAAMoonPhases2::Elongation(double JD) {
  return Transform::MapTo0To360Range(CAAMoon::EclipticLongitude(JD) - CAASun::ApparentEclipticLongitude(JD, false));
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
// only where a crossing can be. The Moon outruns the Sun by 10 to 16 degrees a day, so the
// elongation, counted on from the first sample without wrapping, increases strictly from sample
// to sample: a step holds a crossing of a multiple of 90 degrees exactly when it is the first
// sample at or past that multiple. So the elongation is evaluated at probes ten days apart; between
// two probes that enclose a multiple, the first sample past it is found by interpolation search
// (a few evaluations), and that step is tested as the stepping would test it. The events are
// those of the stepping search, bit for bit, from about 30 evaluations instead of 4286 for the
// report's 30 days at 0.007 day.
std::vector<CAAMoonPhasesDetails2> CAAMoonPhases2::Calculate(double startJD, double endJD, double stepInterval,
                                                             Algorithm) {
  if (!(stepInterval <= kLongestSkippedStep)) return Search(startJD, endJD, stepInterval, Elongation);

  // The sample instants, accumulated by repeated addition as the stepping makes them.
  std::vector<double> samples;
  for (double JD = startJD; endJD > JD; JD += stepInterval) samples.push_back(JD);
  std::vector<CAAMoonPhasesDetails2> events;
  if (samples.size() < 2) return events;

  std::vector<double> elongations(samples.size(), std::nan(""));  // evaluated on demand, once
  const auto elongationAt = [&](std::size_t i) {
    if (std::isnan(elongations[i])) elongations[i] = Elongation(samples[i]);
    return elongations[i];
  };
  const std::size_t probeStride = std::max<std::size_t>(1, static_cast<std::size_t>(kProbeSpan / stepInterval));

  std::size_t a = 0;
  double countedA = elongationAt(0);  // elongation at probe a, counted without wrapping
  std::size_t lastTestedStep = 0;     // step i runs from sample i - 1 to sample i
  while (a + 1 < samples.size()) {
    const std::size_t b = std::min(a + probeStride, samples.size() - 1);
    const double baseE = elongationAt(a);
    // Elongation at sample i of (a, b], counted on from probe a.
    const auto counted = [&](std::size_t i) { return countedA + Transform::MapTo0To360Range(elongationAt(i) - baseE); };
    const double countedB = counted(b);
    for (double multiple = (std::floor(countedA / 90) + 1) * 90; multiple <= countedB; multiple += 90) {
      // The first sample at or past the multiple: lo stays before it, hi at or past it. Each guess
      // interpolates linearly; one that fails to halve the bracket is followed by a bisection.
      std::size_t lo = a, hi = b;
      double countedLo = countedA, countedHi = countedB;
      bool bisect = false;
      while (hi - lo > 1) {
        const std::size_t width = hi - lo;
        const double fraction = bisect ? 0.5 : (multiple - countedLo) / (countedHi - countedLo);
        const std::size_t guess = std::clamp(lo + static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(width))), lo + 1, hi - 1);
        const double countedGuess = counted(guess);
        if (countedGuess >= multiple) {
          hi = guess;
          countedHi = countedGuess;
        } else {
          lo = guess;
          countedLo = countedGuess;
        }
        bisect = hi - lo > width / 2;
      }
      if (hi != lastTestedStep) {  // a step crosses one multiple at most, tested once
        testStep(samples[hi - 1], elongationAt(hi - 1), elongationAt(hi), stepInterval, events);
        lastTestedStep = hi;
      }
    }
    a = b;
    countedA = countedB;
  }
  return events;
}
