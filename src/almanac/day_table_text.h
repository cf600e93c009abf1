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
// before or after. The footer explains each word.
#include <cstdint>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "almanac/almanac.h"

namespace almanac {

// What the writer knows of the zone: nothing but these.
struct DayTableZone {
  std::string name;  // named in the header row, e.g. "Europe/Oslo" or "UTC+01:00"
  // The local civil record of a UTC instant (seconds since 1970): tm_year (years since 1900),
  // tm_mon (0..11), tm_mday, tm_hour, tm_min, tm_sec; other fields are not read.
  std::function<std::tm(std::int64_t utc)> localRecord;
  // The zone's offset for a day, e.g. "UTC+02:00", shown in the header and again above each
  // day on which it differs from the day before; may be empty (no offsets shown).
  std::function<std::string(const AlmanacDay& day)> offsetText;
};

// Writes the table of `days` (consecutive local days) to `out`.
void writeDayTable(const std::vector<AlmanacDay>& days, const DayTableZone& zone, std::ostream& out);

}  // namespace almanac
