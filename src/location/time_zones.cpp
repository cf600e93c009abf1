#include "location/time_zones.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "app/process_state.h"
#include "location/civil_time.h"
#include "location/country_tables.h"
#include "platform/platform.h"

std::string formatOffsetHours(int minutes) {
  std::string text = minutes < 0 ? "-" : "";
  const int magnitude = std::abs(minutes);
  text += std::to_string(magnitude / 60);
  switch (magnitude % 60) {  // the fractions a quarter-hour grid allows, and the rare others
    case 0: break;
    case 15: text += ".25"; break;
    case 30: text += ".5"; break;
    case 45: text += ".75"; break;
    default: {
      std::string fraction = std::to_string(magnitude % 60 * 1000000 / 60);  // six decimals, truncated
      fraction.insert(0, 6 - fraction.size(), '0');
      while (fraction.back() == '0') fraction.pop_back();
      text += "." + fraction;
    }
  }
  return text;
}

int getTimeZoneOffsetInMinutes(const std::string& name, std::ostream& out) {
  const TimeZoneRow* entry = timeZoneMap.find(toLowerCase(name));
  if (entry == nullptr) throw std::invalid_argument("Time zone not found: " + name);
  const std::string text = entry->offset;
  int hours = 0;
  int minutes = 0;
  try {
    hours = std::stoi(text.substr(1, 2), nullptr, 10);
    minutes = std::stoi(text.substr(4, 2), nullptr, 10);
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error("Invalid time zone offset format for " + name + ": " + e.what());
  } catch (const std::out_of_range& e) {
    throw std::runtime_error("Time zone offset out of range for " + name + ": " + e.what());
  }
  const int magnitude = hours * 60 + minutes;
  if (debug) out << "(Debug) getTimeZoneOffsetInMinutes called " << formatOffsetHours(magnitude) << std::endl;
  return text[0] == '+' ? magnitude : -magnitude;
}

int getSystemTimeZoneOffset(std::ostream& out) {
  // The local wall clock read as if it were UTC, minus the true instant: the offset in force now.
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  std::tm local{};
  int minutes = 0;
  if (platform::localTime(now, local)) minutes = static_cast<int>((momentFromUtcRecord(local) - now) / 60);
  if (debug) out << "(Debug) getSystemTimeZoneOffset called " << formatOffsetHours(minutes) << std::endl;
  return minutes;
}

std::string getUserTimeZone(std::istream& in, std::ostream& out) {
  out << "Enter time zone (e.g., 'Asia/Kuwait') or press Enter to use system time zone: " << std::flush;
  std::string line;
  if (!std::getline(in, line) || line.empty()) return kSystemDefaultTimeZone;
  return line;
}
