#pragma once
// Command-line options, the help text and the about text.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/run_inputs.h"

void printUsage(std::ostream& out = std::cout);
void about(std::ostream& out = std::cout);

// Reads a date-time value into the run (message and false when it is not a date-time).
bool applyStartValue(const std::string& text, RunInputs& inputs, std::ostream& err);
// Reads a coordinates value into the run (message and false when it is not accepted).
bool applyCoordinatesValue(const std::string& text, RunInputs& inputs, std::ostream& err);

// Walks the arguments once from left to right and applies them. Returns the exit status when the
// run ends here (help, about, a bad option or value), nothing when it goes on. The arguments are
// saved to `parameterFile` only once every option and value has been accepted, unless the first
// argument is "-g".
std::optional<int> processOptions(const std::vector<std::string>& arguments, RunInputs& inputs,
                                  const std::string& parameterFile, std::ostream& out = std::cout,
                                  std::ostream& err = std::cerr);
