#pragma once
// The chart of the table of days (--svg): which command lines may ask for it.
#include "app/failure.h"
#include "app/run_inputs.h"

// Refuses --svg without --days (the chart draws a range of days; no range is assumed), --svg -
// with --json (standard output holds the document) and --svg - with --ics - (one document on
// standard output at most besides the report).
Result<> checkChartRequest(const RunInputs& inputs);
