/*
 * Reads the fixed offsets of the zone table, formats offsets as decimal hours or clock text, and
 * prompts for a zone name. The form of the table's texts is checked at compile time, which lets
 * the lookup read digits at fixed positions without checks of its own. The prompt returns a
 * non-empty answer as typed, without looking it up.
 */
#include "location/time_zones.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "location/country_tables.h"

std::string formatOffsetHours(int seconds) {
  std::string text = seconds < 0 ? "-" : "";
  const int magnitude = std::abs(seconds);
  text += std::to_string(magnitude / 3600);
  switch (magnitude % 3600) {  // the fractions a quarter-hour grid allows, and the rare others
    case 0: break;
    case 900: text += ".25"; break;
    case 1800: text += ".5"; break;
    case 2700: text += ".75"; break;
    default: {
      // six decimals, truncated
      std::string fraction = std::to_string(static_cast<long long>(magnitude % 3600) * 1000000 / 3600);
      // Restores leading zeros the integer lost: one second gives 277, which must read "000277".
      fraction.insert(0, 6 - fraction.size(), '0');
      while (fraction.back() == '0') fraction.pop_back();
      text += "." + fraction;
    }
  }
  return text;
}

std::string formatOffsetClock(int seconds) {
  const int minutes = std::abs(seconds) / 60;
  char text[16];
  // The remainder by 100 holds the hours to two digits, so the text has a fixed length.
  std::snprintf(text, sizeof text, "%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60 % 100, minutes % 60);
  return text;
}

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Every offset text of the table has the form "+HH:MM:SS" or "-HH:MM:SS", checked when compiling.
constexpr bool offsetTextsWellFormed() {
  for (const TimeZoneRow& row : kTimeZoneRows) {
    const std::string_view text = row.offset;
    if (text.size() != 9 || (text[0] != '+' && text[0] != '-') || text[3] != ':' || text[6] != ':') return false;
    for (const std::size_t i : {1, 2, 4, 5, 7, 8}) {
      if (!isDigit(text[i])) return false;
    }
  }
  return true;
}
static_assert(offsetTextsWellFormed(), "an offset text of the zone table is not +HH:MM:SS");

}  // namespace

std::optional<int> tableZoneOffsetSeconds(const std::string& name) {
  const TimeZoneRow* entry = timeZoneMap.find(toLowerCase(name));
  if (entry == nullptr) return std::nullopt;
  const std::string_view text = entry->offset;
  // Value of the two digits starting at `at`; "-03:30:00" gives 3, 30 and 0, so 12600, negated
  // below.
  const auto field = [&text](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  const int magnitude = field(1) * 3600 + field(4) * 60 + field(7);
  return text[0] == '-' ? -magnitude : magnitude;
}

std::string getUserTimeZone(std::istream& in, std::ostream& out) {
  out << "Enter time zone (e.g., 'Asia/Kuwait') or press Enter to use system time zone: " << std::flush;
  std::string line;
  // A failed read and an empty line are treated alike; a line of spaces is not empty and is
  // returned.
  if (!std::getline(in, line) || line.empty()) return kSystemDefaultTimeZone;
  return line;
}
