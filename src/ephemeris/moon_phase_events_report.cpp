/*
 * Lists the Moon's phases in local civil time. The zone offset is resolved first, the search then
 * runs on the TT scale, and each instant found goes back to UTC before the one offset is added.
 * The formatter receives that shifted Julian Day and does no zone work of its own.
 */
#include "ephemeris/moon_phase_events_report.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "location/time_zones.h"

namespace {

// The Moon gains about 12.2 degrees a day on the Sun, so one step covers about 0.085 degree, far
// less than the 90 degrees between principal phases.
constexpr double kSearchStep = 0.007;  // days, about ten minutes

}  // namespace

const char* moonPhaseLabel(CAAMoonPhasesDetails2::Type type) {
  switch (type) {
    case CAAMoonPhasesDetails2::Type::NewMoon: return "New Moon";
    case CAAMoonPhasesDetails2::Type::FirstQuarter: return "First Quarter";
    case CAAMoonPhasesDetails2::Type::FullMoon: return "Full Moon";
    case CAAMoonPhasesDetails2::Type::LastQuarter: return "Last Quarter";
    default: return "Unknown Phase";
  }
}

std::vector<MoonPhaseEvent> computeMoonPhaseEvents(double jd, int offsetMinutes) {
  const double start = jd - 1;
  const double end = start + 30;
  const auto found = CAAMoonPhases2::Calculate(CAADynamicalTime::UTC2TT(start), CAADynamicalTime::UTC2TT(end),
                                               kSearchStep, CAAMoonPhases2::Algorithm::MeeusTruncated);
  std::vector<MoonPhaseEvent> events;
  events.reserve(found.size());
  for (const auto& event : found) {
    events.push_back({event.type, CAADynamicalTime::TT2UTC(event.JD) + offsetMinutes / 1440.0});
  }
  return events;
}

std::string ConvertJDToDate(double jd, int precision) {
  if (jd < 0) throw std::invalid_argument("Invalid Julian Date");
  // Whole days from the midnight that begins the civil day, and the day's time in units of the
  // last printed decimal, rounded once so that 59.96 s becomes the next minute.
  const double shifted = jd + 0.5;
  double midnight = std::floor(shifted);
  // Needs a precision of 0 or more, so that a second holds at least one unit. Precision 1 gives 10
  // units per second and 864000 per day.
  const long long unitsPerSecond = static_cast<long long>(std::llround(std::pow(10.0, precision)));
  const long long unitsPerDay = 86400 * unitsPerSecond;
  long long units = std::llround((shifted - midnight) * static_cast<double>(unitsPerDay));
  // Rounding can fill the day: a fraction of 0.9999999 at precision 1 becomes 864000 units, which
  // turns into 0 units of the next day.
  if (units >= unitsPerDay) {
    units -= unitsPerDay;
    midnight += 1;
  }
  long year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double seconds = 0;
  // Only the calendar date is kept from this call; the time fields are overwritten from the
  // rounded units. At precision 1, 754321 units give 20:57:12.1.
  CAADate(midnight - 0.5, true).Get(year, month, day, hour, minute, seconds);
  hour = static_cast<long>(units / (3600 * unitsPerSecond));
  minute = static_cast<long>(units / (60 * unitsPerSecond) % 60);
  seconds = static_cast<double>(units % (60 * unitsPerSecond)) / static_cast<double>(unitsPerSecond);

  std::ostringstream text;
  text << std::setfill('0') << std::setw(4) << year << '-' << std::setw(2) << month << '-' << std::setw(2) << day << ' '
       << std::setw(2) << hour << ':' << std::setw(2) << minute << ':' << std::fixed << std::setprecision(precision)
       << std::setw(precision > 0 ? precision + 3 : 2) << seconds;
  return text.str();
}

void displayMoonPhasesEvents(const std::tm&, double jd, const std::string& zoneName, std::ostream& out) {
  out << "Displaying Moon Phases" << std::endl;
  const int offsetMinutes =
      zoneName == kSystemDefaultTimeZone ? getSystemTimeZoneOffset(out) : getTimeZoneOffsetInMinutes(zoneName, out);
  for (const auto& event : computeMoonPhaseEvents(jd, offsetMinutes)) {
    out << moonPhaseLabel(event.type) << ": " << ConvertJDToDate(event.localJD, 1) << std::endl;
  }
}
