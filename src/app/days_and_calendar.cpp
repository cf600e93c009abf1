#include "app/days_and_calendar.h"

#include <cmath>

#include "location/civil_time.h"
#include "location/instant.h"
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
  const auto local = zone.civilRecord(static_cast<std::int64_t>(std::llround(unixSecondsUtc)));
  if (!local) return zone.name();
  char text[64];
  std::snprintf(text, sizeof text, "%s-%02d-%02d %02d:%02d:%02d ", formatYear(local->tm_year + 1900LL).c_str(),
                local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec);
  return text + zone.name();
}

}  // namespace

std::vector<icalendar::PhaseEvent> calendarEvents(const std::vector<MoonPhaseEvent>& events, const Zone& zone) {
  std::vector<icalendar::PhaseEvent> calendar;
  for (const MoonPhaseEvent& event : events) {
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

bool writeCalendar(const std::string& path, const std::vector<icalendar::PhaseEvent>& events,
                   std::int64_t stampUnixSeconds, std::ostream& out, std::ostream& err) {
  const std::string calendar = icalendar::moonPhaseCalendar(events, stampUnixSeconds, VELKARIS_VERSION);
  if (path == "-") {
    out << calendar << std::flush;
    return true;
  }
  if (const auto failure = platform::replaceFileAtomically(path, calendar)) {
    err << "Could not write the calendar to " << path << ": " << *failure << std::endl;
    return false;
  }
  return true;
}
