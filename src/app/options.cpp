/*
 * Turns the words of a command line into the fields of one RunInputs and prints the help, about
 * and version texts. processOptions first looks over the whole line for the switches that affect
 * other options, then walks it once and hands most values to an apply function, which fills in the
 * run or refuses the value. A refusal ends the walk with status 1, yet fields set by earlier words
 * stay set, so the inputs are of use only when no status comes back. When an option is repeated,
 * the later value replaces the earlier one.
 */
#include "app/options.h"

#include <charconv>
#include <stdexcept>

#include "app/parameter_file.h"
#include "app/zone_choice.h"
#include "location/civil_time.h"
#include "location/country_tables.h"
#include "location/time_zones.h"
#include "version.h"

// The 3660 in the --days line is typed out, so a change of kMaximumDays needs the same change
// here.
void printUsage(std::ostream& out) {
  out << "Help:\n"
      << "  --about, -a        \t\t\tAbout, Use of this software implies agreement to the disclaimer.\n"
      << "  --debug, -d               \t\tEnable debug mode\n"
      << "  --graphics, -g               \t\tTo show the graphical window of the Moon and the Sun positions\n"
      << "  --start \"DD-MM-YYYY HH:MM:SS\" \tStart date and time (in the chosen time zone)\n"
      << "  --timezone <Timezone>     \t\tSpecify the time zone (e.g., 'Asia/Kuwait')\n"
      << "  --coords \"latitude longitude\"\t\tSpecify latitude and longitude (e.g., \"12.252 142.199\")\n"
      << "  --dst                     \t\tFollow the zone's daylight-saving rules (system time zone database)\n"
      << "  --list-zones              \t\tList the time zones with their offsets (with --dst: the database's)\n"
      << "  --json                    \t\tWrite the run as one JSON document on standard output\n"
      << "  --ics <file>              \t\tWrite the moon phase events as an iCalendar file ('-': standard output)\n"
      << "  --days <N>                \t\tA table of N days (1 to 3660) from the start date instead of the reports\n"
      << "  --version                 \t\tShow the version\n"
      << "  --help, -h                \t\tShow this help message\n";
}

// The version is joined to the text as adjacent string literals, so VELKARIS_VERSION must remain a
// literal.
void about(std::ostream& out) {
  const std::string rule(40, '-');
  out << rule << std::endl
      << "Velkaris " VELKARIS_VERSION << std::endl
      << "Calculates and displays astronomical data,\nincluding the positions of the Sun and the Moon, sunrise and "
         "sunset times,\nand moon phases for a given date, time, and location."
      << std::endl
      << rule << std::endl
      << "License Information:" << std::endl
      << "MIT License. See the LICENSE file that comes with the program." << std::endl
      << rule << std::endl
      << "DISCLAIMER:" << std::endl
      << "Provided as is, without warranty of any kind. The results are for general information and must not be "
         "relied on for navigation or wherever safety depends on them."
      << std::endl
      << rule << std::endl;
}

namespace {

// Whether the option stands on the line as an option, not as the value of another.
bool namesOption(const std::vector<std::string>& arguments, const std::string& option) {
  // Steps over values just as the walk in processOptions does, so keyTakesValue must name the same
  // options as that walk. In "--start --json" the second word is the value of --start, and the
  // search for --json answers false. A value option at the very end moves the index past the end,
  // which simply ends the loop.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == option) return true;
    if (arguments[i].rfind("--", 0) == 0 && keyTakesValue(arguments[i].substr(2))) ++i;
  }
  return false;
}

}  // namespace

bool applyStartValue(const std::string& text, RunInputs& inputs, std::ostream& err) {
  // The line break is tested first, so such a text is never parsed and localTime is left alone. A
  // date without a time is accepted but recorded as its own kind of start.
  switch (holdsLineBreak(text) ? DateTimeText::Invalid : readDateTime(text, inputs.localTime)) {
    case DateTimeText::DateAndTime: inputs.start = StartKind::Given; return true;
    case DateTimeText::DateOnly: inputs.start = StartKind::DateOnly; return true;
    case DateTimeText::Invalid: break;
  }
  err << "Invalid date and time format." << std::endl;
  return false;
}

bool applyCoordinatesValue(const std::string& text, RunInputs& inputs, std::ostream& out, std::ostream& err) {
  const auto point = holdsLineBreak(text) ? std::nullopt : parseCoordinates(text);
  if (!point) {
    err << "Invalid coordinates format." << std::endl;
    return false;
  }
  inputs.observer = *point;
  inputs.locationGiven = true;
  // Bare coordinates replace a country chosen earlier, whose key would no longer describe the
  // observer's place.
  inputs.countryKey.reset();
  out << "Lat: " << point->latitude << " Long: " << point->longitude << std::endl;
  return true;
}

bool applyCountryValue(const std::string& text, RunInputs& inputs, std::ostream& out) {
  const auto country = holdsLineBreak(text) ? std::nullopt : findCountry(text);
  // Nothing is printed or changed for an unknown country; telling the user is up to the caller.
  if (!country) return false;
  inputs.observer = country->point;
  inputs.locationGiven = true;
  inputs.countryKey = country->key;
  out << "Country: (" << country->key << ") Lat: " << country->point.latitude << " Long: " << country->point.longitude
      << std::endl;
  return true;
}

bool applyDaysValue(const std::string& text, RunInputs& inputs, std::ostream& err) {
  int days = 0;
  // from_chars skips no blanks and takes no plus sign, so " 12" and "+12" fail at once. "12x"
  // stops at the x, short of the end, and is refused too; "-5" is read in full but falls below 1,
  // and a number too large for an int sets the error. The run is changed only after all the tests
  // pass.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
  if (error != std::errc() || end != text.data() + text.size() || days < 1 || days > kMaximumDays) {
    err << "Invalid number of days: " << text << " (a whole number from 1 to " << kMaximumDays << ")." << std::endl;
    return false;
  }
  inputs.days = days;
  return true;
}

bool applyCalendarValue(const std::string& text, RunInputs& inputs, std::ostream& err) {
  // "-" passes as an ordinary name here; writeCalendar is what gives it its meaning.
  if (text.empty() || holdsLineBreak(text)) {
    err << "Invalid calendar file name." << std::endl;
    return false;
  }
  inputs.calendarPath = text;
  return true;
}

bool holdsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Just the first word counts, and just in its short spelling: a line that starts with --graphics,
// or has -g further on, is kept, as is an empty line.
bool savesCommandLine(const std::vector<std::string>& arguments) { return arguments.empty() || arguments.front() != "-g"; }

std::optional<int> processOptions(const std::vector<std::string>& arguments, RunInputs& inputs,
                                  std::ostream& out, std::ostream& err) {
  // The line must hold at least one word, since front() of an empty vector is undefined.
  if (arguments.front() == "--help" || arguments.front() == "-h") {
    printUsage(out);
    return 0;
  }
  // --dst anywhere on the line decides which zone names --timezone takes; with --json, standard
  // output holds the document alone and the lines that echo a value go to standard error.
  const bool dst = namesOption(arguments, "--dst");
  std::ostream& echo = namesOption(arguments, "--json") ? err : out;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A value option that stands last matches no branch and ends in the final one as incomplete.
    // The word after a value option is taken whatever it looks like, and ++i keeps the walk from
    // reading it again as an option.
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--about" || argument == "-a") {
      about(out);
      return 0;
    } else if (argument == "--debug" || argument == "-d") {
      inputs.debug = true;
    } else if (argument == "--graphics" || argument == "-g") {
      inputs.graphics = true;
    } else if (argument == "--start" && hasValue) {
      if (!applyStartValue(arguments[++i], inputs, err)) return 1;
    } else if (argument == "--timezone" && hasValue) {
      // The name is stored before it is checked, so after status 1 the run still holds the unknown
      // name.
      inputs.zoneName = arguments[++i];
      if (!zoneKnown(inputs.zoneName, dst)) {
        writeZoneNotFound(err, inputs.zoneName, dst);
        return 1;
      }
    } else if (argument == "--ics" && hasValue) {
      if (!applyCalendarValue(arguments[++i], inputs, err)) return 1;
    } else if (argument == "--days" && hasValue) {
      if (!applyDaysValue(arguments[++i], inputs, err)) return 1;
    } else if (argument == "--json") {
      inputs.json = true;
    } else if (argument == "--dst") {
      inputs.dst = true;
    } else if (argument == "--list-zones") {
      inputs.listZones = true;
    } else if (argument == "--version") {
      out << "velkaris " VELKARIS_VERSION << std::endl;
      return 0;
    } else if (argument == "--coords" && hasValue) {
      if (!applyCoordinatesValue(arguments[++i], inputs, echo, err)) return 1;
    } else {
      err << "Unknown or incomplete argument: " << argument << std::endl;
      out << " --help, -h" << std::endl;
      return 1;
    }
  }
  return std::nullopt;
}
