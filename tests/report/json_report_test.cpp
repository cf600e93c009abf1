// The JSON documents: the Kuwait run against the golden text of the same values, the Moon's
// illumination from the full theories against Meeus and PyEphem, the ISO 8601 instants, the
// rise/set nulls and reasons over a table of places, the table of days, and both forms read by
// python3's json module and validated against doc/velkaris-run.schema.json (python3-jsonschema).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "civil_record.h"
#include "ephemeris/AAMoon.h"
#include "ephemeris/AADynamicalTime.h"
#include "golden.h"
#include "location/civil_time.h"
#include "platform/platform.h"
#include "almanac/event_list.h"
#include "almanac/sky_events.h"
#include "report/json_report.h"
#include "report/moon_illumination.h"
#include "needs_tool.h"

namespace {

using Json = nlohmann::json;

const JsonRunContext kContext{std::nullopt, false, "1.0.0", "2025b"};

RunValues kuwaitValues() { return computeRunValues(kKuwaitPlace, Instant::fromUnixSecondsUtc(kKuwaitMoment)); }
const Zone& kuwaitZone() {
  static const Zone zone = Zone::table("asia/kuwait", 3 * 3600);
  return zone;
}

// ---------------------------------------------------------------------------------------------
// Reading the ISO 8601 texts back (four-digit years).

struct IsoInstant {
  std::int64_t unixMilliseconds = 0;  // the instant
  std::int64_t localMilliseconds = 0;  // its clock reading as if it were UTC
  std::optional<int> offsetSeconds;    // nothing for "Z"
};

// Reads the date and time first, then an optional fraction, then the zone. For
// "2024-05-02T00:00:00.123+05:30" the first step takes 19 characters, the fraction gives 123 ms
// and moves on by 4, and "+05:30" gives 19800 s. The instant is the clock reading less that
// offset, 18:30:00.123 UTC on 1 May.
IsoInstant readIso(const Json& json) {
  const std::string text = json.get<std::string>();
  int year, month, day, hour, minute, second, consumed = 0;
  // %n stores how many characters were read and is not counted in sscanf's result, so a full match
  // returns 6 and not 7.
  EXPECT_EQ(std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                        &consumed),
            6)
      << text;
  std::size_t at = static_cast<std::size_t>(consumed);
  int milliseconds = 0;
  // The fraction is taken as exactly three digits, so the point and the digits together make the
  // step of 4.
  if (at < text.size() && text[at] == '.') {
    milliseconds = std::stoi(text.substr(at + 1, 3));
    at += 4;
  }
  IsoInstant instant;
  // The clock reading is counted as if it were UTC; the LL factors keep the product in 64 bits,
  // which a date in milliseconds needs.
  instant.localMilliseconds =
      ((daysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + milliseconds;
  const std::string zone = text.substr(at);
  if (zone != "Z") {
    int hours = 0, minutes = 0, seconds = 0;
    // Hours and minutes are required and seconds optional: "+03:00" gives 2 fields, "+00:19:32"
    // gives 3. The scan starts after the sign, which is then applied to the whole sum, so "-03:30"
    // is -(10800 + 1800) = -12600 s and not -10800 + 1800.
    EXPECT_GE(std::sscanf(zone.c_str() + 1, "%2d:%2d:%2d", &hours, &minutes, &seconds), 2) << text;
    instant.offsetSeconds = (zone[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60 + seconds);
  }
  // "Z" leaves the offset empty, and the clock reading is then the instant itself.
  instant.unixMilliseconds = instant.localMilliseconds - instant.offsetSeconds.value_or(0) * 1000LL;
  return instant;
}

// The text report's layout of a local ISO instant: "DD-MM-YYYY HH:MM:SS".
std::string reportTime(const Json& local) {
  // The clock reading goes through the UTC conversion, so the result shows local time without a
  // zone being needed here. Milliseconds are dropped, not rounded.
  const std::int64_t ms = readIso(local).localMilliseconds;
  return formatTime(utcRecordFromMoment(ms / 1000));
}

// Drops trailing zeros as the text report does: an offset of 3.0 hours is written "3".
std::string general(double value) {  // the stream's default layout, six significant digits
  std::ostringstream text;
  text << value;
  return text.str();
}

// snprintf cuts a longer result at the buffer's 63 characters, which is far more than the short
// numbers printed here.
std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// ---------------------------------------------------------------------------------------------
// The Kuwait example: the document read back, against the golden text of the same run.

// The rise/set block as the text report writes it, from the document's values alone.
std::string riseSetBlock(const Json& block, const std::string& body, const Json& input) {
  std::string lower = body;
  // Lowers the first letter by its distance from 'A', which needs a name that starts with an ASCII
  // capital: "Moon" becomes "moon" for the sentence about missing events.
  lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
  char heading[200];
  std::snprintf(heading, sizeof heading, "%s rise/set nearest %s for latitude %f longitude %f:\n", body.c_str(),
                reportTime(block["search_local"]).c_str(), input["latitude_deg"].get<double>(),
                input["longitude_deg"].get<double>());
  std::string text = heading;
  // Both sides are written in this order whether they have events or not. On each side the rise
  // line precedes the set line, whichever of the two comes first in time.
  for (const std::string side : {"preceding", "succeeding"}) {
    text += side == "preceding" ? "Preceding event: " : "Succeeding event: ";
    std::string lines;
    bool anyOnSide = false;
    for (const std::string kind : {"rise", "set"}) {
      const Json& event = block[kind];
      if (event.is_null()) continue;
      // An event exactly at the search time belongs to neither side, so no line is written for it,
      // but it keeps both sides from being reported as empty.
      if (event["side"] == "at_search_time") anyOnSide = true;
      if (event["side"] != side) continue;
      anyOnSide = true;
      // The additional space after "set at" makes up for the shorter word, so the times line up
      // under those of the rise.
      lines += "\t" + body + " " + kind + " at " + (kind == "set" ? " " : "") + reportTime(event["local"]) +
               ", Azimuth " + printed("%.2f", event["azimuth_deg"].get<double>()) + "\n";
    }
    // The sentence about no event comes before the lines, which are empty in that case unless the
    // event is at the search time, when neither is written.
    if (!anyOnSide) text += "\tNo " + lower + " rise or set during " + side + " 24 hours\n";
    text += lines;
  }
  return text + body + (block["visible"].get<bool>() ? " visible.\n" : " not visible.\n");
}

TEST(KuwaitJson, ParsesBackAndAgreesWithTheTextReportOnEverySharedValue) {
  const std::string text = writeJson(runDocument(kuwaitValues(), kuwaitZone(), kContext));
  ASSERT_EQ(text.back(), '\n');
  const Json doc = Json::parse(text);
  const std::string golden = readGolden("kuwait.txt");
  const auto expectLine = [&](const std::string& line) {
    EXPECT_NE(golden.find(line), std::string::npos) << "not in the text report:\n" << line;
  };

  EXPECT_EQ(doc["schema_version"], 3);
  EXPECT_EQ(doc["program"], Json({{"name", "velkaris"}, {"version", "1.0.0"}, {"tz_version", "2025b"}}));
  const Json& input = doc["input"];
  EXPECT_EQ(input["country"], nullptr);
  EXPECT_EQ(input["place"], nullptr);
  EXPECT_EQ(input["zone"], Json({{"name", "asia/kuwait"},
                                 {"source", "given"},
                                 {"kind", "table"},
                                 {"offset_seconds", 10800},
                                 {"offset_hours", 3.0},
                                 {"abbreviation", nullptr},
                                 {"daylight_saving", nullptr}}));
  expectLine("Lat: " + general(input["latitude_deg"]) + " Long: " + general(input["longitude_deg"]) + "\n");
  expectLine("Time Zone: asia/kuwait TZ Offset: " + general(input["zone"]["offset_hours"]) + "\n");

  const Json& instant = doc["instant"];
  expectLine("Date-Time: " + reportTime(instant["local"]) + " (asia/kuwait)\n");
  EXPECT_EQ(instant["local"], "2024-05-01T21:30:00+03:00");
  EXPECT_EQ(instant["utc"], "2024-05-01T18:30:00Z");
  EXPECT_EQ(instant["unix_seconds"], kKuwaitMoment);
  EXPECT_NEAR(instant["jd_utc"].get<double>(), 2440587.5 + kKuwaitMoment / 86400.0, 1e-9);
  EXPECT_DOUBLE_EQ(instant["tt_minus_utc_seconds"].get<double>(),
                   (instant["jd_tt"].get<double>() - instant["jd_utc"].get<double>()) * 86400.0);
  // The leap-second table holds in 2024: TT - UTC is 37 s + 32.184 s; Delta T, about 69.2 s,
  // differs from it by UT1 - UTC.
  EXPECT_NEAR(instant["tt_minus_utc_seconds"].get<double>(), 69.184, 1e-4);
  EXPECT_NEAR(instant["delta_t_seconds"].get<double>(), 69.2, 0.1);

  for (const auto& [name, key] : {std::pair{"Sun", "sun"}, std::pair{"Moon", "moon"}}) {
    const Json& body = doc["positions"][key];
    expectLine(std::string(name) + " Position: RA = " + general(body["ra_hours"]) + ", Dec = " +
               general(body["dec_deg"]) + "\nAzimuth = " + general(body["azimuth_deg"]) + ", Altitude = " +
               general(body["altitude_deg"]) + " Direction: " + body["direction"].get<std::string>() + "\n");
  }

  // The phase events: the text's phases, each local time at UTC + 3. The text lists Meeus's
  // chapter 49 instants, the document the full theories' (those a table of days exports), which
  // lie within 20 s of them (the truncated theories' error).
  const auto listStart = golden.find("Displaying Moon Phases\n") + 23;
  std::istringstream goldenList(golden.substr(listStart, golden.find("-----", listStart) - listStart));
  std::string goldenLine;
  for (const Json& event : doc["phase_events"]) {
    ASSERT_TRUE(std::getline(goldenList, goldenLine));
    const std::string label = event["label"].get<std::string>();
    ASSERT_EQ(goldenLine.substr(0, label.size() + 2), label + ": ");
    const std::string printed = goldenLine.substr(label.size() + 2);  // YYYY-MM-DD HH:MM:SS.s
    const IsoInstant printedInstant = readIso(Json(printed.substr(0, 10) + "T" + printed.substr(11) + "00+03:00"));
    const IsoInstant local = readIso(event["local"]), utc = readIso(event["utc"]);
    EXPECT_NEAR(static_cast<double>(local.unixMilliseconds), static_cast<double>(printedInstant.unixMilliseconds), 20000.0)
        << goldenLine << " against " << event["local"];
    EXPECT_EQ(local.unixMilliseconds, utc.unixMilliseconds);
    EXPECT_EQ(local.offsetSeconds, 10800);
    EXPECT_NEAR(static_cast<double>(utc.unixMilliseconds) / 86400000.0 + 2440587.5, event["jd_utc"].get<double>(),
                1e-8);
  }
  EXPECT_FALSE(std::getline(goldenList, goldenLine)) << goldenLine;
  EXPECT_EQ(doc["phase_events"].size(), 5u);
  EXPECT_EQ(doc["phase_events"][1]["kind"], "new_moon");

  const Json& moon = doc["moon_phase"];
  expectLine("Time:\t\t\t" + reportTime(instant["local"]) + "\nJulian Day:\t\t" +
             printed("%.2f", moon["julian_day_number"].get<double>()) + "\nPhase:\t\t\t" +
             printed("%.2f", moon["phase_fraction"]) + "\nAge:\t\t\t" + printed("%.2f", moon["age_days"]) +
             "\nIllumination Fraction:\t" + printed("%.2f", moon["illuminated_fraction"]) + "\nDistance:\t\t" +
             printed("%.2f", moon["distance_earth_radii"]) + " earth radii\nEcliptic Latitude:\t" +
             printed("%.2f", moon["ecliptic_latitude_deg"]) + "\nEcliptic Longitude:\t" +
             printed("%.2f", moon["ecliptic_longitude_deg"]) + "\nLunar Phase:\t\t" +
             moon["phase_name"].get<std::string>() + "\nLunar Zodiac Transit:\t" +
             moon["zodiac_sign"].get<std::string>() + "\n");
  // Beside the quick estimate (0.43), the full theory's fraction: PyEphem's places with the same
  // formulas give 0.468103.
  EXPECT_NEAR(doc["moon_full_theory"]["illuminated_fraction"].get<double>(), 0.468103, 3e-5);

  expectLine(riseSetBlock(doc["moon_rise_set"], "Moon", input));
  expectLine(riseSetBlock(doc["sun_rise_set"], "Sun", input));
  EXPECT_EQ(doc["sun_rise_set"]["set"]["local"], "2024-05-01T18:24:56+03:00");
  EXPECT_EQ(doc["sun_rise_set"]["set"]["utc"], "2024-05-01T15:24:56Z");
}

// The document reads in the order of the text report.
// The almanac's places beside the report's own: the same bodies within the report's theories'
// accuracy (Meeus chapter 47 is good to about 10"), the Moon's distance within tens of km.
TEST(KuwaitJson, PrecisePlacesBesideTheReportsOwn) {
  const auto doc = runDocument(kuwaitValues(), kuwaitZone(), kContext);
  for (const char* body : {"sun", "moon"}) {
    const auto& own = doc["positions"][body];
    const auto& precise = doc["positions"]["precise"][body];
    EXPECT_NEAR(precise["ra_hours"].get<double>(), own["ra_hours"].get<double>(), 20.0 / 54000.0) << body;
    EXPECT_NEAR(precise["dec_deg"].get<double>(), own["dec_deg"].get<double>(), 20.0 / 3600.0) << body;
  }
  EXPECT_NEAR(doc["positions"]["precise"]["moon"]["distance_km"].get<double>(),
              CAAMoon::RadiusVector(doc["instant"]["jd_tt"].get<double>()), 30.0);
  EXPECT_NEAR(doc["positions"]["precise"]["sun"]["distance_km"].get<double>(), 1.0076 * 149597870.7, 1e5);
}

TEST(KuwaitJson, MembersKeepTheOrderOfTheReport) {
  const auto doc = runDocument(kuwaitValues(), kuwaitZone(), kContext);
  std::vector<std::string> keys;
  for (const auto& item : doc.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"schema_version", "program", "input", "instant", "positions",
                                            "phase_events", "moon_phase", "moon_full_theory", "moon_rise_set",
                                            "sun_rise_set", "eclipses_of_the_day"}));
  EXPECT_TRUE(doc["eclipses_of_the_day"].empty());  // 2024-05-01
  const auto withCountry = runDocument(kuwaitValues(), kuwaitZone(), {"kuwait", false, "1.0.0"});
  EXPECT_EQ(withCountry["input"]["country"], "kuwait");
}

// ---------------------------------------------------------------------------------------------
// The Moon's illumination from the full theories (Meeus ch. 48).

// The illumination at a TT Julian Day from the position report's places.
almanac::MoonIllumination illuminationAt(double jdTt) {
  const Instant instant = Instant::fromJdTt(jdTt);
  return moonIlluminationAt(computePositionReport({0.0, 0.0}, instant), instant);
}

TEST(MoonIlluminationMeeus48, MatchesMeeusExample48a) {
  // 1992 April 12, 0h TD: psi = 110.7929, i = 69.0756, k = 0.6786 (Meeus, p. 347).
  const almanac::MoonIllumination moon = illuminationAt(2448724.5);
  EXPECT_NEAR(moon.elongationDeg, 110.7929, 2e-4);
  EXPECT_NEAR(moon.phaseAngleDeg, 69.0756, 2e-4);
  EXPECT_NEAR(moon.illuminatedFraction, 0.6786, 5e-5);
}

TEST(MoonIlluminationMeeus48, AgreesWithPyEphemFromNewToFullMoon) {
  // python3-ephem 4.1.4: its apparent geocentric places (g_ra, g_dec, earth_distance) through
  // Meeus 48.2 to 48.4; the theories differ by about an arcsecond.
  struct Case {
    std::int64_t unixSeconds;
    double fraction, phaseAngle, elongation;
  };
  const Case cases[] = {
      {1714588200, 0.468103, 93.65765, 86.20106},   // Kuwait run, 2024-05-01 18:30 UTC
      {1715138520, 0.000607, 177.17684, 2.81630},   // 2024-05-08 03:22 UTC, a minute after new moon
      {1716472380, 0.998892, 3.81494, 176.17523},   // 2024-05-23 13:53 UTC, at full moon
  };
  for (const Case& c : cases) {
    const almanac::MoonIllumination moon = illuminationAt(Instant::fromUnixSecondsUtc(c.unixSeconds).jdTt());
    EXPECT_NEAR(moon.illuminatedFraction, c.fraction, 3e-5) << c.unixSeconds;
    EXPECT_NEAR(moon.phaseAngleDeg, c.phaseAngle, 2e-3) << c.unixSeconds;
    EXPECT_NEAR(moon.elongationDeg, c.elongation, 2e-3) << c.unixSeconds;
  }
}

// ---------------------------------------------------------------------------------------------
// ISO 8601 instants.

TEST(IsoDateTime, WritesUtcAndLocalInstants) {
  const std::int64_t kuwaitMs = kKuwaitMoment * 1000;
  const std::int64_t year0 = daysFromCivil(0, 1, 1) * 86400000LL;
  const std::int64_t year10000 = daysFromCivil(10000, 1, 1) * 86400000LL;
  struct Case {
    std::int64_t ms;
    std::optional<int> offset;
    bool withMilliseconds;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {0, std::nullopt, false, "1970-01-01T00:00:00Z"},
      {kuwaitMs, 10800, false, "2024-05-01T21:30:00+03:00"},
      {kuwaitMs, 0, false, "2024-05-01T18:30:00+00:00"},
      {kuwaitMs + 123, 19800, true, "2024-05-02T00:00:00.123+05:30"},  // the offset carries into the next day
      {kuwaitMs, -12600, true, "2024-05-01T15:00:00.000-03:30"},
      {-1, std::nullopt, true, "1969-12-31T23:59:59.999Z"},            // before 1970: floor, not truncation
      {-1, -3600, false, "1969-12-31T22:59:59-01:00"},
      {-1262304000000, 1172, false, "1930-01-01T00:19:32+00:19:32"},  // Amsterdam mean time
      {year0, std::nullopt, false, "0000-01-01T00:00:00Z"},
      {year0 - 1, std::nullopt, true, "-000001-12-31T23:59:59.999Z"},           // 2 BC in astronomical years
      {year0, -3600, false, "-000001-12-31T23:00:00-01:00"},
      {year10000 - 1000, std::nullopt, false, "9999-12-31T23:59:59Z"},
      {year10000, std::nullopt, false, "+010000-01-01T00:00:00Z"},
      {daysFromCivil(1000000, 1, 1) * 86400000LL - 1, std::nullopt, true, "+999999-12-31T23:59:59.999Z"},
      {daysFromCivil(-999999, 1, 1) * 86400000LL, 50400, false, "-999999-01-01T14:00:00+14:00"},
      {-1262304000000, -1521, true, "1929-12-31T23:34:39.000-00:25:21"},
      {daysFromCivil(1000000, 1, 1) * 86400000LL, std::nullopt, false, std::nullopt},
      {daysFromCivil(-1000000, 1, 1) * 86400000LL, std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const IsoPrecision precision = c.withMilliseconds ? IsoPrecision::Milliseconds : IsoPrecision::Seconds;
    EXPECT_EQ(isoTextOfUnixMilliseconds(c.ms, c.offset, precision), c.expected) << c.ms;
  }
}

// ---------------------------------------------------------------------------------------------
// Rise/set records over a table of places: which events exist, on which side, and why not.

struct BodyExpectation {
  const char* rise;  // the event's side, or the reason it is null
  const char* set;
  // Whether the body is up at the search time. It does not follow from the sides alone: in the
  // polar night row the Moon is up and both its events succeed, so it sets first and rises later.
  bool visible;
};

// One row holds a place, a moment in Unix seconds and what both bodies do there. Zone names such
// as "+01:00" and "utc" are part of the case, because the document must report them as fixed
// offsets, unlike "asia/kuwait", which it reports as a table zone.
struct PlaceCase {
  const char* label;
  double latitude, longitude;
  std::int64_t moment;
  const char* zoneName;
  int offsetSeconds;
  BodyExpectation sun, moon;
};

// States and sides checked against python3-ephem 4.1.4 (previous and next rising and setting
// through -0:34 for the upper limb, or its AlwaysUp/NeverUp errors; the Moon at Svalbard on 24
// April by its altitude sampled every 5 minutes).
const PlaceCase kPlaces[] = {
    {"polar day, Svalbard 21 June", 78.2, 15.6, 1718964000, "+01:00", 3600,
     {"always_up", "always_up", true}, {"always_down", "always_down", false}},
    {"polar night, Svalbard 21 December", 78.2, 15.6, 1734775200, "+01:00", 3600,
     {"always_down", "always_down", false}, {"succeeding", "succeeding", true}},
    {"the Moon sets and does not rise again, Svalbard 24 April", 78.2, 15.6, 1713916800, "+01:00", 3600,
     {"always_up", "always_up", true}, {"none_within_24_hours", "preceding", false}},
    {"equator", 0.0, 0.0, 1718964000, "utc", 0,
     {"preceding", "succeeding", true}, {"succeeding", "preceding", false}},
    {"half-hour zone, Kolkata", 22.57, 88.36, 1718964000, "+05:30", 19800,
     {"preceding", "succeeding", true}, {"succeeding", "preceding", false}},
    {"southern polar day, McMurdo 21 December", -77.85, 166.67, 1734775200, "+13:00", 46800,
     {"always_up", "always_up", true}, {"succeeding", "preceding", false}},
};

void expectRiseSet(const Json& block, const BodyExpectation& expected, const PlaceCase& place, const char* body) {
  // Puts the place and the body into the message of any check below that fails, since the same
  // checks run for all rows.
  SCOPED_TRACE(std::string(place.label) + ", " + body);
  // The search time must be the row's moment to the millisecond, in UTC and in local form alike.
  const std::int64_t search = readIso(block["search_utc"]).unixMilliseconds;
  EXPECT_EQ(search, place.moment * 1000);
  EXPECT_EQ(readIso(block["search_local"]).unixMilliseconds, search);
  // The wanted text has two roles: if the event is null it is the reason, otherwise it is the
  // event's side. An event missing where a side was expected therefore fails, because the reason
  // then differs from that side.
  for (const auto& [kind, wanted] : {std::pair{"rise", expected.rise}, std::pair{"set", expected.set}}) {
    const Json& event = block[kind];
    const Json& reason = block[std::string(kind) + "_reason"];
    if (event.is_null()) {
      EXPECT_EQ(reason, wanted) << kind;
      continue;
    }
    // An event and a reason exclude each other, so a reader needs to test just one of the two
    // members.
    EXPECT_EQ(reason, nullptr) << kind;
    EXPECT_EQ(event["side"], wanted) << kind;
    const IsoInstant local = readIso(event["local"]), utc = readIso(event["utc"]);
    EXPECT_EQ(local.unixMilliseconds, utc.unixMilliseconds) << kind;
    EXPECT_EQ(local.offsetSeconds, place.offsetSeconds) << kind;
    // Checks the side against the instants themselves: "preceding" must go with an earlier time
    // and no other side may.
    EXPECT_EQ(utc.unixMilliseconds < search, event["side"] == "preceding") << kind;
    EXPECT_LE(std::abs(utc.unixMilliseconds - search), 24 * 3600 * 1000LL) << kind;
    // Azimuths lie in the half-open range from 0 to 360, so north is written as 0 and not as 360.
    EXPECT_GE(event["azimuth_deg"].get<double>(), 0.0);
    EXPECT_LT(event["azimuth_deg"].get<double>(), 360.0);
  }
  EXPECT_EQ(block["visible"], expected.visible);
}

// Goes through the written text and back, so the table tests what a reader of the file gets.
Json placeDocument(const PlaceCase& place) {
  const Zone zone = Zone::fixedOffset(place.zoneName, place.offsetSeconds);
  return Json::parse(writeJson(runDocument(
      computeRunValues({place.latitude, place.longitude}, Instant::fromUnixSecondsUtc(place.moment)), zone, kContext)));
}

TEST(RiseSetJson, NullsAndReasonsOverPlaces) {
  for (const PlaceCase& place : kPlaces) {
    const Json doc = placeDocument(place);
    expectRiseSet(doc["sun_rise_set"], place.sun, place, "Sun");
    expectRiseSet(doc["moon_rise_set"], place.moon, place, "Moon");
    EXPECT_EQ(doc["input"]["zone"]["kind"], "fixed_offset");
    // Dividing by 3600.0 and not by 3600 keeps the half hour: 19800 s is 5.5 hours, where integer
    // division would give 5.
    EXPECT_EQ(doc["input"]["zone"]["offset_hours"], place.offsetSeconds / 3600.0);
  }
}

// A zone that cannot convert the run's instants (a system zone past its range): every local
// time is null, the UTC ones stay.
TEST(RiseSetJson, LocalTimesTheZoneCannotConvertAreNull) {
  const Zone zone = Zone::withRules("SystemDefaultTimeZone", [](std::int64_t) -> std::optional<platform::ZoneState> { return std::nullopt; });
  const Json doc = Json::parse(writeJson(runDocument(kuwaitValues(), zone, kContext)));
  EXPECT_EQ(doc["input"]["zone"]["kind"], "rules");
  EXPECT_EQ(doc["input"]["zone"]["offset_seconds"], nullptr);
  EXPECT_EQ(doc["input"]["zone"]["offset_hours"], nullptr);
  EXPECT_EQ(doc["instant"]["local"], nullptr);
  EXPECT_EQ(doc["instant"]["utc"], "2024-05-01T18:30:00Z");
  for (const Json& event : doc["phase_events"]) {
    EXPECT_EQ(event["local"], nullptr);
    EXPECT_TRUE(event["utc"].is_string());
  }
  for (const char* block : {"moon_rise_set", "sun_rise_set"}) {
    EXPECT_EQ(doc[block]["search_local"], nullptr);
    EXPECT_EQ(doc[block]["rise"]["local"], nullptr);
    EXPECT_EQ(doc[block]["set"]["local"], nullptr);
    EXPECT_TRUE(doc[block]["set"]["utc"].is_string());
  }
}

// ---------------------------------------------------------------------------------------------
// A zone with rules from the system's database: with --dst its abbreviation and season, and
// every local time at the offset of its own instant.

bool londonRules() { return Zone::fromDatabase("Europe/London").has_value(); }

TEST(RulesZoneJson, DstAddsTheAbbreviationAndEachEventKeepsItsOwnOffset) {
  if (!londonRules()) GTEST_SKIP() << "no time zone database";
  const Zone zone = *Zone::fromDatabase("Europe/London");
  // 20 October 2024 12:00 UTC (BST): the phase list runs past the change of 27 October 01:00 UTC.
  const std::int64_t moment = 1729425600;
  const RunValues values = computeRunValues({51.5, -0.13}, Instant::fromUnixSecondsUtc(moment));
  const Json doc = Json::parse(writeJson(runDocument(values, zone, {std::nullopt, true, "1.0.0"})));
  EXPECT_EQ(doc["input"]["zone"],
            Json({{"name", "Europe/London"}, {"source", "given"}, {"kind", "rules"}, {"offset_seconds", 3600},
                  {"offset_hours", 1.0}, {"abbreviation", "BST"}, {"daylight_saving", true}}));
  EXPECT_EQ(doc["instant"]["local"], "2024-10-20T13:00:00+01:00");
  const std::int64_t change = 1729990800;  // 2024-10-27 01:00 UTC
  int before = 0, after = 0;
  for (const Json& event : doc["phase_events"]) {
    const IsoInstant local = readIso(event["local"]);
    EXPECT_EQ(local.unixMilliseconds, readIso(event["utc"]).unixMilliseconds);
    EXPECT_EQ(local.offsetSeconds, local.unixMilliseconds < change * 1000 ? 3600 : 0) << event["local"];
    ++(local.unixMilliseconds < change * 1000 ? before : after);
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);

  const Json withoutDst = Json::parse(writeJson(runDocument(values, zone, kContext)));
  EXPECT_EQ(withoutDst["input"]["zone"]["abbreviation"], nullptr);
  EXPECT_EQ(withoutDst["input"]["zone"]["daylight_saving"], nullptr);
}

// ---------------------------------------------------------------------------------------------
// The table of days.

constexpr const char* kSunKinds[] = {"astronomical_dawn", "nautical_dawn", "civil_dawn", "sunrise",
                                     "sunset", "civil_dusk", "nautical_dusk", "astronomical_dusk"};

// The order has to match kSunKinds, because the test pairs names and events by index. The pointers
// refer into the given day and are valid only as long as it exists.
std::vector<const almanac::DayEvents*> sunEvents(const almanac::AlmanacDay& d) {
  return {&d.astronomicalDawn, &d.nauticalDawn, &d.civilDawn, &d.sunrise,
          &d.sunset,           &d.civilDusk,    &d.nauticalDusk, &d.astronomicalDusk};
}

struct DaysRange {
  const char* label;
  Coordinates observer;
  std::function<std::optional<Zone>()> zone;
  int year, month, day, count;
};

// Local midnights of consecutive dates in the zone.
std::vector<std::int64_t> localMidnights(const Zone& zone, int year, int month, int day, int count) {
  // Collects count + 1 instants, since day i runs from boundary i to boundary i + 1 and the last
  // day needs an end as well.
  std::vector<std::int64_t> boundaries;
  for (int i = 0; i <= count; ++i) {
    // The day number may pass the end of the month and is expected to carry over: the London range
    // asks for 32 March to get 1 April, and the year at Svalbard ends with 366 January.
    const LocalTimeResolution resolved = zone.resolve(civilRecord(year, month, day + i));
    // Each midnight must occur exactly once on the local clock. London changes at 01:00 UTC, so
    // its midnights keep to this.
    EXPECT_EQ(resolved.kind, LocalTimeResolution::Kind::Unique);
    boundaries.push_back(resolved.unixSecondsUtc);
  }
  return boundaries;
}

Json daysOf(const DaysRange& range, const Zone& zone, std::vector<almanac::AlmanacDay>& days) {
  const std::vector<std::int64_t> boundaries = localMidnights(zone, range.year, range.month, range.day, range.count);
  days = almanac::computeAlmanac(range.observer, boundaries);
  const Instant instant = Instant::fromUnixSecondsUtc(boundaries.front());
  return Json::parse(writeJson(daysDocument(range.observer, instant, days, zone, {"no", false, "1.0.0"})));
}

const DaysRange kRanges[] = {
    {"Svalbard, a year", {78.2, 15.6}, [] { return Zone::fixedOffset("+01:00", 3600); }, 2026, 1, 1, 365},
    {"Reykjavik, two moonsets on 26 June", {64.15, -21.94}, [] { return Zone::fixedOffset("utc", 0); }, 2026, 6, 25, 3},
    {"two sunsets on 11 July at 67 N, 3 W", {67.0, -3.0}, [] { return Zone::fixedOffset("utc", 0); }, 2026, 7, 10, 3},
    {"McMurdo, southern midwinter", {-77.85, 166.67}, [] { return Zone::fixedOffset("+12:00", 43200); },
     2026, 6, 19, 5},
    {"London across the change to summer time",
     {51.5, -0.13},
     []() -> std::optional<Zone> {
       return Zone::fromDatabase("Europe/London");
     },
     2026, 3, 27, 5},
};

// Every day of every range: each name present, null exactly where the state says there is no
// event, every instant within its own day, and the values those of the computed days.
TEST(DaysJson, EveryDayHoldsItsEventsOrSaysWhyNot) {
  for (const DaysRange& range : kRanges) {
    SCOPED_TRACE(range.label);
    const std::optional<Zone> zone = range.zone();
    if (!zone) continue;  // no time zone database
    std::vector<almanac::AlmanacDay> days;
    const Json doc = daysOf(range, *zone, days);
    EXPECT_FALSE(doc.contains("positions"));
    EXPECT_EQ(doc["definitions"]["civil_twilight_altitude_deg"], -6.0);
    ASSERT_EQ(doc["days"].size(), days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
      const Json& day = doc["days"][i];
      const almanac::AlmanacDay& computed = days[i];
      const auto withinDay = [&](const Json& local) {
        const IsoInstant instant = readIso(local);
        EXPECT_GE(instant.unixMilliseconds, computed.startUtc * 1000) << local;
        EXPECT_LT(instant.unixMilliseconds, computed.endUtc * 1000) << local;
        EXPECT_EQ(instant.offsetSeconds, zone->offsetSecondsAt(instant.unixMilliseconds / 1000)) << local;
        return instant.unixMilliseconds;
      };
      const std::tm date = *zone->civilRecord(computed.startUtc);
      char dateText[40];
      std::snprintf(dateText, sizeof dateText, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
      EXPECT_EQ(day["date"], dateText);
      EXPECT_EQ(day["offset_seconds"], zone->offsetSecondsAt(computed.startUtc).value());
      const auto kinds = sunEvents(computed);
      for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::string name = kSunKinds[k];
        const almanac::DayEvents& events = *kinds[k];
        EXPECT_EQ(day[name + "_state"], almanac::dayStateKey(events.state)) << dateText << " " << name;
        EXPECT_EQ(day[name].is_null(), events.events.empty()) << dateText << " " << name;
        if (!events.events.empty()) {
          EXPECT_NEAR(static_cast<double>(withinDay(day[name])), events.events[0].at.unixSecondsReal() * 1000, 0.5);
        }
        EXPECT_EQ(day.contains(name + "_all"), events.events.size() > 1) << dateText << " " << name;
      }
      EXPECT_EQ(day["sunrise_azimuth_deg"].is_null(), computed.sunrise.events.empty());
      EXPECT_EQ(day["solar_noon"].is_null(), !computed.solarNoon.has_value());
      if (computed.solarNoon) {
        withinDay(day["solar_noon"]);
        EXPECT_EQ(day["solar_noon_altitude_deg"], computed.solarNoon->altitudeDeg.value());
      }
      for (const auto& [name, events] :
           {std::pair{"moonrise", &computed.moonrise}, std::pair{"moonset", &computed.moonset}}) {
        ASSERT_EQ(day[name].size(), events->events.size()) << dateText << " " << name;
        ASSERT_EQ(day[std::string(name) + "_azimuth_deg"].size(), events->events.size());
        for (std::size_t e = 0; e < events->events.size(); ++e) {
          EXPECT_NEAR(static_cast<double>(withinDay(day[name][e])), events->events[e].at.unixSecondsReal() * 1000, 0.5);
          EXPECT_EQ(day[std::string(name) + "_azimuth_deg"][e], events->events[e].azimuthDeg.value());
        }
        EXPECT_EQ(day[std::string(name) + "_state"], almanac::dayStateKey(events->state));
      }
      EXPECT_EQ(day["day_length_seconds"], computed.daylightSeconds);
      EXPECT_EQ(day["moon_illuminated_fraction"], computed.moonIlluminatedFraction);
      withinDay(day["moon_illuminated_fraction_time"]);
      ASSERT_EQ(day["phases"].size(), computed.phases.size());
      for (const Json& phase : day["phases"]) withinDay(phase["local"]);
    }
  }
}

TEST(DaysJson, PolarStatesSecondEventsAndTheChangeOfOffset) {
  std::vector<almanac::AlmanacDay> days;
  // The zone is used without a check because the fixed-offset rows return one in any case; only
  // the London row may give nothing.
  const Json svalbard = daysOf(kRanges[0], *kRanges[0].zone(), days);
  // The table starts on 1 January at index 0. 21 June is day 151 + 21 = 172 of 2026, hence index
  // 171, and 21 December is day 355, hence 354.
  const Json& midsummer = svalbard["days"][171];  // 21 June
  EXPECT_EQ(midsummer["date"], "2026-06-21");
  for (const char* name : kSunKinds) {
    EXPECT_EQ(midsummer[name], nullptr) << name;
    // The Sun stays above even the highest of the limits, so the twilight events are missing for
    // the same reason as sunrise and sunset.
    EXPECT_EQ(midsummer[std::string(name) + "_state"], "above_all_day") << name;
  }
  // Daylight for the whole of a 24-hour day is a number and not null, and midwinter below gives 0
  // in the same way. Solar noon exists although the Sun does not rise or set.
  EXPECT_EQ(midsummer["day_length_seconds"], 86400.0);
  EXPECT_TRUE(midsummer["solar_noon"].is_string());
  const Json& midwinter = svalbard["days"][354];  // 21 December
  EXPECT_EQ(midwinter["sunrise_state"], "below_all_day");
  EXPECT_EQ(midwinter["sunrise_azimuth_deg"], nullptr);
  EXPECT_EQ(midwinter["day_length_seconds"], 0.0);

  const Json reykjavik = daysOf(kRanges[1], *kRanges[1].zone(), days);
  const Json& twoMoonsets = reykjavik["days"][1];
  EXPECT_EQ(twoMoonsets["date"], "2026-06-26");
  ASSERT_EQ(twoMoonsets["moonset"].size(), 2u);
  // The first 16 characters reach to the minute, which leaves the seconds free to move with small
  // changes in the calculation.
  EXPECT_EQ(twoMoonsets["moonset"][0].get<std::string>().substr(0, 16), "2026-06-26T00:17");
  EXPECT_EQ(twoMoonsets["moonset"][1].get<std::string>().substr(0, 16), "2026-06-26T23:30");
  EXPECT_EQ(twoMoonsets["moonset_azimuth_deg"].size(), 2u);
  EXPECT_EQ(twoMoonsets["moonrise"].size(), 1u);

  // The Sun sets a little after midnight and again before the next one: the first in "sunset",
  // both in "sunset_all" with their azimuths.
  const Json twoSunsets = daysOf(kRanges[2], *kRanges[2].zone(), days);
  // The vector now holds the days of this third range. The check makes sure the case still has two
  // sunsets before the document is judged by it.
  ASSERT_EQ(days[1].sunset.events.size(), 2u);
  const Json& july11 = twoSunsets["days"][1];
  EXPECT_EQ(july11["date"], "2026-07-11");
  ASSERT_EQ(july11["sunset_all"].size(), 2u);
  EXPECT_EQ(july11["sunset_all"][0], july11["sunset"]);
  EXPECT_EQ(july11["sunset_all_azimuth_deg"][0], july11["sunset_azimuth_deg"]);
  EXPECT_EQ(july11["sunset_all_azimuth_deg"].size(), 2u);
  // The day has two sunsets but not two sunrises, so the list is added for each kind of event
  // separately.
  EXPECT_FALSE(july11.contains("sunrise_all"));

  // Placed after the parts that need no database, so those have run before the test is marked as
  // skipped.
  if (!londonRules()) GTEST_SKIP() << "no system time zone database (Debian tzdata)";
  const Json london = daysOf(kRanges[4], *kRanges[4].zone(), days);
  std::vector<int> offsets;
  for (const Json& day : london["days"]) offsets.push_back(day["offset_seconds"]);
  // The days are 27 to 31 March. The change comes at 01:00 on the 29th, an hour after that day
  // began, so the new offset first shows on the 30th.
  EXPECT_EQ(offsets, (std::vector<int>{0, 0, 0, 3600, 3600}));  // 29 March starts in winter time
  // Each event at the offset of its own instant: 29 March starts at +00:00, its sunrise is at +01:00.
  EXPECT_TRUE(london["days"][1]["sunrise"].get<std::string>().ends_with("+00:00"));
  // The sunrise of the 29th comes after the change, so it has +01:00 while its day's offset is
  // still 0.
  EXPECT_TRUE(london["days"][2]["sunrise"].get<std::string>().ends_with("+01:00"));
}

// The table's text is written day by day, not by the general writer: it must be the general
// writer's own text of the same document (read back and written again, the same bytes), for every
// kind of day: polar states, second events, a change of offset, a skipped day, an empty table.
TEST(DaysJson, TextIsTheGeneralWritersText) {
  const auto expectCanonical = [](const std::string& label, const Coordinates& observer,
                                  const std::vector<almanac::AlmanacDay>& days, const Zone& zone) {
    SCOPED_TRACE(label);
    const Instant instant = Instant::fromUnixSecondsUtc(days.empty() ? 0 : days.front().startUtc);
    const std::string text = daysDocumentText(observer, instant, days, zone, {"no", false, "1.0.0"});
    EXPECT_EQ(writeJson(nlohmann::ordered_json::parse(text)), text);
  };
  for (const DaysRange& range : kRanges) {
    const std::optional<Zone> zone = range.zone();
    if (!zone) continue;  // no time zone database
    std::vector<almanac::AlmanacDay> days;
    daysOf(range, *zone, days);
    expectCanonical(range.label, range.observer, days, *zone);
  }
  const Zone utc = Zone::fixedOffset("utc", 0);
  expectCanonical("no days", {0.0, 0.0}, {}, utc);
  const std::optional<Zone> apia = Zone::fromDatabase("Pacific/Apia");
  if (!apia) GTEST_SKIP() << "no system time zone database (Debian tzdata)";
  const Coordinates samoa{-13.83, -171.76};
  const auto days = almanac::computeAlmanac(samoa, apia->localDays(civilRecord(2011, 12, 29), 3));
  ASSERT_TRUE(days[1].skipped);  // 30 December 2011: the clocks went from the 29th to the 31st
  expectCanonical("Apia across the skipped day", samoa, days, *apia);
}

// ---------------------------------------------------------------------------------------------
// Both forms read by python3's json module and validated against the schema; documents the
// schema must refuse are refused.

struct PythonReading {
  // Starts at -1, which is neither success nor the 77 for a missing module, so a run that set no
  // status would not pass.
  int status = -1;
  std::vector<std::string> lines;  // one per document
};

// Writes each text to its own file in a new directory, runs the validator once over all of them
// and returns its result lines. Files are passed in the order of the texts, so line i belongs to
// text i.
PythonReading readWithPython(const std::vector<std::string>& texts) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velkaris-json-XXXXXX").string();
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns one.
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path directory = pattern;
  // The validator takes the schema first, then the file for its results, then the documents. The
  // schema's path is joined from two adjacent literals, so the macro has to be a string literal.
  std::vector<std::string> arguments{VELKARIS_JSON_VALIDATOR, VELKARIS_SOURCE_DIR "/doc/velkaris-run.schema.json",
                                     (directory / "result.txt").string()};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string path = (directory / ("document" + std::to_string(i) + ".json")).string();
    EXPECT_EQ(platform::replaceFileAtomically(path, texts[i]), std::nullopt);
    arguments.push_back(path);
  }
  PythonReading reading;
  reading.status = platform::runAndWait("/usr/bin/python3", arguments);
  std::ifstream result(directory / "result.txt");
  // The lines are read before the directory goes, since the result file lies inside it.
  for (std::string line; std::getline(result, line);) reading.lines.push_back(line);
  std::filesystem::remove_all(directory);
  return reading;
}

// The list of events of three days at Kuwait, every kind, at the horizon of 300 m: the events, and
// the document of them by the general writer and as the program writes it.
constexpr std::int64_t kKuwaitListStart = 1714510800;  // 2024-05-01 00:00 +03:00

std::vector<almanac::SkyEvent> kuwaitEvents() {
  using almanac::EventKind;
  almanac::AlmanacSettings settings;
  settings.horizonDipDeg = almanac::horizonDipDeg(300.0);
  settings.sunLevels = almanac::sunBandLevels(-4.0, 6.0, EventKind::GoldenHourStart, EventKind::GoldenHourEnd);
  for (const almanac::SunLevel& level : almanac::sunBandLevels(-6.0, -4.0, EventKind::BlueHourStart, EventKind::BlueHourEnd)) {
    settings.sunLevels.push_back(level);
  }
  settings.sunLevels.push_back({10.0, EventKind::AltitudeRising, EventKind::AltitudeSetting, false, std::nullopt});
  const std::int64_t start = kKuwaitListStart;
  const std::vector<std::int64_t> boundaries{start, start + 86400, start + 2 * 86400, start + 3 * 86400};
  const auto events = almanac::eventsOfDays(almanac::computeAlmanac({29.3, 47.9}, boundaries, settings));
  return {events.begin(), events.end()};
}

JsonRunContext kuwaitListContext() {
  JsonRunContext context = kContext;
  context.elevationMetres = 300.0;
  return context;
}

Json eventsOfKuwait() {
  return eventsDocument({29.3, 47.9}, Instant::fromUnixSecondsUtc(kKuwaitListStart), kuwaitEvents(), kuwaitZone(),
                        kuwaitListContext(), EventDefinitions{-4.0, 6.0, -6.0, -4.0, {10.0}, {}, {}, {}, {}, std::nullopt});
}

std::string kuwaitEventsText() {
  return eventsDocumentText({29.3, 47.9}, Instant::fromUnixSecondsUtc(kKuwaitListStart), kuwaitEvents(), kuwaitZone(),
                            kuwaitListContext(), EventDefinitions{-4.0, 6.0, -6.0, -4.0, {10.0}, {}, {}, {}, {}, std::nullopt});
}

TEST(JsonEvents, TheProgramsTextHoldsTheDocumentsValuesOneEventALine) {
  const std::string text = kuwaitEventsText();
  EXPECT_EQ(Json::parse(text), Json(eventsOfKuwait()));  // every number to the last bit
  EXPECT_NE(text.find("\n    {\"event\": \"solar_noon\", \"local\": \"2024-05-01T11:"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("}\n  ]\n}\n"));
  const std::string none = eventsDocumentText({29.3, 47.9}, Instant::fromUnixSecondsUtc(kKuwaitListStart), {},
                                              kuwaitZone(), kContext, EventDefinitions{});
  EXPECT_EQ(Json::parse(none)["events"], Json::array());
}

// Numbers whose shortest form the general writer writes without an exponent (0.0001) or with
// one where the fixed form is as short (1.2345678901234568e+17), one an event's line holds.
TEST(JsonEvents, TheEventLinesWriteNumbersAsTheGeneralWriterDoes) {
  almanac::Event phase(almanac::EventKind::NewMoon, Instant::fromUnixSecondsUtc(kKuwaitListStart));
  phase.illuminatedFraction = 0.0001;
  phase.azimuthDeg = 123456789012345678.0;
  const std::vector<almanac::SkyEvent> events{almanac::SkyEvent(phase)};
  const std::string text = eventsDocumentText({29.3, 47.9}, Instant::fromUnixSecondsUtc(kKuwaitListStart), events,
                                              kuwaitZone(), kContext, EventDefinitions{});
  EXPECT_NE(text.find("\"azimuth_deg\": 1.2345678901234568e+17, \"illuminated_fraction\": 0.0001}"), std::string::npos)
      << text;
}

// The seasons, apsides and eclipses of 2026 seen from Madrid (a total and a partial lunar
// eclipse, the solar eclipse of 12 August, perigees with and without a new or full moon within
// 24 hours), as the list of events holds them (each with its details), and the document of them
// by both writers.
const std::vector<almanac::SkyEvent>& madrid2026() {
  static const std::vector<almanac::SkyEvent> list =
      almanac::seasonAndEclipseEvents({40.42, -3.70}, Instant::fromUnixSecondsUtc(std::int64_t{1767225600}),
                                      Instant::fromUnixSecondsUtc(std::int64_t{1798761600}));
  return list;
}

Json skyEventsDocument() {
  return eventsDocument({40.42, -3.70}, Instant::fromUnixSecondsUtc(std::int64_t{1767225600}), madrid2026(),
                        kuwaitZone(), kContext, EventDefinitions{});
}

std::string skyEventsText() {
  return eventsDocumentText({40.42, -3.70}, Instant::fromUnixSecondsUtc(std::int64_t{1767225600}), madrid2026(),
                            kuwaitZone(), kContext, EventDefinitions{});
}

TEST(JsonEvents, SeasonsApsidesAndEclipsesCarryTheirDetailsInBothWriters) {
  const std::string text = skyEventsText();
  const Json document = skyEventsDocument();
  EXPECT_EQ(Json::parse(text), document);  // every number to the last bit
  EXPECT_NE(text.find("\n    {\"event\": \"march_equinox\", \"local\": \"2026-03-20T17:45:"), std::string::npos) << text;
  std::map<std::string, Json> first;
  for (const Json& event : document["events"]) first.try_emplace(event["event"].get<std::string>() + "/" + event.value("kind", ""), event);
  const Json& total = first.at("lunar_eclipse/total");
  EXPECT_EQ(total["utc"].get<std::string>().substr(0, 13), "2026-03-03T11");
  EXPECT_TRUE(total["penumbral_begin_utc"].is_string() && total["total_end_utc"].is_string()) << total;
  EXPECT_GT(total["umbral_magnitude"].get<double>(), 1.0);
  EXPECT_EQ(total["visible"], false);  // the Moon is down at Madrid at midday
  const Json& partial = first.at("lunar_eclipse/partial");
  EXPECT_TRUE(partial["total_begin_utc"].is_null() && partial["partial_begin_utc"].is_string()) << partial;
  EXPECT_EQ(partial["visible"], true);
  const Json& solar = first.at("solar_eclipse/partial");  // Madrid lies just outside the path of totality
  EXPECT_EQ(solar["utc"].get<std::string>().substr(0, 13), "2026-08-12T18");
  EXPECT_TRUE(solar["central_begin_utc"].is_null() && solar["begin_utc"].is_string()) << solar;
  EXPECT_GT(solar["obscuration"].get<double>(), 0.99);
  EXPECT_GT(solar["sun_altitude_deg"].get<double>(), 0.0);
  const Json& apogee = first.at("moon_apogee/");
  EXPECT_FALSE(apogee.contains("supermoon_phase"));
  EXPECT_GT(apogee["distance_km"].get<double>(), 400000.0);
  EXPECT_TRUE(first.at("moon_perigee/")["supermoon_phase"].is_null());  // 2026-01-01: no phase within a day
  int supermoons = 0;
  for (const Json& event : document["events"]) {
    if (event.value("supermoon_phase", Json()).is_string()) ++supermoons;
  }
  EXPECT_EQ(supermoons, 3);  // new moons of May and June, the full moon of 24 December
  EXPECT_EQ(first.at("june_solstice/").size(), 3u);  // event, local, utc
}

TEST(JsonSchema, PythonReadsTheDocumentsAsWrittenAndTheSchemaAcceptsThem) {
  if (!platform::fileExists("/usr/bin/python3")) VELKARIS_SKIP_WITHOUT_TOOL("/usr/bin/python3 is not installed");
  std::vector<std::string> texts{writeJson(runDocument(kuwaitValues(), kuwaitZone(), kContext))};
  for (const PlaceCase& place : kPlaces) texts.push_back(placeDocument(place).dump());
  for (const DaysRange& range : kRanges) {
    if (const auto zone = range.zone()) {
      std::vector<almanac::AlmanacDay> days;
      texts.push_back(daysOf(range, *zone, days).dump());
    }
  }
  const Json events = eventsOfKuwait();
  EXPECT_GT(events["events"].size(), 60u);
  texts.push_back(events.dump());
  texts.push_back(kuwaitEventsText());
  texts.push_back(skyEventsText());
  const PythonReading reading = readWithPython(texts);
  if (reading.status == 77) VELKARIS_SKIP_WITHOUT_TOOL("python3-jsonschema is not installed");
  ASSERT_EQ(reading.status, 0);
  ASSERT_EQ(reading.lines.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(reading.lines[i].substr(0, 6), "valid ") << reading.lines[i].substr(0, 300);
    // What python read is what was written, every number to the last bit.
    EXPECT_EQ(Json::parse(reading.lines[i].substr(6)), Json::parse(texts[i])) << i;
  }
}

TEST(JsonSchema, RefusesDocumentsThatBreakIt) {
  if (!platform::fileExists("/usr/bin/python3")) VELKARIS_SKIP_WITHOUT_TOOL("/usr/bin/python3 is not installed");
  const Json run = runDocument(kuwaitValues(), kuwaitZone(), kContext);
  std::vector<almanac::AlmanacDay> days;
  const Json table = daysOf(kRanges[1], *kRanges[1].zone(), days);
  const std::vector<std::pair<std::string, std::function<void(Json&)>>> breaks{
      {"/", [](Json& d) { d.erase("sun_rise_set"); }},
      {"/", [](Json& d) { d["days"] = Json::array(); }},  // both forms at once
      {"/", [](Json& d) { d["extra_field"] = 1; }},
      {"/schema_version", [](Json& d) { d["schema_version"] = 1; }},
      {"/moon_rise_set/rise/side", [](Json& d) { d["moon_rise_set"]["rise"]["side"] = "sideways"; }},
      {"/sun_rise_set/set_reason", [](Json& d) { d["sun_rise_set"]["set_reason"] = "always_up"; }},
      {"/instant/local", [](Json& d) { d["instant"]["local"] = "2024-05-01 21:30:00"; }},
      {"/positions/sun/azimuth_deg", [](Json& d) { d["positions"]["sun"]["azimuth_deg"] = 360.0; }},
  };
  std::vector<std::string> texts;
  for (const auto& [where, change] : breaks) {
    Json broken = run;
    change(broken);
    texts.push_back(broken.dump());
  }
  Json brokenDay = table;
  brokenDay["days"][0]["sunrise_state"] = "sometimes";
  texts.push_back(brokenDay.dump());
  Json brokenEvent = eventsOfKuwait();
  brokenEvent["events"][0]["event"] = "dusk";
  texts.push_back(brokenEvent.dump());
  const PythonReading reading = readWithPython(texts);
  if (reading.status == 77) VELKARIS_SKIP_WITHOUT_TOOL("python3-jsonschema is not installed");
  ASSERT_EQ(reading.status, 0);
  ASSERT_EQ(reading.lines.size(), texts.size());
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    EXPECT_EQ(reading.lines[i].rfind("invalid " + breaks[i].first, 0), 0u) << reading.lines[i];
  }
  EXPECT_EQ(reading.lines[breaks.size()].rfind("invalid /days/0/sunrise_state", 0), 0u) << reading.lines[breaks.size()];
  EXPECT_EQ(reading.lines.back().rfind("invalid /events/0/event", 0), 0u) << reading.lines.back();
}

}  // namespace
