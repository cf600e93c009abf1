#pragma once
// The rise, set and phase report: the Moon's phase data, then the moonrise and moonset and the
// sunrise and sunset nearest to the run's moment, each block under a ruled line. Every time it
// shows is civil time of the chosen zone. The values are computed first; the blocks then write
// them with fixed printf layouts, independent of the stream's number format.
#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>

#include "calculators/moon_phase_fxp.h"
#include "calculators/rise_set_record.h"
#include "location/coordinates.h"
#include "location/zone.h"

// Printed in place of a time text when the zone cannot express the moment. It is as wide as a
// time text (DD-MM-YYYY HH:MM:SS) with every digit masked, so the lines keep their layout.
inline constexpr const char* kUnknownTimeText = "**-**-**** **:**:**";

// The time text of a moment (seconds since 1970-01-01 00:00:00 UTC): DD-MM-YYYY HH:MM:SS in the
// zone's civil time, or kUnknownTimeText.
std::string formatTimeDynamic(const std::int64_t& moment, const Zone& zone);

// What the report shows, computed for one UTC moment: the Moon's phase data and the Moon's and the
// Sun's rise/set records.
struct RiseSetPhaseValues {
  MoonPhaseFXP moon;
  RiseSetRecord moonRiseSet;
  RiseSetRecord sunRiseSet;
};

// The phase data of the moment, and the rise/set searches for an observer (degrees, north and east
// positive) centred on it.
RiseSetPhaseValues computeRiseSetPhase(const Coordinates& observer, std::int64_t moment);

// The texts that make a rise/set block the Moon's or the Sun's.
struct RiseSetTexts {
  const char* heading;     // time text, latitude, longitude
  const char* noneBefore;  // hours
  const char* noneAfter;   // hours
  const char* riseLine;    // time text, azimuth
  const char* setLine;     // time text, azimuth
  const char* visible;
  const char* notVisible;
};
extern const RiseSetTexts kMoonRiseSetTexts;
extern const RiseSetTexts kSunRiseSetTexts;

// Writes a computed rise/set record: the heading, the events before the search time, the events
// after it, and whether the body is up. An event exactly at the search time is in neither list.
void writeRiseSetBlock(const RiseSetRecord& record, const RiseSetTexts& texts, const Coordinates& observer,
                       const Zone& zone, std::ostream& out);

// The moon phase block of a moment.
void theMoonPhase(const MoonPhaseFXP& moon, std::int64_t moment, const Zone& zone, std::ostream& out);

// The whole report, times shown in the zone's civil time.
void moonRiseSetPhase(const RiseSetPhaseValues& values, const Coordinates& observer, std::int64_t moment,
                      const Zone& zone, std::ostream& out);
