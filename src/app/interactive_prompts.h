#pragma once
// The interactive mode: a run started with one argument asks for its location, date-time and zone.
#include <cstdint>
#include <istream>
#include <ostream>

#include "app/failure.h"
#include "app/run_inputs.h"

// Location, date-time and zone asked for one by one, the prompts on `out` and the answers one line
// each from `in` (the end of input counts as an empty answer). A refused answer fails with its
// field's message; the zone answered is checked later, with the rest of the run's inputs.
Result<> askInteractively(RunInputs& inputs, std::int64_t nowUnixSecondsUtc, std::istream& in, std::ostream& out);
