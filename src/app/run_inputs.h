#pragma once
// The observer, the moment and the zone of one run, as the options, the parameter file or the
// prompts give them.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "almanac/events.h"

#include <vector>

#include "location/country_tables.h"
#include "location/gazetteer.h"
#include "location/time_zones.h"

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
  std::optional<double> altitudeDeg;  // --altitude: the Sun's centre through it, rising and setting
  double goldenLowDeg = -4.0;         // --golden-hour LOW,HIGH
  double goldenHighDeg = 6.0;
  double blueLowDeg = -6.0;           // --blue-hour LOW,HIGH
  double blueHighDeg = -4.0;
  double elevationMetres = 0.0;       // --elevation: the horizon lowered by its dip
  std::optional<almanac::EventKind> wait;  // --wait: wait for the event, then write it
  double offsetSeconds = 0.0;              // --offset: added to the waited event's instant
  std::optional<std::string> is;           // --is: the state asked about (a name of almanac::skyStateKeys)
};

// Where the run's zone comes from.
enum class ZoneSource {
  Given,    // --timezone (or the answer to the prompt)
  Place,    // the zone of --place
  Auto,     // --timezone auto: the zone of the coordinates
  Machine,  // no zone named: the machine's own
};

struct RunInputs {
  std::tm localTime{};  // the date (and time of day) given, civil time in the chosen zone
  StartKind start = StartKind::Now;
  std::string zoneName = kSystemDefaultTimeZone;
  Coordinates observer;   // latitude 0, longitude 0 unless given
  bool locationGiven = false;  // by the options, the parameter file or an answer
  std::optional<std::string> countryKey;  // the country the location was named by, if any
  bool debug = false;     // --debug: extra "(Debug) " lines and fixed notation
  bool graphics = false;  // --graphics: open the sky view at the end of the run
  bool dst = false;       // --dst: a named zone follows its rules from the system's time zone database
  bool listZones = false; // --list-zones: list the zones instead of the run
  bool json = false;      // --json: the run as one JSON document on standard output
  std::optional<std::string> calendarPath;  // --ics: the phase events as an iCalendar file ("-": standard output)
  std::optional<std::string> chartPath;  // --svg: the table of days as an SVG chart ("-": standard output)
  std::optional<int> days;  // --days: a table of that many local days instead of the reports
  EventInputs events;        // --events, --only, --altitude, --golden-hour, --blue-hour, --elevation, --wait, --offset, --is
  std::optional<gazetteer::Place> place;  // --place: the place named (its point is `observer`)
  std::vector<std::string> otherPlaces;  // --place: the labels of the other places of that name
  std::optional<std::string> placeNote;  // --place: the note when another place of that name is about as likely
  std::optional<std::string> listPlaces;  // --list-places: the text whose places are listed
  ZoneSource zoneSource = ZoneSource::Machine;  // set when the zone is settled
  bool fromParameterFile = false;  // the options were read back from the parameter file
};
