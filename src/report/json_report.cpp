#include "report/json_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ephemeris/AADynamicalTime.h"
#include "location/civil_time.h"
#include "report/moon_illumination.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kUnixEpochJd = 2440587.5;
constexpr long long kLargestYear = 999999;  // six digits of the expanded form

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

// "2024", or the expanded form "+010000" / "-000001" outside 0000..9999; nothing beyond +-999999.
std::optional<std::string> yearText(long long year) {
  if (std::llabs(year) > kLargestYear) return std::nullopt;
  char text[16];
  if (year >= 0 && year <= 9999) {
    std::snprintf(text, sizeof text, "%04lld", year);
  } else {
    std::snprintf(text, sizeof text, "%c%06lld", year < 0 ? '-' : '+', std::llabs(year));
  }
  return text;
}

template <typename T>
Json valueOrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

std::int64_t millisecondsOfSeconds(std::int64_t unixSeconds) { return unixSeconds * 1000; }
std::int64_t millisecondsOfJdUtc(double jdUtc) { return std::llround((jdUtc - kUnixEpochJd) * 86400000.0); }

// The local ISO text of an instant with the offset the zone has in force then, or null.
Json localText(std::int64_t unixMilliseconds, const Zone& zone, bool withMilliseconds) {
  const auto offset = zone.offsetSecondsAt(floorDivide(unixMilliseconds, 1000));
  if (!offset) return nullptr;
  return valueOrNull(isoDateTime(unixMilliseconds, *offset, withMilliseconds));
}

Json utcText(std::int64_t unixMilliseconds, bool withMilliseconds) {
  return valueOrNull(isoDateTime(unixMilliseconds, std::nullopt, withMilliseconds));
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

Json inputSection(const Coordinates& observer, const Instant& instant, const Zone& zone,
                  const JsonRunContext& context) {
  const auto state = zone.stateAt(instant.unixSecondsUtc);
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
      {"zone",
       {{"name", zone.name()},
        {"kind", zoneKind(zone)},
        {"offset_seconds", state ? Json(state->offsetSeconds) : Json(nullptr)},
        {"offset_hours", state ? Json(state->offsetSeconds / 3600.0) : Json(nullptr)},
        {"abbreviation", abbreviation},
        {"daylight_saving", daylightSaving}}},
  };
}

Json instantSection(const Instant& instant, const Zone& zone) {
  const std::int64_t milliseconds = millisecondsOfSeconds(instant.unixSecondsUtc);
  return Json{
      {"local", localText(milliseconds, zone, false)},
      {"utc", utcText(milliseconds, false)},
      {"unix_seconds", instant.unixSecondsUtc},
      {"jd_utc", instant.jdUtc},
      {"jd_tt", instant.jdTt},
      {"tt_minus_utc_seconds", (instant.jdTt - instant.jdUtc) * 86400.0},
      {"delta_t_seconds", CAADynamicalTime::DeltaT(instant.jdUtc)},
  };
}

// schema_version, program, input and instant: the top level both documents share.
Json documentHead(const Coordinates& observer, const Instant& instant, const Zone& zone,
                  const JsonRunContext& context) {
  return Json{
      {"schema_version", kJsonSchemaVersion},
      {"program", {{"name", "velkaris"}, {"version", context.version}}},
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

// The two enumerations of the principal phases list them in the same order.
constexpr int kFirstPhaseType = static_cast<int>(CAAMoonPhasesDetails2::Type::NewMoon);

almanac::PhaseKind phaseKindOf(CAAMoonPhasesDetails2::Type type) {
  return static_cast<almanac::PhaseKind>(static_cast<int>(type) - kFirstPhaseType);
}

CAAMoonPhasesDetails2::Type phaseTypeOf(almanac::PhaseKind kind) {
  return static_cast<CAAMoonPhasesDetails2::Type>(static_cast<int>(kind) + kFirstPhaseType);
}

Json phaseEvents(const std::vector<MoonPhaseEvent>& events, const Zone& zone) {
  Json list = Json::array();
  for (const MoonPhaseEvent& event : events) {
    const std::int64_t milliseconds = millisecondsOfJdUtc(event.jdUtc);
    list.push_back({{"kind", almanac::phaseKindKey(phaseKindOf(event.type))},
                    {"label", moonPhaseLabel(event.type)},
                    {"local", localText(milliseconds, zone, true)},
                    {"utc", utcText(milliseconds, true)},
                    {"jd_utc", event.jdUtc}});
  }
  return list;
}

Json moonPhase(const MoonPhaseFXP& moon) {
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
  const MoonIllumination moon =
      moonIlluminationMeeus48(positions.sun.equatorial, positions.moon.equatorial, instant.jdTt);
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
    const std::int64_t milliseconds = millisecondsOfSeconds(moment);
    return Json{{"local", localText(milliseconds, zone, false)},
                {"utc", utcText(milliseconds, false)},
                {"azimuth_deg", double{azimuth}},
                {"side", side}};
  };
  const std::int64_t search = millisecondsOfSeconds(q);
  return Json{
      {"search_local", localText(search, zone, false)},
      {"search_utc", utcText(search, false)},
      {"rise", event(record.riseFound, record.riseMoment, record.riseAzimuth)},
      {"rise_reason", record.riseFound ? Json(nullptr) : Json(missing)},
      {"set", event(record.setFound, record.setMoment, record.setAzimuth)},
      {"set_reason", record.setFound ? Json(nullptr) : Json(missing)},
      {"visible", record.visible},
  };
}

Json definitions() {
  return Json{
      {"sunrise_sunset_altitude_deg", almanac::kSunriseAltitude},
      {"civil_twilight_altitude_deg", almanac::kCivilTwilightAltitude},
      {"nautical_twilight_altitude_deg", almanac::kNauticalTwilightAltitude},
      {"astronomical_twilight_altitude_deg", almanac::kAstronomicalTwilightAltitude},
      {"moonrise_moonset_upper_limb_altitude_deg", almanac::kMoonriseAltitude},
  };
}

// "YYYY-MM-DD" of a civil record, or null for a year beyond the expanded form.
Json dateText(const std::tm& record) {
  const auto year = yearText(record.tm_year + 1900LL);
  if (!year) return nullptr;
  char text[32];
  std::snprintf(text, sizeof text, "%s-%02d-%02d", year->c_str(), record.tm_mon + 1, record.tm_mday);
  return text;
}

// "YYYY-MM-DD" of the local day that starts at the instant, or null.
Json localDate(std::int64_t unixSeconds, const Zone& zone) {
  const auto record = zone.civilRecord(unixSeconds);
  return record ? dateText(*record) : Json(nullptr);
}

// The local text of an instant of the table of days (UTC seconds to the millisecond).
Json dayInstant(double utcSeconds, const Zone& zone) {
  return localText(std::llround(utcSeconds * 1000.0), zone, true);
}

// One kind of the Sun's events of a day: `name` holds the first (or null), `name_state` why there
// is none, `name_azimuth_deg` its azimuth when asked for; a day with more than one event of the
// kind adds every one of them as `name_all` (and `name_all_azimuth_deg`).
void addSunEvents(Json& day, const std::string& name, const almanac::DayEvents& kind, bool withAzimuth,
                  const Zone& zone) {
  const auto first = kind.first();
  day[name] = first ? dayInstant(first->utc, zone) : Json(nullptr);
  day[name + "_state"] = almanac::dayStateKey(kind.state);
  if (withAzimuth) day[name + "_azimuth_deg"] = first ? Json(first->azimuth) : Json(nullptr);
  if (kind.events.size() < 2) return;
  Json all = Json::array();
  Json azimuths = Json::array();
  for (const almanac::HorizonEvent& event : kind.events) {
    all.push_back(dayInstant(event.utc, zone));
    azimuths.push_back(event.azimuth);
  }
  day[name + "_all"] = std::move(all);
  if (withAzimuth) day[name + "_all_azimuth_deg"] = std::move(azimuths);
}

// The Moon's risings or settings of a day: every one as `name` and `name_azimuth_deg`, and the
// day's state.
void addMoonEvents(Json& day, const std::string& name, const almanac::DayEvents& kind, const Zone& zone) {
  Json times = Json::array();
  Json azimuths = Json::array();
  for (const almanac::HorizonEvent& event : kind.events) {
    times.push_back(dayInstant(event.utc, zone));
    azimuths.push_back(event.azimuth);
  }
  day[name] = std::move(times);
  day[name + "_azimuth_deg"] = std::move(azimuths);
  day[name + "_state"] = almanac::dayStateKey(kind.state);
}

Json dayObject(const almanac::AlmanacDay& day, const Zone& zone) {
  if (day.skipped) {
    // A day the zone's clocks jumped over: its date, and nothing happens in it.
    return Json{{"date", dateText(zone.localDateOfDay(day.startUtc, true))}, {"skipped", true}};
  }
  Json object = Json::object();
  object.get_ref<Json::object_t&>().reserve(40);  // a day's members, so that adding them moves none
  object["date"] = localDate(day.startUtc, zone);
  object["offset_seconds"] = valueOrNull(zone.offsetSecondsAt(day.startUtc));
  addSunEvents(object, "astronomical_dawn", day.astronomicalDawn, false, zone);
  addSunEvents(object, "nautical_dawn", day.nauticalDawn, false, zone);
  addSunEvents(object, "civil_dawn", day.civilDawn, false, zone);
  addSunEvents(object, "sunrise", day.sunrise, true, zone);
  object["solar_noon"] = day.solarNoon ? dayInstant(day.solarNoon->utc, zone) : Json(nullptr);
  object["solar_noon_state"] =
      almanac::dayStateKey(day.solarNoon ? almanac::DayState::Occurs : almanac::DayState::OtherDay);
  object["solar_noon_altitude_deg"] = day.solarNoon ? Json(day.solarNoon->altitude) : Json(nullptr);
  addSunEvents(object, "sunset", day.sunset, true, zone);
  addSunEvents(object, "civil_dusk", day.civilDusk, false, zone);
  addSunEvents(object, "nautical_dusk", day.nauticalDusk, false, zone);
  addSunEvents(object, "astronomical_dusk", day.astronomicalDusk, false, zone);
  object["day_length_seconds"] = day.daylightSeconds;
  addMoonEvents(object, "moonrise", day.moonrise, zone);
  addMoonEvents(object, "moonset", day.moonset, zone);
  object["moon_illuminated_fraction"] = day.moonIlluminatedFraction;
  object["moon_illuminated_fraction_time"] = dayInstant(day.moonIlluminationUtc, zone);
  Json phases = Json::array();
  for (const almanac::PhaseEvent& phase : day.phases) {
    phases.push_back({{"kind", almanac::phaseKindKey(phase.kind)},
                      {"label", moonPhaseLabel(phaseTypeOf(phase.kind))},
                      {"local", dayInstant(phase.utc, zone)}});
  }
  object["phases"] = std::move(phases);
  return object;
}

}  // namespace

std::optional<std::string> isoDateTime(std::int64_t unixMilliseconds, std::optional<int> offsetSeconds,
                                       bool withMilliseconds) {
  const std::int64_t local = unixMilliseconds + (offsetSeconds ? *offsetSeconds * 1000LL : 0);
  const std::int64_t seconds = floorDivide(local, 1000);
  const std::tm record = utcRecordFromMoment(seconds);
  const auto year = yearText(record.tm_year + 1900LL);
  if (!year) return std::nullopt;
  char text[64];
  int length = std::snprintf(text, sizeof text, "%s-%02d-%02dT%02d:%02d:%02d", year->c_str(), record.tm_mon + 1,
                             record.tm_mday, record.tm_hour, record.tm_min, record.tm_sec);
  if (withMilliseconds) {
    length += std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(local - seconds * 1000));
  }
  if (!offsetSeconds) {
    std::snprintf(text + length, sizeof text - length, "Z");
  } else {
    const int magnitude = std::abs(*offsetSeconds);
    const char sign = *offsetSeconds < 0 ? '-' : '+';
    const int hours = magnitude / 3600, minutes = magnitude / 60 % 60, rest = magnitude % 60;
    if (rest == 0) {
      std::snprintf(text + length, sizeof text - length, "%c%02d:%02d", sign, hours, minutes);
    } else {
      std::snprintf(text + length, sizeof text - length, "%c%02d:%02d:%02d", sign, hours, minutes, rest);
    }
  }
  return text;
}

nlohmann::ordered_json runDocument(const RunValues& values, const Zone& zone, const JsonRunContext& context) {
  Json document = documentHead(values.observer, values.instant, zone, context);
  document["positions"] = {{"sun", bodyPosition(values.positions.sun)}, {"moon", bodyPosition(values.positions.moon)}};
  document["phase_events"] = phaseEvents(values.phaseEvents, zone);
  document["moon_phase"] = moonPhase(values.riseSetPhase.moon);
  document["moon_full_theory"] = moonFullTheory(values.positions, values.instant);
  document["moon_rise_set"] = riseSet(values.riseSetPhase.moonRiseSet, zone);
  document["sun_rise_set"] = riseSet(values.riseSetPhase.sunRiseSet, zone);
  return document;
}

nlohmann::ordered_json daysDocument(const Coordinates& observer, const Instant& instant,
                                    const std::vector<almanac::AlmanacDay>& days, const Zone& zone,
                                    const JsonRunContext& context) {
  Json document = documentHead(observer, instant, zone, context);
  document["definitions"] = definitions();
  Json list = Json::array();
  for (const almanac::AlmanacDay& day : days) list.push_back(dayObject(day, zone));
  document["days"] = std::move(list);
  return document;
}

std::string writeJson(const nlohmann::ordered_json& document) {
  // Text that is not UTF-8 (it cannot come from the tables, but a name is the user's text) is
  // written as U+FFFD rather than failing the run.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
