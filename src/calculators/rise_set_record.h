#pragma once
// The result of a rise/set search, and the rule that decides which threshold crossings of the
// 48-hour window it keeps: on each side of the search time the crossing nearest to it, moved to
// the other side only when that leaves the rise and the set on different sides.
#include <cstdint>

class RiseSetRecord {
 public:
  std::int64_t searchTime = 0;  // the moment the search is centred on, seconds since 1970-01-01 00:00:00 UTC
  std::int64_t riseMoment = 0;  // recorded rise, same scale, whole seconds
  std::int64_t setMoment = 0;   // recorded set
  float riseAzimuth = 0.0f;     // degrees from north through east, 0 to below 360
  float setAzimuth = 0.0f;
  bool riseFound = false;
  bool setFound = false;
  bool visible = false;  // the body is above its threshold at the search time

  // Clears every field.
  void initClass();

  // Offers one rise (set) crossing at `moment` to the record; it is kept when no rise (set) is
  // recorded yet, when it lies on the same side of searchTime as the recorded one and strictly
  // nearer to it, or when it lies on the other side while the recorded rise and set share a side.
  // The sides are: before searchTime, and at or after it.
  void recordRise(std::int64_t moment, float azimuth);
  void recordSet(std::int64_t moment, float azimuth);

  // Sets `visible` from the events recorded so far; with none, from the sign of the threshold
  // function at the end of the hour just examined (`thresholdAtEnd` >= +0: above).
  void updateVisibility(double thresholdAtEnd);
};
