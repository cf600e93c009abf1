/*
 * Applies a time zone to the table of days and to the calendar of moon phases. localDayBoundaries
 * resolves each local midnight to a UTC instant, writeDayTableText hands the table writer
 * callbacks bound to the zone, and the two calendarEvents overloads bring phase events from
 * different sources to one form. Where the zone cannot convert a time, the code falls back to an
 * offset, zero if none is known, or to the zone's name alone.
 */
#include "app/days_and_calendar.h"

#include <cmath>

#include "almanac/day_table_text.h"
#include "location/civil_time.h"
#include "location/instant.h"
#include "location/time_zones.h"
#include "platform/platform.h"
#include "version.h"

namespace {


CAAMoonPhasesDetails2::Type phaseType(almanac::PhaseKind kind) {
  switch (kind) {
    case almanac::PhaseKind::NewMoon: return CAAMoonPhasesDetails2::Type::NewMoon;
    case almanac::PhaseKind::FirstQuarter: return CAAMoonPhasesDetails2::Type::FirstQuarter;
    case almanac::PhaseKind::FullMoon: return CAAMoonPhasesDetails2::Type::FullMoon;
    case almanac::PhaseKind::LastQuarter: return CAAMoonPhasesDetails2::Type::LastQuarter;
  }
  return CAAMoonPhasesDetails2::Type::NotDefined;
}

// "2024-05-23 16:53:06 asia/kuwait" of an instant, or the zone alone when it cannot be converted.
std::string localDescription(double unixSecondsUtc, const Zone& zone) {
  // Rounded to the nearest second, so 16:53:05.6 is shown as 16:53:06.
  const auto local = zone.civilRecord(static_cast<std::int64_t>(std::llround(unixSecondsUtc)));
  if (!local) return zone.name();
  char text[64];
  std::snprintf(text, sizeof text, "%s-%02d-%02d %02d:%02d:%02d ", formatYear(local->tm_year + 1900LL).c_str(),
                local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec);
  return text + zone.name();
}

}  // namespace

std::vector<std::int64_t> localDayBoundaries(const Zone& zone, const std::tm& firstDate, int days) {
  std::vector<std::int64_t> boundaries;
  boundaries.reserve(static_cast<std::size_t>(days) + 1);
  for (int day = 0; day <= days; ++day) {
    std::tm midnight{};
    midnight.tm_year = firstDate.tm_year;
    midnight.tm_mon = firstDate.tm_mon;
    // From 30 March, day 3 gives 33 March, which is read as 2 April.
    midnight.tm_mday = firstDate.tm_mday + day;  // read linearly: a day past the month's end carries
    const LocalTimeResolution resolution = zone.resolve(midnight);
    // The midnight's fields read as if they were UTC; subtracting the zone's offset gives the true
    // instant. For a skipped midnight with an offset of -10800 before the change, 00:00 becomes
    // 03:00 UTC, the moment the clocks jump.
    const std::int64_t wall = momentFromUtcRecord(midnight);
    switch (resolution.kind) {
      case LocalTimeResolution::Kind::Unique:
      case LocalTimeResolution::Kind::Repeated: boundaries.push_back(resolution.unixSecondsUtc); break;
      // Clocks go forward at midnight: the day begins when they do.
      case LocalTimeResolution::Kind::Skipped: boundaries.push_back(wall - resolution.offsetBeforeSeconds); break;
      // The offset is looked up at the wall time taken as UTC, because the true instant is not
      // known yet.
      case LocalTimeResolution::Kind::Unknown: boundaries.push_back(wall - zone.offsetSecondsAt(wall).value_or(0)); break;
    }
  }
  return boundaries;
}

void writeDayTableText(std::ostream& out, const std::vector<almanac::AlmanacDay>& days, const Zone& zone, bool dst) {
  almanac::DayTableZone tableZone;
  tableZone.name = zone.name();
  // The callbacks hold the zone by reference, which is enough because tableZone does not outlive
  // this call.
  tableZone.localRecord = [&zone](std::int64_t utc) {
    return zone.civilRecord(utc).value_or(utcRecordFromMoment(utc + zone.offsetSecondsAt(utc).value_or(0)));
  };
  if (dst && zone.hasRules()) {
    // The offset at the day's end: on the day of a change, the one the day changes to.
    tableZone.offsetText = [&zone](const almanac::AlmanacDay& day) {
      // One second before the end, so that a change falling exactly on the boundary counts for the
      // next day.
      return "UTC" + formatOffsetClock(zone.offsetSecondsAt(day.endUtc - 1).value_or(0));
    };
  }
  almanac::writeDayTable(days, tableZone, out);
}

std::vector<icalendar::PhaseEvent> calendarEvents(const std::vector<MoonPhaseEvent>& events, const Zone& zone) {
  std::vector<icalendar::PhaseEvent> calendar;
  for (const MoonPhaseEvent& event : events) {
    // Days since the Unix epoch turned into seconds: Julian Day 2440588.5 is one day after it,
    // 86400. The other overload converts the opposite way.
    calendar.push_back({event.type, event.jdUtc, localDescription((event.jdUtc - kUnixEpochJulianDay) * 86400.0, zone)});
  }
  return calendar;
}

std::vector<icalendar::PhaseEvent> calendarEvents(const std::vector<almanac::AlmanacDay>& days, const Zone& zone) {
  std::vector<icalendar::PhaseEvent> calendar;
  for (const almanac::AlmanacDay& day : days) {
    for (const almanac::PhaseEvent& event : day.phases) {
      calendar.push_back({phaseType(event.kind), event.utc / 86400.0 + kUnixEpochJulianDay, localDescription(event.utc, zone)});
    }
  }
  return calendar;
}
