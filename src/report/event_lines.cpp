/*
 * Builds the text of almanac events from their records. eventLine puts together the local time,
 * the event's key, the facts and, for an eclipse, its contact lines; eventLines joins such lines
 * for a whole list. The alternative held in the event's details variant decides which facts are
 * written, and an event without apsis or eclipse details falls back to its own optional values.
 * Each fact brings its own leading space and each contact line its own leading line end, so the
 * parts are appended without separators and an absent one leaves no gap. No state is kept between
 * calls.
 */
#include "report/event_lines.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <variant>

#include "location/instant.h"

namespace {

// The local ISO text to the second, or the UTC one when the zone cannot convert the instant.
std::string localSecondsText(const Instant& at, const Zone& zone) {
  // The argument of value_or is evaluated first, so the UTC text is built even when the local one
  // succeeds; "?" remains when neither can be written.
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

// A duration as " <key> 1h02m03s".
std::string durationFact(const char* key, double seconds) { return std::string(" ") + key + " " + durationText(seconds); }

std::string lunarEclipseFacts(const almanac::LunarEclipse& eclipse) {
  char text[128];
  // Truncation comes before the formatting because %.3f rounds: 0.9996 would print as 1.000, but
  // cut to 0.999 first it stays below one.
  std::snprintf(text, sizeof text, " %s umbral_magnitude %.3f penumbral_magnitude %.3f visible %s",
                almanac::lunarEclipseKindKey(eclipse.kind), almanac::truncatedToThousandths(eclipse.umbralMagnitude),
                almanac::truncatedToThousandths(eclipse.penumbralMagnitude), eclipse.visible ? "yes" : "no");
  std::string facts = text;
  // The begin contact decides whether a duration is written, so a phase that does not happen
  // leaves no fact at all instead of 0m00s.
  if (eclipse.totalBegin) facts += durationFact("total_duration", eclipse.totalDurationSeconds());
  if (eclipse.partialBegin) facts += durationFact("umbral_duration", eclipse.partialDurationSeconds());
  return facts;
}

// An azimuth as written to a tenth of a degree: one that rounds to 360.0 is written 0.0, north.
double shownAzimuth(double azimuthDeg) { return azimuthDeg >= 359.95 ? 0.0 : azimuthDeg; }

std::string solarEclipseFacts(const almanac::SolarEclipse& eclipse) {
  char text[160];
  std::snprintf(text, sizeof text, " %s magnitude %.3f obscuration %.3f altitude %.1f azimuth %.1f",
                almanac::solarEclipseKindKey(eclipse.kind), almanac::truncatedToThousandths(eclipse.magnitude),
                almanac::truncatedToThousandths(eclipse.obscuration), eclipse.sunAltitudeDeg,
                shownAzimuth(eclipse.sunAzimuthDeg));
  std::string facts = text;
  if (eclipse.centralBegin) facts += durationFact("central_duration", eclipse.centralDurationSeconds());
  return facts;
}

// The facts of an event of the table of days.
std::string dayEventFacts(const almanac::Event& event) {
  // Stays empty when no branch below applies, so such an event's line ends after its key.
  char detail[96] = "";
  // Tested first because a shadow event also has an azimuth and would otherwise match a later
  // branch and lose its ratio. The azimuth is read without a test, so a ratio must come with one.
  if (event.shadowRatio) {
    std::snprintf(detail, sizeof detail, " shadow %g azimuth %.1f", *event.shadowRatio, shownAzimuth(*event.azimuthDeg));
  } else if (event.azimuthDeg && event.altitudeDeg) {
    // Must precede the single-value branches, or an event with both values would show only its
    // azimuth.
    std::snprintf(detail, sizeof detail, " azimuth %.1f altitude %.1f", shownAzimuth(*event.azimuthDeg),
                  *event.altitudeDeg);
  } else if (event.azimuthDeg) {
    std::snprintf(detail, sizeof detail, " azimuth %.1f", shownAzimuth(*event.azimuthDeg));
  } else if (event.altitudeDeg) {
    std::snprintf(detail, sizeof detail, " altitude %.1f", *event.altitudeDeg);
  } else if (event.illuminatedFraction) {
    std::snprintf(detail, sizeof detail, " illuminated %.3f", *event.illuminatedFraction);
  }
  return detail;
}

}  // namespace

std::string durationText(double seconds) {
  // Rounding the whole duration before splitting it carries into minutes and hours: 59.6 becomes
  // 1m00s, not 0m60s, and 3599.6 becomes 1h00m00s.
  const long total = std::lround(seconds);
  char text[32];
  if (total >= 3600) {
    // For 12432 seconds: 12432 / 3600 = 3, 207 % 60 = 27 and 12432 % 60 = 12, giving 3h27m12s.
    std::snprintf(text, sizeof text, "%ldh%02ldm%02lds", total / 3600, total / 60 % 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%ldm%02lds", total / 60, total % 60);
  }
  return text;
}

std::string eventFacts(const almanac::SkyEvent& event, const Zone& zone) {
  if (const auto* apsis = std::get_if<almanac::LunarApsis>(&event.details)) return apsisFacts(*apsis, zone);
  if (const auto* lunar = std::get_if<almanac::LunarEclipse>(&event.details)) return lunarEclipseFacts(*lunar);
  if (const auto* solar = std::get_if<almanac::SolarEclipse>(&event.details)) return solarEclipseFacts(*solar);
  return dayEventFacts(event.event);
}

std::vector<EclipseContact> eclipseContacts(const almanac::SkyEvent& event) {
  std::vector<EclipseContact> contacts;
  // Skips a contact that has no instant. The calls below are already in time order and nothing
  // sorts afterwards, so their sequence matters.
  const auto add = [&contacts](const char* name, const std::optional<Instant>& at, bool belowHorizon) {
    if (at) contacts.push_back({name, *at, belowHorizon});
  };
  if (const auto* lunar = std::get_if<almanac::LunarEclipse>(&event.details)) {
    const auto& below = lunar->moonBelowHorizon;
    add("penumbral_begin", lunar->penumbralBegin, below.penumbralBegin);
    add("partial_begin", lunar->partialBegin, below.partialBegin);
    add("total_begin", lunar->totalBegin, below.totalBegin);
    add("total_end", lunar->totalEnd, below.totalEnd);
    add("partial_end", lunar->partialEnd, below.partialEnd);
    add("penumbral_end", lunar->penumbralEnd, below.penumbralEnd);
  } else if (const auto* solar = std::get_if<almanac::SolarEclipse>(&event.details)) {
    const auto& below = solar->sunBelowHorizon;
    add("begin", solar->begin, below.begin);
    add("central_begin", solar->centralBegin, below.centralBegin);
    add("central_end", solar->centralEnd, below.centralEnd);
    add("end", solar->end, below.end);
  }
  return contacts;
}

std::string eclipseContactLines(const almanac::SkyEvent& event, const Zone& zone, std::string_view indent) {
  std::string lines;
  for (const EclipseContact& contact : eclipseContacts(event)) {
    lines.append("\n").append(indent).append(contact.name).append(" ").append(localSecondsText(contact.at, zone));
    if (contact.belowHorizon) lines.append(" below_horizon");
  }
  return lines;
}

std::string eventLine(const almanac::SkyEvent& event, const Zone& zone) {
  std::string line = localSecondsText(event.event.at, zone);
  line.append(" ").append(almanac::eventKey(event.event.kind)).append(eventFacts(event, zone));
  return line.append(eclipseContactLines(event, zone, "  "));
}

// Adds the line end that eventLine leaves off; an empty span gives an empty text.
std::string eventLines(std::span<const almanac::SkyEvent> events, const Zone& zone) {
  std::string text;
  for (const almanac::SkyEvent& event : events) text.append(eventLine(event, zone)).append("\n");
  return text;
}
