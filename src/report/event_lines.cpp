#include "report/event_lines.h"

#include <cstdio>
#include <optional>
#include <variant>

#include "location/instant.h"

namespace {

// The local ISO text to the second, or the UTC one when the zone cannot convert the instant.
std::string localSecondsText(const Instant& at, const Zone& zone) {
  return isoLocalText(at, zone, IsoPrecision::Seconds).value_or(isoText(at, std::nullopt, IsoPrecision::Seconds).value_or("?"));
}

std::string apsisFacts(const almanac::LunarApsis& apsis, const Zone& zone) {
  char text[64];
  std::snprintf(text, sizeof text, " distance %.0f km", apsis.distanceKm);
  std::string facts = text;
  if (apsis.supermoonPhase) {
    facts.append(" supermoon ").append(almanac::eventKey(apsis.supermoonPhase->kind)).append(" ");
    facts.append(localSecondsText(apsis.supermoonPhase->at, zone));
  }
  return facts;
}

std::string lunarEclipseFacts(const almanac::LunarEclipse& eclipse) {
  char text[128];
  std::snprintf(text, sizeof text, " %s umbral_magnitude %.3f penumbral_magnitude %.3f visible %s",
                almanac::lunarEclipseKindKey(eclipse.kind), eclipse.umbralMagnitude, eclipse.penumbralMagnitude,
                eclipse.visible ? "yes" : "no");
  return text;
}

std::string solarEclipseFacts(const almanac::SolarEclipse& eclipse) {
  // An azimuth that rounds to 360.0 is written 0.0, north.
  const double azimuth = eclipse.sunAzimuthDeg >= 359.95 ? 0.0 : eclipse.sunAzimuthDeg;
  char text[160];
  std::snprintf(text, sizeof text, " %s magnitude %.3f obscuration %.3f altitude %.1f azimuth %.1f",
                almanac::solarEclipseKindKey(eclipse.kind), eclipse.magnitude, eclipse.obscuration,
                eclipse.sunAltitudeDeg, azimuth);
  return text;
}

// The facts of an event of the table of days.
std::string dayEventFacts(const almanac::Event& event) {
  char detail[64] = "";
  if (event.azimuthDeg) {
    const double azimuth = *event.azimuthDeg >= 359.95 ? 0.0 : *event.azimuthDeg;
    std::snprintf(detail, sizeof detail, " azimuth %.1f", azimuth);
  } else if (event.altitudeDeg) {
    std::snprintf(detail, sizeof detail, " altitude %.1f", *event.altitudeDeg);
  } else if (event.illuminatedFraction) {
    std::snprintf(detail, sizeof detail, " illuminated %.3f", *event.illuminatedFraction);
  }
  return detail;
}

}  // namespace

std::string eventFacts(const almanac::SkyEvent& event, const Zone& zone) {
  if (const auto* apsis = std::get_if<almanac::LunarApsis>(&event.details)) return apsisFacts(*apsis, zone);
  if (const auto* lunar = std::get_if<almanac::LunarEclipse>(&event.details)) return lunarEclipseFacts(*lunar);
  if (const auto* solar = std::get_if<almanac::SolarEclipse>(&event.details)) return solarEclipseFacts(*solar);
  return dayEventFacts(event.event);
}

std::vector<std::pair<const char*, Instant>> eclipseContacts(const almanac::SkyEvent& event) {
  std::vector<std::pair<const char*, Instant>> contacts;
  const auto add = [&contacts](const char* name, const std::optional<Instant>& at) {
    if (at) contacts.emplace_back(name, *at);
  };
  if (const auto* lunar = std::get_if<almanac::LunarEclipse>(&event.details)) {
    add("penumbral_begin", lunar->penumbralBegin);
    add("partial_begin", lunar->partialBegin);
    add("total_begin", lunar->totalBegin);
    add("total_end", lunar->totalEnd);
    add("partial_end", lunar->partialEnd);
    add("penumbral_end", lunar->penumbralEnd);
  } else if (const auto* solar = std::get_if<almanac::SolarEclipse>(&event.details)) {
    add("begin", solar->begin);
    add("central_begin", solar->centralBegin);
    add("central_end", solar->centralEnd);
    add("end", solar->end);
  }
  return contacts;
}

std::string eventLine(const almanac::SkyEvent& event, const Zone& zone) {
  std::string line = localSecondsText(event.event.at, zone);
  line.append(" ").append(almanac::eventKey(event.event.kind)).append(eventFacts(event, zone));
  for (const auto& [name, at] : eclipseContacts(event)) {
    line.append("\n  ").append(name).append(" ").append(localSecondsText(at, zone));
  }
  return line;
}

std::string eventLines(std::span<const almanac::SkyEvent> events, const Zone& zone) {
  std::string text;
  for (const almanac::SkyEvent& event : events) text.append(eventLine(event, zone)).append("\n");
  return text;
}
