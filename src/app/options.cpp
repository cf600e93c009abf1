/*
 * Holds the table of command-line options and the functions that read arguments through it.
 * processOptions walks the arguments from left to right, finds the row for each and calls its
 * apply function, which checks the value and stores it in the shared RunInputs; a failure or a
 * finished walk stops the loop. The help text is built from the same rows, so an option and its
 * description stay together. A few questions are answered from the raw arguments without applying
 * them, and they use the table to tell an option from another option's value.
 */
#include "app/options.h"

#include <array>
#include <charconv>
#include <sstream>

#include "app/event_options.h"
#include "location/civil_time.h"
#include "location/country_tables.h"
#include "location/zone_choice.h"
#include "platform/output_file.h"
#include "report/message_text.h"
#include "report/place_texts.h"
#include "report/zone_texts.h"
#include "version.h"

namespace {

Result<Walk> showAbout(OptionContext& context, const std::string&) {
  about(context.out);
  // Finished ends the loop in processOptions, so arguments after this one are neither checked nor
  // applied.
  return Walk::Finished;
}

Result<Walk> showVersion(OptionContext& context, const std::string&) {
  // The macro is joined to the text beside it by the compiler, so VELKARIS_VERSION has to be a
  // string literal.
  context.out << "velkaris " VELKARIS_VERSION "\n"
              << "Time zone database: " << zoneDatabaseDescription() << "\n";
  return Walk::Finished;
}

Result<Walk> showHelp(OptionContext& context, const std::string&) {
  printUsage(context.out);
  return Walk::Finished;
}

// A switch that sets one member of the run's inputs.
template <bool RunInputs::*member>
Result<Walk> setSwitch(OptionContext& context, const std::string&) {
  // The member is a template argument, so each switch gets a plain function of its own that fits
  // the row's apply pointer without a capture. A new switch needs only a bool in RunInputs and a
  // row.
  context.inputs.*member = true;
  return Walk::Continue;
}

Result<Walk> applyStart(OptionContext& context, const std::string& value) {
  // map replaces the empty success with Continue and passes a failure through unchanged, so the
  // message worded in applyStartValue reaches the user as it is.
  return applyStartValue(value, context.inputs).map([] { return Walk::Continue; });
}

Result<Walk> applyCoordinates(OptionContext& context, const std::string& value) {
  // The position is echoed to context.echo and not to context.out, which keeps it off standard
  // output when that holds the JSON document.
  return applyCoordinatesValue(value, context.inputs, context.echo).map([] { return Walk::Continue; });
}

// A name as given, which settleRequest looks up. A name holding a line break could add lines to
// the parameter file, so the walk refuses it at once with the field's message, which `refusal`
// gives only then (a zone's compares the name with every zone name).
template <typename Refusal>
Result<Walk> recordName(std::optional<std::string>& field, const std::string& value, Refusal&& refusal) {
  if (holdsLineBreak(value)) return fail(refusal());
  // Given twice, the later name replaces the earlier one.
  field = value;
  return Walk::Continue;
}

// --timezone: settleRequest finds its zone.
Result<Walk> applyTimezone(OptionContext& context, const std::string& value) {
  // The lambda may capture by reference because recordName calls it, if at all, before returning.
  return recordName(context.inputs.zoneName, value, [&] { return zoneNotFoundLines(value, context.inputs.dst); });
}

// --country: settleRequest looks the country up.
Result<Walk> applyCountry(OptionContext& context, const std::string& value) {
  return recordName(context.inputs.countryName, value,
                    [] { return std::vector<std::string>{"Invalid country name or abbreviation."}; });
}

// --place: settleRequest looks the place up.
Result<Walk> applyPlace(OptionContext& context, const std::string& value) {
  return recordName(context.inputs.placeName, value, [] { return std::vector<std::string>{"Invalid place name."}; });
}

Result<Walk> applyListPlaces(OptionContext& context, const std::string& value) {
  context.inputs.listPlaces = value;
  return Walk::Continue;
}

// --days: a whole number from 1 to kMaximumDays.
Result<Walk> applyDays(OptionContext& context, const std::string& value) {
  int days = 0;
  // from_chars accepts neither leading blanks nor a plus sign and stops at the first character
  // that is no digit, so the end has to be compared as well: "12x" reads 12 but leaves the end at
  // "x" and is refused. An empty value and a number too large for int come back as an error code.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), days);
  if (error != std::errc() || end != value.data() + value.size() || days < 1 || days > kMaximumDays) {
    return fail({"Invalid number of days: " + shownValue(value) + " (a whole number from 1 to " + std::to_string(kMaximumDays) +
                 ")."});
  }
  // Reached only after all the tests, so a refused value leaves the earlier number of days in
  // place.
  context.inputs.days = days;
  return Walk::Continue;
}

// --ics: a file name, or "-" for standard output.
Result<Walk> applyCalendar(OptionContext& context, const std::string& value) {
  // The path is kept in the parameter file like the names above, so a line break is refused for
  // the same reason.
  if (value.empty() || holdsLineBreak(value)) return fail({"Invalid calendar file name."});
  context.inputs.calendarPath = value;
  return Walk::Continue;
}

// --svg: a file name, or "-" for standard output.
Result<Walk> applyChart(OptionContext& context, const std::string& value) {
  // Follows the rule of --ics, as this path is saved too.
  if (value.empty() || holdsLineBreak(value)) return fail({"Invalid chart file name."});
  context.inputs.chartPath = value;
  return Walk::Continue;
}

// The help text's columns are kept as they have always been written, so the help text stays the
// same byte for byte (tests/golden/help.txt); so are the descriptions of the first options.
constexpr std::array kOptionRows = {
    OptionRow{.name = "about", .alias = "a", .helpColumn = "--about, -a        \t\t\t",
              .helpText = "About, Use of this software implies agreement to the disclaimer.", .helpAsWritten = true,
              .apply = showAbout},
    OptionRow{.name = "debug", .alias = "d", .helpColumn = "--debug, -d               \t\t",
              .helpText = "Enable debug mode", .helpAsWritten = true, .apply = setSwitch<&RunInputs::debug>},
    OptionRow{.name = "graphics", .alias = "g", .saved = true, .echoedWhenRead = true,
              .helpColumn = "--graphics, -g               \t\t",
              .helpText = "To show the graphical window of the Moon and the Sun positions", .helpAsWritten = true,
              .apply = setSwitch<&RunInputs::graphics>},
    OptionRow{.name = "start", .takesValue = true, .saved = true, .echoedWhenRead = true,
              .helpColumn = "--start \"DD-MM-YYYY HH:MM:SS\" \t",
              .helpText = "Start date and time (in the chosen time zone)", .helpAsWritten = true, .apply = applyStart},
    OptionRow{.name = "timezone", .takesValue = true, .saved = true, .helpColumn = "--timezone <Timezone>     \t\t",
              .helpText = "Specify the time zone (e.g., 'Asia/Kuwait')\n'auto': the zone of the coordinates",
              .apply = applyTimezone},
    OptionRow{.name = "coords", .takesValue = true, .saved = true, .helpColumn = "--coords \"latitude longitude\"\t\t",
              .helpText = "Specify latitude and longitude (e.g., \"12.252 142.199\")", .helpAsWritten = true,
              .apply = applyCoordinates},
    OptionRow{.name = "place", .takesValue = true, .saved = true, .helpColumn = "--place <Name>            \t\t",
              .helpText = "A city or town by name (e.g., 'Tromsø', 'Paris, US', 'Portland, Oregon'): its coordinates "
                          "and zone",
              .apply = applyPlace},
    OptionRow{.name = "country", .takesValue = true, .saved = true, .helpColumn = "--country <Name>          \t\t",
              .helpText = "A country by name or two-letter code (e.g., 'Kuwait', 'KW'): the coordinates of its centre",
              .apply = applyCountry},
    OptionRow{.name = "list-places", .takesValue = true, .helpColumn = "--list-places <Name>      \t\t",
              .helpText = "List the places of that name: region, country, coordinates, zone, population",
              .apply = applyListPlaces},
    OptionRow{.name = "dst", .saved = true, .helpColumn = "--dst                     \t\t",
              .helpText = "Follow the zone's daylight-saving rules (system time zone database)",
              .apply = setSwitch<&RunInputs::dst>},
    OptionRow{.name = "list-zones", .helpColumn = "--list-zones              \t\t",
              .helpText = "List the time zones with their offsets (with --dst: the database's)",
              .apply = setSwitch<&RunInputs::listZones>},
    OptionRow{.name = "json", .saved = true, .helpColumn = "--json                    \t\t",
              .helpText = "Write the run as one JSON document on standard output", .apply = setSwitch<&RunInputs::json>},
    OptionRow{.name = "ics", .takesValue = true, .saved = true, .helpColumn = "--ics <file>              \t\t",
              .helpText = "Write the moon phase events as an iCalendar file ('-': standard output)",
              .apply = applyCalendar},
    OptionRow{.name = "days", .takesValue = true, .saved = true, .helpColumn = "--days <N>                \t\t",
              .helpText = "A table of N days (1 to 3660) from the start date instead of the reports", .apply = applyDays},
    OptionRow{.name = "svg", .takesValue = true, .saved = true, .helpColumn = "--svg <file>              \t\t",
              .helpText = "With --days, write the days as an SVG chart of day, twilight and night ('-': standard output)",
              .apply = applyChart},
    OptionRow{.name = "events", .saved = true,
              .helpColumn = "--events                  \t\t",
              .helpText = "List the day's Sun and Moon events (with --days: N days), one a line, instead of the reports",
              .apply = applyEvents},
    OptionRow{.name = "only", .takesValue = true, .saved = true,
              .helpColumn = "--only <names>            \t\t",
              .helpText = "The events --events lists and --ics writes: names or groups (sun, twilight, moon, phases, "
                          "golden, blue, altitude, seasons, apsides, eclipses, transits, azimuth, moon_altitude, "
                          "shadow, dark)",
              .apply = applyOnly},
    OptionRow{.name = "altitude", .takesValue = true, .saved = true,
              .helpColumn = "--altitude <DEG[,DEG..]>  \t\t",
              .helpText = "Add the Sun's centre rising and setting through each DEG (-20 to 60): altitude_rising, "
                          "altitude_setting",
              .apply = applyAltitude},
    OptionRow{.name = "moon-altitude", .takesValue = true, .saved = true,
              .helpColumn = "--moon-altitude <DEG,..>  \t\t",
              .helpText = "Add the Moon's centre rising and setting through each DEG (-20 to 89): moon_altitude_rising, "
                          "moon_altitude_setting",
              .apply = applyMoonAltitude},
    OptionRow{.name = "azimuth", .takesValue = true, .saved = true,
              .helpColumn = "--azimuth <DEG[,DEG..]>   \t\t",
              .helpText = "Add the Sun's centre passing each azimuth DEG (0 to 360, from north through east) while up: "
                          "sun_azimuth",
              .apply = applyAzimuth},
    OptionRow{.name = "moon-azimuth", .takesValue = true, .saved = true,
              .helpColumn = "--moon-azimuth <DEG,..>   \t\t",
              .helpText = "Add the Moon's centre passing each azimuth DEG while up: moon_azimuth",
              .apply = applyMoonAzimuth},
    OptionRow{.name = "shadow", .takesValue = true, .saved = true,
              .helpColumn = "--shadow <K[,K..]>        \t\t",
              .helpText = "Add the Sun where a vertical object's shadow is K times its height (K above 0, up to 100): "
                          "shadow_ratio_morning, shadow_ratio_afternoon",
              .apply = applyShadow},
    OptionRow{.name = "dark-moon", .takesValue = true, .saved = true,
              .helpColumn = "--dark-moon <FRACTION>    \t\t",
              .helpText = "The dark sky (dark_begin, dark_end, --is dark) also with the Moon up but lit less than "
                          "FRACTION (above 0, up to 1)",
              .apply = applyDarkMoon},
    OptionRow{.name = "golden-hour", .takesValue = true, .saved = true,
              .helpColumn = "--golden-hour <LOW,HIGH>  \t\t",
              .helpText = "Golden hour's altitudes of the Sun's centre (default -4,6)",
              .apply = applyGoldenHour},
    OptionRow{.name = "blue-hour", .takesValue = true, .saved = true,
              .helpColumn = "--blue-hour <LOW,HIGH>    \t\t",
              .helpText = "Blue hour's altitudes of the Sun's centre (default -6,-4)",
              .apply = applyBlueHour},
    OptionRow{.name = "elevation", .takesValue = true, .saved = true,
              .helpColumn = "--elevation <METRES>      \t\t",
              .helpText = "Height above the land or sea (0 to 9000): rises and sets at the horizon's dip",
              .apply = applyElevation},
    OptionRow{.name = "wait", .takesValue = true,
              .helpColumn = "--wait <event>            \t\t",
              .helpText = "Wait for the next event (plus --offset), write its line and exit (not saved)\n"
                          "<event>: as --events names them; velkaris(1) lists them",
              .apply = applyWait},
    OptionRow{.name = "offset", .takesValue = true,
              .helpColumn = "--offset <duration>       \t\t",
              .helpText = "Time added to the event --wait waits for: -30m, +1h15m, 90s (not saved)",
              .apply = applyOffset},
    OptionRow{.name = "late", .takesValue = true,
              .helpColumn = "--late <duration>         \t\t",
              .helpText = "With --wait: an event (plus --offset) that passed less than this ago (15m, 90s, 1h30m; "
                          "up to 24h) is written at once (not saved)",
              .apply = applyLate},
    OptionRow{.name = "is", .takesValue = true,
              .helpColumn = "--is <state>              \t\t",
              .helpText = "Exit status 0 if the state holds at the moment, 1 if not, 2 on error (not saved)\n"
                          "<state>: day, night, twilight, civil_twilight, nautical_twilight, astronomical_twilight, "
                          "golden_hour, blue_hour, moon_up, moon_down, dark, sun_above, moon_above, sun_in_azimuth, "
                          "moon_in_azimuth",
              .apply = applyIs},
    OptionRow{.name = "version", .helpColumn = "--version                 \t\t", .helpText = "Show the version",
              .apply = showVersion},
    OptionRow{.name = "help", .alias = "h", .firstOnly = true, .helpColumn = "--help, -h                \t\t",
              .helpText = "Show this help message", .helpAsWritten = true, .apply = showHelp},
};

// The row whose name or alias is `key`.
const OptionRow* findRow(std::string_view key, bool byName, bool byAlias) {
  // Rows without a short form have an empty alias, so an empty key would match the first of them:
  // a lone "-" would be taken for --start. This test makes "-" and "--" unknown arguments instead.
  if (key.empty()) return nullptr;
  for (const OptionRow& row : kOptionRows) {
    // The address stays valid for the whole run, as the table has static storage; callers may keep
    // the pointer but must not free it.
    if ((byName && row.name == key) || (byAlias && row.alias == key)) return &row;
  }
  return nullptr;
}

Failure unknownOption(const std::string& argument) {
  // Built here and not with fail, which takes the lines alone, because pointToHelp has to be set
  // too.
  Failure failure{{"Unknown or incomplete argument: " + shownValue(argument)}};
  failure.pointToHelp = true;
  return failure;
}

}  // namespace

// The span refers to the table itself and copies nothing, so it remains valid after the call.
std::span<const OptionRow> optionTable() { return kOptionRows; }

const OptionRow* findArgument(std::string_view argument) {
  // The two dashes are tested first, since "--json" also begins with one. Names match only after
  // two dashes and aliases only after one: "--g" and "-graphics" both find nothing. An argument
  // without a dash is no option and gives null.
  if (argument.substr(0, 2) == "--") return findRow(argument.substr(2), true, false);
  if (argument.substr(0, 1) == "-") return findRow(argument.substr(1), false, true);
  return nullptr;
}

// For keys written without dashes, so "g" and "graphics" lead to the same row.
const OptionRow* findKey(std::string_view key) { return findRow(key, true, true); }

namespace {

// The columns a line takes on a terminal: a tab to the next multiple of 8, a UTF-8 sequence one.
std::size_t columnsOf(std::string_view line) {
  std::size_t columns = 0;
  for (const char c : line) {
    if (c == '\t') {
      // The division drops the part of a stop already used: from column 5 this gives (0 + 1) * 8 =
      // 8, and from column 8 it gives 16, so a tab moves on by at least one column.
      columns = (columns / 8 + 1) * 8;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. "Tromsø" has 7 bytes
      // but takes 6 columns, so counting bytes would wrap its line too early.
      ++columns;
    }
  }
  return columns;
}

// A row's lines: the help column and the description, wrapped at the blanks onto continuation
// lines that begin at column 40 wherever a line would run past kHelpColumns.
void appendHelpRow(std::string& text, const OptionRow& row) {
  // Five tabs, each to the next multiple of 8, reach 5 * 8 = 40 by the count of columnsOf, so
  // continuation lines are measured by the same rule as the first.
  constexpr std::string_view kContinuation = "\t\t\t\t\t";
  std::string line = "  " + std::string(row.helpColumn);
  if (row.helpAsWritten) {
    // Column and text are joined without measuring, so these rows keep their exact bytes even
    // where they run past kHelpColumns.
    text.append(line).append(row.helpText).append("\n");
    return;
  }
  std::string_view rest = row.helpText;
  // Each pass handles the text up to the next line break and the last pass the remainder. At least
  // one pass runs, so a row with an empty description would still print its help column.
  for (bool more = true; more;) {
    const auto lineBreak = rest.find('\n');
    std::string_view paragraph = rest.substr(0, lineBreak);
    more = lineBreak != std::string_view::npos;
    // Steps over the line break as well; otherwise the next pass would find it again at position 0
    // and never finish.
    if (more) rest.remove_prefix(lineBreak + 1);
    // Tells whether the current line already holds a word. It decides whether a blank goes before
    // the next one, and it lets the first word stand even when it is too wide, so wrapping cannot
    // produce a line of tabs alone.
    bool words = false;
    while (!paragraph.empty()) {
      const auto blank = paragraph.find(' ');
      const std::string_view word = paragraph.substr(0, blank);
      // Removes the word and a single blank after it. Of two blanks in a row the second yields an
      // empty word, which is still joined with a blank, so double spacing inside a line survives.
      paragraph.remove_prefix(blank == std::string_view::npos ? paragraph.size() : blank + 1);
      // The 1 is the blank that would join the word to the line. A result of exactly kHelpColumns
      // still fits; only one more wraps. The width of `line` includes the help column with its
      // tabs, so the first line has less room for words when that column is long.
      if (words && columnsOf(line) + 1 + columnsOf(word) > kHelpColumns) {
        text.append(line).append("\n");
        line = kContinuation;
        words = false;
      }
      line.append(words ? " " : "").append(word);
      words = true;
    }
    // Writes what is left of the paragraph. A text with a line break, such as that of --timezone,
    // then goes on at the continuation column even though its first line had room.
    text.append(line).append("\n");
    line = kContinuation;
  }
}

}  // namespace

void printUsage(std::ostream& out) {
  std::string text = "Help:\n";
  // The rows appear in table order, so moving a row moves its line in the help text. The text is
  // gathered first and written in one piece.
  for (const OptionRow& row : kOptionRows) appendHelpRow(text, row);
  out << text;
}

void about(std::ostream& out) {
  // The parentheses matter: they ask for 40 copies of the dash, while braces would make a string
  // of two characters.
  const std::string rule(40, '-');
  out << rule << '\n'
      << "Velkaris " VELKARIS_VERSION << '\n'
      << "Calculates and displays astronomical data,\nincluding the positions of the Sun and the Moon, sunrise and "
         "sunset times,\nand moon phases for a given date, time, and location.\n"
      << rule << '\n'
      << "License Information:\n"
      << "MIT License. See the LICENSE file that comes with the program.\n"
      << rule << '\n'
      << "DISCLAIMER:\n"
      << "Provided as is, without warranty of any kind. The results are for general information and must not be "
         "relied on for navigation or wherever safety depends on them.\n"
      << rule << '\n';
}

Result<> applyStartValue(const std::string& text, RunInputs& inputs) {
  // The line break is tested first, so such a text never reaches readDateTime and inputs.localTime
  // stays untouched. Otherwise readDateTime fills localTime, and the kind it returns records
  // whether a time of day was given with the date.
  switch (holdsLineBreak(text) ? DateTimeText::Invalid : readDateTime(text, inputs.localTime)) {
    case DateTimeText::DateAndTime: inputs.start = StartKind::Given; return {};
    case DateTimeText::DateOnly: inputs.start = StartKind::DateOnly; return {};
    case DateTimeText::Invalid: break;
  }
  // Only the invalid case arrives here, as the two others return inside the switch; inputs.start
  // keeps its earlier value.
  return fail({"Invalid date and time format."});
}

Result<> applyCoordinatesValue(const std::string& text, RunInputs& inputs, std::ostream& echo) {
  // A text with a line break becomes an empty optional, the same as one that cannot be parsed, so
  // both get the same message.
  const auto point = holdsLineBreak(text) ? std::nullopt : parseCoordinates(text);
  if (!point) return fail({"Invalid coordinates format."});
  inputs.observer = *point;
  inputs.locationGiven = true;
  // A country set earlier no longer describes the observer, so its key is cleared together with
  // the change of coordinates.
  inputs.countryKey.reset();
  // What is printed depends on the stream's precision and may be rounded; inputs.observer keeps
  // the parsed values.
  echo << "Lat: " << point->latitude << " Long: " << point->longitude << '\n';
  return {};
}

Result<> applyCountryValue(const std::string& text, RunInputs& inputs, std::ostream& echo) {
  const auto country = holdsLineBreak(text) ? std::nullopt : findCountry(text);
  if (!country) return fail({"Invalid country name or abbreviation."});
  // Observer, locationGiven and countryKey change together, and only after the lookup has
  // succeeded, so a refused name leaves the former location whole.
  inputs.observer = country->point;
  inputs.locationGiven = true;
  inputs.countryKey = country->key;
  echo << countryLine(country->key, country->point) << '\n';
  return {};
}

bool namesOption(const std::vector<std::string>& arguments, std::string_view option) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Compared before the skip below, so an option that takes a value is found too. The spelling
    // must match exactly: a caller interested in both "--debug" and "-d" has to ask twice.
    if (arguments[i] == option) return true;
    const OptionRow* row = findArgument(arguments[i]);
    // Steps over the option's value so that it is not read as an option. In "--ics --json" the
    // second argument is a file name: the index goes from 0 to 1 here and to 2 in the loop, and
    // the answer for "--json" is false.
    if (row != nullptr && row->takesValue) ++i;
  }
  return false;
}

bool namesStandardOutput(const std::string& path) {
  // A plain "-" is settled without asking the platform, which is consulted only for other paths.
  return path == "-" || platform::outputTarget(path) == platform::OutputTarget::StandardOutput;
}

bool writesForScripts(const std::vector<std::string>& arguments) {
  // These four count by their presence alone; the file options below count only when their value
  // leads to standard output.
  for (const std::string_view option : {"--json", "--events", "--wait", "--is"}) {
    if (namesOption(arguments, option)) return true;
  }
  // A separate walk, since namesOption tells that an option is there but not its value. The bound
  // i + 1 < size ensures that a value follows, and it also holds for an empty list, where size() -
  // 1 would wrap round to a huge number.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    const OptionRow* row = findArgument(arguments[i]);
    if (row == nullptr || !row->takesValue) continue;
    // A calendar written to a real file does not end the walk, so a later --svg with "-" is still
    // found.
    if ((row->name == "ics" || row->name == "svg") && namesStandardOutput(arguments[i + 1])) return true;
    ++i;
  }
  return false;
}

bool quietForScripts(const std::vector<std::string>& arguments) {
  // Here --json counts only together with --days. A run with --json alone is one that writes for
  // scripts, yet it is not quiet by this rule.
  const bool script = namesOption(arguments, "--wait") || namesOption(arguments, "--is") ||
                      namesOption(arguments, "--events") || (namesOption(arguments, "--days") && namesOption(arguments, "--json"));
  // Asking for debug output overrides the quiet, in either spelling: "--events -d" gives false.
  return script && !namesOption(arguments, "--debug") && !namesOption(arguments, "-d");
}

// The test for an empty list comes first because front() needs an element. Only "-g" in first
// place prevents saving; "--graphics" there, or "-g" further on, does not.
bool savesCommandLine(const std::vector<std::string>& arguments) { return arguments.empty() || arguments.front() != "-g"; }

Result<Walk> processOptions(const std::vector<std::string>& arguments, RunInputs& inputs, std::ostream& out,
                            std::ostream& echo) {
  // The context holds references, so the apply functions write straight into the caller's inputs.
  // When a later argument is refused, what earlier ones stored stays there.
  OptionContext context{inputs, out, echo};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const OptionRow* row = findArgument(arguments[i]);
    // The null test has to come first, as the others read the row. An option that takes a value is
    // refused as the last argument, for instance a lone "--days", and so is --help anywhere but
    // first: in "--json --help" it stands at index 1.
    if (row == nullptr || (row->takesValue && i + 1 == arguments.size()) || (row->firstOnly && i != 0)) {
      return tl::unexpected(unknownOption(arguments[i]));
    }
    // Advances past the value, whatever it looks like: in "--altitude -5" the "-5" is taken as the
    // value and never looked up as an option. The check above guarantees that this element exists.
    const std::string value = row->takesValue ? arguments[++i] : std::string();
    const Result<Walk> walk = row->apply(context, value);
    // A failure and Finished both go back unchanged, and the arguments that remain are not looked
    // at; the caller tells the two apart by the result.
    if (!walk || *walk == Walk::Finished) return walk;
  }
  return Walk::Continue;
}
