#include "app/request.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "almanac/event_queries.h"
#include "app/options.h"
#include "location/civil_time.h"
#include "location/country_tables.h"
#include "location/time_zones.h"
#include "location/zone_choice.h"
#include "platform/output_file.h"
#include "platform/platform.h"
#include "report/message_text.h"
#include "report/place_texts.h"
#include "report/zone_texts.h"

namespace {

// The --timezone value that asks for the zone of the coordinates.
constexpr const char* kAutomaticZone = "auto";

// "--<a> cannot go with --<b>: <why>."
tl::unexpected<Failure> cannotGoWith(std::string_view option, std::string_view other, std::string_view why) {
  return fail({std::string(option) + " cannot go with " + std::string(other) + ": " + std::string(why) + "."});
}

// A question (--wait, --is) writes no calendar or chart and lists nothing.
Result<> checkQuestionWritesNothingElse(const RunInputs& inputs, std::string_view question) {
  if (inputs.calendarPath) return cannotGoWith(question, "--ics", "it writes no calendar");
  if (inputs.chartPath) return cannotGoWith(question, "--svg", "it writes no chart");
  if (inputs.listZones) return cannotGoWith(question, "--list-zones", "a run lists or answers, not both");
  if (inputs.listPlaces) return cannotGoWith(question, "--list-places", "a run lists or answers, not both");
  return {};
}

// The questions of a script alone on their line: --wait waits for the next event from now, --is
// answers for one moment; neither writes a list, a table, a calendar or a chart, nor goes with
// another question or a listing.
Result<> checkQuestions(const RunInputs& inputs) {
  const EventInputs& events = inputs.events;
  if (events.wait) {
    if (events.is) return cannotGoWith("--wait", "--is", "a run waits for an event or answers a question, not both");
    if (events.list) return cannotGoWith("--wait", "--events", "it writes the one event it waits for");
    if (inputs.days) return cannotGoWith("--wait", "--days", "it waits for the first event from now");
    if (inputs.start != StartKind::Now) return cannotGoWith("--wait", "--start", "it waits for the first event from now");
    if (Result<> alone = checkQuestionWritesNothingElse(inputs, "--wait"); !alone) return alone;
  }
  if (events.is) {
    if (inputs.days) return cannotGoWith("--is", "--days", "it answers for one moment");
    if (events.list) return cannotGoWith("--is", "--events", "it answers for one moment");
    if (inputs.json) return cannotGoWith("--is", "--json", "it answers by its exit status alone");
    if (Result<> alone = checkQuestionWritesNothingElse(inputs, "--is"); !alone) return alone;
  }
  if (events.offsetSeconds && !events.wait) return fail({"--offset goes with --wait EVENT."});
  if (events.lateSeconds && !events.wait) return fail({"--late goes with --wait EVENT."});
  return {};
}

// The calendar and the chart: at most one of them through standard output, never both into one
// file, neither through standard output beside the JSON document.
Result<> checkDocuments(const RunInputs& inputs) {
  const bool calendarOut = inputs.calendarPath && namesStandardOutput(*inputs.calendarPath);
  const bool chartOut = inputs.chartPath && namesStandardOutput(*inputs.chartPath);
  if (inputs.json && inputs.calendarPath == "-") {
    return fail({"--ics - cannot go with --json: standard output holds the JSON document."});
  }
  if (inputs.json && calendarOut) {
    return fail({"--ics " + shownPath(*inputs.calendarPath) +
                 " cannot go with --json: it is standard output, which holds the JSON document."});
  }
  if (!inputs.chartPath) return {};
  if (!inputs.days) return fail({"--svg needs --days: the chart draws a range of days (--days N)."});
  if (*inputs.chartPath == "-" && inputs.json) {
    return fail({"--svg - cannot go with --json: standard output holds the JSON document."});
  }
  if (chartOut && inputs.json) {
    return fail({"--svg " + shownPath(*inputs.chartPath) +
                 " cannot go with --json: it is standard output, which holds the JSON document."});
  }
  if (*inputs.chartPath == "-" && inputs.calendarPath == "-") {
    return fail({"--svg - and --ics - cannot both go to standard output."});
  }
  if (chartOut && calendarOut) {
    return fail({"--svg " + shownPath(*inputs.chartPath) + " and --ics " + shownPath(*inputs.calendarPath) +
                 " cannot both go to standard output."});
  }
  if (inputs.calendarPath && platform::sameFile(*inputs.chartPath, *inputs.calendarPath)) {
    return fail({"--svg and --ics name one file, " + shownPath(*inputs.chartPath) + ": give each its own."});
  }
  return {};
}

// The option that gives what a kind's events need (almanac::definedFor).
const char* optionOfDefinition(almanac::EventKind kind) {
  using almanac::EventKind;
  switch (kind) {
    case EventKind::MoonAltitudeRising:
    case EventKind::MoonAltitudeSetting: return "--moon-altitude DEG";
    case EventKind::SunAzimuth: return "--azimuth DEG";
    case EventKind::MoonAzimuth: return "--moon-azimuth DEG";
    case EventKind::ShadowRatioMorning:
    case EventKind::ShadowRatioAfternoon: return "--shadow K";
    default: return "--altitude DEG";
  }
}

// The kinds --only and --wait ask for, and the state of --is, with what they need: the altitude of
// altitude_rising, the values of the other options' kinds and states. The group "azimuth" in
// --only with the azimuths of one body only is accepted: the other body's kind lists nothing.
Result<> checkEventDefinitions(const EventInputs& events) {
  using almanac::EventKind;
  const almanac::EventDefinitions& definitions = events.definitions;
  std::vector<EventKind> asked = events.only.value_or(std::vector<EventKind>{});
  const bool someAzimuth = !definitions.sunAzimuthsDeg.empty() || !definitions.moonAzimuthsDeg.empty();
  std::erase_if(asked, [&](EventKind kind) {
    return someAzimuth && (kind == EventKind::SunAzimuth || kind == EventKind::MoonAzimuth);
  });
  if (events.wait) asked.push_back(*events.wait);
  for (const EventKind kind : asked) {
    if (almanac::definedFor(definitions, kind)) continue;
    if (almanac::altitudeKind(kind)) {
      return fail({"altitude_rising and altitude_setting need the altitude: give it with --altitude DEG."});
    }
    return fail({std::string(almanac::eventKey(kind)) + " needs " + optionOfDefinition(kind) + "."});
  }
  if (!events.is) return {};
  switch (*events.is) {
    case almanac::SkyState::SunAbove:
      if (definitions.altitudesDeg.empty()) return fail({"--is sun_above needs --altitude DEG."});
      break;
    case almanac::SkyState::MoonAbove:
      if (definitions.moonAltitudesDeg.empty()) return fail({"--is moon_above needs --moon-altitude DEG."});
      break;
    case almanac::SkyState::SunInAzimuth:
      if (definitions.sunAzimuthsDeg.size() != 2) return fail({"--is sun_in_azimuth needs --azimuth FROM,TO."});
      break;
    case almanac::SkyState::MoonInAzimuth:
      if (definitions.moonAzimuthsDeg.size() != 2) {
        return fail({"--is moon_in_azimuth needs --moon-azimuth FROM,TO."});
      }
      break;
    default:
      break;
  }
  return {};
}

// Refuses the options that cannot go together: two locations, the questions of scripts with what
// they do not do, a second document on standard output or in one file, a chart without days, the
// events of an altitude without it.
Result<> checkCombinations(const RunInputs& inputs) {
  if (inputs.placeName && inputs.locationGiven) return fail({"--place cannot go with --coords: give one location."});
  if (inputs.countryName && inputs.locationGiven) return fail({"--country cannot go with --coords: give one location."});
  if (inputs.countryName && inputs.placeName) return fail({"--place cannot go with --country: give one location."});
  if (Result<> questions = checkQuestions(inputs); !questions) return questions;
  if (Result<> documents = checkDocuments(inputs); !documents) return documents;
  const EventInputs& events = inputs.events;
  if (Result<> defined = checkEventDefinitions(events); !defined) return defined;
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

// The observer of --country: the point of the country's table.
Result<> settleCountry(const RunInputs& inputs, Request& request) {
  if (!inputs.countryName) return {};
  const auto country = holdsLineBreak(*inputs.countryName) ? std::nullopt : findCountry(*inputs.countryName);
  if (!country) return refused({"Invalid country name or abbreviation."}, inputs);
  request.observer = country->point;
  request.locationGiven = true;
  request.countryKey = country->key;
  request.echoLines.push_back(countryLine(country->key, country->point));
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
  if (inputs.listZones) return RunMode::ListZones;
  if (inputs.listPlaces) return RunMode::ListPlaces;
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
  plan.quiet = scriptMode(inputs) && !inputs.debug;
  plan.calendarToStandardOutput = inputs.calendarPath && namesStandardOutput(*inputs.calendarPath);
  if (inputs.calendarPath && !plan.calendarToStandardOutput) plan.calendarFile = inputs.calendarPath;
  plan.chartToStandardOutput = inputs.chartPath && namesStandardOutput(*inputs.chartPath);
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
  request.lateSeconds = events.lateSeconds.value_or(0.0);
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

bool scriptMode(const RunInputs& inputs) {
  return inputs.events.wait || inputs.events.is || inputs.events.list || (inputs.days && inputs.json);
}

Result<> checkQuestionAlone(const std::vector<std::string>& arguments) {
  for (const char* question : {"--wait", "--is"}) {
    if (!namesOption(arguments, question)) continue;
    for (const char* other : {"--version", "--about", "-a"}) {
      if (namesOption(arguments, other)) {
        return cannotGoWith(question, other == std::string_view("-a") ? "--about" : other, "a run shows a text or answers, not both");
      }
    }
  }
  return {};
}

Result<Request> settleRequest(const RunInputs& inputs, std::int64_t now) {
  if (Result<> checked = checkCombinations(inputs); !checked) return tl::unexpected(checked.error());
  if (scriptMode(inputs) && !inputs.locationGiven && !inputs.placeName && !inputs.countryName) {
    return fail({kNoLocationMessage});
  }
  // Its zone is settled below (settleZone): the machine's is read only for a run that uses it.
  Request request(Zone::fixedOffset("utc", 0));
  request.observer = inputs.observer;
  request.locationGiven = inputs.locationGiven;
  request.countryKey = inputs.countryKey;
  request.fromParameterFile = inputs.parameterFile.has_value();
  request.dstGiven = inputs.dst;
  if (Result<> place = settlePlace(inputs, request); !place) return tl::unexpected(place.error());
  if (Result<> country = settleCountry(inputs, request); !country) return tl::unexpected(country.error());
  if (Result<> zone = settleZone(inputs, request); !zone) return tl::unexpected(zone.error());
  const Result<RunMoment> moment = settleMoment(inputs, request.zone, now);
  if (!moment) return tl::unexpected(moment.error());
  request.moment = *moment;
  request.mode = modeOf(inputs);
  request.firstDate = inputs.start == StartKind::DateOnly ? inputs.localTime : request.moment.local;
  request.days = inputs.days.value_or(1);
  request.events = eventRequest(inputs.events);
  request.events.placesNamed = inputs.listPlaces;
  request.output = outputPlan(inputs);
  return request;
}
