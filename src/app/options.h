#pragma once
// Command-line options, the help text and the about text.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/run_inputs.h"

void printUsage(std::ostream& out = std::cout);
void about(std::ostream& out = std::cout);

// Whether a value holds a line break, which could add lines to the line-based parameter file: such
// a value is never accepted.
bool holdsLineBreak(const std::string& text);

// Reads a date-time value into the run (message on `err` and false when it is not a date-time).
bool applyStartValue(const std::string& text, RunInputs& inputs, std::ostream& err);
// Reads a coordinates value into the run: the "Lat: .. Long: .." line on `out`, or the message on
// `err` and false when it is not accepted.
bool applyCoordinatesValue(const std::string& text, RunInputs& inputs, std::ostream& out, std::ostream& err);
// Looks a country up for the run: the "Country: (key) Lat: .. Long: .." line on `out`, or false.
bool applyCountryValue(const std::string& text, RunInputs& inputs, std::ostream& out);

// The longest table of days, ten years.
inline constexpr int kMaximumDays = 3660;

// Reads a --days value: a whole number from 1 to kMaximumDays (message on `err` and false otherwise).
bool applyDaysValue(const std::string& text, RunInputs& inputs, std::ostream& err);
// Reads an --ics value: a file name, or "-" for standard output (message and false when empty or
// holding a line break).
bool applyCalendarValue(const std::string& text, RunInputs& inputs, std::ostream& err);

// Walks the arguments once from left to right and applies them. Returns the exit status when the
// run ends here (help, about, a bad option or value), nothing when it goes on.
std::optional<int> processOptions(const std::vector<std::string>& arguments, RunInputs& inputs,
                                  std::ostream& out = std::cout, std::ostream& err = std::cerr);

// Whether a command line is kept in the parameter file: every one but those that begin with "-g".
bool savesCommandLine(const std::vector<std::string>& arguments);
