#pragma once
// The table of days as text for a 100-column terminal: a header row naming the zone, then per
// calendar month a title and the column heads, one row per day, and a footer stating the
// definitions.
//
// Times are local clock times written hhmm (the almanac style), rounded to the nearest minute
// (never into the next day): with twelve clock times, a duration, four azimuths, an altitude, a
// fraction and a phase on one row there is no room for hh:mm, let alone seconds, which the
// theories' own accuracy for the Moon (a few seconds) would not support anyway.
//
// A day's row holds the first event of each kind; a second one (two moonsets, say) goes on a
// continuation line beneath, in its own column. A kind without an event that day is never
// blank: neighbouring columns in the same state share one text, "up all day" / "down all day"
// where the body stays above / below the altitude the whole day ("never up" where the Sun's
// rise or set column stands alone), "all night" ("up" in a lone column) where a twilight lasts
// all night, and "none" (twilights), "no rise" / "no set" where the crossing falls on the day
// before or after. The footer explains each word. A day the zone's clocks jump over entirely
// (a skipped day) has a row of its own that says so. An eclipse of the day (seen from the place,
// for the Sun) follows the day's rows on a line of its own: "Eclipse: total solar, 1123-1402,
// maximum 1242, magnitude 1.055, total 1241-1245 (3m51s)".
#include <ostream>
#include <vector>

#include "almanac/almanac.h"
#include "location/zone.h"

// Writes the table of `days` (consecutive local days of `zone`, skipped ones included) to `out`,
// its header row naming the zone. With `dst`, a zone with rules shows its offset for a day (the
// one in force at the day's end, "UTC+02:00") in the header and again above each day on which it
// differs from the day before.
void writeDayTableText(std::ostream& out, const std::vector<almanac::AlmanacDay>& days, const Zone& zone, bool dst);
