#pragma once
// What the options, the parameter file or the prompts gave a run, recorded as given: values read
// and checked for their form (a date, a number, a coordinates text, a known event's name), with
// no lookup of a place or a zone and no check of how the options go together. settleRequest
// (request.h) makes the run's request of them.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "almanac/event_definitions.h"
#include "almanac/events.h"
#include "almanac/sky_states.h"
#include "location/coordinates.h"

// The longest table of days, ten years.
inline constexpr int kMaximumDays = 3660;

// Where the run's date and time of day come from.
enum class StartKind {
  Now,       // nothing given: the current instant in the chosen zone
  DateOnly,  // a date without a time of day: that date at the zone's current time of day
  Given,     // a whole date-time in the chosen zone
};

// The options of the list of events and of a script's questions about them.
struct EventInputs {
  bool list = false;  // --events: the events of the days instead of the reports
  std::optional<std::vector<almanac::EventKind>> only;  // --only: the kinds listed and put in the calendar
  // --altitude, --moon-altitude, --azimuth, --moon-azimuth, --shadow, --dark-moon, --golden-hour,
  // --blue-hour, --elevation
  almanac::EventDefinitions definitions;
  std::optional<almanac::EventKind> wait;  // --wait: wait for the event, then write it
  std::optional<double> offsetSeconds;     // --offset: added to the waited event's instant
  std::optional<double> lateSeconds;       // --late: an event this recently passed is written at once
  std::optional<almanac::SkyState> is;     // --is: the state asked about
};

struct RunInputs {
  std::tm localTime{};  // the date (and time of day) given, civil time in the chosen zone
  StartKind start = StartKind::Now;
  std::optional<std::string> zoneName;  // --timezone or the prompt's answer; none: the place's or the machine's
  Coordinates observer;   // --coords or the prompts' answer
  bool locationGiven = false;  // by --coords or the prompts
  std::optional<std::string> countryKey;  // the country the prompts' location was named by, if any
  std::optional<std::string> placeName;   // --place: the text the place is looked up by
  std::optional<std::string> countryName;  // --country: the text the country is looked up by
  bool debug = false;     // --debug: extra "(Debug) " lines and fixed notation
  bool graphics = false;  // --graphics: open the sky view at the end of the run
  bool dst = false;       // --dst: a named zone follows its rules from the system's time zone database
  bool listZones = false; // --list-zones: list the zones instead of the run
  bool json = false;      // --json: the run as one JSON document on standard output
  std::optional<std::string> calendarPath;  // --ics: the phase events as an iCalendar file ("-": standard output)
  std::optional<std::string> chartPath;  // --svg: the table of days as an SVG chart ("-": standard output)
  std::optional<int> days;  // --days: a table of that many local days instead of the reports
  EventInputs events;        // --events, --only, --altitude, --golden-hour, --blue-hour, --elevation, --wait, --offset, --is
  std::optional<std::string> listPlaces;  // --list-places: the text whose places are listed
  // The parameter file the options were read back from, if they were.
  std::optional<std::string> parameterFile;
};
