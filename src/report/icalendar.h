#pragma once
// The Moon's principal phases as an iCalendar document (RFC 5545) for calendar programs: one
// event per phase, named by its lunation so that importing a later export of the same phase
// updates the event instead of adding a second one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/events.h"
#include "location/instant.h"

namespace icalendar {

// One entry of the calendar: a principal phase and the text that describes it.
struct Entry {
  almanac::Event event;     // kind NewMoon, FirstQuarter, FullMoon or LastQuarter unless `uid` is given
  std::string description;  // DESCRIPTION text (such as the local time); none when empty
  std::string uid;          // UID of an event of another kind (eventUid); a phase's when empty
  std::string place = {};   // the place named by the run ("Tromsø, NO"), added to SUMMARY; none when empty
  // An event that lasts (an eclipse, from its first contact to its last): DTSTART and DTEND
  // instead of the moment, and its own SUMMARY (before the place) when `summary` is not empty.
  std::optional<Instant> start = {};
  std::optional<Instant> end = {};
  std::string summary = {};
};

// The whole calendar, every line ended by CR LF and folded at 75 octets: a VCALENDAR with
// PRODID "-//Velkaris//Velkaris <version>//EN" and one VEVENT per event, in the order given,
// holding UID (phaseEventUid), DTSTAMP (stampUnixSeconds: when the calendar is made, seconds since
// 1970-01-01 00:00:00 UTC), DTSTART (the instant in UTC to the nearest second), DURATION:PT0S,
// SUMMARY (the kind's calendar summary: "New Moon", "First Quarter", "Full Moon", "Last
// Quarter", then the entry's place in brackets when it has one: "Full Moon (Tromsø, NO)"),
// DESCRIPTION when there is one, and TRANSP:TRANSPARENT (a moment, not busy time).
// Throws std::invalid_argument for an event that is not a principal phase, and
// std::out_of_range for an instant outside the years 0000 to 9999, which a DATE-TIME cannot hold.
std::string moonPhaseCalendar(const std::vector<Entry>& entries, std::int64_t stampUnixSeconds,
                              std::string_view version);

// The same calendar of events of any kind, named `calendarName` (X-WR-CALNAME), each entry with
// its own UID (Entry::uid) or, for a phase without one, phaseEventUid; an entry with a start and
// an end spans them (DTSTART, DTEND, the entry's summary).
std::string eventCalendar(const std::vector<Entry>& entries, std::int64_t stampUnixSeconds, std::string_view version,
                          std::string_view calendarName);

// The UID of an event of a place that is not a principal phase: "<key>-<YYYYMMDDTHHMM>-<latitude>_<longitude>@velkaris",
// the UTC time rounded to the minute and the place to 4 decimals of a degree, so that a later
// export of the same event at the same place updates it.
std::string placeEventUid(const almanac::Event& event, double latitudeDeg, double longitudeDeg);

// The parts of the calendar.

// "moon-phase-<k>@velkaris" with k the phase's lunation number as Meeus counts it (Astronomical
// Algorithms, ch. 49: 0 for the New Moon of 2000 January 6, then 0.25 for the First Quarter, 0.5,
// 0.75, 1, ..., negative before), with two decimals ("304.50"). The instant (its UTC Julian Day)
// only chooses the lunation of the mean phase of this kind nearest to it, so instants of the same
// event that differ by seconds, or hours, give the same UID. Throws std::invalid_argument for a
// kind that is not a principal phase.
std::string phaseEventUid(almanac::EventKind kind, const Instant& at);

// A UTC DATE-TIME "YYYYMMDDTHHMMSSZ" of seconds since 1970-01-01 00:00:00 UTC, in the proleptic
// Gregorian calendar. Throws std::out_of_range outside the years 0000 to 9999.
std::string utcDateTime(std::int64_t unixSeconds);

// A TEXT value escaped as RFC 5545 3.3.11 asks: backslash, semicolon and comma get a backslash
// before them, and each line end (CR LF, LF or a lone CR) becomes "\n".
std::string escapeText(std::string_view text);

// One content line folded as RFC 5545 3.1 asks: no line is longer than 75 octets before its
// CR LF, each continuation line starts with a space, and a fold never cuts a UTF-8 sequence.
// The result ends with CR LF.
std::string foldContentLine(std::string_view line);

}  // namespace icalendar
