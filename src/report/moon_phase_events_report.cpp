/*
 * Finds the Moon's phases around the run's moment and prints them in the zone's local time. The
 * search yields events as UTC instants, and they stay so until writeMoonPhaseEvents shifts each
 * one through localJulianDay and formats it with ConvertJDToDate. The shifted Julian Day only
 * carries a local clock reading to the formatter; it is no longer an instant and must not be
 * converted again.
 */
#include "report/moon_phase_events_report.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoonPhases2.h"
#include "location/civil_time.h"
#include "location/time_zones.h"

namespace {

constexpr double kSearchStep = 0.007;  // days, about ten minutes

// The enumeration of the ephemeris layer's phase search in the program's vocabulary.
std::optional<almanac::EventKind> eventKindOf(CAAMoonPhasesDetails2::Type type) {
  switch (type) {
    case CAAMoonPhasesDetails2::Type::NewMoon: return almanac::EventKind::NewMoon;
    case CAAMoonPhasesDetails2::Type::FirstQuarter: return almanac::EventKind::FirstQuarter;
    case CAAMoonPhasesDetails2::Type::FullMoon: return almanac::EventKind::FullMoon;
    case CAAMoonPhasesDetails2::Type::LastQuarter: return almanac::EventKind::LastQuarter;
    case CAAMoonPhasesDetails2::Type::NotDefined: break;
  }
  return std::nullopt;
}

}  // namespace

// The 30 days count from the start, so the range ends 29 days after the instant. It is slightly
// longer than the mean lunation of about 29.53 days, so a phase close to the start can occur again
// before the end.
PhaseListRange phaseListRange(const Instant& instant) {
  const Instant start = Instant::fromJdUtc(instant.jdUtc() - 1);
  return {start, Instant::fromJdUtc(start.jdUtc() + 30)};
}

std::vector<almanac::Event> computeMoonPhaseListMeeus49(const Instant& instant) {
  const PhaseListRange range = phaseListRange(instant);
  // The report's own time scale, CAADynamicalTime, both ways.
  const auto found = CAAMoonPhases2::Calculate(CAADynamicalTime::UTC2TT(range.start.jdUtc()),
                                               CAADynamicalTime::UTC2TT(range.end.jdUtc()), kSearchStep,
                                               CAAMoonPhases2::Algorithm::MeeusTruncated);
  std::vector<almanac::Event> events;
  events.reserve(found.size());
  for (const auto& event : found) {
    // The search finds only the four phases.
    if (const auto kind = eventKindOf(event.type)) events.push_back({*kind, Instant::fromJdUtc(CAADynamicalTime::TT2UTC(event.JD))});
  }
  return events;
}

std::optional<double> localJulianDay(const almanac::Event& event, const Zone& zone) {
  // The offset is looked up at the event's own time, not the run's, so a daylight-saving change
  // inside the range affects only the events after it.
  const auto offset = zone.offsetSecondsAt(event.at.unixSecondsRounded());
  if (!offset) return std::nullopt;
  // Dividing as double keeps the fraction of a day: an offset of 10800 s adds 0.125.
  return event.at.jdUtc() + *offset / static_cast<double>(kSecondsPerDay);
}

std::string ConvertJDToDate(double jd, int precision) {
  if (jd < 0) throw std::invalid_argument("Invalid Julian Date");
  // Whole days from the midnight that begins the civil day, and the day's time in units of the
  // last printed decimal, rounded once so that 59.96 s becomes the next minute.
  const double shifted = jd + 0.5;
  double midnight = std::floor(shifted);
  // With precision 1 there are 10 units in a second and 864000 in a day.
  const long long unitsPerSecond = static_cast<long long>(std::llround(std::pow(10.0, precision)));
  const long long unitsPerDay = 86400 * unitsPerSecond;
  long long units = std::llround((shifted - midnight) * static_cast<double>(unitsPerDay));
  // Rounding can fill the day: 23:59:59.96 at precision 1 is 863999.6 units, rounds to 864000, and
  // becomes 00:00:00.0 of the next date.
  if (units >= unitsPerDay) {
    units -= unitsPerDay;
    midnight += 1;
  }
  // The date in the proleptic Gregorian calendar, as the run reads its own date.
  const std::tm date = utcRecordFromMoment(Instant::fromJdUtc(midnight - 0.5).unixSecondsFloor());
  // At precision 1, 21:34:05.2 is 776452 units: 776452 / 36000 gives hour 21, 776452 / 600 = 1294
  // leaves minute 34, and the remaining 52 units are 5.2 s. As the units are already rounded,
  // printing cannot turn the seconds into 60.0.
  const long hour = static_cast<long>(units / (3600 * unitsPerSecond));
  const long minute = static_cast<long>(units / (60 * unitsPerSecond) % 60);
  const double seconds = static_cast<double>(units % (60 * unitsPerSecond)) / static_cast<double>(unitsPerSecond);

  std::ostringstream text;
  // The fill character persists but each width applies to one item, so it is set every time; the
  // seconds' width counts two digits, the point and the decimals.
  text << formatYear(date.tm_year + 1900LL) << '-' << std::setfill('0') << std::setw(2) << date.tm_mon + 1 << '-'
       << std::setw(2) << date.tm_mday << ' ' << std::setw(2) << hour << ':' << std::setw(2) << minute << ':'
       << std::fixed << std::setprecision(precision) << std::setw(precision > 0 ? precision + 3 : 2) << seconds;
  return text.str();
}

std::string zoneOffsetDebugLine(const Zone& zone, std::int64_t unixSecondsUtc) {
  // A moment without an offset is shown as zero here, whereas the event lines show asterisks.
  const int seconds = zone.offsetSecondsAt(unixSecondsUtc).value_or(0);
  if (zone.hasRules()) return "(Debug) getSystemTimeZoneOffset called " + formatOffsetHours(seconds);
  return "(Debug) getTimeZoneOffsetInMinutes called " + formatOffsetHours(std::abs(seconds));
}

void writeMoonPhaseEvents(std::ostream& out, const std::vector<almanac::Event>& events, const Instant& instant,
                          const Zone& zone, ReportDetail detail) {
  out << "Displaying Moon Phases" << std::endl;
  if (detail == ReportDetail::Debug) out << zoneOffsetDebugLine(zone, instant.unixSecondsFloor()) << std::endl;
  for (const auto& event : events) {
    // Precision 1 matches the placeholder's single decimal, so lines without a local time keep the
    // same width for four-digit years.
    const auto local = localJulianDay(event, zone);
    out << almanac::eventLabel(event.kind) << ": " << (local ? ConvertJDToDate(*local, 1) : "****-**-** **:**:**.*")
        << std::endl;
  }
}
