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
#include "app/option_row.h"
#include "app/run_inputs.h"

// The options, in the order of the help text.
std::span<const OptionRow> optionTable();

// The row of a command-line argument: "--<name>", or "-<alias>". Nothing for any other text.
const OptionRow* findArgument(std::string_view argument);
// The row of a parameter-file key, the key line without its leading "--" or "-": a name or an alias.
const OptionRow* findKey(std::string_view key);

// The widest line of the help text, columns (tabs to the next multiple of 8), except the
// descriptions kept as they have always been written (OptionRow::helpAsWritten).
inline constexpr std::size_t kHelpColumns = 100;

// The help text: "Help:", then a line per option, its help column and its description, and the
// description's continuation lines, each beginning with five tabs (column 40).
void printUsage(std::ostream& out = std::cout);
void about(std::ostream& out = std::cout);

// Reads a date-time value into the run ("Invalid date and time format." otherwise).
Result<> applyStartValue(const std::string& text, RunInputs& inputs);
// Reads a coordinates value into the run and writes the "Lat: .. Long: .." line on `echo`
// ("Invalid coordinates format." otherwise).
Result<> applyCoordinatesValue(const std::string& text, RunInputs& inputs, std::ostream& echo);
// Looks a country up for the run and writes the "Country: (key) Lat: .. Long: .." line on `echo`
// ("Invalid country name or abbreviation." otherwise).
Result<> applyCountryValue(const std::string& text, RunInputs& inputs, std::ostream& echo);

// Whether the option stands on the line as an option, not as the value of another.
bool namesOption(const std::vector<std::string>& arguments, std::string_view option);

// Walks the arguments once from left to right and applies them. Finished when --help, --about or
// --version wrote their text; a failure for an unknown or incomplete option or a refused value.
Result<Walk> processOptions(const std::vector<std::string>& arguments, RunInputs& inputs,
                            std::ostream& out = std::cout, std::ostream& echo = std::cout);

// Whether an output path names standard output: "-", or the file standard output goes to
// (/dev/stdout, or the redirected file by its name, the same device and inode).
bool namesStandardOutput(const std::string& path);

// Whether the run's standard output is for a program (--json, --events, --wait, --is, or a
// calendar or chart through standard output): then the echo lines wait for the request to say
// where they go, the prompts go to standard error, and a failure leaves standard output empty.
bool writesForScripts(const std::vector<std::string>& arguments);

// Whether a command line is a script's (--wait, --is, --events, or --days with --json) without
// --debug: its echo lines are never written.
bool quietForScripts(const std::vector<std::string>& arguments);

// Whether a command line is kept in the parameter file: every one but those that begin with "-g".
bool savesCommandLine(const std::vector<std::string>& arguments);
