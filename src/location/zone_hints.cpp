/*
 * Measures how far apart two names are, suggests table keys near a mistyped one, and reads offsets
 * typed as text. Suggestions come from one pass over timeZoneMap that keeps the nearest keys so
 * far, and didYouMean words them as a question. The offset reader works apart from these and
 * accepts a text whole or not at all.
 */
#include "location/zone_hints.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "location/country_tables.h"
#include "location/time_zones.h"

namespace {

// The optimal string alignment distance of two texts of any character type, row by row.
template <typename Text>
std::size_t alignmentDistance(Text a, Text b) {
  // Three rows are enough, as a cell looks back two rows at most; previous[j] starts as j, the
  // cost of inserting j characters.
  std::vector<std::size_t> beforePrevious(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      // A swap of neighbours reaches back two rows and two columns: "ab" to "ba" costs 0 + 1
      // instead of two substitutions.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], beforePrevious[j - 2] + 1);
      }
    }
    // Rotates the rows: the finished one becomes previous, and the oldest is overwritten next.
    std::swap(beforePrevious, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::size_t editDistance(std::string_view a, std::string_view b) { return alignmentDistance(a, b); }

std::size_t editDistance(std::u32string_view a, std::u32string_view b) { return alignmentDistance(a, b); }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string> closestZoneNames(const std::string& name) {
  const std::string wanted = toLowerCase(name);
  const std::size_t lastSlash = wanted.rfind('/');
  const bool cityOnly = lastSlash == std::string::npos;
  const std::size_t cityLength = cityOnly ? wanted.size() : wanted.size() - lastSlash - 1;
  // "londn" has 5 letters and allows 1 edit, "amsterdm" has 8 and allows 2. Starting best at limit
  // + 1 makes the first key within the limit count as an improvement.
  const std::size_t limit = std::clamp<std::size_t>(cityLength / 3, 1, 3);
  std::size_t best = limit + 1;
  std::vector<std::string> names;
  for (const TimeZoneRow& row : timeZoneMap) {
    std::string_view key = row.key;
    // For a key without a slash, npos + 1 wraps to 0 and the key stays whole.
    if (cityOnly) key.remove_prefix(key.rfind('/') + 1);
    // The distance is at least the difference in length, which spares long texts the full count.
    const std::size_t lengthGap = key.size() > wanted.size() ? key.size() - wanted.size() : wanted.size() - key.size();
    if (lengthGap > std::min(best, limit)) continue;
    const std::size_t distance = editDistance(wanted, key);
    if (distance > std::min(best, limit)) continue;
    if (distance < best) {
      best = distance;
      names.clear();
    }
    if (names.size() < 3) names.emplace_back(row.key);
  }
  return names;
}

std::string didYouMean(const std::vector<std::string>& names) {
  if (names.empty()) return std::string();
  std::string text = "Did you mean " + names.front();
  for (std::size_t i = 1; i < names.size(); ++i) text += (i + 1 == names.size() ? " or " : ", ") + names[i];
  return text + "?";
}

std::optional<int> parseFixedOffsetSeconds(const std::string& text) {
  const std::string lower = toLowerCase(text);
  if (lower == "utc" || lower == "gmt") return 0;
  std::string_view rest = lower;
  if (rest.starts_with("utc")) rest.remove_prefix(3);
  if (rest.empty() || (rest[0] != '+' && rest[0] != '-')) return std::nullopt;
  const int sign = rest[0] == '-' ? -1 : 1;
  rest.remove_prefix(1);

  std::size_t hourDigits = 0;
  while (hourDigits < rest.size() && isDigit(rest[hourDigits])) ++hourDigits;
  // Four digits in a row, as in "+0545", are refused here: minutes need their colon.
  if (hourDigits < 1 || hourDigits > 2) return std::nullopt;
  int hours = rest[0] - '0';
  if (hourDigits == 2) hours = hours * 10 + (rest[1] - '0');
  rest.remove_prefix(hourDigits);

  int minutes = 0;
  if (!rest.empty()) {
    if (rest.size() != 3 || rest[0] != ':' || !isDigit(rest[1]) || !isDigit(rest[2])) return std::nullopt;
    minutes = (rest[1] - '0') * 10 + (rest[2] - '0');
    if (minutes > 59) return std::nullopt;
  }
  const int seconds = (hours * 60 + minutes) * 60;
  // "+14:00" gives 50400 and passes, "+14:01" gives 50460 and does not.
  if (seconds > 14 * 3600) return std::nullopt;
  return sign * seconds;
}
