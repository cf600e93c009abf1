#pragma once
// The rise, set and phase report: the Moon's phase data, then the moonrise and moonset and the
// sunrise and sunset nearest to the run's moment, each block under a ruled line. Every time it
// shows is civil time of the chosen zone. The calculators compute plain values first; the
// blocks then write them with fixed printf layouts, independent of the stream's number format.
#include <cstdint>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "calculators/rise_set_record.h"
#include "platform/platform.h"

// Civil time of a moment in the machine's own zone; false when it cannot be expressed.
using LocalTimeConversion = bool (*)(std::int64_t moment, std::tm& out);

// Printed in place of a time text when the machine's zone cannot express the moment. It is as
// wide as a time text (DD-MM-YYYY HH:MM:SS) with every digit masked, so the lines keep their
// layout.
inline constexpr const char* kUnknownTimeText = "**-**-**** **:**:**";

// The zone whose civil time the report shows.
struct ReportZone {
  std::optional<int> offsetMinutes;                     // minutes east of Greenwich; none: the machine's zone
  LocalTimeConversion localTime = platform::localTime;  // the machine's conversion
};

// The time text of a moment (seconds since 1970-01-01 00:00:00 UTC): DD-MM-YYYY HH:MM:SS in the
// zone's civil time, or kUnknownTimeText.
std::string formatTimeDynamic(const std::int64_t& moment, const ReportZone& zone);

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
void writeRiseSetBlock(const RiseSetRecord& record, const RiseSetTexts& texts, double latitude, double longitude,
                       const ReportZone& zone, std::ostream& out);

// The moon phase block; also leaves phase, illuminated fraction and age in moonPhase,
// moonIllumination and moonAge for the sky view. The location does not enter the phase data.
void theMoonPhase(double latitude, double longitude, std::int64_t moment, const ReportZone& zone, std::ostream& out);
// The Moon's and the Sun's rise/set blocks for an observer at latitude, longitude (degrees).
void theMoonRise(double latitude, double longitude, std::int64_t moment, const ReportZone& zone, std::ostream& out);
void theSunRise(double latitude, double longitude, std::int64_t moment, const ReportZone& zone, std::ostream& out);

// The whole report for the run's true UTC instant `moment`, times shown in the zone of
// `zoneOffsetMinutes` (minutes east of Greenwich) or, without it, in the machine's own zone
// through `localTime`.
void moonRiseSetPhase(double latitude, double longitude, std::int64_t moment, std::optional<int> zoneOffsetMinutes,
                      std::ostream& out, LocalTimeConversion localTime = platform::localTime);
