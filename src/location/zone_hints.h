#pragma once
// Zone names a user types that are not keys of the zone table: suggestions for a misspelled
// name, and fixed offsets from UTC written as text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Optimal string alignment distance (Damerau-Levenshtein without repeated edits of a substring):
// insertions, deletions, substitutions and swaps of two neighbouring characters each cost 1. The
// characters are bytes, or code points (UTF-32).
std::size_t editDistance(std::string_view a, std::string_view b);
std::size_t editDistance(std::u32string_view a, std::u32string_view b);

// The table keys closest to a zone name that is not in the table, for a "Did you mean ...?" line:
// at most three, in table order, all at the smallest edit distance found (optimal string
// alignment distance: one insertion, deletion, substitution or swap of neighbouring letters
// costs 1) between the lower-cased name and a key. A name without '/' is also compared with the
// keys' last component, so "amsterdam" and "londn" find europe/amsterdam and europe/london. Only
// distances up to a third of the length of the name's last component, from 1 to 3, count: a
// short unrelated name such as "utc" or "europe/ist" gets no suggestion, while
// "europe/amsterdm" (2 allowed) and "asia/kathmandu" (3 allowed) do. Empty when nothing is that
// close.
std::vector<std::string> closestZoneNames(const std::string& name);

// "Did you mean a?", "Did you mean a or b?", "Did you mean a, b or c?"; empty for no names.
std::string didYouMean(const std::vector<std::string>& names);

// A fixed offset from UTC typed as a zone, in seconds east of UTC (local time = UTC + offset):
//   "utc", "gmt"                      0
//   [utc]<sign><h or hh>[:mm]         "+5", "+05:45", "-03:30", "utc+5:45", "UTC-03:30"
// The prefix "utc" and "gmt" alone may be in any case; the sign is required; minutes are two
// digits 00..59; no blanks. "gmt+1" is refused on purpose: the everyday reading (one hour east)
// and the database's and POSIX TZ's reading of Etc/GMT+1 (one hour west) disagree. Offsets lie
// within -14:00..+14:00, the span of every civil time in use (-12:00 .. +14:00) made symmetric;
// a value beyond it is no place's time and most likely a typing slip. Nothing for any other text.
std::optional<int> parseFixedOffsetSeconds(const std::string& text);
