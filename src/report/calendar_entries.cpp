#include "report/calendar_entries.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <variant>

#include "location/civil_time.h"
#include "location/instant.h"
#include "report/event_lines.h"

namespace {

// "2024-05-23 16:53:06 asia/kuwait" of an instant (to the nearest second), or the zone alone when
// it cannot be converted.
std::string localDescription(const Instant& instant, const Zone& zone) {
  const auto local = zone.civilRecord(instant.unixSecondsRounded());
  if (!local) return zone.name();
  char text[64];
  std::snprintf(text, sizeof text, "%s-%02d-%02d %02d:%02d:%02d ", formatYear(local->tm_year + 1900LL).c_str(),
                local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min, local->tm_sec);
  return text + zone.name();
}

// "40.42°N 3.70°W": the place of an eclipse's calendar entry.
std::string placeText(const Coordinates& observer) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f\u00B0%c %.2f\u00B0%c", std::fabs(observer.latitude),
                observer.latitude < 0.0 ? 'S' : 'N', std::fabs(observer.longitude), observer.longitude < 0.0 ? 'W' : 'E');
  return text;
}

// An eclipse's entry spans its first to its last contact, its summary names the kind seen from
// the place, and the place is its coordinates unless the run names one: "Total Solar Eclipse
// (32.78°N 96.80°W)".
void spanEclipse(icalendar::Entry& entry, const almanac::SkyEvent& found, const Coordinates& observer) {
  const auto contacts = eclipseContacts(found);
  if (contacts.empty()) return;
  const char* kind = nullptr;
  if (const auto* lunar = std::get_if<almanac::LunarEclipse>(&found.details)) kind = almanac::lunarEclipseKindKey(lunar->kind);
  if (const auto* solar = std::get_if<almanac::SolarEclipse>(&found.details)) kind = almanac::solarEclipseKindKey(solar->kind);
  if (kind == nullptr) return;
  std::string name = kind;
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  entry.start = contacts.front().at;
  entry.end = contacts.back().at;
  entry.summary = name + " " + almanac::eventCalendarSummary(entry.event.kind);
  entry.place = placeText(observer);
}

}  // namespace

std::vector<icalendar::Entry> calendarEntries(const std::vector<almanac::Event>& phases, const Zone& zone) {
  std::vector<icalendar::Entry> entries;
  entries.reserve(phases.size());
  for (const almanac::Event& phase : phases) entries.push_back({phase, localDescription(phase.at, zone), {}});
  return entries;
}

std::vector<icalendar::Entry> calendarEntries(const std::vector<almanac::AlmanacDay>& days, const Zone& zone) {
  std::vector<almanac::Event> phases;
  for (const almanac::AlmanacDay& day : days) phases.insert(phases.end(), day.phases.begin(), day.phases.end());
  return calendarEntries(phases, zone);
}

std::vector<icalendar::Entry> eventCalendarEntries(std::span<const almanac::SkyEvent> events, const Zone& zone,
                                                   const Coordinates& observer) {
  std::vector<icalendar::Entry> entries;
  entries.reserve(events.size());
  // Two events of one kind can fall in the same minute (two altitudes of --altitude, say): the
  // later one's UID takes "-2", "-3", ..., so every entry of the calendar keeps its own.
  std::map<std::string, int> uidsSeen;
  for (const almanac::SkyEvent& event : events) {
    icalendar::Entry entry{event.event, localDescription(event.event.at, zone), {}};
    if (!almanac::phaseQuarter(event.event.kind)) {
      entry.uid = icalendar::placeEventUid(event.event, observer.latitude, observer.longitude);
      if (const int seen = uidsSeen[entry.uid]++; seen > 0) {
        const std::size_t domain = entry.uid.rfind('@');
        entry.uid = entry.uid.substr(0, domain) + '-' + std::to_string(seen + 1) + entry.uid.substr(domain);
      }
    }
    if (almanac::seasonOrEclipseKind(event.event.kind)) {
      const std::string facts = eventFacts(event, zone);
      if (!facts.empty()) entry.description.append("\n").append(facts.substr(1));
      entry.description.append(eclipseContactLines(event, zone, ""));
      spanEclipse(entry, event, observer);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}
