#include "report/moon_phase_events_report.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "ephemeris/AADynamicalTime.h"
#include "location/civil_time.h"
#include "location/time_zones.h"

namespace {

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

std::vector<MoonPhaseEvent> computeMoonPhaseEvents(const Instant& instant) {
  const double start = instant.jdUtc - 1;
  const double end = start + 30;
  const auto found = CAAMoonPhases2::Calculate(CAADynamicalTime::UTC2TT(start), CAADynamicalTime::UTC2TT(end),
                                               kSearchStep, CAAMoonPhases2::Algorithm::MeeusTruncated);
  std::vector<MoonPhaseEvent> events;
  events.reserve(found.size());
  for (const auto& event : found) events.push_back({event.type, CAADynamicalTime::TT2UTC(event.JD)});
  return events;
}

std::int64_t unixSecondsOfJdUtc(double jdUtc) {
  return static_cast<std::int64_t>(std::llround((jdUtc - kUnixEpochJulianDay) * 86400.0));
}

std::optional<double> localJulianDay(const MoonPhaseEvent& event, const Zone& zone) {
  const auto offset = zone.offsetSecondsAt(unixSecondsOfJdUtc(event.jdUtc));
  if (!offset) return std::nullopt;
  return event.jdUtc + *offset / 86400.0;
}

std::string ConvertJDToDate(double jd, int precision) {
  if (jd < 0) throw std::invalid_argument("Invalid Julian Date");
  // Whole days from the midnight that begins the civil day, and the day's time in units of the
  // last printed decimal, rounded once so that 59.96 s becomes the next minute.
  const double shifted = jd + 0.5;
  double midnight = std::floor(shifted);
  const long long unitsPerSecond = static_cast<long long>(std::llround(std::pow(10.0, precision)));
  const long long unitsPerDay = 86400 * unitsPerSecond;
  long long units = std::llround((shifted - midnight) * static_cast<double>(unitsPerDay));
  if (units >= unitsPerDay) {
    units -= unitsPerDay;
    midnight += 1;
  }
  // The date in the proleptic Gregorian calendar, as the run reads its own date.
  const std::tm date = utcRecordFromMoment(static_cast<std::int64_t>(midnight - (kUnixEpochJulianDay + 0.5)) * 86400);
  const long hour = static_cast<long>(units / (3600 * unitsPerSecond));
  const long minute = static_cast<long>(units / (60 * unitsPerSecond) % 60);
  const double seconds = static_cast<double>(units % (60 * unitsPerSecond)) / static_cast<double>(unitsPerSecond);

  std::ostringstream text;
  text << formatYear(date.tm_year + 1900LL) << '-' << std::setfill('0') << std::setw(2) << date.tm_mon + 1 << '-'
       << std::setw(2) << date.tm_mday << ' ' << std::setw(2) << hour << ':' << std::setw(2) << minute << ':'
       << std::fixed << std::setprecision(precision) << std::setw(precision > 0 ? precision + 3 : 2) << seconds;
  return text.str();
}

std::string zoneOffsetDebugLine(const Zone& zone, std::int64_t unixSecondsUtc) {
  const int seconds = zone.offsetSecondsAt(unixSecondsUtc).value_or(0);
  if (zone.hasRules()) return "(Debug) getSystemTimeZoneOffset called " + formatOffsetHours(seconds);
  return "(Debug) getTimeZoneOffsetInMinutes called " + formatOffsetHours(std::abs(seconds));
}

void writeMoonPhaseEvents(std::ostream& out, const std::vector<MoonPhaseEvent>& events, const Instant& instant,
                          const Zone& zone, ReportDetail detail) {
  out << "Displaying Moon Phases" << std::endl;
  if (detail == ReportDetail::Debug) out << zoneOffsetDebugLine(zone, instant.unixSecondsUtc) << std::endl;
  for (const auto& event : events) {
    const auto local = localJulianDay(event, zone);
    out << moonPhaseLabel(event.type) << ": " << (local ? ConvertJDToDate(*local, 1) : "****-**-** **:**:**.*")
        << std::endl;
  }
}
