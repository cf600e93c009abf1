/*
 * Reduces the crossings offered during a search to at most one rise and one set, and derives from
 * them whether the body is up. Rises and sets go through one shared rule, each passing its own
 * event first and the opposite one second. Clearing the record also zeroes searchTime, so that
 * must be set again before the first crossing is offered.
 */
#include "calculators/rise_set_record.h"

#include <cmath>

namespace {

bool isBefore(std::int64_t moment, std::int64_t searchTime) { return moment < searchTime; }

double distanceFrom(std::int64_t moment, std::int64_t searchTime) {
  return std::fabs(static_cast<double>(moment - searchTime));
}

// The recording rule shared by rises and sets; `other...` describe the recorded event of the
// opposite kind.
bool keepsCrossing(std::int64_t searchTime, bool found, std::int64_t recorded, bool otherFound,
                   std::int64_t otherRecorded, std::int64_t candidate) {
  if (!found) return true;
  const bool recordedBefore = isBefore(recorded, searchTime);
  if (recordedBefore == isBefore(candidate, searchTime))
    return distanceFrom(candidate, searchTime) < distanceFrom(recorded, searchTime);
  // With searchTime 1000, rise 400 and set 700, a rise at 1500 replaces the one at 400; had the
  // set been at 1200, the rise at 400 would stay.
  return otherFound && recordedBefore == isBefore(otherRecorded, searchTime);
}

}  // namespace

void RiseSetRecord::initClass() { *this = RiseSetRecord{}; }

void RiseSetRecord::recordRise(std::int64_t moment, float azimuth) {
  if (!keepsCrossing(searchTime, riseFound, riseMoment, setFound, setMoment, moment)) return;
  riseMoment = moment;
  riseAzimuth = azimuth;
  riseFound = true;
}

void RiseSetRecord::recordSet(std::int64_t moment, float azimuth) {
  if (!keepsCrossing(searchTime, setFound, setMoment, riseFound, riseMoment, moment)) return;
  setMoment = moment;
  setAzimuth = azimuth;
  setFound = true;
}

void RiseSetRecord::updateVisibility(double thresholdAtEnd) {
  const std::int64_t q = searchTime;
  if (!riseFound && !setFound) {
    visible = !std::signbit(thresholdAtEnd);
  } else if (!setFound) {
    visible = riseMoment < q;
  } else if (!riseFound) {
    visible = q < setMoment;
  } else {
    // Up between rise and set, or outside the gap from set to rise: with set 100 and rise 500, a
    // search time of 50 or 600 is up and 300 is not.
    visible = (riseMoment < setMoment && riseMoment < q && q < setMoment) ||
              (riseMoment > setMoment && (riseMoment < q || q < setMoment));
  }
}
