#pragma once
// Command-line options. One table of rows drives the option walk, the parameter file (which keys
// take a value, which switches are saved) and the help text; adding an option is adding a row
// (and its lines in the man page and the guides, which tests/doc checks against the help text).
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/failure.h"
#include "app/run_inputs.h"

// Whether the run goes on after the options, or they have finished it (--help, --about and
// --version wrote their text: status 0).
enum class Walk { Continue, Finished };

// What an option changes and where it writes.
struct OptionContext {
  RunInputs& inputs;
  std::ostream& out;   // the texts of --help, --about and --version
  std::ostream& echo;  // the lines that echo a value ("Lat: .."): standard output, standard error with --json
  bool dst;            // --dst anywhere on the line: the zone names that --timezone takes
};

struct OptionRow {
  std::string_view name;   // the long name without "--" ("coords")
  std::string_view alias = {};  // the short alias without "-" ("g"), or empty
  bool takesValue = false;  // the next argument is its value, even one that begins with "-"
  // Kept by the parameter file and read back: a value, or a switch written followed by "true".
  // An unsaved switch such as -d is written with its command line but not read back.
  bool saved = false;
  bool echoedWhenRead = false;  // "Arg: <key> Value: <value>" when read from the parameter file
  bool firstOnly = false;       // accepted only as the first argument
  std::string_view helpColumn = {};  // the help text's option column, blanks and tabs included
  std::string_view helpText = {};    // the help text's description
  // Applies the option (`value` is empty for a switch).
  Result<Walk> (*apply)(OptionContext& context, const std::string& value) = nullptr;
};

// The options, in the order of the help text.
std::span<const OptionRow> optionTable();

// The row of a command-line argument: "--<name>", or "-<alias>". Nothing for any other text.
const OptionRow* findArgument(std::string_view argument);
// The row of a parameter-file key, the key line without its leading "--" or "-": a name or an alias.
const OptionRow* findKey(std::string_view key);

void printUsage(std::ostream& out = std::cout);
void about(std::ostream& out = std::cout);

// Whether a value holds a line break, which could add lines to the line-based parameter file: such
// a value is never accepted.
bool holdsLineBreak(const std::string& text);

// Reads a date-time value into the run ("Invalid date and time format." otherwise).
Result<> applyStartValue(const std::string& text, RunInputs& inputs);
// Reads a coordinates value into the run and writes the "Lat: .. Long: .." line on `echo`
// ("Invalid coordinates format." otherwise).
Result<> applyCoordinatesValue(const std::string& text, RunInputs& inputs, std::ostream& echo);
// Looks a country up for the run and writes the "Country: (key) Lat: .. Long: .." line on `echo`
// ("Invalid country name or abbreviation." otherwise).
Result<> applyCountryValue(const std::string& text, RunInputs& inputs, std::ostream& echo);

// The longest table of days, ten years.
inline constexpr int kMaximumDays = 3660;

// "Time zone not found: <name>" and the line that helps, if there is one (see writeZoneNotFound).
Failure zoneNotFound(const std::string& name, bool dst);

// Whether the option stands on the line as an option, not as the value of another.
bool namesOption(const std::vector<std::string>& arguments, std::string_view option);

// Walks the arguments once from left to right and applies them. Finished when --help, --about or
// --version wrote their text; a failure for an unknown or incomplete option or a refused value.
Result<Walk> processOptions(const std::vector<std::string>& arguments, RunInputs& inputs,
                            std::ostream& out = std::cout, std::ostream& echo = std::cout);

// Whether the run's standard output is for a program (--json, --events, --wait, --is): then the
// echo lines and the prompts go to standard error, and a failure leaves standard output empty.
bool writesForScripts(const std::vector<std::string>& arguments);

// Whether a command line is kept in the parameter file: every one but those that begin with "-g".
bool savesCommandLine(const std::vector<std::string>& arguments);
