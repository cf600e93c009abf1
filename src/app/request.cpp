#include "app/request.h"

#include <algorithm>
#include <tuple>

#include "almanac/event_queries.h"
#include "location/civil_time.h"
#include "location/country_tables.h"
#include "location/time_zones.h"
#include "location/zone_choice.h"
#include "platform/output_file.h"
#include "report/message_text.h"
#include "report/place_texts.h"
#include "report/zone_texts.h"

namespace {

// The --timezone value that asks for the zone of the coordinates.
constexpr const char* kAutomaticZone = "auto";

// Whether a path names standard output: "-", or the file standard output goes to (/dev/stdout,
// or the redirected file by its name), where the document follows the run's text instead of
// replacing the file under it.
bool namesStandardOutput(const std::optional<std::string>& path) {
  return path && (*path == "-" || platform::outputTarget(*path) == platform::OutputTarget::StandardOutput);
}

// Refuses the options that cannot go together: two locations, a second document on standard
// output beside the JSON one or beside another, a chart without days, the events of an altitude
// without it, an offset without an event to wait for.
Result<> checkCombinations(const RunInputs& inputs) {
  if (inputs.placeName && inputs.locationGiven) return fail({"--place cannot go with --coords: give one location."});
  if (inputs.json && inputs.calendarPath == "-") {
    return fail({"--ics - cannot go with --json: standard output holds the JSON document."});
  }
  if (inputs.json && namesStandardOutput(inputs.calendarPath)) {
    return fail({"--ics " + shownPath(*inputs.calendarPath) +
                 " cannot go with --json: it is standard output, which holds the JSON document."});
  }
  if (inputs.chartPath) {
    if (!inputs.days) return fail({"--svg needs --days: the chart draws a range of days (--days N)."});
    if (*inputs.chartPath == "-" && inputs.json) {
      return fail({"--svg - cannot go with --json: standard output holds the JSON document."});
    }
    if (*inputs.chartPath == "-" && inputs.calendarPath == "-") {
      return fail({"--svg - and --ics - cannot both go to standard output."});
    }
  }
  const EventInputs& events = inputs.events;
  const bool altitudeAsked = (events.wait && almanac::altitudeKind(*events.wait)) ||
                             (events.only && std::any_of(events.only->begin(), events.only->end(), almanac::altitudeKind));
  if (altitudeAsked && !events.definitions.altitudeDeg) {
    return fail({"altitude_rising and altitude_setting need the altitude: give it with --altitude DEG."});
  }
  if (events.offsetSeconds && *events.offsetSeconds != 0.0 && !events.wait) {
    return fail({"--offset goes with --wait EVENT."});
  }
  return {};
}

// A value of the inputs refused: with the parameter file's path when they were read back from it.
tl::unexpected<Failure> refused(std::vector<std::string> lines, const RunInputs& inputs) {
  if (inputs.parameterFile) lines.push_back("Error reading configuration. " + shownPath(*inputs.parameterFile));
  return fail(std::move(lines));
}

// The observer of --place: the most populous place of the name, the others named in a note.
Result<> settlePlace(const RunInputs& inputs, Request& request) {
  if (!inputs.placeName) return {};
  const std::string& text = *inputs.placeName;
  if (holdsLineBreak(text)) return refused({"Invalid place name."}, inputs);
  const std::vector<gazetteer::PlaceMatch> matches = gazetteer::matchPlaces(text);
  if (matches.empty()) return refused(placeNotFoundLines(text), inputs);
  request.place = matches.front().place;
  request.observer = matches.front().place.point;
  request.locationGiven = true;
  request.countryKey.reset();
  request.echoLines.push_back(placeLine(matches.front().place));
  if (const auto note = ambiguousPlaceNote(text, matches)) request.notes.push_back(*note);
  std::vector<gazetteer::Place> others;
  for (std::size_t i = 1; i < matches.size(); ++i) others.push_back(matches[i].place);
  if (const auto also = otherPlacesLine(others)) request.notes.push_back(*also);
  return {};
}

// The zone of a place or of --timezone auto, with its rules (as --dst takes it); where the system
// has no time zone database (the Windows build), the built-in table's zone of that name when it
// has one, with its fixed offset.
std::pair<std::string, bool> zoneWithRules(const std::string& name) {
  if (!databaseZoneName(name) && zoneKnown(toLowerCase(name), false)) return {toLowerCase(name), false};
  return {name, true};
}

// The run's zone: the one --timezone names (or auto: the coordinates'), else the place's, else the
// machine's.
Result<> settleZone(const RunInputs& inputs, Request& request) {
  std::optional<std::string> name = inputs.zoneName;
  request.dst = inputs.dst;
  request.zoneSource = ZoneSource::Machine;
  const auto useRules = [&](const std::string& zone, ZoneSource source) {
    std::tie(name, request.dst) = zoneWithRules(zone);
    request.zoneSource = source;
  };
  if (name == kAutomaticZone) {
    const gazetteer::ZoneFinding finding = gazetteer::zoneAt(request.observer);
    request.notes.push_back(automaticZoneLine(finding));
    useRules(finding.zone, ZoneSource::Auto);
  } else if (name) {
    if (!zoneKnown(*name, request.dst)) return refused(zoneNotFoundLines(*name, request.dst), inputs);
    request.zoneSource = ZoneSource::Given;
  } else if (request.place) {
    useRules(request.place->zone, ZoneSource::Place);
  }
  const std::optional<Zone> zone = chooseZone(name, request.dst);
  if (!zone) return refused(zoneNotFoundLines(name.value_or(""), request.dst), inputs);
  request.zone = *zone;
  return {};
}

Result<RunMoment> settleMoment(const RunInputs& inputs, const Zone& zone, std::int64_t now) {
  const std::tm zoneNow = zone.civilRecord(now).value_or(utcRecordFromMoment(now));
  if (inputs.start == StartKind::Now) return RunMoment{zoneNow, Instant::fromUnixSecondsUtc(now)};
  std::tm local = inputs.localTime;
  const bool dayStart = inputs.start == StartKind::DateOnly && (inputs.days || inputs.events.list);
  if (dayStart) {
    local.tm_hour = local.tm_min = local.tm_sec = 0;
  } else if (inputs.start == StartKind::DateOnly) {
    local.tm_hour = zoneNow.tm_hour;
    local.tm_min = zoneNow.tm_min;
    local.tm_sec = zoneNow.tm_sec;
  }
  const LocalTimeResolution resolution = zone.resolve(local);
  switch (resolution.kind) {
    case LocalTimeResolution::Kind::Unique:
    case LocalTimeResolution::Kind::Repeated:
      return RunMoment{local, Instant::fromUnixSecondsUtc(resolution.unixSecondsUtc)};
    case LocalTimeResolution::Kind::Skipped:
      if (dayStart) {
        const std::int64_t start = zone.localDays(local, 1).front().startUtc;
        return RunMoment{zone.civilRecord(start).value_or(local), Instant::fromUnixSecondsUtc(start)};
      }
      return fail({"The local time " + formatTime(local) + " does not exist in the time zone " + zone.name() +
                   ": its clocks go from " + utcOffsetName(resolution.offsetBeforeSeconds) + " to " +
                   utcOffsetName(resolution.offsetAfterSeconds) + " then."});
    case LocalTimeResolution::Kind::Unknown:
      break;
  }
  // The system cannot convert that date in its zone: the offset in force now stands for it.
  const int offset = zone.offsetSecondsAt(now).value_or(0);
  return RunMoment{local, Instant::fromUnixSecondsUtc(momentFromUtcRecord(local) - offset)};
}

RunMode modeOf(const RunInputs& inputs) {
  if (inputs.events.is) return RunMode::Is;
  if (inputs.events.wait) return RunMode::Wait;
  if (inputs.events.list) return RunMode::Events;
  if (inputs.days) return RunMode::Days;
  return RunMode::Reports;
}

OutputPlan outputPlan(const RunInputs& inputs) {
  OutputPlan plan;
  plan.json = inputs.json;
  plan.debug = inputs.debug;
  plan.graphics = inputs.graphics;
  plan.forScripts = writesForScripts(inputs);
  plan.calendarToStandardOutput = namesStandardOutput(inputs.calendarPath);
  if (inputs.calendarPath && !plan.calendarToStandardOutput) plan.calendarFile = inputs.calendarPath;
  plan.chartToStandardOutput = inputs.chartPath == "-";
  if (inputs.chartPath && !plan.chartToStandardOutput) plan.chartFile = inputs.chartPath;
  return plan;
}

EventRequest eventRequest(const EventInputs& events) {
  EventRequest request;
  request.definitions = events.definitions;
  request.listed = almanac::listedKinds(events.only, events.definitions);
  request.calendar = almanac::calendarKinds(events.only);
  request.wait = events.wait;
  request.offsetSeconds = events.offsetSeconds.value_or(0.0);
  request.is = events.is;
  return request;
}

}  // namespace

const char* zoneSourceName(ZoneSource source) {
  switch (source) {
    case ZoneSource::Given: return "given";
    case ZoneSource::Place: return "place";
    case ZoneSource::Auto: return "auto";
    case ZoneSource::Machine: return "machine";
  }
  return "machine";
}

bool writesForScripts(const RunInputs& inputs) {
  return inputs.json || inputs.events.list || inputs.events.wait || inputs.events.is;
}

Result<Request> settleRequest(const RunInputs& inputs, std::int64_t now) {
  if (Result<> checked = checkCombinations(inputs); !checked) return tl::unexpected(checked.error());
  Request request(machineZone());
  request.observer = inputs.observer;
  request.locationGiven = inputs.locationGiven;
  request.countryKey = inputs.countryKey;
  request.fromParameterFile = inputs.parameterFile.has_value();
  if (Result<> place = settlePlace(inputs, request); !place) return tl::unexpected(place.error());
  if (Result<> zone = settleZone(inputs, request); !zone) return tl::unexpected(zone.error());
  const Result<RunMoment> moment = settleMoment(inputs, request.zone, now);
  if (!moment) return tl::unexpected(moment.error());
  request.moment = *moment;
  request.mode = modeOf(inputs);
  request.firstDate = inputs.start == StartKind::DateOnly ? inputs.localTime : request.moment.local;
  request.days = inputs.days.value_or(1);
  request.events = eventRequest(inputs.events);
  request.output = outputPlan(inputs);
  return request;
}
