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
#include "almanac/event_list.h"
#include "app/chart_output.h"
#include "app/days_and_calendar.h"
#include "app/event_run.h"
#include "app/failure.h"
#include "app/interactive_prompts.h"
#include "app/message_text.h"
#include "app/options.h"
#include "app/parameter_file.h"
#include "app/place_choice.h"
#include "app/process_state.h"
#include "app/run_inputs.h"
#include "app/run_output.h"
#include "app/zone_choice.h"
#include "location/civil_time.h"
#include "location/zone_database.h"
#include "location/country_tables.h"
#include "location/instant.h"
#include "location/time_zones.h"
#include "location/zone.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "platform/real_time_sleep.h"
#include "report/day_table_text.h"
#include "report/event_lines.h"
#include "report/icalendar.h"
#include "report/json_report.h"
#include "report/run_report.h"
#include "report/year_chart_svg.h"
#include "view/sky_view_launcher.h"
#include "version.h"

namespace {

const std::string kRule(40, '-');

// What the process gives a run: its command line, the clock when it started, and where the
// executable and its parameter file lie.
struct Invocation {
  std::vector<std::string> arguments;
  std::int64_t now = 0;  // seconds since 1970-01-01 00:00:00 UTC
  double clockShift = 0.0;  // the test clock's distance from the real-time clock, seconds (VELKARIS_TEST_NOW)
  std::string directory;
  std::string parameterFile;
};

// The command line saved by an earlier run, applied as the options are. Nothing to do when there
// is no parameter file; a file that cannot be used, or a value it holds that is refused, ends the
// run.
Result<Walk> loadSavedValues(RunInputs& inputs, const std::string& path, RunOutput& output) {
  if (!platform::fileExists(path)) return Walk::Continue;
  std::ostringstream echo;
  const Result<std::vector<std::string>> saved = readConfig(path, echo, std::cerr);
  if (!saved) return tl::unexpected(saved.error());
  // The lines that echo saved values go where the run's text goes: standard error with --json.
  output.setJson(writesForScripts(*saved));
  output.echo() << echo.str();
  Result<Walk> walk = processOptions(*saved, inputs, output.text(), output.echo());
  if (!walk) walk.error().lines.push_back("Error reading configuration. " + shownPath(path));
  inputs.fromParameterFile = true;
  return walk;
}

// The run's inputs: the options of the command line or, without arguments, the saved ones.
Result<Walk> readInputs(const Invocation& invocation, RunInputs& inputs, RunOutput& output) {
  if (invocation.arguments.empty()) return loadSavedValues(inputs, invocation.parameterFile, output);
  output.setJson(writesForScripts(invocation.arguments));
  return processOptions(invocation.arguments, inputs, output.text(), output.echo());
}

// The run's local date-time and its instant. With nothing given, the current instant in the zone;
// a date given alone takes the zone's current time of day, or with a table of days the day's first
// instant (00:00, or when the zone's clocks jump over midnight, the instant they jump). A local
// time that the zone skips is refused; one that it repeats is its first occurrence.
struct RunMoment {
  std::tm local{};  // as the "Date-Time: " line shows it
  Instant instant;
};

Result<RunMoment> settleMoment(const RunInputs& inputs, const Zone& zone, std::int64_t now) {
  const std::tm zoneNow = zone.civilRecord(now).value_or(utcRecordFromMoment(now));
  if (inputs.start == StartKind::Now) return RunMoment{zoneNow, Instant::fromUnixSecondsUtc(now)};
  std::tm local = inputs.localTime;
  const bool dayStart = inputs.start == StartKind::DateOnly && (inputs.days || inputs.events.list);
  if (dayStart) {
    local.tm_hour = local.tm_min = local.tm_sec = 0;
  } else if (inputs.start == StartKind::DateOnly) {
    local.tm_hour = zoneNow.tm_hour;
    local.tm_min = zoneNow.tm_min;
    local.tm_sec = zoneNow.tm_sec;
  }
  const LocalTimeResolution resolution = zone.resolve(local);
  switch (resolution.kind) {
    case LocalTimeResolution::Kind::Unique:
    case LocalTimeResolution::Kind::Repeated:
      return RunMoment{local, Instant::fromUnixSecondsUtc(resolution.unixSecondsUtc)};
    case LocalTimeResolution::Kind::Skipped:
      if (dayStart) {
        const std::int64_t start = zone.localDays(local, 1).front().startUtc;
        return RunMoment{zone.civilRecord(start).value_or(local), Instant::fromUnixSecondsUtc(start)};
      }
      return fail({"The local time " + formatTime(local) + " does not exist in the time zone " + zone.name() +
                   ": its clocks go from " + utcOffsetName(resolution.offsetBeforeSeconds) + " to " +
                   utcOffsetName(resolution.offsetAfterSeconds) + " then."});
    case LocalTimeResolution::Kind::Unknown:
      break;
  }
  // The system cannot convert that date in its zone: the offset in force now stands for it.
  const int offset = zone.offsetSecondsAt(now).value_or(0);
  return RunMoment{local, Instant::fromUnixSecondsUtc(momentFromUtcRecord(local) - offset)};
}

// The lines of debug mode between the "Date-Time: " line and the reports. The UTC record is the
// local record shifted by the offset without normalisation, so an hour before the offset shows as
// a negative hour of the local day.
void writeDebugMoment(std::ostream& out, const RunMoment& moment, int offsetSeconds) {
  const std::tm utc = ConvertLocalTimeToUTC(moment.local, offsetSeconds);
  const double jd = moment.instant.jdUtc();
  std::ostringstream text;
  text << std::fixed;
  text << "(Debug) Time Zone Offset: " << formatOffsetHours(offsetSeconds) << '\n'
       << "(Debug) Julian (usrJD) " << jd << '\n'
       << "Year: " << utc.tm_year + 1900 << "\nMonth: " << utc.tm_mon + 1 << "\nDay: " << utc.tm_mday
       << "\nHour: " << utc.tm_hour << "\nMinute: " << utc.tm_min << "\nSecond: " << utc.tm_sec << '\n'
       << "(Debug) Julian Date: " << jd << '\n'
       << "(Debug) Julian Date: " << jd + 1.0 << '\n';  // the next day
  out << text.str() << std::flush;
}

// Copies the run's values to the process-wide variables, the one place that sets them.
void publishRunState(const RunInputs& inputs, const RunValues& values, bool daytime, const std::string& directory) {
  debug = inputs.debug;
  graphics = inputs.graphics;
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

// The table of days from the run's local date (the date given, even when the zone skips it): the
// whole of each day, from its first instant.
// With --events, one day without --days, and what the listed and the calendar's kinds need.
std::vector<almanac::AlmanacDay> computeDays(const RunInputs& inputs, const Zone& zone, const RunMoment& moment) {
  const std::tm& firstDate = inputs.start == StartKind::DateOnly ? inputs.localTime : moment.local;
  std::vector<almanac::EventKind> kinds;
  if (inputs.events.list) kinds = listedKinds(inputs.events);
  if (inputs.calendarPath) {
    const std::vector<almanac::EventKind> more = calendarKinds(inputs.events);
    kinds.insert(kinds.end(), more.begin(), more.end());
  }
  return almanac::computeAlmanac(inputs.observer, zone.localDays(firstDate, inputs.days.value_or(1)),
                                 almanacSettings(inputs.events, kinds));
}

// The text of a run: the lines around the reports (or the table of days) and the reports.
void writeRunText(std::ostream& out, const RunInputs& inputs, const Zone& zone, const RunMoment& moment,
                  const RunValues* values, const std::vector<almanac::AlmanacDay>* days) {
  const Instant& instant = moment.instant;
  const int offsetSeconds = zone.offsetSecondsAt(instant.unixSecondsFloor()).value_or(0);
  if (inputs.debug) out << zoneOffsetDebugLine(zone, instant.unixSecondsFloor()) << std::endl;
  out << "Date-Time: " << formatTime(moment.local) << " (" << zone.name() << ")" << std::endl;
  if (inputs.debug) writeDebugMoment(out, moment, offsetSeconds);
  if (values != nullptr) writeReports(out, *values, zone, inputs.debug ? ReportDetail::Debug : ReportDetail::Normal);
  if (days != nullptr) {
    out << kRule << std::endl;
    writeDayTableText(out, *days, zone, inputs.dst);
  }
  if (inputs.debug) {
    const auto [year, month, day, hour, minute, second] = JDToGregorian(instant.jdUtc());
    out << kRule << std::endl;
    out << "(Debug) Gregorian Date: " << year << "-" << month << "-" << day << " " << hour << ":" << minute << ":"
        << second << std::endl;
  }
  const std::optional<std::tm> local = zone.civilRecord(instant.unixSecondsFloor());
  out << "Time Zone: " << zone.name() << " TZ Offset: " << zoneOffsetText(zone, instant.unixSecondsFloor(), inputs.dst)
      << std::endl;
  out << "--------------------" << (local ? formatTime(*local) : kUnknownTimeText) << "--------------------" << std::endl;
}

// The zone the run names and the run's moment in it.
struct Setting {
  Zone zone;
  RunMoment moment;
};

Result<Setting> settleZoneAndMoment(RunInputs& inputs, std::int64_t now, RunOutput& output) {
  if (const std::vector<std::string> lines = settlePlaceZone(inputs); !lines.empty()) output.message(lines);
  const std::optional<Zone> zone = chooseZone(inputs.zoneName, inputs.dst);
  if (!zone) return tl::unexpected(zoneNotFound(inputs.zoneName, inputs.dst));
  return settleMoment(inputs, *zone, now).map([&](const RunMoment& moment) { return Setting{*zone, moment}; });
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
  std::optional<RunValues> values;         // the reports' values (also what the window shows)
  std::vector<almanac::AlmanacDay> days;   // --days: the table of days
  std::vector<almanac::Event> events;      // --events: the listed events, in time order
  std::vector<almanac::SkyEvent> details;  // the records of their seasons, apsides and eclipses
  std::optional<std::string> calendar;     // --ics: the iCalendar text
  std::optional<std::string> chart;        // --svg: the chart of the days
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

std::vector<icalendar::Entry> calendarOfEvents(const ListedEvents& listed, const Zone& zone,
                                              const Coordinates& observer) {
  return eventCalendarEntries(listed.events, zone, observer, listed.details);
}

Result<Computed> computeRun(const RunInputs& inputs, const Setting& setting, std::int64_t now) {
  Computed computed;
  // A table of days replaces the reports; their values are still what the window shows.
  const bool tableOfDays = inputs.days || inputs.events.list;
  if (!tableOfDays || inputs.graphics) {
    const bool exports = !tableOfDays && (inputs.json || inputs.calendarPath);
    computed.values = computeRunValues(inputs.observer, setting.moment.instant,
                                       exports ? ExportedPhases::Include : ExportedPhases::Omit);
  }
  if (tableOfDays) computed.days = computeDays(inputs, setting.zone, setting.moment);
  if (inputs.events.list) {
    ListedEvents listed = listEvents(inputs.observer, computed.days, listedKinds(inputs.events));
    computed.events = std::move(listed.events);
    computed.details = std::move(listed.details);
  }
  if (inputs.calendarPath) {
    const std::vector<almanac::EventKind> kinds = calendarKinds(inputs.events);
    const bool phases = phasesOnly(kinds);
    auto entries = !tableOfDays ? calendarEntries(computed.values->phases, setting.zone)
                   : phases     ? calendarEntries(computed.days, setting.zone)
                                : calendarOfEvents(listEvents(inputs.observer, computed.days, kinds), setting.zone,
                                                   inputs.observer);
    if (inputs.place) {
      for (icalendar::Entry& entry : entries) entry.place = gazetteer::placeLabel(*inputs.place);
    }
    Result<std::string> text = calendarText(entries, now, phases);
    if (!text) return tl::unexpected(text.error());
    computed.calendar = std::move(*text);
  }
  if (inputs.chartPath) {
    const auto title = inputs.place ? std::optional(gazetteer::placeTitle(*inputs.place)) : std::nullopt;
    computed.chart = yearChartSvg(computed.days, setting.zone, {inputs.observer, inputs.countryKey, title});
  }
  return computed;
}

// Whether --ics names standard output: "-", or the file standard output goes to (/dev/stdout, or
// the redirected file by its name), where the calendar follows the run's text instead of
// replacing the file under it.
bool calendarOnStandardOutput(const RunInputs& inputs) {
  return inputs.calendarPath &&
         (*inputs.calendarPath == "-" || platform::outputTarget(*inputs.calendarPath) == platform::OutputTarget::StandardOutput);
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

// The altitudes of the events only the list of events holds.
EventDefinitions eventDefinitions(const EventInputs& events) {
  return {events.goldenLowDeg, events.goldenHighDeg, events.blueLowDeg, events.blueHighDeg, events.altitudeDeg};
}

// What the JSON document says about the run besides its values.
JsonRunContext jsonContext(const RunInputs& inputs) {
  JsonRunContext context;
  context.country = inputs.countryKey;
  context.dst = inputs.dst;
  context.version = VELKARIS_VERSION;
  context.tzVersion = zone_database::inUse().version;
  context.place = inputs.place;
  context.zoneSource = zoneSourceName(inputs.zoneSource);
  if (inputs.zoneSource == ZoneSource::Machine) context.zoneName = platform::machineZoneName();
  context.elevationMetres = inputs.events.elevationMetres;
  return context;
}

// Writes the run: the JSON document or the text with its closing lines, and the calendar. The
// text is made whole before any of it is gathered for standard output.
Result<> writeRun(const RunInputs& inputs, const Setting& setting, const Computed& computed,
                  const Invocation& invocation, RunOutput& output) {
  std::ostringstream text;
  const bool calendarToStandardOutput = computed.calendar && calendarOnStandardOutput(inputs);
  if (inputs.json) {
    const JsonRunContext context = jsonContext(inputs);
    if (inputs.events.list) {
      text << eventsDocumentText(inputs.observer, setting.moment.instant, computed.events, setting.zone, context,
                                 eventDefinitions(inputs.events), computed.details);
    } else {
      text << writeJson(inputs.days ? daysDocument(inputs.observer, setting.moment.instant, computed.days,
                                                   setting.zone, context)
                                    : runDocument(*computed.values, setting.zone, context));
    }
  } else if (inputs.events.list) {
    // The lines alone, for scripts; with --ics - standard output holds the calendar instead.
    if (!calendarToStandardOutput) text << eventLines(computed.events, setting.zone, computed.details);
  } else {
    writeRunText(text, inputs, setting.zone, setting.moment, inputs.days ? nullptr : &*computed.values,
                 inputs.days ? &computed.days : nullptr);
  }
  if (inputs.fromParameterFile) {
    (inputs.json || inputs.events.list ? output.echo() : text) << "---------------- Warning: Using values from: " << GetExecutableNameNoExt()
                                         << ".ini ----------------\n";
  }
  if (inputs.debug && !inputs.json && !inputs.events.list) text << "Time_t: " << invocation.now << '\n';
  if (calendarToStandardOutput) text << *computed.calendar;
  if (computed.chart && *inputs.chartPath == "-") text << *computed.chart;
  output.text() << text.str();
  if (computed.chart && *inputs.chartPath != "-") {
    const Result<> written = writeRunFile("chart", *inputs.chartPath, *computed.chart, invocation.parameterFile, output);
    if (!written) return written;
  }
  if (!computed.calendar || calendarToStandardOutput) return {};
  return writeRunFile("calendar", *inputs.calendarPath, *computed.calendar, invocation.parameterFile, output);
}

// --wait: waits for the event and writes its line, or its JSON object with --json. None within
// the horizon fails the run at once.
Result<> waitAndWrite(const RunInputs& inputs, const Setting& setting, const Invocation& invocation,
                      RunOutput& output) {
  SystemWaitClock clock(invocation.clockShift);
  const auto event = waitForEvent(firstEventSearch(inputs.observer, inputs.events), inputs.events.offsetSeconds, clock);
  if (!event) return tl::unexpected(event.error());
  if (!*event) {
    return fail({std::string("No ") + almanac::eventKey(*inputs.events.wait) +
                 (inputs.events.offsetSeconds != 0.0 ? " (with its offset)" : "") +
                 " within 366 days at this place."});
  }
  const std::optional<almanac::SkyEvent> details = skyEventOf(inputs.observer, **event);
  const almanac::SkyEvent* found = details ? &*details : nullptr;
  output.text() << (inputs.json ? writeJson(eventObject(**event, setting.zone, found))
                                : eventLine(**event, setting.zone, found) + "\n");
  return {};
}

// The notes of a run on standard error: the machine's zone far from the coordinates' own (for
// coordinates given as options, not for the answers of the interactive mode), no location at all,
// a table zone whose clocks are on summer time.
void writeNotes(const RunInputs& inputs, const Invocation& invocation, const Setting& setting, RunOutput& output) {
  const std::int64_t moment = setting.moment.instant.unixSecondsFloor();
  if (invocation.arguments.size() != 1) {
    if (const auto note = machineZoneNote(inputs, setting.zone, moment)) output.message({*note});
  }
  if (!inputs.locationGiven) {
    output.message({"No location given; using latitude 0, longitude 0 (give one with --coords)."});
  }
  if (const auto note = tableZoneSeasonNote(setting.zone, moment)) output.message({*note});
  if (const auto note = machineConversionsNote(setting.zone)) output.message({*note});
}

// The sky view window, once everything is written.
void showWindow(const RunInputs& inputs, const Setting& setting, const RunValues& values, const std::string& directory) {
  const std::optional<std::tm> local = setting.zone.civilRecord(setting.moment.instant.unixSecondsFloor());
  publishRunState(inputs, values, isDaytime(local.value_or(setting.moment.local)), directory);
  showMoonSunPos(sunHorX, sunHorY, moonHorX, moonHorY, moonPhase, moonIllumination, itIsDaytime, moonAge, thePath);
}

// Refuses the combinations of options that cannot go together: a second document on standard
// output beside the JSON one, a chart without days, the questions of scripts with wrong values.
Result<> checkRequest(const RunInputs& inputs) {
  if (inputs.json && inputs.calendarPath == "-") {
    return fail({"--ics - cannot go with --json: standard output holds the JSON document."});
  }
  if (inputs.json && calendarOnStandardOutput(inputs)) {
    return fail({"--ics " + shownPath(*inputs.calendarPath) +
                 " cannot go with --json: it is standard output, which holds the JSON document."});
  }
  if (Result<> chart = checkChartRequest(inputs); !chart) return chart;
  return checkEventInputs(inputs.events);
}

// One run: read the inputs, settle the zone and the moment, save the command line, compute, write.
// Its exit status: 0, or with --is 1 when the state does not hold.
Result<int> run(const Invocation& invocation, RunOutput& output) {
  RunInputs inputs;
  const Result<Walk> walk = readInputs(invocation, inputs, output);
  if (!walk || *walk == Walk::Finished) return walk.map([](Walk) { return 0; });
  if (inputs.listZones) {
    listZones(output.text(), inputs.dst, invocation.now);
    return 0;
  }
  if (inputs.listPlaces) return listPlaces(output.text(), *inputs.listPlaces).map([] { return 0; });
  if (Result<> checked = checkRequest(inputs); !checked) return tl::unexpected(checked.error());
  const bool question = inputs.events.is || inputs.events.wait;
  if (!inputs.json && !inputs.events.list && !question) {
    output.text() << "Velkaris " VELKARIS_VERSION " - Sun and Moon positions, phases, rise and set times\n";
  }
  if (invocation.arguments.size() == 1) {
    if (Result<> asked = askInteractively(inputs, invocation.now, std::cin, output.prompts()); !asked) {
      return tl::unexpected(asked.error());
    }
  }
  const Result<Setting> setting = settleZoneAndMoment(inputs, invocation.now, output);
  if (!setting) return tl::unexpected(setting.error());
  // A script's question leaves the parameter file as it was.
  if (inputs.events.is) return stateHolds(inputs.observer, setting->moment.instant, inputs.events) ? 0 : 1;
  if (inputs.events.wait) return waitAndWrite(inputs, *setting, invocation, output).map([] { return 0; });
  saveInputs(invocation, output);
  writeNotes(inputs, invocation, *setting, output);
  const Result<Computed> computed = computeRun(inputs, *setting, invocation.now);
  if (!computed) return tl::unexpected(computed.error());
  if (Result<> written = writeRun(inputs, *setting, *computed, invocation, output); !written) {
    return tl::unexpected(written.error());
  }
  // Everything is written before the window opens; output that could not be written fails the run.
  if (!output.flush()) return fail({"Error writing output."});
  if (inputs.graphics) showWindow(inputs, *setting, *computed->values, invocation.directory);
  return 0;
}

// The test clock: VELKARIS_TEST_NOW=<Unix seconds> makes the run's "now" that instant (for the
// tests of --wait, --is and --events; not for use otherwise). The distance from the real clock,
// or zero.
double testClockShift() {
  const auto text = platform::environmentVariable("VELKARIS_TEST_NOW");
  if (!text || text->empty()) return 0.0;
  char* end = nullptr;
  const double now = std::strtod(text->c_str(), &end);
  if (end != text->c_str() + text->size() || !std::isfinite(now)) return 0.0;
  return now - platform::realTimeNow();
}

}  // namespace

int runSequence(int argc, char** argv) {
  platform::prepareConsole();
  Invocation invocation;
  invocation.arguments = platform::commandLineArguments(argc, argv);
  invocation.clockShift = testClockShift();
  invocation.now = static_cast<std::int64_t>(std::time(nullptr));
  if (invocation.clockShift != 0.0) {
    invocation.now = static_cast<std::int64_t>(std::floor(platform::realTimeNow() + invocation.clockShift));
  }
  invocation.directory = GetExecutableDir();
  invocation.parameterFile = parameterFilePath(invocation.directory);
  RunOutput output;
  Result<int> result;
  try {
    result = run(invocation, output);
  } catch (const std::exception&) {
    // The inputs are checked before the computation; what a lower layer still refuses is not the
    // user's to read in its own words.
    result = fail({"The run could not be computed for these inputs (an internal limit was reached)."});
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
