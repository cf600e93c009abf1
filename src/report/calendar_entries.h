#pragma once
// The moon phase events as an iCalendar file (--ics), of the run's reports or of its table of days.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/sky_events.h"
#include "location/zone.h"
#include "report/icalendar.h"
#include "report/run_report.h"

// The calendar entries of phase events, each described by its local time in the zone: the run's
// exported phases (RunValues::phases), or every phase of the table's days. Both come from
// almanac::principalPhases, so a phase has one DTSTART and one UID whichever run exports it.
std::vector<icalendar::Entry> calendarEntries(const std::vector<almanac::Event>& phases, const Zone& zone);
std::vector<icalendar::Entry> calendarEntries(const std::vector<almanac::AlmanacDay>& days, const Zone& zone);

// The calendar entries of events of any kind at a place (--events, --only): a phase keeps its
// lunation's UID, any other event takes icalendar::placeEventUid. A season, apsis or eclipse adds
// to its description the facts and contacts of its text line (report/event_lines.h), one a line.
std::vector<icalendar::Entry> eventCalendarEntries(std::span<const almanac::SkyEvent> events, const Zone& zone,
                                                   const Coordinates& observer);
