#include "app/run_sequence.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/event_queries.h"
#include "almanac/moon_look.h"
#include "app/event_wait.h"
#include "app/failure.h"
#include "app/interactive_prompts.h"
#include "app/options.h"
#include "app/parameter_file.h"
#include "app/process_state.h"
#include "app/request.h"
#include "app/run_inputs.h"
#include "app/run_output.h"
#include "location/civil_time.h"
#include "location/gazetteer.h"
#include "location/instant.h"
#include "location/zone.h"
#include "location/zone_choice.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "platform/real_time_sleep.h"
#include "report/calendar_entries.h"
#include "report/event_lines.h"
#include "report/icalendar.h"
#include "report/json_report.h"
#include "report/message_text.h"
#include "report/place_texts.h"
#include "report/run_report.h"
#include "report/run_text.h"
#include "report/year_chart_svg.h"
#include "report/zone_texts.h"
#include "view/sky_view_launcher.h"
#include "version.h"

namespace {

// What the process gives a run: its command line, the clock when it started, and where the
// executable and its parameter file lie.
struct Invocation {
  std::vector<std::string> arguments;
  std::int64_t now = 0;  // seconds since 1970-01-01 00:00:00 UTC
  double clockShift = 0.0;  // the test clock's distance from the real-time clock, seconds (VELKARIS_TEST_NOW)
  std::string directory;
  std::string parameterFile;
};

// How the output keeps what the options' walk writes, as the arguments say: a document for a
// program on standard output (writesForScripts), a script's quiet run (quietForScripts).
void prepareOutput(const std::vector<std::string>& arguments, RunOutput& output) {
  output.setJson(writesForScripts(arguments));
  output.setQuiet(quietForScripts(arguments));
}

// The command line saved by an earlier run, applied as the options are. Nothing to do when there
// is no parameter file; a file that cannot be used, or a value it holds that is refused, ends the
// run.
Result<Walk> loadSavedValues(RunInputs& inputs, const std::string& path, RunOutput& output) {
  if (!platform::fileExists(path)) return Walk::Continue;
  std::ostringstream echo;
  const Result<std::vector<std::string>> saved = readConfig(path, echo, std::cerr);
  if (!saved) return tl::unexpected(saved.error());
  // The lines that echo saved values go where the run's text goes: standard error with --json.
  prepareOutput(*saved, output);
  output.echo() << echo.str();
  Result<Walk> walk = processOptions(*saved, inputs, output.text(), output.echo());
  if (!walk) walk.error().lines.push_back("Error reading configuration. " + shownPath(path));
  inputs.parameterFile = path;
  return walk;
}

// The run's inputs: the options of the command line or, without arguments, the saved ones.
Result<Walk> readInputs(const Invocation& invocation, RunInputs& inputs, RunOutput& output) {
  if (invocation.arguments.empty()) return loadSavedValues(inputs, invocation.parameterFile, output);
  prepareOutput(invocation.arguments, output);
  return processOptions(invocation.arguments, inputs, output.text(), output.echo());
}

// Copies the run's values to the process-wide variables, the one place that sets them.
void publishRunState(const Request& request, const RunValues& values, bool daytime, const std::string& directory) {
  debug = request.output.debug;
  graphics = request.output.graphics;
  itIsDaytime = daytime;
  thePath = directory;
  sunHorX = static_cast<float>(values.positions.sun.azimuth);
  sunHorY = static_cast<float>(values.positions.sun.altitude);
  moonHorX = static_cast<float>(values.positions.moon.azimuth);
  moonHorY = static_cast<float>(values.positions.moon.altitude);
  moonPhase = static_cast<float>(values.riseSetPhase.moon.phase);
  moonIllumination = static_cast<float>(values.riseSetPhase.moon.illuminationFraction);
  moonAge = static_cast<float>(values.riseSetPhase.moon.age);
}

bool tableOfDays(const Request& request) { return request.mode == RunMode::Days || request.mode == RunMode::Events; }

// The table of days from the run's local date (the date given, even when the zone skips it): the
// whole of each day, from its first instant. With --events, one day without --days, and what the
// listed and the calendar's kinds need.
std::vector<almanac::AlmanacDay> computeDays(const Request& request) {
  std::vector<almanac::EventKind> kinds;
  if (request.mode == RunMode::Events) kinds = request.events.listed;
  if (request.output.calendar()) kinds.insert(kinds.end(), request.events.calendar.begin(), request.events.calendar.end());
  return almanac::computeAlmanac(request.observer, request.zone.localDays(request.firstDate, request.days),
                                 almanac::almanacSettings(request.events.definitions, kinds));
}

// Keeps an accepted command line for a run without arguments; a file that cannot be written is
// said, and the run goes on.
void saveInputs(const Invocation& invocation, RunOutput& output) {
  if (invocation.arguments.empty() || !savesCommandLine(invocation.arguments)) return;
  if (const Result<> saved = saveCommandLine(invocation.arguments, invocation.parameterFile); !saved) {
    output.message(saved.error().lines);
  }
}

// The run's values, computed before anything is written.
struct Computed {
  std::optional<RunValues> values;          // the reports' values (also what the window shows)
  std::vector<almanac::AlmanacDay> days;    // --days: the table of days
  std::vector<almanac::SkyEvent> events;    // --events: the listed events with their details, in time order
  std::optional<std::string> calendar;      // --ics: the iCalendar text
  std::optional<std::string> chart;         // --svg: the chart of the days
};

// The iCalendar text of the phase events. Its DATE-TIME values hold the years 0000 to 9999 only.
Result<std::string> calendarText(const std::vector<icalendar::Entry>& entries, std::int64_t stampUnixSeconds,
                                 bool phases) {
  try {
    if (!phases) return icalendar::eventCalendar(entries, stampUnixSeconds, VELKARIS_VERSION, "Velkaris events");
    return icalendar::moonPhaseCalendar(entries, stampUnixSeconds, VELKARIS_VERSION);
  } catch (const std::out_of_range&) {
    return fail({"The moon phase calendar cannot hold this run's events: an iCalendar DATE-TIME holds the years "
                 "0000 to 9999, and an event falls outside them."});
  }
}

// The calendar's entries: the phases of the reports or of the table of days, else its kinds'
// events, which are the listed ones when --events lists the same kinds (--only); each with the
// place's name when the run names one.
std::vector<icalendar::Entry> calendarEntriesOf(const Request& request, const Computed& computed) {
  const std::vector<almanac::EventKind>& kinds = request.events.calendar;
  std::vector<icalendar::Entry> entries;
  if (!tableOfDays(request)) {
    entries = calendarEntries(computed.values->phases, request.zone);
  } else if (almanac::phasesOnly(kinds)) {
    entries = calendarEntries(computed.days, request.zone);
  } else {
    const bool listed = request.mode == RunMode::Events && kinds == request.events.listed;
    std::vector<almanac::SkyEvent> own;
    if (!listed) own = almanac::listEvents(request.observer, computed.days, kinds);
    entries = eventCalendarEntries(listed ? computed.events : own, request.zone, request.observer);
  }
  if (request.place) {
    const std::string place = gazetteer::placeLabel(*request.place);
    for (icalendar::Entry& entry : entries) entry.place = place;
  }
  return entries;
}

Result<Computed> computeRun(const Request& request, std::int64_t now) {
  Computed computed;
  // A table of days replaces the reports; their values are still what the window shows.
  const bool table = tableOfDays(request);
  if (!table || request.output.graphics) {
    const bool exports = !table && (request.output.json || request.output.calendar());
    computed.values = computeRunValues(request.observer, request.moment.instant,
                                       exports ? ExportedPhases::Include : ExportedPhases::Omit);
  }
  if (table) computed.days = computeDays(request);
  if (request.mode == RunMode::Events) computed.events = almanac::listEvents(request.observer, computed.days, request.events.listed);
  if (request.output.calendar()) {
    Result<std::string> text =
        calendarText(calendarEntriesOf(request, computed), now, almanac::phasesOnly(request.events.calendar));
    if (!text) return tl::unexpected(text.error());
    computed.calendar = std::move(*text);
  }
  if (request.output.chart()) {
    const auto title = request.place ? std::optional(gazetteer::placeTitle(*request.place)) : std::nullopt;
    computed.chart = yearChartSvg(computed.days, request.zone, {request.observer, request.countryKey, title});
  }
  return computed;
}

// Writes a file the run makes (the calendar, the chart) by the output-file rule, never over the
// parameter file. A device, FIFO or socket (a terminal, `>(gzip)`) is written after what is
// gathered for standard output, so that a terminal shows the report first; a file is written
// before it, so that with --json a failure leaves standard output empty.
Result<> writeRunFile(std::string_view what, const std::string& path, std::string_view contents,
                      const std::string& parameterFile, RunOutput& output) {
  if (platform::outputTarget(path) == platform::OutputTarget::Stream) output.flush();
  const auto written = platform::writeOutputFile(path, contents, {{parameterFile}});
  if (written) return {};
  return fail({"Could not write the " + std::string(what) + " to " + shownPath(path) + ": " +
               outputFileReason(written.error())});
}

// What the JSON document says about the run besides its values.
JsonRunContext jsonContext(const Request& request) {
  JsonRunContext context;
  context.country = request.countryKey;
  context.dst = request.dst;
  context.version = VELKARIS_VERSION;
  context.tzVersion = zoneDatabaseVersion();
  context.place = request.place;
  context.zoneSource = zoneSourceName(request.zoneSource);
  if (request.zoneSource == ZoneSource::Machine) context.zoneName = machineZoneName();
  context.elevationMetres = request.events.definitions.elevationMetres;
  return context;
}

// Writes the run: the JSON document or the text with its closing lines, and the calendar. The
// text is made whole before any of it is gathered for standard output.
Result<> writeRun(const Request& request, const Computed& computed, const Invocation& invocation, RunOutput& output) {
  std::ostringstream text(std::ios_base::ate);  // ate: a document handed over by str() is written on after
  const OutputPlan& plan = request.output;
  const bool events = request.mode == RunMode::Events;
  const bool calendarToStandardOutput = computed.calendar && plan.calendarToStandardOutput;
  const bool chartToStandardOutput = computed.chart && plan.chartToStandardOutput;
  if (plan.documentAlone()) {
    // The calendar or the chart alone on standard output, as a program reading it expects.
  } else if (plan.json) {
    const JsonRunContext context = jsonContext(request);
    if (events) {
      text << eventsDocumentText(request.observer, request.moment.instant, computed.events, request.zone, context,
                                 request.events.definitions);
    } else {
      text.str(request.mode == RunMode::Days
                   ? daysDocumentText(request.observer, request.moment.instant, computed.days, request.zone, context)
                   : writeJson(runDocument(*computed.values, request.zone, context)));
    }
  } else if (events) {
    text << eventLines(computed.events, request.zone);
  } else {
    const bool days = request.mode == RunMode::Days;
    writeRunText(text, request.zone, {request.moment.local, request.moment.instant}, days ? nullptr : &*computed.values,
                 days ? &computed.days : nullptr, plan.debug, request.dst);
  }
  if (request.fromParameterFile) {
    (plan.forScripts || plan.documentAlone() ? output.echo() : text)
        << "---------------- Warning: Using values from: " << GetExecutableNameNoExt() << ".ini ----------------\n";
  }
  if (plan.debug && !plan.json && !events && !plan.documentAlone()) text << "Time_t: " << invocation.now << '\n';
  if (calendarToStandardOutput) text << *computed.calendar;
  if (chartToStandardOutput) text << *computed.chart;
  output.gather(std::move(text).str());
  if (computed.chart && plan.chartFile) {
    const Result<> written = writeRunFile("chart", *plan.chartFile, *computed.chart, invocation.parameterFile, output);
    if (!written) return written;
  }
  if (!computed.calendar || !plan.calendarFile) return {};
  return writeRunFile("calendar", *plan.calendarFile, *computed.calendar, invocation.parameterFile, output);
}

// --wait: waits for the event and writes its line, or its JSON object with --json. None within
// the horizon fails the run at once.
Result<> waitAndWrite(const Request& request, const Invocation& invocation, RunOutput& output) {
  SystemWaitClock clock(invocation.clockShift);
  const EventRequest& events = request.events;
  const auto event = waitForEvent(almanac::firstEventSearch(request.observer, *events.wait, events.definitions),
                                  events.offsetSeconds, clock, events.lateSeconds);
  if (!event) return tl::unexpected(event.error());
  if (!*event) {
    return fail({std::string("No ") + almanac::eventKey(*events.wait) +
                 (events.offsetSeconds != 0.0 ? " (with its offset)" : "") + " within 366 days at this place."});
  }
  output.text() << (request.output.json ? writeJson(eventObject(**event, request.zone, &request.observer))
                                        : eventLine(**event, request.zone) + "\n");
  return {};
}

// The notes of a run on standard error: the machine's zone far from the coordinates' own (for
// coordinates given as options, not for the answers of the interactive mode), no location at all,
// a table zone whose clocks are on summer time.
void writeNotes(const Request& request, const Invocation& invocation, RunOutput& output) {
  if (request.output.quiet) return;
  const std::int64_t moment = request.moment.instant.unixSecondsFloor();
  const bool coordinatesAlone = request.locationGiven && !request.countryKey && !request.place;
  if (invocation.arguments.size() != 1 && request.zoneSource == ZoneSource::Machine && coordinatesAlone) {
    if (const auto note = machineZoneNote(request.observer, request.zone, moment)) output.message({*note});
  }
  if (!request.locationGiven) {
    output.message({"No location given; using latitude 0, longitude 0 (give one with --coords)."});
  }
  if (const auto note = tableZoneSeasonNote(request.zone, moment)) output.message({*note});
  if (const auto note = machineConversionsNote(request.zone)) output.message({*note});
}

// The sky view window, once everything is written.
void showWindow(const Request& request, const RunValues& values, const std::string& directory) {
  const std::optional<std::tm> local = request.zone.civilRecord(request.moment.instant.unixSecondsFloor());
  publishRunState(request, values, isDaytime(local.value_or(request.moment.local)), directory);
  // The Moon's picture turned as the observer sees its lit edge.
  const auto brightLimb =
      static_cast<float>(almanac::moonLookAt(values.observer, values.instant).zenithBrightLimbAngleDeg);
  showMoonSunPos(sunHorX, sunHorY, moonHorX, moonHorY, moonPhase, moonIllumination, itIsDaytime, moonAge, thePath,
                 brightLimb);
}

// --list-places: the places the text names, the most populous first; the closest names when
// nothing matches.
Result<> listPlaces(std::ostream& out, const std::string& text) {
  const std::vector<gazetteer::Place> places = holdsLineBreak(text) ? std::vector<gazetteer::Place>{}
                                                                     : gazetteer::findPlaces(text);
  if (places.empty()) return fail(placeNotFoundLines(text));
  out << placeListText(places);
  return {};
}

void writeHeader(RunOutput& output) {
  output.text() << "Velkaris " VELKARIS_VERSION " - Sun and Moon positions, phases, rise and set times\n";
}

// Where the echo lines go: nowhere on a script's quiet success, on standard error beside a document
// for a program, else with the text.
EchoPlace echoPlace(const OutputPlan& plan) {
  if (plan.quiet) return EchoPlace::Nowhere;
  return plan.forScripts || plan.documentAlone() ? EchoPlace::StandardError : EchoPlace::StandardOutput;
}

// One run: read the inputs (and in the interactive mode ask for them), settle the request, save
// the command line, compute, write. Its exit status: 0, or with --is 1 when the state does not
// hold.
Result<int> run(const Invocation& invocation, RunOutput& output) {
  if (Result<> alone = checkQuestionAlone(invocation.arguments); !alone) return tl::unexpected(alone.error());
  RunInputs inputs;
  const Result<Walk> walk = readInputs(invocation, inputs, output);
  if (!walk || *walk == Walk::Finished) return walk.map([](Walk) { return 0; });
  const bool listing = inputs.listZones || inputs.listPlaces;
  const bool question = inputs.events.is || inputs.events.wait;
  const bool header = !inputs.json && !inputs.events.list && !question && !listing;
  // A run with one argument asks for the rest, unless it lists or it is a script's.
  const bool interactive = invocation.arguments.size() == 1 && !listing && !scriptMode(inputs);
  if (interactive) {
    if (header) writeHeader(output);
    if (Result<> asked = askInteractively(inputs, invocation.now, std::cin, output.prompts()); !asked) {
      return tl::unexpected(asked.error());
    }
  }
  const Result<Request> settled = settleRequest(inputs, invocation.now);
  if (!settled) return tl::unexpected(settled.error());
  const Request& request = *settled;
  if (request.mode == RunMode::ListZones) {
    listZones(output.text(), request.dstGiven, invocation.now);
    return 0;
  }
  if (request.mode == RunMode::ListPlaces) return listPlaces(output.text(), *request.events.placesNamed).map([] { return 0; });
  output.placeEcho(echoPlace(request.output));
  for (const std::string& line : request.echoLines) output.echo() << line << '\n';
  if (header && !interactive && !request.output.documentAlone()) writeHeader(output);
  if (!request.notes.empty() && !request.output.quiet) output.message(request.notes);
  // A script's question leaves the parameter file as it was.
  if (request.mode == RunMode::Is) {
    return almanac::stateHolds(request.observer, request.moment.instant, *request.events.is, request.events.definitions) ? 0 : 1;
  }
  if (request.mode == RunMode::Wait) return waitAndWrite(request, invocation, output).map([] { return 0; });
  saveInputs(invocation, output);
  writeNotes(request, invocation, output);
  const Result<Computed> computed = computeRun(request, invocation.now);
  if (!computed) return tl::unexpected(computed.error());
  if (Result<> written = writeRun(request, *computed, invocation, output); !written) {
    return tl::unexpected(written.error());
  }
  // Everything is written before the window opens; output that could not be written fails the run.
  if (!output.flush()) return fail({"Error writing output."});
  if (request.output.graphics) showWindow(request, *computed->values, invocation.directory);
  return 0;
}

// The instants of the years the program computes, 0000-01-01 00:00:00 to 9999-12-31 23:59:59 UTC
// (the years of its dates), in seconds since 1970-01-01 00:00:00 UTC.
constexpr double kEarliestTestNow = -62167219200.0;
constexpr double kLatestTestNow = 253402300799.0;

// The test clock: VELKARIS_TEST_NOW=<Unix seconds> makes the run's "now" that instant (for the
// tests of --wait, --is and --events; not for use otherwise). The distance from the real clock,
// or zero when it is not set; a value that is not a number of seconds within the years the
// program computes is refused, so no run starts at an instant it cannot hold.
Result<double> testClockShift() {
  const auto text = platform::environmentVariable("VELKARIS_TEST_NOW");
  if (!text || text->empty()) return 0.0;
  char* end = nullptr;
  const double now = std::strtod(text->c_str(), &end);
  if (end != text->c_str() + text->size() || !std::isfinite(now) || now < kEarliestTestNow || now > kLatestTestNow) {
    return fail({"Invalid VELKARIS_TEST_NOW: " + shownValue(*text) +
                 " (Unix seconds of an instant of the years 0000 to 9999)."});
  }
  return now - platform::realTimeNow();
}

}  // namespace

int runSequence(int argc, char** argv) {
  platform::prepareConsole();
  Invocation invocation;
  invocation.arguments = platform::commandLineArguments(argc, argv);
  invocation.directory = GetExecutableDir();
  invocation.parameterFile = parameterFilePath(invocation.directory);
  RunOutput output;
  Result<int> result;
  if (const Result<double> shift = testClockShift(); !shift) {
    result = tl::unexpected(shift.error());
  } else {
    invocation.clockShift = *shift;
    invocation.now = static_cast<std::int64_t>(std::time(nullptr));
    if (invocation.clockShift != 0.0) {
      invocation.now = static_cast<std::int64_t>(std::floor(platform::realTimeNow() + invocation.clockShift));
    }
    try {
      result = run(invocation, output);
    } catch (const std::exception&) {
      // The inputs are checked before the computation; what a lower layer still refuses is not the
      // user's to read in its own words.
      result = fail({"The run could not be computed for these inputs (an internal limit was reached)."});
    }
  }
  // Output that could not be written fails the run.
  if (result && !output.flush()) result = fail({"Error writing output."});
  if (!result) {
    output.report(result.error());
    // A question (--is) answers 0 or 1; its errors, bad options included, are status 2, as test(1) does.
    return namesOption(invocation.arguments, "--is") ? 2 : result.error().status;
  }
  return *result;
}
