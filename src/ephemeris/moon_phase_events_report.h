#pragma once
// The second report: the Moon's principal phases from one day before the run's instant to 29 days
// after it, each with its date and time in the chosen zone to a tenth of a second.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "ephemeris/AAMoonPhases2.h"

// One listed event: its kind and its instant as a Julian Day of civil time in the chosen zone.
struct MoonPhaseEvent {
  CAAMoonPhasesDetails2::Type type;
  double localJD;
};

// "New Moon", "First Quarter", "Full Moon", "Last Quarter", or "Unknown Phase".
const char* moonPhaseLabel(CAAMoonPhasesDetails2::Type type);

// The events between jd - 1 and jd + 29 (UTC Julian Days), searched on the TT scale with a step of
// 0.007 day, each turned back to UTC and shifted by the zone offset (minutes east of Greenwich).
std::vector<MoonPhaseEvent> computeMoonPhaseEvents(double jd, int offsetMinutes);

// "YYYY-MM-DD HH:MM:SS.s" of a Julian Day, Gregorian calendar from 1582-10-15, with `precision`
// decimals of a second; the instant is rounded to that precision first, so the rounding carries
// into the minute, hour, day, month and year. Throws std::invalid_argument "Invalid Julian Date"
// for a negative Julian Day.
std::string ConvertJDToDate(double jd, int precision);

// Looks the zone's offset up again (the system's own zone for the sentinel name), computes the
// events and writes the report.
void displayMoonPhasesEvents(const std::tm& utcTime, double jd, const std::string& zoneName,
                             std::ostream& out = std::cout);
