#pragma once
// The run's request: what settleRequest makes of the run's inputs (run_inputs.h) in one step. The
// observer (a place looked up), one Zone, the run's moment, the one set of event definitions and
// the kinds the run lists, and the output plan; every check of options that cannot go together is
// made there, with its message. Everything after it reads only the request.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "almanac/event_definitions.h"
#include "almanac/events.h"
#include "almanac/sky_states.h"
#include "app/failure.h"
#include "app/run_inputs.h"
#include "location/coordinates.h"
#include "location/gazetteer.h"
#include "location/instant.h"
#include "location/zone.h"

// What the run does.
enum class RunMode {
  Reports,  // the single-moment reports
  Days,     // --days: the table of days
  Events,   // --events: the list of events
  Wait,     // --wait: wait for an event and write it
  Is,       // --is: whether a state holds, as the exit status
  ListZones,   // --list-zones
  ListPlaces,  // --list-places
};

// Where the run's zone comes from.
enum class ZoneSource {
  Given,    // --timezone (or the answer to the prompt)
  Place,    // the zone of --place
  Auto,     // --timezone auto: the zone of the coordinates
  Machine,  // no zone named: the machine's own
};
// "given", "place", "auto" or "machine".
const char* zoneSourceName(ZoneSource source);

// The run's local date-time and its instant. With nothing given, the current instant in the zone;
// a date given alone takes the zone's current time of day, or with a table of days the day's first
// instant (00:00, or when the zone's clocks jump over midnight, the instant they jump). A local
// time that the zone skips is refused; one that it repeats is its first occurrence.
struct RunMoment {
  std::tm local{};  // as the "Date-Time: " line shows it
  Instant instant;
};

// Where the run writes, besides its messages on standard error.
struct OutputPlan {
  bool json = false;      // the run as one JSON document on standard output
  bool debug = false;     // the "(Debug) " lines
  bool graphics = false;  // the sky view window at the end
  // Standard output is for a program (--json, --events, --wait, --is): the echo lines and the
  // prompts go to standard error, and a failure leaves standard output empty.
  bool forScripts = false;
  // A script's mode (--wait, --is, --events, --days with --json) without --debug: nothing on
  // standard error when all is well (no echo lines, no notes).
  bool quiet = false;
  // The calendar (--ics) and the chart (--svg): a file to write, or standard output.
  std::optional<std::string> calendarFile;
  bool calendarToStandardOutput = false;
  std::optional<std::string> chartFile;
  bool chartToStandardOutput = false;

  bool calendar() const { return calendarFile || calendarToStandardOutput; }
  bool chart() const { return chartFile || chartToStandardOutput; }
  // The calendar or the chart alone on standard output, in place of the run's text.
  bool documentAlone() const { return calendarToStandardOutput || chartToStandardOutput; }
};

// The events the run lists, waits for or asks about.
struct EventRequest {
  almanac::EventDefinitions definitions;   // the bands, the chosen altitude, the elevation
  std::vector<almanac::EventKind> listed;    // --events (and --only)
  std::vector<almanac::EventKind> calendar;  // --ics (and --only)
  std::optional<almanac::EventKind> wait;    // --wait
  double offsetSeconds = 0.0;                // --offset
  double lateSeconds = 0.0;                  // --late
  std::optional<almanac::SkyState> is;       // --is
  std::optional<std::string> placesNamed;    // --list-places
};

struct Request {
  explicit Request(Zone runZone) : zone(std::move(runZone)) {}

  Zone zone;
  ZoneSource zoneSource = ZoneSource::Machine;
  bool dst = false;  // the zone's abbreviation and season are shown
  bool dstGiven = false;  // --dst itself: --list-zones lists the database's zones
  RunMoment moment;
  RunMode mode = RunMode::Reports;
  std::tm firstDate{};  // the table's first local date (the date given, even when the zone skips it)
  int days = 1;         // the table's local days (--days; one for --events alone)
  Coordinates observer;
  bool locationGiven = false;
  std::optional<std::string> countryKey;
  std::optional<gazetteer::Place> place;
  EventRequest events;
  OutputPlan output;
  bool fromParameterFile = false;
  std::vector<std::string> echoLines;  // the "Place: " line, on the echo stream
  std::vector<std::string> notes;      // "Also: ..", "Zone ..": on standard error
};

// Whether the run's standard output is for a program (--json, --events, --wait, --is).
bool writesForScripts(const RunInputs& inputs);

// Whether the run is a script's: --wait, --is, --events, or --days with --json. A script's run
// never prompts, needs a location, and succeeds quietly.
bool scriptMode(const RunInputs& inputs);

// The message of a script's run without a location.
inline constexpr const char* kNoLocationMessage =
    "No location: give --place, --coords or --country (or save one by running with them once)";

// Refuses a question (--is, --wait) on a command line that --version or --about end before the
// request is made.
Result<> checkQuestionAlone(const std::vector<std::string>& arguments);

// The run's request from its inputs at `nowUnixSecondsUtc`, or the failure of the first check
// that refuses them: options that cannot go together, a place or zone not found (with "Error
// reading configuration." and the file's path for inputs read back from the parameter file), a
// local time the zone skips.
Result<Request> settleRequest(const RunInputs& inputs, std::int64_t nowUnixSecondsUtc);
