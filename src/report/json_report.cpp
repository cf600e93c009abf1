#include "report/json_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <variant>

#include "almanac/eclipses.h"
#include "almanac/moon_look.h"
#include "almanac/sky_events.h"
#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/PrecisePlaces.h"
#include "ephemeris/TimeScales.h"
#include "location/civil_time.h"
#include "report/event_lines.h"
#include "report/moon_illumination.h"

namespace {

using Json = nlohmann::ordered_json;

// Writes an empty optional as an explicit null, so that the member is present in the document
// whether or not there is a value.
template <typename T>
Json valueOrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// The local ISO text of an instant with the offset the zone has in force then, or null.
Json localText(const Instant& instant, const Zone& zone, IsoPrecision precision) {
  return valueOrNull(isoLocalText(instant, zone, precision));
}

Json utcText(const Instant& instant, IsoPrecision precision) {
  return valueOrNull(isoText(instant, std::nullopt, precision));
}

// The run's zone as understood: "rules" (daylight-saving rules of the system's database or the
// machine's zone), "fixed_offset" (an offset typed as the zone) or "table" (the built-in table).
const char* zoneKind(const Zone& zone) {
  switch (zone.kind()) {
    case ZoneKind::Table: return "table";
    case ZoneKind::FixedOffset: return "fixed_offset";
    case ZoneKind::Rules: return "rules";
  }
  return "rules";
}

// The place named by --place, or null.
Json placeObject(const std::optional<gazetteer::Place>& place) {
  if (!place) return nullptr;
  return Json{{"name", place->name},
              {"region", place->region.empty() ? Json(nullptr) : Json(place->region)},
              {"country_code", place->country},
              {"population", place->population}};
}

Json inputSection(const Coordinates& observer, const Instant& instant, const Zone& zone,
                  const JsonRunContext& context) {
  const auto state = zone.stateAt(instant.unixSecondsFloor());
  Json abbreviation = nullptr;
  Json daylightSaving = nullptr;
  if (context.dst && zone.hasRules() && state) {
    if (!state->abbreviation.empty()) abbreviation = state->abbreviation;
    daylightSaving = state->daylightSaving;
  }
  return Json{
      {"latitude_deg", observer.latitude},
      {"longitude_deg", observer.longitude},
      {"country", valueOrNull(context.country)},
      {"place", placeObject(context.place)},
      {"zone",
       {{"name", context.zoneName.value_or(zone.name())},
        {"source", context.zoneSource},
        {"kind", zoneKind(zone)},
        {"offset_seconds", state ? Json(state->offsetSeconds) : Json(nullptr)},
        {"offset_hours", state ? Json(state->offsetSeconds / 3600.0) : Json(nullptr)},
        {"abbreviation", abbreviation},
        {"daylight_saving", daylightSaving}}},
  };
}

Json instantSection(const Instant& instant, const Zone& zone) {
  return Json{
      {"local", localText(instant, zone, IsoPrecision::Seconds)},
      {"utc", utcText(instant, IsoPrecision::Seconds)},
      {"unix_seconds", instant.unixSecondsFloor()},
      {"jd_utc", instant.jdUtc()},
      {"jd_tt", instant.jdTt()},
      {"tt_minus_utc_seconds", instant.ttMinusUtcSeconds()},
      {"delta_t_seconds", CAATimeScales::DeltaT(instant.jdUtc())},
  };
}

// schema_version, program, input and instant: the top level both documents share.
Json documentHead(const Coordinates& observer, const Instant& instant, const Zone& zone,
                  const JsonRunContext& context) {
  return Json{
      {"schema_version", kJsonSchemaVersion},
      {"program", {{"name", "velkaris"}, {"version", context.version}, {"tz_version", context.tzVersion}}},
      {"input", inputSection(observer, instant, zone, context)},
      {"instant", instantSection(instant, zone)},
  };
}

Json bodyPosition(const BodyPosition& body) {
  return Json{
      {"ra_hours", body.equatorial.rightAscension}, {"dec_deg", body.equatorial.declination},
      {"azimuth_deg", body.azimuth},                {"altitude_deg", body.altitude},
      {"direction", body.direction},
  };
}

// The almanac's apparent geocentric place of a body (ELP/MPP02 or VSOP87D, IAU 2006 precession,
// IAU 1980 nutation; ephemeris/PrecisePlaces.h), on the true equator and equinox of date.
Json precisePlace(const PreciseEclipticPlace& place, double trueObliquityDeg) {
  const CAA2DCoordinate equatorial =
      CAACoordinateTransformation::Ecliptic2Equatorial(place.Longitude, place.Latitude, trueObliquityDeg);
  return Json{{"ra_hours", equatorial.X},
              {"dec_deg", equatorial.Y},
              {"ecliptic_longitude_deg", place.Longitude},
              {"ecliptic_latitude_deg", place.Latitude},
              {"distance_km", place.Distance}};
}

// The members of moonLookObject.
Json lookObject(const almanac::MoonLook& look) {
  return Json{{"bright_limb_angle_deg", look.brightLimbAngleDeg},
              {"parallactic_angle_deg", look.parallacticAngleDeg},
              {"zenith_bright_limb_angle_deg", look.zenithBrightLimbAngleDeg},
              {"libration_longitude_deg", look.librationLongitudeDeg},
              {"libration_latitude_deg", look.librationLatitudeDeg},
              {"axis_angle_deg", look.axisAngleDeg}};
}

Json precisePlaces(const almanac::DirectPlaces& places) {
  return Json{{"sun", precisePlace(places.sun, places.trueObliquityDeg)},
              {"moon", precisePlace(places.moon, places.trueObliquityDeg)}};
}

// The eclipses of the local day of the instant (from its midnight at the offset then, 24 hours)
// seen from the place, as the list of events writes them.
Json eclipsesOfTheDay(const Coordinates& observer, const Instant& instant, const Zone& zone) {
  const std::int64_t offset = zone.offsetSecondsAt(instant.unixSecondsFloor()).value_or(0);
  const std::int64_t local = instant.unixSecondsFloor() + offset;
  const std::int64_t midnight = (local >= 0 ? local / 86400 : (local - 86399) / 86400) * 86400 - offset;
  const Instant start = Instant::fromUnixSecondsUtc(midnight);
  const Instant end = Instant::fromUnixSecondsUtc(midnight + 86400);
  Json list = Json::array();
  for (const almanac::LunarEclipse& eclipse : almanac::lunarEclipses(observer, start, end)) {
    const almanac::SkyEvent sky{almanac::Event(almanac::EventKind::LunarEclipse, eclipse.greatest), eclipse};
    list.push_back(eventObject(sky, zone));
  }
  for (const almanac::SolarEclipse& eclipse : almanac::solarEclipses(observer, start, end)) {
    const almanac::SkyEvent sky{almanac::Event(almanac::EventKind::SolarEclipse, eclipse.maximum), eclipse};
    list.push_back(eventObject(sky, zone));
  }
  return list;
}

Json phaseEvents(const std::vector<almanac::Event>& events, const Zone& zone) {
  Json list = Json::array();
  for (const almanac::Event& event : events) {
    list.push_back({{"kind", almanac::eventKey(event.kind)},
                    {"label", almanac::eventLabel(event.kind)},
                    {"local", localText(event.at, zone, IsoPrecision::Milliseconds)},
                    {"utc", utcText(event.at, IsoPrecision::Milliseconds)},
                    {"jd_utc", event.at.jdUtc()}});
  }
  return list;
}

Json moonPhase(const MoonPhaseFXP& moon) {
  // The cast makes the day number come out as a JSON integer, without a decimal part.
  return Json{
      {"julian_day_number", static_cast<std::int64_t>(moon.dayNumber)},
      {"phase_fraction", moon.phase},
      {"age_days", moon.age},
      {"illuminated_fraction", moon.illuminationFraction},
      {"distance_earth_radii", moon.distance},
      {"ecliptic_latitude_deg", moon.eclipticLatitude},
      {"ecliptic_longitude_deg", moon.eclipticLongitude},
      {"phase_name", moon.phaseName},
      {"zodiac_sign", moon.zodiacName},
  };
}

Json moonFullTheory(const PositionReport& positions, const Instant& instant) {
  const almanac::MoonIllumination moon = moonIlluminationAt(positions, instant);
  return Json{
      {"illuminated_fraction", moon.illuminatedFraction},
      {"phase_angle_deg", moon.phaseAngleDeg},
      {"elongation_deg", moon.elongationDeg},
  };
}

// A rise/set record: each event with its side of the search time, or null with the reason. The
// search covers 24 hours either side; a record with no event at all means the body stayed on one
// side of its threshold throughout, the side `visible` gives.
Json riseSet(const RiseSetRecord& record, const Zone& zone) {
  const std::int64_t q = record.searchTime;
  const bool anyEvent = record.riseFound || record.setFound;
  const char* missing = anyEvent ? "none_within_24_hours" : record.visible ? "always_up" : "always_down";
  const auto event = [&](bool found, std::int64_t moment, float azimuth) -> Json {
    if (!found) return nullptr;
    const char* side = moment < q ? "preceding" : moment > q ? "succeeding" : "at_search_time";
    const Instant at = Instant::fromUnixSecondsUtc(moment);
    return Json{{"local", localText(at, zone, IsoPrecision::Seconds)},
                {"utc", utcText(at, IsoPrecision::Seconds)},
                {"azimuth_deg", double{azimuth}},
                {"side", side}};
  };
  const Instant search = Instant::fromUnixSecondsUtc(q);
  return Json{
      {"search_local", localText(search, zone, IsoPrecision::Seconds)},
      {"search_utc", utcText(search, IsoPrecision::Seconds)},
      {"rise", event(record.riseFound, record.riseMoment, record.riseAzimuth)},
      {"rise_reason", record.riseFound ? Json(nullptr) : Json(missing)},
      {"set", event(record.setFound, record.setMoment, record.setAzimuth)},
      {"set_reason", record.setFound ? Json(nullptr) : Json(missing)},
      {"visible", record.visible},
  };
}

// The altitudes of the table's events, the risings and settings lowered by the dip of the
// horizon for the observer's elevation.
Json definitions(double elevationMetres) {
  const double dip = almanac::horizonDipDeg(elevationMetres);
  return Json{
      {"sunrise_sunset_altitude_deg", almanac::kSunriseAltitude - dip},
      {"civil_twilight_altitude_deg", almanac::kCivilTwilightAltitude},
      {"nautical_twilight_altitude_deg", almanac::kNauticalTwilightAltitude},
      {"astronomical_twilight_altitude_deg", almanac::kAstronomicalTwilightAltitude},
      {"moonrise_moonset_upper_limb_altitude_deg", almanac::kMoonriseAltitude - dip},
      {"observer_elevation_m", elevationMetres},
      {"horizon_dip_deg", dip},
  };
}

// A number as the general writer writes it, by its own conversion: the shortest text that reads
// back to the same double, ".0" on a whole number; null for a value that is not finite.
void appendNumber(std::string& text, double value) {
  if (!std::isfinite(value)) {
    text += "null";
    return;
  }
  std::array<char, 64> digits{};
  const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

// A JSON text written value by value, as the general writer writes a document with an indent of
// two (nlohmann's dump(2)): every element of a non-empty object or array on its own line,
// indented two spaces a level, "name": value, and empty containers as [] and {}. A table of days
// writes its days so, thousands of values, without building the document first.
class JsonStream {
 public:
  // Writes onto `text` a value nested `depth` levels deep in a document written by dump(2).
  JsonStream(std::string& text, std::size_t depth) : text_(text), depth_(depth) {}

  void openObject() { open('{'); }
  void openArray() { open('['); }
  // Closes the innermost container.
  void close() {
    const Container container = open_.back();
    open_.pop_back();
    if (container.elements > 0) newLine();
    text_ += container.bracket == '{' ? '}' : ']';
  }

  // The name of the next member of the innermost object.
  void name(std::string_view name) {
    separate();
    appendString(name);
    text_ += ": ";
    named_ = true;
  }

  void null() { scalar("null"); }
  void boolean(bool value) { scalar(value ? "true" : "false"); }
  void integer(long long value) { scalar(std::to_string(value)); }
  void number(double value) {
    start();
    appendNumber(text_, value);
  }
  void string(std::string_view value) {
    start();
    appendString(value);
  }
  void text(const std::optional<std::string>& value) { value ? string(*value) : null(); }
  void number(const std::optional<double>& value) { value ? number(*value) : null(); }

 private:
  struct Container {
    char bracket;
    std::size_t elements;
  };

  void open(char bracket) {
    start();
    text_ += bracket;
    open_.push_back({bracket, 0});
  }
  void scalar(std::string_view value) {
    start();
    text_.append(value);
  }
  // Before a value: nothing after a member's name, else the separator of an array's element.
  void start() {
    if (named_) {
      named_ = false;
    } else if (!open_.empty()) {
      separate();
    }
  }
  void separate() {
    if (open_.back().elements++ > 0) text_ += ',';
    newLine();
  }
  void newLine() {
    text_ += '\n';
    text_.append(2 * (depth_ + open_.size()), ' ');
  }
  // A string as the general writer writes it; the program's own texts (keys, dates, ISO
  // instants, labels) need no escapes and are written as they are.
  void appendString(std::string_view value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
      text_.append("\"").append(value).append("\"");
    } else {
      text_.append(Json(std::string(value)).dump(-1, ' ', false, Json::error_handler_t::replace));
    }
  }

  std::string& text_;
  std::size_t depth_;
  std::vector<Container> open_;
  bool named_ = false;
};

// "YYYY-MM-DD" of a civil record, or nothing for a year beyond the expanded form.
std::optional<std::string> dateText(const std::tm& record) {
  const Instant midnight = Instant::fromUnixSecondsUtc(momentFromUtcRecord(record));
  const auto text = isoText(midnight, std::nullopt, IsoPrecision::Seconds);
  return text ? std::optional<std::string>(text->substr(0, text->find('T'))) : std::nullopt;
}

// "YYYY-MM-DD" of the local day that starts at the instant (whole Unix seconds, UTC), or nothing.
std::optional<std::string> localDate(std::int64_t unixSeconds, const Zone& zone) {
  const auto record = zone.civilRecord(unixSeconds);
  return record ? dateText(*record) : std::nullopt;
}

// The local text of an instant of the table of days, to the millisecond, or null.
void dayInstant(JsonStream& out, const Instant& instant, const Zone& zone) {
  out.text(isoLocalText(instant, zone, IsoPrecision::Milliseconds));
}

// The instants and the azimuths of a day's events of one kind, as two arrays.
void eventInstants(JsonStream& out, const std::vector<almanac::Event>& events, const Zone& zone) {
  out.openArray();
  for (const almanac::Event& event : events) dayInstant(out, event.at, zone);
  out.close();
}
void eventAzimuths(JsonStream& out, const std::vector<almanac::Event>& events) {
  out.openArray();
  for (const almanac::Event& event : events) out.number(event.azimuthDeg);
  out.close();
}

// One kind of the Sun's events of a day, named by its key: `key` holds the first (or null),
// `key_state` why there is none, `key_azimuth_deg` its azimuth when asked for; a day with more
// than one event of the kind adds every one of them as `key_all` (and `key_all_azimuth_deg`).
void addSunEvents(JsonStream& out, almanac::EventKind kind, const almanac::DayEvents& events, bool withAzimuth,
                  const Zone& zone) {
  const std::string name = almanac::eventKey(kind);
  const auto first = events.first();
  out.name(name);
  first ? dayInstant(out, first->at, zone) : out.null();
  out.name(name + "_state");
  out.string(almanac::dayStateKey(events.state));
  if (withAzimuth) {
    out.name(name + "_azimuth_deg");
    first ? out.number(first->azimuthDeg) : out.null();
  }
  if (events.events.size() < 2) return;
  out.name(name + "_all");
  eventInstants(out, events.events, zone);
  if (withAzimuth) {
    out.name(name + "_all_azimuth_deg");
    eventAzimuths(out, events.events);
  }
}

// The Moon's risings or settings of a day: every one as `key` and `key_azimuth_deg`, and the
// day's state.
void addMoonEvents(JsonStream& out, almanac::EventKind kind, const almanac::DayEvents& events, const Zone& zone) {
  const std::string name = almanac::eventKey(kind);
  out.name(name);
  eventInstants(out, events.events, zone);
  out.name(name + "_azimuth_deg");
  eventAzimuths(out, events.events);
  out.name(name + "_state");
  out.string(almanac::dayStateKey(events.state));
}

void writeDay(JsonStream& out, const almanac::AlmanacDay& day, const Zone& zone) {
  using almanac::EventKind;
  out.openObject();
  if (day.skipped) {
    // A day the zone's clocks jumped over: its date, and nothing happens in it.
    out.name("date");
    out.text(dateText(zone.localDateOfDay(day.startUtc, true)));
    out.name("skipped");
    out.boolean(true);
    out.close();
    return;
  }
  out.name("date");
  out.text(localDate(day.startUtc, zone));
  out.name("offset_seconds");
  const auto offset = zone.offsetSecondsAt(day.startUtc);
  offset ? out.integer(*offset) : out.null();
  addSunEvents(out, EventKind::AstronomicalDawn, day.astronomicalDawn, false, zone);
  addSunEvents(out, EventKind::NauticalDawn, day.nauticalDawn, false, zone);
  addSunEvents(out, EventKind::CivilDawn, day.civilDawn, false, zone);
  addSunEvents(out, EventKind::Sunrise, day.sunrise, true, zone);
  const std::string noon = almanac::eventKey(EventKind::SolarNoon);
  out.name(noon);
  day.solarNoon ? dayInstant(out, day.solarNoon->at, zone) : out.null();
  out.name(noon + "_state");
  out.string(almanac::dayStateKey(day.solarNoon ? almanac::DayState::Occurs : almanac::DayState::OtherDay));
  out.name(noon + "_altitude_deg");
  day.solarNoon ? out.number(day.solarNoon->altitudeDeg) : out.null();
  addSunEvents(out, EventKind::Sunset, day.sunset, true, zone);
  addSunEvents(out, EventKind::CivilDusk, day.civilDusk, false, zone);
  addSunEvents(out, EventKind::NauticalDusk, day.nauticalDusk, false, zone);
  addSunEvents(out, EventKind::AstronomicalDusk, day.astronomicalDusk, false, zone);
  out.name("day_length_seconds");
  out.number(day.daylightSeconds);
  addMoonEvents(out, EventKind::Moonrise, day.moonrise, zone);
  addMoonEvents(out, EventKind::Moonset, day.moonset, zone);
  out.name("moon_illuminated_fraction");
  out.number(day.moonIlluminatedFraction);
  out.name("moon_illuminated_fraction_time");
  dayInstant(out, day.moonIlluminationTime, zone);
  out.name("phases");
  out.openArray();
  for (const almanac::Event& phase : day.phases) {
    out.openObject();
    out.name("kind");
    out.string(almanac::eventKey(phase.kind));
    out.name("label");
    out.string(almanac::eventLabel(phase.kind));
    out.name("local");
    dayInstant(out, phase.at, zone);
    out.close();
  }
  out.close();
  out.close();
}

}  // namespace

nlohmann::ordered_json runDocument(const RunValues& values, const Zone& zone, const JsonRunContext& context) {
  Json document = documentHead(values.observer, values.instant, zone, context);
  Json moon = bodyPosition(values.positions.moon);
  // The almanac's places of the instant, evaluated once for the Moon's look and for themselves.
  const almanac::DirectPlaces places = almanac::directPlaces(values.instant.unixSecondsReal());
  const Json look = lookObject(almanac::moonLookAt(values.observer, values.instant, places.vectors));
  for (auto member = look.begin(); member != look.end(); ++member) moon[member.key()] = *member;
  document["positions"] = {{"sun", bodyPosition(values.positions.sun)},
                           {"moon", std::move(moon)},
                           {"precise", precisePlaces(places)}};
  document["phase_events"] = phaseEvents(values.phases, zone);
  document["moon_phase"] = moonPhase(values.riseSetPhase.moon);
  document["moon_full_theory"] = moonFullTheory(values.positions, values.instant);
  document["moon_rise_set"] = riseSet(values.riseSetPhase.moonRiseSet, zone);
  document["sun_rise_set"] = riseSet(values.riseSetPhase.sunRiseSet, zone);
  document["eclipses_of_the_day"] = eclipsesOfTheDay(values.observer, values.instant, zone);
  return document;
}

std::string daysDocumentText(const Coordinates& observer, const Instant& instant,
                             const std::vector<almanac::AlmanacDay>& days, const Zone& zone,
                             const JsonRunContext& context) {
  Json document = documentHead(observer, instant, zone, context);
  document["definitions"] = definitions(context.elevationMetres);
  document["days"] = Json::array();
  // The document with an empty list of days, whose end is then written anew with the days.
  std::string text = writeJson(document);
  constexpr std::string_view kEmptyDays = "[]\n}\n";
  text.resize(text.size() - kEmptyDays.size());
  text.reserve(text.size() + 1600 * days.size());
  JsonStream out(text, 1);
  out.openArray();
  for (const almanac::AlmanacDay& day : days) writeDay(out, day, zone);
  out.close();
  text.append("\n}\n");
  return text;
}

nlohmann::ordered_json daysDocument(const Coordinates& observer, const Instant& instant,
                                    const std::vector<almanac::AlmanacDay>& days, const Zone& zone,
                                    const JsonRunContext& context) {
  return Json::parse(daysDocumentText(observer, instant, days, zone, context));
}

namespace {

void addApsis(Json& object, const almanac::LunarApsis& apsis, const Zone& zone) {
  object["distance_km"] = apsis.distanceKm;
  if (apsis.event.kind != almanac::EventKind::MoonPerigee) return;
  const auto& phase = apsis.supermoonPhase;
  object["supermoon_phase"] = phase ? Json(almanac::eventKey(phase->kind)) : Json(nullptr);
  object["supermoon_phase_local"] = phase ? localText(phase->at, zone, IsoPrecision::Milliseconds) : Json(nullptr);
  object["supermoon_phase_utc"] = phase ? utcText(phase->at, IsoPrecision::Milliseconds) : Json(nullptr);
}

Json contactText(const std::optional<Instant>& at) {
  return at ? utcText(*at, IsoPrecision::Milliseconds) : Json(nullptr);
}

void addLunarEclipse(Json& object, const almanac::LunarEclipse& eclipse) {
  object["kind"] = almanac::lunarEclipseKindKey(eclipse.kind);
  object["penumbral_begin_utc"] = contactText(eclipse.penumbralBegin);
  object["partial_begin_utc"] = contactText(eclipse.partialBegin);
  object["total_begin_utc"] = contactText(eclipse.totalBegin);
  object["total_end_utc"] = contactText(eclipse.totalEnd);
  object["partial_end_utc"] = contactText(eclipse.partialEnd);
  object["penumbral_end_utc"] = contactText(eclipse.penumbralEnd);
  object["umbral_magnitude"] = eclipse.umbralMagnitude;
  object["penumbral_magnitude"] = eclipse.penumbralMagnitude;
  object["visible"] = eclipse.visible;
  object["total_duration_seconds"] = eclipse.totalDurationSeconds();
  object["umbral_duration_seconds"] = eclipse.partialDurationSeconds();
}

void addSolarEclipse(Json& object, const almanac::SolarEclipse& eclipse) {
  object["kind"] = almanac::solarEclipseKindKey(eclipse.kind);
  object["begin_utc"] = contactText(eclipse.begin);
  object["end_utc"] = contactText(eclipse.end);
  object["central_begin_utc"] = contactText(eclipse.centralBegin);
  object["central_end_utc"] = contactText(eclipse.centralEnd);
  object["magnitude"] = eclipse.magnitude;
  object["obscuration"] = eclipse.obscuration;
  object["central_duration_seconds"] = eclipse.centralDurationSeconds();
  object["sun_altitude_deg"] = eclipse.sunAltitudeDeg;
  object["sun_azimuth_deg"] = eclipse.sunAzimuthDeg;
}

}  // namespace

nlohmann::ordered_json moonLookObject(const Coordinates& observer, const Instant& instant) {
  return lookObject(almanac::moonLookAt(observer, instant));
}

nlohmann::ordered_json eventObject(const almanac::SkyEvent& record, const Zone& zone, const Coordinates* observer) {
  const almanac::Event& event = record.event;
  Json object{{"event", almanac::eventKey(event.kind)},
              {"local", localText(event.at, zone, IsoPrecision::Milliseconds)},
              {"utc", utcText(event.at, IsoPrecision::Milliseconds)}};
  if (event.azimuthDeg) object["azimuth_deg"] = *event.azimuthDeg;
  if (event.altitudeDeg) object["altitude_deg"] = *event.altitudeDeg;
  if (event.illuminatedFraction) object["illuminated_fraction"] = *event.illuminatedFraction;
  if (event.shadowRatio) object["shadow_ratio"] = *event.shadowRatio;
  if (observer != nullptr && event.kind == almanac::EventKind::MoonTransit) {
    object["moon_look"] = moonLookObject(*observer, event.at);
  }
  if (const auto* apsis = std::get_if<almanac::LunarApsis>(&record.details)) addApsis(object, *apsis, zone);
  if (const auto* lunar = std::get_if<almanac::LunarEclipse>(&record.details)) addLunarEclipse(object, *lunar);
  if (const auto* solar = std::get_if<almanac::SolarEclipse>(&record.details)) addSolarEclipse(object, *solar);
  const std::vector<EclipseContact> contacts = eclipseContacts(record);
  if (!contacts.empty()) {
    Json names = Json::array();
    for (const EclipseContact& contact : contacts) {
      if (contact.belowHorizon) names.push_back(contact.name);
    }
    object["contacts_below_horizon"] = names;
  }
  return object;
}

nlohmann::ordered_json eventsDocument(const Coordinates& observer, const Instant& instant,
                                      std::span<const almanac::SkyEvent> events, const Zone& zone,
                                      const JsonRunContext& context, const EventDefinitions& levels) {
  Json document = documentHead(observer, instant, zone, context);
  Json altitudes = definitions(context.elevationMetres);
  altitudes["golden_hour_altitudes_deg"] = {levels.goldenLowDeg, levels.goldenHighDeg};
  altitudes["blue_hour_altitudes_deg"] = {levels.blueLowDeg, levels.blueHighDeg};
  altitudes["altitude_deg"] = levels.altitudesDeg.empty() ? Json(nullptr) : Json(levels.altitudesDeg.front());
  altitudes["altitudes_deg"] = levels.altitudesDeg;
  altitudes["moon_altitudes_deg"] = levels.moonAltitudesDeg;
  altitudes["azimuths_deg"] = levels.sunAzimuthsDeg;
  altitudes["moon_azimuths_deg"] = levels.moonAzimuthsDeg;
  altitudes["shadow_ratios"] = levels.shadowRatios;
  altitudes["dark_moon_fraction"] = valueOrNull(levels.darkMoonFraction);
  document["definitions"] = std::move(altitudes);
  Json list = Json::array();
  for (const almanac::SkyEvent& event : events) list.push_back(eventObject(event, zone, &observer));
  document["events"] = std::move(list);
  return document;
}

namespace {

// A member "name": value, where the value is a text without characters to escape (keys and
// ISO 8601 texts) or null.
void appendText(std::string& text, std::string_view name, const std::optional<std::string>& value) {
  text.append(", \"").append(name).append("\": ");
  if (value) {
    text.append("\"").append(*value).append("\"");
  } else {
    text.append("null");
  }
}

void appendEventLine(std::string& text, const almanac::Event& event, const Zone& zone) {
  text.append("    {\"event\": \"").append(almanac::eventKey(event.kind)).append("\"");
  appendText(text, "local", isoLocalText(event.at, zone, IsoPrecision::Milliseconds));
  appendText(text, "utc", isoText(event.at, std::nullopt, IsoPrecision::Milliseconds));
  const std::pair<const char*, const std::optional<double>*> details[] = {
      {"azimuth_deg", &event.azimuthDeg},
      {"altitude_deg", &event.altitudeDeg},
      {"illuminated_fraction", &event.illuminatedFraction},
      {"shadow_ratio", &event.shadowRatio}};
  for (const auto& [name, value] : details) {
    if (!*value) continue;
    text.append(", \"").append(name).append("\": ");
    appendNumber(text, **value);
  }
  text.append("}");
}

// An object on one line as the event lines are written, each value as the general writer writes
// it: the seasons, apsides and eclipses, a few a month.
void appendObjectLine(std::string& text, const Json& object) {
  text.append("    {");
  const char* separator = "";
  for (const auto& [name, value] : object.items()) {
    text.append(separator).append("\"").append(name).append("\": ");
    text.append(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    separator = ", ";
  }
  text.append("}");
}

}  // namespace

std::string eventsDocumentText(const Coordinates& observer, const Instant& instant,
                               std::span<const almanac::SkyEvent> events, const Zone& zone,
                               const JsonRunContext& context, const EventDefinitions& levels) {
  std::string text = writeJson(eventsDocument(observer, instant, {}, zone, context, levels));
  constexpr std::string_view kEmptyEvents = "\"events\": []\n}\n";
  if (events.empty() || !text.ends_with(kEmptyEvents)) return text;
  text.resize(text.size() - kEmptyEvents.size());
  text.reserve(text.size() + 140 * events.size());
  text.append("\"events\": [\n");
  for (std::size_t i = 0; i < events.size(); ++i) {
    // A season, apsis or eclipse, and a Moon's transit with its look, by the general writer; a
    // day's other event by the quick one.
    const almanac::EventKind kind = events[i].event.kind;
    if (almanac::seasonOrEclipseKind(kind) || kind == almanac::EventKind::MoonTransit) {
      appendObjectLine(text, eventObject(events[i], zone, &observer));
    } else {
      appendEventLine(text, events[i].event, zone);
    }
    text.append(i + 1 < events.size() ? ",\n" : "\n");
  }
  text.append("  ]\n}\n");
  return text;
}

std::string writeJson(const nlohmann::ordered_json& document) {
  // Text that is not UTF-8 (it cannot come from the tables, but a name is the user's text) is
  // written as U+FFFD rather than failing the run.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
