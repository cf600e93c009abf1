#include "report/event_lines.h"

#include <cstdio>

#include "location/instant.h"

std::string eventLine(const almanac::Event& event, const Zone& zone) {
  std::string line = isoLocalText(event.at, zone, IsoPrecision::Seconds)
                         .value_or(isoText(event.at, std::nullopt, IsoPrecision::Seconds).value_or("?"));
  line.append(" ").append(almanac::eventKey(event.kind));
  char detail[64] = "";
  if (event.azimuthDeg) {
    // An azimuth that rounds to 360.0 is written 0.0, north.
    const double azimuth = *event.azimuthDeg >= 359.95 ? 0.0 : *event.azimuthDeg;
    std::snprintf(detail, sizeof detail, " azimuth %.1f", azimuth);
  } else if (event.altitudeDeg) {
    std::snprintf(detail, sizeof detail, " altitude %.1f", *event.altitudeDeg);
  } else if (event.illuminatedFraction) {
    std::snprintf(detail, sizeof detail, " illuminated %.3f", *event.illuminatedFraction);
  }
  return line + detail;
}

std::string eventLines(const std::vector<almanac::Event>& events, const Zone& zone) {
  std::string text;
  for (const almanac::Event& event : events) text.append(eventLine(event, zone)).append("\n");
  return text;
}
