#pragma once
// The chart of the table of days (--svg): which command lines may ask for it, and its file.
#include <string>
#include <string_view>

#include "app/failure.h"
#include "app/run_inputs.h"

// Refuses --svg without --days (the chart draws a range of days; no range is assumed), --svg -
// with --json (standard output holds the document) and --svg - with --ics - (one document on
// standard output at most besides the report).
Result<> checkChartRequest(const RunInputs& inputs);

// Writes the chart to `path` by the program's rule for output files (platform/output_file.h):
// whole or not at all, a device or a pipe written directly, a link's target written, a folder,
// the program itself and the parameter file refused. A failure says why, naming the path.
Result<> writeChartFile(const std::string& path, std::string_view svg, const std::string& parameterFile);
