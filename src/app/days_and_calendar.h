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

// The calendar events: the run's phase events, or every phase event of the table's days, each
// described by its local time in the zone.
std::vector<icalendar::PhaseEvent> calendarEvents(const std::vector<MoonPhaseEvent>& events, const Zone& zone);
std::vector<icalendar::PhaseEvent> calendarEvents(const std::vector<almanac::AlmanacDay>& days, const Zone& zone);
