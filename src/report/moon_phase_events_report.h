#pragma once
// The second report: the Moon's principal phases from one day before the run's instant to 29 days
// after it, each with its date and time in the chosen zone to a tenth of a second.
//
// The text lists the phases of Meeus's chapter 49 search (truncated theories, a step of 0.007
// day); what the run exports (JSON, iCalendar) are the same phases of the almanac's theories
// (almanac::principalPhases, the instants of the table of days too), which can differ from these
// by up to about 20 seconds.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "almanac/events.h"
#include "location/instant.h"
#include "location/zone.h"
#include "report/report_detail.h"

// The events from the instant's UTC Julian Day - 1 to + 29, searched on the TT scale with a step of
// 0.007 day (CAAMoonPhases2, Meeus ch. 49 truncated series), each an instant made from the TT
// Julian Day the search gives (its UTC Julian Day by CAADynamicalTime::TT2UTC; the bounds to TT by
// CAADynamicalTime::UTC2TT).
std::vector<almanac::Event> computeMoonPhaseListMeeus49(const Instant& instant);

// The range of the phase list around an instant: from one day before it to 29 days after it.
struct PhaseListRange {
  Instant start;
  Instant end;
};
PhaseListRange phaseListRange(const Instant& instant);

// The Julian Day of the event's civil time in the zone: its UTC Julian Day plus the offset in
// force at the event's nearest second. Nothing when the zone cannot convert the instant.
std::optional<double> localJulianDay(const almanac::Event& event, const Zone& zone);

// "YYYY-MM-DD HH:MM:SS.s" of a Julian Day (of any time scale: the calendar date and time of day
// it counts), proleptic Gregorian calendar (years as formatYear writes them), with `precision`
// decimals of a second; the instant is rounded to that precision first, so the rounding carries
// into the minute, hour, day, month and year. Throws std::invalid_argument "Invalid Julian Date"
// for a negative Julian Day.
std::string ConvertJDToDate(double jd, int precision);

// The debug line that states a zone's offset: for a table zone the magnitude of its offset, for a
// zone with rules the signed offset in force at the moment (decimal hours, see formatOffsetHours).
std::string zoneOffsetDebugLine(const Zone& zone, std::int64_t unixSecondsUtc);

// Writes the report: the heading, in debug mode the zone's offset line, then one line per event
// in the zone's civil time.
void writeMoonPhaseEvents(std::ostream& out, const std::vector<almanac::Event>& events, const Instant& instant,
                          const Zone& zone, ReportDetail detail);
