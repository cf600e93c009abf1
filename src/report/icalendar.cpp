#include "report/icalendar.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "location/civil_time.h"

namespace icalendar {

namespace {

// Quarters of the lunation from its New Moon: 0 New Moon, 1 First Quarter, 2 Full Moon,
// 3 Last Quarter.
int quarterOf(almanac::EventKind kind) {
  if (const auto quarter = almanac::phaseQuarter(kind)) return *quarter;
  throw std::invalid_argument("calendar event that is not a principal phase of the Moon");
}

constexpr std::int64_t kFirstSecond = -62167219200;  // 0000-01-01 00:00:00 UTC
constexpr std::int64_t kLastSecond = 253402300799;   // 9999-12-31 23:59:59 UTC

}  // namespace

std::string phaseEventUid(almanac::EventKind kind, const Instant& at) {
  // Mean phases fall at JDE = 2451550.09766 + 29.530588861 k (Meeus 49.1 without its terms in
  // T^2 and T^3, under a day in the years 0 to 9999). The lunation is rounded with the quarter
  // fixed by the kind, so the number changes only for an instant half a lunation (14.8 days) from
  // the mean phase; the true phase lies within about 15 hours of it, and TT - UTC is hours at most.
  const int quarter = quarterOf(kind);
  const double lunation = std::round((at.jdUtc() - 2451550.09766) / 29.530588861 - quarter / 4.0);
  char k[32];
  std::snprintf(k, sizeof k, "%.2f", lunation + quarter / 4.0);
  return std::string("moon-phase-") + k + "@velkaris";
}

std::string utcDateTime(std::int64_t unixSeconds) {
  if (unixSeconds < kFirstSecond || unixSeconds > kLastSecond) {
    throw std::out_of_range("instant outside the years 0000 to 9999");
  }
  const std::tm utc = utcRecordFromMoment(unixSeconds);  // proleptic Gregorian calendar
  char text[64];  // room for any int, which the compiler cannot rule out
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::string escapeText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ';' || c == ',') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\r' || c == '\n') {
      escaped += "\\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string foldContentLine(std::string_view line) {
  constexpr std::size_t kLineOctets = 75;
  std::string folded;
  std::size_t room = kLineOctets;  // a continuation line's leading space takes one octet of it
  while (line.size() > room) {
    std::size_t cut = room;
    // Back to the first byte of the UTF-8 sequence the cut would split (10xxxxxx bytes continue
    // one); text that is not UTF-8 is cut where it must be.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    if (cut == 0) cut = room;
    folded.append(line.substr(0, cut));
    folded += "\r\n ";
    line.remove_prefix(cut);
    room = kLineOctets - 1;
  }
  folded.append(line);
  folded += "\r\n";
  return folded;
}

std::string moonPhaseCalendar(const std::vector<Entry>& entries, std::int64_t stampUnixSeconds,
                              std::string_view version) {
  return eventCalendar(entries, stampUnixSeconds, version, "Velkaris moon phases");
}

std::string placeEventUid(const almanac::Event& event, double latitudeDeg, double longitudeDeg) {
  const std::int64_t minute = static_cast<std::int64_t>(std::floor(event.at.unixSecondsReal() / 60.0 + 0.5)) * 60;
  const std::string time = utcDateTime(minute).substr(0, 13);  // YYYYMMDDTHHMM
  char place[64];
  std::snprintf(place, sizeof place, "%.4f_%.4f", latitudeDeg, longitudeDeg);
  return std::string(almanac::eventKey(event.kind)) + "-" + time + "-" + place + "@velkaris";
}

std::string eventCalendar(const std::vector<Entry>& entries, std::int64_t stampUnixSeconds, std::string_view version,
                          std::string_view calendarName) {
  std::string calendar;
  const auto add = [&calendar](std::string_view name, std::string_view value) {
    calendar += foldContentLine(std::string(name) + ':' + std::string(value));
  };
  add("BEGIN", "VCALENDAR");
  add("VERSION", "2.0");
  add("PRODID", "-//Velkaris//Velkaris " + escapeText(version) + "//EN");
  add("CALSCALE", "GREGORIAN");
  // No METHOD: it would make the file a scheduling message (RFC 5546), and one that publishes
  // must name an ORGANIZER, which these events do not have. Calendar programs import the file
  // without it.
  add("X-WR-CALNAME", escapeText(calendarName));
  const std::string stamp = utcDateTime(stampUnixSeconds);
  for (const Entry& entry : entries) {
    const almanac::Event& event = entry.event;
    const std::string start = utcDateTime(event.at.unixSecondsRounded());
    const std::string uid = entry.uid.empty() ? phaseEventUid(event.kind, event.at) : entry.uid;
    add("BEGIN", "VEVENT");
    add("UID", uid);
    add("DTSTAMP", stamp);
    if (entry.start && entry.end) {
      add("DTSTART", utcDateTime(entry.start->unixSecondsRounded()));
      add("DTEND", utcDateTime(entry.end->unixSecondsRounded()));
    } else {
      add("DTSTART", start);
      add("DURATION", "PT0S");
    }
    const std::string summary = entry.summary.empty() ? almanac::eventCalendarSummary(event.kind) : entry.summary;
    add("SUMMARY", escapeText(entry.place.empty() ? summary : summary + " (" + entry.place + ")"));
    if (!entry.description.empty()) add("DESCRIPTION", escapeText(entry.description));
    add("TRANSP", "TRANSPARENT");
    add("END", "VEVENT");
  }
  add("END", "VCALENDAR");
  return calendar;
}

}  // namespace icalendar
