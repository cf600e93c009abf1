#pragma once
// The two other renderings a run can ask for besides its reports: the table of local days
// (--days) and the moon phase events as an iCalendar file (--ics).
#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "location/zone.h"
#include "report/icalendar.h"
#include "report/run_report.h"

// The boundaries of `days` consecutive local days in the zone, from the date of `firstDate`: the
// UTC instant of each local midnight (a midnight the zone skips is the first instant of its day; a
// repeated one its first occurrence), days + 1 of them.
std::vector<std::int64_t> localDayBoundaries(const Zone& zone, const std::tm& firstDate, int days);

// The table's text. With `dst`, each day's offset is shown where it changes.
void writeDayTableText(std::ostream& out, const std::vector<almanac::AlmanacDay>& days, const Zone& zone, bool dst);

// The calendar entries of phase events, each described by its local time in the zone: the run's
// exported phases (RunValues::phases), or every phase of the table's days. Both come from
// almanac::principalPhases, so a phase has one DTSTART and one UID whichever run exports it.
std::vector<icalendar::Entry> calendarEntries(const std::vector<almanac::Event>& phases, const Zone& zone);
std::vector<icalendar::Entry> calendarEntries(const std::vector<almanac::AlmanacDay>& days, const Zone& zone);

// Writes the calendar to standard output ("-") or, whole or not at all, to the file. False, with
// "Could not write the calendar to <path>: <reason>" on `err`, when the file cannot be written.
bool writeCalendar(const std::string& path, const std::vector<icalendar::Entry>& entries,
                   std::int64_t stampUnixSeconds, std::ostream& out, std::ostream& err);
