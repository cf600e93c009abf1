#include "app/run_sequence.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "app/days_and_calendar.h"
#include "app/options.h"
#include "app/parameter_file.h"
#include "app/process_state.h"
#include "app/run_inputs.h"
#include "app/zone_choice.h"
#include "location/civil_time.h"
#include "location/country_tables.h"
#include "location/instant.h"
#include "location/time_zones.h"
#include "location/zone.h"
#include "platform/platform.h"
#include "report/day_table_text.h"
#include "report/json_report.h"
#include "report/run_report.h"
#include "view/sky_view_launcher.h"
#include "version.h"

namespace {

const std::string kRule(40, '-');

// One line from standard input after a prompt on `out`; the end of input reads as an empty answer.
std::string prompt(std::ostream& out, const std::string& text) {
  out << text << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) line.clear();
  return line;
}

// Location, date-time and zone asked for one by one. Returns the exit status when an answer is
// rejected.
std::optional<int> askInteractively(RunInputs& inputs, std::int64_t now, std::ostream& out) {
  const std::string choice = toLowerCase(prompt(out, "Enter 'c' for country name or 'o' for direct coordinates: "));
  if (choice == "c" || choice == "country") {
    const std::string location = prompt(out, "Enter country abbreviation or full name: ");
    if (!applyCountryValue(location, inputs, out)) {
      std::cerr << "Invalid country name or abbreviation." << std::endl;
      return 1;
    }
  } else if (choice == "o" || choice == "coordinates" || choice.empty()) {
    const std::string location = prompt(out, "Enter coordinates (latitude, longitude): ");
    if (!applyCoordinatesValue(location, inputs, out, std::cerr)) return 1;
  } else {
    std::cerr << "Invalid input type. Please enter 'country' or 'coordinates'." << std::endl;
    return 1;
  }
  const std::string date = prompt(out, "Enter date and time (DD-MM-YYYY HH:MM:SS) or leave blank for now: ");
  if (date.empty()) {
    inputs.start = StartKind::Now;
    out << "Date-Time: " << formatTime(utcRecordFromMoment(now)) << " (GMT)" << std::endl;
  } else if (!applyStartValue(date, inputs, std::cerr)) {
    return 1;
  }
  inputs.zoneName = getUserTimeZone(std::cin, out);
  return std::nullopt;
}

// Values saved by an earlier run. Returns the exit status when the file cannot be used or a saved
// value is rejected.
std::optional<int> loadSavedValues(RunInputs& inputs, Config& config, const std::string& path) {
  if (!platform::fileExists(path)) return std::nullopt;
  // The lines that echo saved values go where the run's text goes: standard error with --json.
  std::ostringstream echo;
  const ConfigRead read = readConfig(path, echo);
  const auto refuse = [&](const std::string& reason) {
    std::cerr << "Error reading configuration. " << path << std::endl;
    if (!reason.empty()) std::cerr << reason << std::endl;
    return 1;
  };
  if (!read.config) return refuse(read.reason);
  config = *read.config;
  std::ostream& out = config.jsonFlag ? std::cerr : std::cout;
  out << echo.str() << std::flush;
  const bool valid =
      (config.coordsText.empty() || applyCoordinatesValue(config.coordsText, inputs, out, std::cerr)) &&
      (config.startText.empty() || applyStartValue(config.startText, inputs, std::cerr)) &&
      (config.daysText.empty() || applyDaysValue(config.daysText, inputs, std::cerr)) &&
      (config.calendarText.empty() || applyCalendarValue(config.calendarText, inputs, std::cerr));
  if (!valid) return refuse("");
  if (!config.zoneText.empty()) {
    if (!zoneKnown(config.zoneText, config.dstFlag)) {
      writeZoneNotFound(std::cerr, config.zoneText, config.dstFlag);
      return refuse("");
    }
    inputs.zoneName = config.zoneText;
  }
  inputs.graphics = config.graphicsFlag;
  inputs.dst = config.dstFlag;
  inputs.json = config.jsonFlag;
  config.loadedFromFile = true;
  return std::nullopt;
}

// "UTC+1", "UTC-5", "UTC+5.75" of an offset in seconds.
std::string utcOffsetName(int offsetSeconds) {
  return std::string("UTC") + (offsetSeconds >= 0 ? "+" : "") + formatOffsetHours(offsetSeconds);
}

// The run's local date-time and its instant. With nothing given, the current instant in the zone;
// a date given alone takes the zone's current time of day, or with a table of days the day's first
// instant (00:00, or when the zone's clocks jump over midnight, the instant they jump). A local
// time that the zone skips is refused; one that it repeats is its first occurrence.
struct RunMoment {
  std::tm local{};  // as the "Date-Time: " line shows it
  Instant instant;
};

std::optional<RunMoment> settleMoment(const RunInputs& inputs, const Zone& zone, std::int64_t now) {
  const std::tm zoneNow = zone.civilRecord(now).value_or(utcRecordFromMoment(now));
  if (inputs.start == StartKind::Now) return RunMoment{zoneNow, Instant::fromUnixSecondsUtc(now)};
  std::tm local = inputs.localTime;
  const bool dayStart = inputs.start == StartKind::DateOnly && inputs.days;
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
      std::cerr << "The local time " << formatTime(local) << " does not exist in the time zone " << zone.name()
                << ": its clocks go from " << utcOffsetName(resolution.offsetBeforeSeconds) << " to "
                << utcOffsetName(resolution.offsetAfterSeconds) << " then." << std::endl;
      return std::nullopt;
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
std::vector<almanac::AlmanacDay> computeDays(const RunInputs& inputs, const Zone& zone, const RunMoment& moment) {
  const std::tm& firstDate = inputs.start == StartKind::DateOnly ? inputs.localTime : moment.local;
  return almanac::computeAlmanac(inputs.observer, zone.localDays(firstDate, *inputs.days));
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

int run(int argc, char** argv) {
  const std::string directory = GetExecutableDir();
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  const std::string path = parameterFilePath(directory);
  const std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);

  RunInputs inputs;
  Config config;
  if (arguments.empty()) {
    if (auto status = loadSavedValues(inputs, config, path)) return *status;
  } else if (auto status = processOptions(arguments, inputs)) {
    return *status;
  }
  if (inputs.listZones) {
    listZones(std::cout, inputs.dst, now);
    return 0;
  }
  if (inputs.json && inputs.calendarPath == "-") {
    std::cerr << "--ics - cannot go with --json: standard output holds the JSON document." << std::endl;
    return 1;
  }
  // With --json standard output holds the document alone: the run's text is not written, and
  // prompts and messages go to standard error.
  std::ostream& prompts = inputs.json ? std::cerr : std::cout;

  if (!inputs.json) std::cout << "Velkaris " VELKARIS_VERSION " - Sun and Moon positions, phases, rise and set times" << std::endl;
  if (arguments.size() == 1) {
    if (auto status = askInteractively(inputs, now, prompts)) return *status;
  }

  const std::optional<Zone> zone = chooseZone(inputs.zoneName, inputs.dst);
  if (!zone) {
    writeZoneNotFound(std::cerr, inputs.zoneName, inputs.dst);
    return 1;
  }
  const std::optional<RunMoment> moment = settleMoment(inputs, *zone, now);
  if (!moment) return 1;
  if (!arguments.empty() && savesCommandLine(arguments)) {
    if (const auto failure = SaveParametersToIniFile(arguments, path)) {
      std::cerr << "Could not save the command line to " << path << ": " << *failure << std::endl;
    }
  }
  if (!inputs.locationGiven) {
    std::cerr << "No location given; using latitude 0, longitude 0 (give one with --coords)." << std::endl;
  }

  // Values first, then the writers. A table of days replaces the reports; their values are still
  // what the window shows.
  std::optional<RunValues> values;
  if (!inputs.days || inputs.graphics) {
    const bool exports = !inputs.days && (inputs.json || inputs.calendarPath);
    values = computeRunValues(inputs.observer, moment->instant, exports ? ExportedPhases::Include : ExportedPhases::Omit);
  }
  std::vector<almanac::AlmanacDay> days;
  if (inputs.days) days = computeDays(inputs, *zone, *moment);

  if (inputs.json) {
    // The whole document is made before any of it is written.
    const JsonRunContext context{inputs.countryKey, inputs.dst, VELKARIS_VERSION};
    std::cout << writeJson(inputs.days ? daysDocument(inputs.observer, moment->instant, days, *zone, context)
                                       : runDocument(*values, *zone, context));
  } else {
    writeRunText(std::cout, inputs, *zone, *moment, inputs.days ? nullptr : &*values, inputs.days ? &days : nullptr);
  }
  if (config.loadedFromFile) {
    prompts << "---------------- Warning: Using values from: " << GetExecutableNameNoExt() << ".ini"
            << " ----------------" << std::endl;
  }
  if (inputs.debug && !inputs.json) std::cout << "Time_t: " << now << std::endl;

  int status = 0;
  if (inputs.calendarPath) {
    const auto entries = inputs.days ? calendarEntries(days, *zone) : calendarEntries(values->phases, *zone);
    if (!writeCalendar(*inputs.calendarPath, entries, now, std::cout, std::cerr)) status = 1;
  }

  // Everything is written before the window opens; output that could not be written fails the run.
  if (!(std::cout << std::flush) || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::cerr << "Error writing output." << std::endl;
    return 1;
  }
  if (!inputs.graphics) return status;
  const std::optional<std::tm> local = zone->civilRecord(moment->instant.unixSecondsFloor());
  publishRunState(inputs, *values, isDaytime(local.value_or(moment->local)), directory);
  showMoonSunPos(sunHorX, sunHorY, moonHorX, moonHorY, moonPhase, moonIllumination, itIsDaytime, moonAge, thePath);
  return status;
}

}  // namespace

int runSequence(int argc, char** argv) {
  platform::prepareConsole();
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    // A date outside the range the reports can print ("Invalid Julian Date").
    std::cerr << error.what() << std::endl;
    return 1;
  }
}
