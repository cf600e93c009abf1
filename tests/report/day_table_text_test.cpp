// The table of days as text: its layout on made-up days (every state a column can be in), the
// rounding of times, the offset lines, the row of a day the zone skips, and the width of whole
// computed years.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "civil_record.h"
#include "location/civil_time.h"
#include "location/zone.h"
#include "report/day_table_text.h"

namespace {

using almanac::AlmanacDay;
using almanac::DayEvents;
using almanac::DayState;

constexpr std::int64_t kHour = 3600;

// A zone with rules at UTC+1 that turns to UTC+2 at `summerFrom`, shared by the zone's source.
std::int64_t summerFrom = INT64_MAX;

std::optional<platform::ZoneState> testlandState(std::int64_t utc) {
  return utc >= summerFrom ? platform::ZoneState{2 * 3600, true, "TLST"} : platform::ZoneState{3600, false, "TLT"};
}

Zone zoneAtPlusOne(std::int64_t summer = INT64_MAX) {
  summerFrom = summer;
  return Zone::withRules("Europe/Testland", testlandState);
}

// The UTC instant of a local time at UTC+1.
double local(int year, int month, int day, int hour, int minute, double second = 0.0) {
  return static_cast<double>(momentFromUtcRecord(civilRecord(year, month, day, hour, minute)) - kHour) + second;
}

// Events at UTC seconds with their azimuths (the writer reads no kind but a phase's).
DayEvents occurs(std::vector<std::pair<double, double>> instantsAndAzimuths) {
  DayEvents events{DayState::Occurs, {}};
  for (const auto& [utc, azimuth] : instantsAndAzimuths) {
    events.events.emplace_back(almanac::EventKind::Sunrise, Instant::fromUnixSecondsUtc(utc));
    events.events.back().azimuthDeg = azimuth;
  }
  return events;
}

almanac::Event noon(double utc, double altitude) {
  almanac::Event event(almanac::EventKind::SolarNoon, Instant::fromUnixSecondsUtc(utc));
  event.altitudeDeg = altitude;
  return event;
}
DayEvents state(DayState s) { return {s, {}}; }

// 21 June at a mid-northern place: twilight all night at -18 degrees, everything else once.
AlmanacDay ordinaryDay() {
  AlmanacDay d;
  d.startUtc = static_cast<std::int64_t>(local(2026, 6, 21, 0, 0));
  d.endUtc = d.startUtc + 24 * kHour;
  d.astronomicalDawn = state(DayState::AboveAllDay);
  d.nauticalDawn = occurs({{local(2026, 6, 21, 3, 4, 10), 30.0}});
  d.civilDawn = occurs({{local(2026, 6, 21, 4, 4, 29.6), 40.0}});
  d.sunrise = occurs({{local(2026, 6, 21, 4, 47, 30.0), 52.4}});
  d.solarNoon = noon(local(2026, 6, 21, 12, 52, 5), 64.57);
  d.sunset = occurs({{local(2026, 6, 21, 20, 58, 0), 307.6}});
  d.civilDusk = occurs({{local(2026, 6, 21, 21, 41, 0), 320.0}});
  d.nauticalDusk = occurs({{local(2026, 6, 21, 22, 41, 0), 330.0}});
  d.astronomicalDusk = state(DayState::AboveAllDay);
  d.daylightSeconds = 16 * 3600 + 10 * 60 + 31;
  d.moonrise = occurs({{local(2026, 6, 21, 12, 30, 0), 90.2}});
  d.moonset = occurs({{local(2026, 6, 21, 0, 23, 0), 275.0}});
  d.moonIlluminatedFraction = 0.4649;
  d.phases = {{almanac::EventKind::FirstQuarter, Instant::fromUnixSecondsUtc(local(2026, 6, 21, 22, 56, 0))}};
  return d;
}

// 22 June far north: the Sun up all day; the Moon sets twice and does not rise; an event at
// 23:59:40 is written 2359, not 0000.
AlmanacDay polarDay() {
  AlmanacDay d;
  d.startUtc = static_cast<std::int64_t>(local(2026, 6, 22, 0, 0));
  d.endUtc = d.startUtc + 24 * kHour;
  for (DayEvents* e : {&d.astronomicalDawn, &d.nauticalDawn, &d.civilDawn, &d.sunrise, &d.sunset, &d.civilDusk,
                       &d.nauticalDusk, &d.astronomicalDusk}) {
    *e = state(DayState::AboveAllDay);
  }
  d.solarNoon = noon(local(2026, 6, 22, 11, 45, 0), 43.79);
  d.daylightSeconds = 86400.0;
  d.moonrise = state(DayState::OtherDay);
  d.moonset = occurs({{local(2026, 6, 22, 0, 17, 10), 207.0}, {local(2026, 6, 22, 23, 59, 40), 359.7}});
  d.moonIlluminatedFraction = 0.9;
  return d;
}

// 1 July, polar night in the south: below -50' and -6 degrees all day, nautical twilight at
// noon; the Moon down all day.
AlmanacDay polarNight() {
  AlmanacDay d;
  d.startUtc = static_cast<std::int64_t>(local(2026, 7, 1, 0, 0));
  d.endUtc = d.startUtc + 24 * kHour;
  d.astronomicalDawn = occurs({{local(2026, 7, 1, 7, 37, 0), 120.0}});
  d.nauticalDawn = occurs({{local(2026, 7, 1, 10, 57, 0), 150.0}});
  d.civilDawn = state(DayState::BelowAllDay);
  d.sunrise = state(DayState::BelowAllDay);
  d.solarNoon = noon(local(2026, 7, 1, 11, 56, 0), -11.6);
  d.sunset = state(DayState::BelowAllDay);
  d.civilDusk = state(DayState::BelowAllDay);
  d.nauticalDusk = occurs({{local(2026, 7, 1, 12, 55, 0), 210.0}});
  d.astronomicalDusk = occurs({{local(2026, 7, 1, 16, 14, 0), 240.0}});
  d.moonrise = state(DayState::BelowAllDay);
  d.moonset = state(DayState::BelowAllDay);
  d.moonIlluminatedFraction = 0.0;
  return d;
}

// Civil twilight lasts past noon but the Sun stays down; astronomical dusk falls after midnight.
AlmanacDay neverUp() {
  AlmanacDay d = polarNight();
  d.startUtc += 24 * kHour;
  d.endUtc += 24 * kHour;
  d.civilDawn = occurs({{local(2026, 7, 2, 11, 30, 0), 170.0}});
  d.civilDusk = occurs({{local(2026, 7, 2, 12, 20, 0), 190.0}});
  d.astronomicalDusk = state(DayState::OtherDay);
  d.solarNoon = noon(local(2026, 7, 2, 11, 56, 0), -3.1);
  return d;
}

std::string table(const std::vector<AlmanacDay>& days, const Zone& zone, bool dst = true) {
  std::ostringstream out;
  writeDayTableText(out, days, zone, dst);
  return out.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(DayTableText, RowsOfEveryState) {
  const std::string text = table({ordinaryDay(), polarDay(), polarNight(), neverUp()}, zoneAtPlusOne());
  const std::string expected =
      "Sun and Moon day by day, local times (hhmm) in Europe/Testland, UTC+01:00\n"
      "\n"
      "June 2026\n"
      "        Dawn      Sunrise  Solar noon  Sunset       Dusk      Day-   Moonrise Moonset      Moon\n"
      "   Astr Naut Civl hhmm  Az hhmm   Alt hhmm  Az Civl Naut Astr light  hhmm  Az hhmm  Az Lit  Phase\n"
      "21  up  0304 0404 0448  52 1252  64.6 2058 308 2141 2241  up  16h11  1230  90 0023 275 0.46 FQ 2256\n"
      "22       up all day        1145  43.8       up all day        24h00  no rise  0017 207 0.90\n"
      "                                                                              2359   0\n"
      "\n"
      "July 2026\n"
      "        Dawn      Sunrise  Solar noon  Sunset       Dusk      Day-   Moonrise Moonset      Moon\n"
      "   Astr Naut Civl hhmm  Az hhmm   Alt hhmm  Az Civl Naut Astr light  hhmm  Az hhmm  Az Lit  Phase\n"
      " 1 0737 1057 down all day  1156 -11.6 down all day  1255 1614  0h00    down all day    0.00\n"
      " 2 0737 1057 1130 never up 1156  -3.1 never up 1220 1255 none  0h00    down all day    0.00\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
}

TEST(DayTableText, FooterStatesTheDefinitions) {
  const std::string text = table({ordinaryDay()}, zoneAtPlusOne());
  for (const char* phrase : {"50' below", "6 (civil), 12 (nautical)", "upper limb 34' below", "rounded to the minute",
                             "illuminated fraction at solar noon", "VSOP87", "ELP/MPP02", "Eclipse:"}) {
    EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
  }
}

// Times round to the nearest minute, but never into the next day.
TEST(DayTableText, RoundsToTheMinuteWithinTheDay) {
  const std::string text = table({ordinaryDay(), polarDay()}, zoneAtPlusOne());
  EXPECT_NE(text.find(" 0404 "), std::string::npos);  // 04:04:29.6
  EXPECT_NE(text.find(" 0448 "), std::string::npos);  // 04:47:30
  EXPECT_NE(text.find(" 2359   0"), std::string::npos);  // 23:59:40, azimuth 359.7
  EXPECT_EQ(text.find("0000"), std::string::npos);
}

// When the zone's offset changes, a line above the first day of the new offset says so.
TEST(DayTableText, ShowsAChangeOfOffset) {
  AlmanacDay second = ordinaryDay();
  second.startUtc += 24 * kHour;
  second.endUtc += 23 * kHour;
  const std::string text = table({ordinaryDay(), second}, zoneAtPlusOne(second.startUtc));
  EXPECT_NE(text.find("in Europe/Testland, UTC+01:00\n"), std::string::npos);
  EXPECT_NE(text.find("\n   UTC+02:00 from 2026-06-22\n22 "), std::string::npos);
}

// A table zone shows no offsets; nor does a zone with rules without --dst.
TEST(DayTableText, OffsetsOnlyWithDstAndRules) {
  EXPECT_NE(table({ordinaryDay()}, Zone::table("europe/testland", 3600), true).find("in europe/testland\n"),
            std::string::npos);
  EXPECT_NE(table({ordinaryDay()}, zoneAtPlusOne(), false).find("in Europe/Testland\n"), std::string::npos);
}

// A day the zone's clocks jump over (Pacific/Apia, 30 December 2011) has a short row of its own,
// between the computed rows of the days around it.
TEST(DayTableText, ASkippedDayHasARowSayingSo) {
  const std::optional<Zone> apia = Zone::fromDatabase("Pacific/Apia");
  if (!apia) GTEST_SKIP() << "no system time zone database (Debian tzdata)";
  const std::vector<AlmanacDay> days =
      almanac::computeAlmanac({-13.83, -171.76}, apia->localDays(civilRecord(2011, 12, 29), 3));
  const std::vector<std::string> rows = lines(table(days, *apia));
  ASSERT_GE(rows.size(), 9u);
  EXPECT_EQ(rows[0], "Sun and Moon day by day, local times (hhmm) in Pacific/Apia, UTC-10:00");
  EXPECT_EQ(rows[5].substr(0, 8), "29 0542 ");
  EXPECT_EQ(rows[6], "30 skipped: the zone's clocks jumped over this day");
  EXPECT_EQ(rows[7], "   UTC+14:00 from 2011-12-31");
  EXPECT_EQ(rows[8].substr(0, 8), "31 0542 ");
}

// A computed year at Svalbard, Reykjavik and Paris fits a 100-column terminal, and every day's
// row names each event or state: no column of a day row is left blank up to the Moon's.
TEST(DayTableText, ComputedYearsFitOneHundredColumns) {
  for (const Coordinates place : {Coordinates{78.2, 15.6}, Coordinates{64.15, -21.94}, Coordinates{48.86, 2.35}}) {
    std::vector<std::int64_t> boundaries;
    for (int i = 0; i <= 365; ++i) boundaries.push_back(momentFromUtcRecord(civilRecord(2026, 1, 1 + i)) - kHour);
    const std::string text = table(almanac::computeAlmanac(place, boundaries), zoneAtPlusOne());
    int dayRows = 0;
    for (const std::string& line : lines(text)) {
      EXPECT_LT(line.size(), 100u) << line;
      if (line.size() < 2 || !std::isdigit(static_cast<unsigned char>(line[1]))) continue;
      ++dayRows;
      // Up to the illuminated fraction (column 92) no run of spaces is wider than a spanned cell's
      // margin: a blank cell would leave at least 5.
      EXPECT_EQ(line.substr(0, 91).find("          "), std::string::npos) << line;
    }
    EXPECT_EQ(dayRows, 365);
  }
}

}  // namespace
