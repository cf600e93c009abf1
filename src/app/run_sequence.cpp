#include "app/run_sequence.h"

#include <cstdint>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/parameter_file.h"
#include "app/process_state.h"
#include "app/run_inputs.h"
#include "calculators/rise_set_phase_report.h"
#include "ephemeris/moon_phase_events_report.h"
#include "ephemeris/position_report.h"
#include "location/civil_time.h"
#include "location/country_tables.h"
#include "location/time_zones.h"
#include "platform/platform.h"
#include "view/sky_view_launcher.h"
#include "version.h"

namespace {

const std::string kRule(40, '-');

// One line from standard input after a prompt; the end of input reads as an empty answer.
std::string prompt(const std::string& text) {
  std::cout << text << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) line.clear();
  return line;
}

// Location, date-time and zone asked for one by one. Returns the exit status when an answer is
// rejected.
std::optional<int> askInteractively(RunInputs& inputs, const std::tm& utcNow) {
  const std::string choice = toLowerCase(prompt("Enter 'c' for country name or 'o' for direct coordinates: "));
  if (choice == "c" || choice == "country") {
    const std::string location = prompt("Enter country abbreviation or full name: ");
    if (!processCountryInput(toLowerCase(location), inputs.latitude, inputs.longitude)) {
      std::cerr << "Invalid country name or abbreviation." << std::endl;
      return 1;
    }
  } else if (choice == "o" || choice == "coordinates" || choice.empty()) {
    const std::string location = prompt("Enter coordinates (latitude, longitude): ");
    if (!applyCoordinatesValue(location, inputs, std::cerr)) return 1;
  } else {
    std::cerr << "Invalid input type. Please enter 'country' or 'coordinates'." << std::endl;
    return 1;
  }
  const std::string date = prompt("Enter date and time (DD-MM-YYYY HH:MM:SS) or leave blank for now: ");
  if (date.empty()) {
    inputs.start = StartKind::Now;
    std::cout << "Date-Time: " << formatTime(utcNow) << " (GMT)" << std::endl;
  } else if (!applyStartValue(date, inputs, std::cerr)) {
    return 1;
  }
  inputs.zoneName = getUserTimeZone();
  return std::nullopt;
}

// Values saved by an earlier run. Returns the exit status when a saved value is rejected.
std::optional<int> loadSavedValues(RunInputs& inputs, Config& config, const std::string& path) {
  if (!platform::fileExists(path)) return std::nullopt;
  if (!readConfig(path, config)) {
    std::cerr << "Error reading configuration. " << path << std::endl;
    return std::nullopt;
  }
  const bool valid = (config.coordsText.empty() || applyCoordinatesValue(config.coordsText, inputs, std::cerr)) &&
                     (config.startText.empty() || applyStartValue(config.startText, inputs, std::cerr));
  if (!valid) {
    std::cerr << "Error reading configuration. " << path << std::endl;
    return 1;
  }
  if (!config.zoneText.empty()) inputs.zoneName = config.zoneText;
  graphics = config.graphicsFlag;
  config.loadedFromFile = true;
  return std::nullopt;
}

// With a table zone, "now" (or the time of day of a date given alone) is the current instant in
// that zone, not the machine's wall clock.
void settleLocalTime(RunInputs& inputs, std::int64_t startInstant, int offsetMinutes) {
  if (inputs.zoneName == kSystemDefaultTimeZone || inputs.start == StartKind::Given) return;
  const std::tm zoneNow = utcRecordFromMoment(startInstant + offsetMinutes * 60LL);
  if (inputs.start == StartKind::Now) {
    inputs.localTime = zoneNow;
  } else {
    inputs.localTime.tm_hour = zoneNow.tm_hour;
    inputs.localTime.tm_min = zoneNow.tm_min;
    inputs.localTime.tm_sec = zoneNow.tm_sec;
  }
}

int run(int argc, char** argv) {
  thePath = GetExecutableDir();

  // Clock capture: the machine's local time and the true UTC of the same instant.
  const std::int64_t startInstant = static_cast<std::int64_t>(std::time(nullptr));
  RunInputs inputs;
  if (!platform::localTime(startInstant, inputs.localTime)) inputs.localTime = utcRecordFromMoment(startInstant);
  const std::tm utcNow = utcRecordFromMoment(startInstant);
  const std::string path = parameterFilePath();
  const std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);

  Config config;
  if (arguments.empty()) {
    if (auto status = loadSavedValues(inputs, config, path)) return *status;
  } else if (auto status = processOptions(arguments, inputs, path)) {
    return *status;
  }

  std::cout << "Velkaris " VELKARIS_VERSION " - Sun and Moon positions, phases, rise and set times" << std::endl;
  if (arguments.size() == 1) {
    if (auto status = askInteractively(inputs, utcNow)) return *status;
  }

  // Zone offset, the run's UTC record and its Julian Days.
  const bool systemZone = inputs.zoneName == kSystemDefaultTimeZone;
  const int offsetMinutes = systemZone ? getSystemTimeZoneOffset() : getTimeZoneOffsetInMinutes(inputs.zoneName);
  settleLocalTime(inputs, startInstant, offsetMinutes);
  const std::tm utcTime = ConvertLocalTimeToUTC(inputs.localTime, offsetMinutes);
  std::cout << "Date-Time: " << formatTime(inputs.localTime) << " (" << inputs.zoneName << ")" << std::endl;

  const double jd = GregorianToJD(utcTime);  // UTC scale
  if (debug) {
    std::cout << "(Debug) Time Zone Offset: " << formatOffsetHours(offsetMinutes) << std::endl;
    std::cout << std::fixed;
    std::cout << "(Debug) Julian (usrJD) " << jd << std::endl;
    std::cout << "Year: " << utcTime.tm_year + 1900 << "\n"
              << "Month: " << utcTime.tm_mon + 1 << "\n"
              << "Day: " << utcTime.tm_mday << "\n"
              << "Hour: " << utcTime.tm_hour << "\n"
              << "Minute: " << utcTime.tm_min << "\n"
              << "Second: " << utcTime.tm_sec << "\n";
    std::cout << "(Debug) Julian Date: " << jd << std::endl;
    std::cout << "(Debug) Julian Date: " << jd + 1.0 << std::endl;  // the next day
  }

  std::cout << kRule << std::endl;
  displayAstronomicalData(inputs.latitude, inputs.longitude, utcTime, jd);
  std::cout << kRule << std::endl;
  displayMoonPhasesEvents(utcTime, jd, inputs.zoneName);
  // The rise, set and phase report works on the run's true instant, shown in the chosen zone.
  moonRiseSetPhase(inputs.latitude, inputs.longitude, momentFromUtcRecord(utcTime),
                   systemZone ? std::nullopt : std::optional<int>(offsetMinutes), std::cout);
  // The civil record in normalised form (a leap second 60 carries into the minute).
  inputs.localTime = utcRecordFromMoment(momentFromUtcRecord(inputs.localTime));

  if (debug) {
    const auto [year, month, day, hour, minute, second] = JDToGregorian(jd);
    std::cout << kRule << std::endl;
    std::cout << "(Debug) Gregorian Date: " << year << "-" << month << "-" << day << " " << hour << ":" << minute << ":"
              << second << std::endl;
  }
  std::cout << "Time Zone: " << inputs.zoneName << " TZ Offset: " << formatOffsetHours(offsetMinutes) << std::endl;
  std::cout << "--------------------" << formatTime(inputs.localTime) << "--------------------" << std::endl;
  if (config.loadedFromFile) {
    std::cout << "---------------- Warning: Using values from: " << GetExecutableNameNoExt() << ".ini"
              << " ----------------" << std::endl;
  }
  if (debug) std::cout << "Time_t: " << startInstant << std::endl;

  itIsDaytime = isDaytime(inputs.localTime);
  if (graphics) showMoonSunPos(sunHorX, sunHorY, moonHorX, moonHorY, moonPhase, moonIllumination, itIsDaytime);
  return 0;
}

}  // namespace

int runSequence(int argc, char** argv) {
  platform::prepareConsole();
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    // A zone that is not in the table, or a table entry that cannot be read.
    std::cerr << error.what() << std::endl;
    return 1;
  }
}
