#pragma once
// The second report: the Moon's principal phases from one day before the run's instant to 29 days
// after it, each with its date and time in the chosen zone to a tenth of a second.
#include <ostream>
#include <string>
#include <vector>

#include "ephemeris/AAMoonPhases2.h"
#include "location/instant.h"
#include "location/zone.h"
#include "report/report_detail.h"

// One listed event: its kind and its instant as a UTC Julian Day.
struct MoonPhaseEvent {
  CAAMoonPhasesDetails2::Type type;
  double jdUtc;
};

// "New Moon", "First Quarter", "Full Moon", "Last Quarter", or "Unknown Phase".
const char* moonPhaseLabel(CAAMoonPhasesDetails2::Type type);

// The events between jdUtc - 1 and jdUtc + 29 of the instant, searched on the TT scale with a step
// of 0.007 day (Meeus ch. 49 truncated series), each turned back to UTC.
std::vector<MoonPhaseEvent> computeMoonPhaseEvents(const Instant& instant);

// Seconds since 1970-01-01 00:00:00 UTC of a UTC Julian Day, rounded to the nearest second.
std::int64_t unixSecondsOfJdUtc(double jdUtc);

// The Julian Day of the event's civil time in the zone: its UTC Julian Day plus the offset in
// force at the event. Nothing when the zone cannot convert the instant.
std::optional<double> localJulianDay(const MoonPhaseEvent& event, const Zone& zone);

// "YYYY-MM-DD HH:MM:SS.s" of a Julian Day, proleptic Gregorian calendar (years as formatYear
// writes them), with `precision`
// decimals of a second; the instant is rounded to that precision first, so the rounding carries
// into the minute, hour, day, month and year. Throws std::invalid_argument "Invalid Julian Date"
// for a negative Julian Day.
std::string ConvertJDToDate(double jd, int precision);

// The debug line that states a zone's offset: for a table zone the magnitude of its offset, for a
// zone with rules the signed offset in force at the moment (decimal hours, see formatOffsetHours).
std::string zoneOffsetDebugLine(const Zone& zone, std::int64_t unixSecondsUtc);

// Writes the report: the heading, in debug mode the zone's offset line, then one line per event
// in the zone's civil time.
void writeMoonPhaseEvents(std::ostream& out, const std::vector<MoonPhaseEvent>& events, const Instant& instant,
                          const Zone& zone, ReportDetail detail);
