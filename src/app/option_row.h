#pragma once
// One row of the table of options (options.h): its spellings, how the parameter file keeps it,
// its help text and the function that applies it to the run's inputs.
#include <ostream>
#include <string>
#include <string_view>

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
  // The help text's description. A line break in it starts a continuation line; a long text is
  // wrapped onto continuation lines at kHelpColumns, unless it is written as it has always been.
  std::string_view helpText = {};
  bool helpAsWritten = false;  // the description stays on one line, whatever its length
  // Applies the option (`value` is empty for a switch).
  Result<Walk> (*apply)(OptionContext& context, const std::string& value) = nullptr;
};
