// The events for scripts as a script runs them: the list (--events) as lines, as a JSON document
// and as a calendar; --is at moments on both sides of each event that bounds its states; --wait
// for an event a few seconds ahead of a test clock (VELKARIS_TEST_NOW), with offsets, for one that
// never comes and under SIGTERM; the parameter file of these options.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/program_sandbox.h"
#include "e2e/script_runs.h"

namespace {

using Args = std::vector<std::string>;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// New York on 2027-02-09: every kind of event happens that day.
const Args kNewYork = {"--coords", "40.71 -74.01", "--timezone", "America/New_York", "--dst", "--start", "09-02-2027"};

// Splits at '\n' with std::getline, so a final newline adds no empty entry and the size of the
// result is the number of lines: "a\nb\n" gives 2. Empty text gives an empty vector, while a blank
// line in the middle counts as an empty string.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// GoogleTest builds a new fixture for each test, so the runs of one test share a sandbox object
// and its parameter file. Several tests below rely on that: one run saves, a later run replays it
// or must leave it alone.
class Events : public testing::Test {
 protected:
  ProgramSandbox sandbox;

  // The events of the run's JSON document.
  Json events(const Args& arguments) const {
    // The helper adds --events and --json itself, so callers pass just the place, the dates and
    // the selection. The status is checked with EXPECT because ASSERT cannot be used in a function
    // that returns a value; output that is not JSON makes parse throw, which fails the test.
    const ProgramRun run = sandbox.run(with(arguments, {"--events", "--json"}));
    EXPECT_EQ(run.status, 0) << run.err;
    return Json::parse(run.out)["events"];
  }
  // The first event of a kind in the document's list, as Unix seconds.
  static double firstOf(const Json& list, const std::string& kind) {
    // Takes the first match in the list's order, so for a kind that happens twice a day, such as
    // golden_hour_start, it gives the earlier one. The list is const, and nlohmann's const
    // operator[] needs the key to exist: an entry must carry "event", and a matching one "utc".
    for (const Json& event : list) {
      if (event["event"] == kind) return unixSecondsOf(event["utc"]);
    }
    // A non-fatal failure: the caller goes on with 0.0, so the comparisons that follow may fail
    // too; this message names the missing kind.
    ADD_FAILURE() << "no " << kind;
    return 0.0;
  }
};

// Checks the form of the whole output first, then a few exact lines. The pattern allows one value
// after the event's name and a fixed offset of -05:00, so a stray heading, a second value or
// another day's event would fail it.
TEST_F(Events, LinesAloneInTimeOrderNothingOnStandardError) {
  const ProgramRun run = sandbox.run(with(kNewYork, {"--events"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = linesOf(run.out);
  // Fatal, because front() and lines[9] below need the lines to be there.
  ASSERT_EQ(lines.size(), 19u) << run.out;
  const std::regex line(R"(^2027-02-09T\d\d:\d\d:\d\d-05:00 [a-z_]+ (azimuth|altitude|illuminated) [0-9.]+$)");
  for (const std::string& text : lines) EXPECT_TRUE(std::regex_match(text, line)) << text;
  // The first 25 characters are the time with its offset, as in "2027-02-09T05:24:59-05:00". The
  // offset is the same on these lines, so text order is time order; events at the same second may
  // stand in either order.
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                             [](const std::string& a, const std::string& b) { return a.substr(0, 25) < b.substr(0, 25); }));
  EXPECT_EQ(lines.front(), "2027-02-09T05:24:59-05:00 astronomical_dawn azimuth 94.1");
  EXPECT_EQ(lines[9], "2027-02-09T12:10:13-05:00 solar_noon altitude 34.7");
  EXPECT_NE(run.out.find("\n2027-02-09T17:23:22-05:00 sunset azimuth 251.4\n"), std::string::npos);
  EXPECT_EQ(run.err, "") << "a script's success is quiet";

  // A phase, with the Moon's illuminated fraction; --only by group and name.
  const ProgramRun phases = sandbox.run(with(kNewYork, {"--events", "--days", "30", "--only", "phases,sunrise"}));
  ASSERT_EQ(phases.status, 0) << phases.err;
  // 34 is 30 sunrises, one a day, and the 4 phases that fall in these 30 days.
  EXPECT_EQ(linesOf(phases.out).size(), 34u) << phases.out;
  EXPECT_TRUE(std::regex_search(phases.out, std::regex(R"(T\d\d:\d\d:\d\d-0[45]:00 full_moon illuminated 1\.000\n)")));
  // The third decimal is left open: at new moon the Moon usually passes a little beside the Sun,
  // so its lit fraction is small but need not be exactly zero.
  EXPECT_TRUE(std::regex_search(phases.out, std::regex(R"( new_moon illuminated 0\.00\d\n)")));
}

TEST_F(Events, TheElevationLowersTheHorizonOfRisesAndSetsAlone) {
  const Json low = events(with(kNewYork, {"--only", "sun,moon,twilight"}));
  const Json high = events(with(kNewYork, {"--only", "sun,moon,twilight", "--elevation", "2000"}));
  // The elevation may shift events but must not add or drop one within the day.
  ASSERT_EQ(low.size(), high.size());
  // The dip of 2000 m is 1.76' x sqrt(2000) = 78.7': the Sun rises about 6 minutes earlier there.
  const double earlier = firstOf(low, "sunrise") - firstOf(high, "sunrise");
  // 78.7' is 1.31 degrees. The sky turns one degree in 4 minutes, so a vertical climb through the
  // dip would take 5.2 minutes, and the slanting path at 40.71 N takes longer: hence the limits of
  // 5 and 8 minutes.
  EXPECT_GT(earlier, 300.0);
  EXPECT_LT(earlier, 480.0);
  // The operands swap places here: a lower horizon makes the set later, so the high place's time
  // is the larger one, while for the rises it is the smaller one.
  EXPECT_GT(firstOf(high, "sunset") - firstOf(low, "sunset"), 300.0);
  EXPECT_GT(firstOf(low, "moonrise") - firstOf(high, "moonrise"), 300.0);
  // Exact equality is meant: twilights and noon do not depend on the visible horizon, so both runs
  // must give the same time down to the last digit printed.
  EXPECT_EQ(firstOf(low, "civil_dawn"), firstOf(high, "civil_dawn"));
  EXPECT_EQ(firstOf(low, "solar_noon"), firstOf(high, "solar_noon"));
}

TEST_F(Events, TheJsonDocumentAndTheCalendar) {
  const ProgramRun run = sandbox.run(with(kNewYork, {"--events", "--json", "--days", "3", "--altitude", "20"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const Json document = Json::parse(run.out);
  EXPECT_EQ(document["definitions"]["altitude_deg"], 20.0);
  // No --golden-hour is given, so these are the default limits; the document states the
  // definitions in use even when they were not chosen on the command line.
  EXPECT_EQ(document["definitions"]["golden_hour_altitudes_deg"], Json::parse("[-4.0, 6.0]"));
  std::map<std::string, int> counts;
  for (const Json& event : document["events"]) {
    ++counts[event["event"].get<std::string>()];
    EXPECT_TRUE(event["local"].is_string() && event["utc"].is_string()) << event;
    const std::string kind = event["event"];
    const bool noon = kind == "solar_noon";
    const bool phase = kind == "new_moon" || kind == "first_quarter" || kind == "full_moon" || kind == "last_quarter";
    const bool chosen = kind == "altitude_rising" || kind == "altitude_setting";  // the altitude crossed
    // Which values a kind carries: solar noon an altitude alone, a phase the illuminated fraction
    // alone, a crossing of the chosen altitude both azimuth and altitude, the other kinds of this
    // list an azimuth alone. A new kind in the default list must fit one of these cases or extend
    // them.
    EXPECT_EQ(event.contains("altitude_deg"), noon || chosen) << event;
    EXPECT_EQ(event.contains("illuminated_fraction"), phase) << event;
    EXPECT_EQ(event.contains("azimuth_deg"), !noon && !phase) << event;
  }
  EXPECT_EQ(counts["sunrise"], 3);
  // Two a day over 3 days: the golden hour comes once in the morning and once in the evening. The
  // crossings of 20 degrees below are split by direction, so each of them counts 3.
  EXPECT_EQ(counts["golden_hour_start"], 6);
  EXPECT_EQ(counts["altitude_rising"], 3);
  EXPECT_EQ(counts["altitude_setting"], 3);

  // The calendar: the phases alone by default, the selection with --only; standard output holds
  // it instead of the lines.
  const ProgramRun phases = sandbox.run(with(kNewYork, {"--events", "--days", "30", "--ics", "-"}));
  ASSERT_EQ(phases.status, 0) << phases.err;
  EXPECT_NE(phases.out.find("X-WR-CALNAME:Velkaris moon phases\r\n"), std::string::npos);
  // Counts the entries by searching from the last hit; the ++at in the loop steps past the start
  // of a hit, without which the same entry would be found for ever.
  std::string::size_type at = 0;
  int entries = 0;
  while ((at = phases.out.find("BEGIN:VEVENT", at)) != std::string::npos) ++entries, ++at;
  EXPECT_EQ(entries, 4);
  const std::string path = sandbox.directory() + "/sun.ics";
  const ProgramRun sun =
      sandbox.run(with(kNewYork, {"--events", "--days", "2", "--only", "sunrise,sunset", "--ics",
                                  sandbox.pathSeenByProgram(path)}));
  ASSERT_EQ(sun.status, 0) << sun.err;
  // With the calendar sent to a file, the lines still go to standard output: 2 days of one sunrise
  // and one sunset.
  EXPECT_EQ(linesOf(sun.out).size(), 4u);
  // A file that was not written reads as empty text, so the searches below fail with a plain
  // message instead of reading an empty optional.
  const std::string calendar = readWholeFile(path).value_or("");
  EXPECT_NE(calendar.find("X-WR-CALNAME:Velkaris events\r\n"), std::string::npos);
  // The UID is made of the kind, the UTC minute and the place, so 11:58 here is 06:58 in New York.
  // Calendar programs match entries by UID, so a change of this form would make a repeated import
  // add duplicates.
  EXPECT_NE(calendar.find("UID:sunrise-20270209T1158-40.7100_-74.0100@velkaris\r\nDTSTAMP:"), std::string::npos)
      << calendar;
  // 22:23:22Z is the sunset that the first test sees as 17:23:22-05:00. The zero duration makes
  // the entry a moment rather than a span.
  EXPECT_NE(calendar.find("DTSTART:20270209T222322Z\r\nDURATION:PT0S\r\nSUMMARY:Sunset\r\n"), std::string::npos);
}

// Madrid in 2026: a total lunar eclipse (3 March, the Moon down there), a partial one (28 August)
// and the solar eclipse of 12 August, partial there at sunset.
const Args kMadrid = {"--coords", "40.42 -3.70", "--timezone", "Europe/Madrid", "--dst"};

// The durations in the expected text follow from its contacts: totality from 12:04:31 to 13:02:52
// is 58m21s, and the partial phase from 10:50:05 to 14:17:17 is 3h27m12s. A change to the contact
// times must therefore change both.
TEST_F(Events, SeasonsApsidesAndEclipsesJoinTheList) {
  // By default among the day's events, with the contacts on continuation lines.
  const ProgramRun day = sandbox.run(with(kMadrid, {"--start", "03-03-2026", "--events"}));
  ASSERT_EQ(day.status, 0) << day.err;
  // The durations follow the magnitudes; every contact is marked: the Moon is down at Madrid.
  EXPECT_NE(day.out.find("\n2026-03-03T12:33:43+01:00 lunar_eclipse total umbral_magnitude 1.150 penumbral_magnitude "
                         "2.183 visible no total_duration 58m21s umbral_duration 3h27m12s\n  penumbral_begin "
                         "2026-03-03T09:44:25+01:00 below_horizon\n  partial_begin 2026-03-03T10:50:05+01:00 "
                         "below_horizon\n  total_begin 2026-03-03T12:04:31+01:00 below_horizon\n  total_end "
                         "2026-03-03T13:02:52+01:00 below_horizon\n  partial_end 2026-03-03T14:17:17+01:00 "
                         "below_horizon\n  penumbral_end 2026-03-03T15:23:06+01:00 below_horizon\n"),
            std::string::npos)
      << day.out;

  // --only eclipses over half a year: the three, and the partial solar eclipse's contacts (the
  // Sun sets before the last; the Moon hides 99.98% of its disc, which must not read 1.000).
  const ProgramRun eclipses =
      sandbox.run(with(kMadrid, {"--start", "01-03-2026", "--days", "200", "--events", "--only", "eclipses"}));
  ASSERT_EQ(eclipses.status, 0) << eclipses.err;
  // Collects the event names alone. Contact lines start with two spaces and are skipped; on the
  // others the time takes 25 characters and a space, so the name starts at 26, and "lunar_eclipse"
  // and "solar_eclipse" are both 13 long.
  std::vector<std::string> heads;
  for (const std::string& line : linesOf(eclipses.out)) {
    if (!line.starts_with("  ")) heads.push_back(line.substr(26, 13));
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"lunar_eclipse", "solar_eclipse", "lunar_eclipse"})) << eclipses.out;
  EXPECT_NE(eclipses.out.find("\n2026-08-12T20:32:23+02:00 solar_eclipse partial magnitude 0.999 obscuration 0.999 "
                              "altitude 7.2 azimuth 283.3\n  begin 2026-08-12T19:36:46+02:00\n  end "
                              "2026-08-12T21:24:31+02:00 below_horizon\n"),
            std::string::npos)
      << eclipses.out;

  // The year's seasons and apsides as JSON; perigees with a phase within a day say so.
  const Json year = events(with(kMadrid, {"--start", "01-01-2026", "--days", "365", "--only", "seasons,apsides"}));
  std::map<std::string, int> counts;
  for (const Json& event : year) ++counts[event["event"].get<std::string>()];
  EXPECT_EQ(counts["march_equinox"] + counts["june_solstice"] + counts["september_equinox"] + counts["december_solstice"], 4);
  // The Moon goes from perigee to perigee in about 27.55 days, so 365 days hold 13 or 14 of each;
  // this year starts early enough in the cycle for a 14th perigee.
  EXPECT_EQ(counts["moon_perigee"], 14);
  EXPECT_EQ(counts["moon_apogee"], 13);
  // This and the next check go by position, which holds because the list is in time order and no
  // other group is selected; adding a group to --only would shift the index 6.
  EXPECT_EQ(year.back()["supermoon_phase"], "full_moon");  // 2026-12-24
  EXPECT_EQ(year[6]["event"], "march_equinox");  // after three perigees and three apogees

  // The calendar of eclipses: their facts and contacts in the description.
  const ProgramRun calendar = sandbox.run(
      with(kMadrid, {"--start", "01-03-2026", "--days", "10", "--events", "--only", "eclipses", "--ics", "-"}));
  // The span expected below is that of the list above in UTC: penumbral_begin at 09:44:25+01:00
  // gives 08:44:25Z, and penumbral_end at 15:23:06+01:00 gives 14:23:06Z.
  ASSERT_EQ(calendar.status, 0) << calendar.err;
  // The entry spans the first to the last contact, its summary names the kind and the place.
  EXPECT_NE(calendar.out.find("DTSTART:20260303T084425Z\r\nDTEND:20260303T142306Z\r\nSUMMARY:Total Lunar Eclipse "
                              "(40.42\u00B0N 3.70\u00B0W)\r\nDESCRIPTION:2026-03-03 12:33:43 Europe/Madrid\\ntotal "
                              "umbral_magnitude 1.150"),
            std::string::npos)
      << calendar.out;
  // The UID takes the moment of greatest eclipse, not the start of the entry, and rounds it to the
  // minute: 12:33:43+01:00 is 11:33:43Z, written 1134.
  EXPECT_NE(calendar.out.find("UID:lunar_eclipse-20260303T1134-40.4200_-3.7000@velkaris\r\n"), std::string::npos);
}

// The single report's JSON names the day's eclipse: the total solar eclipse of 2024-04-08 at
// Dallas, 3 min 51 s of totality (NASA gives 3m51s for Dallas).
TEST_F(Events, TheReportsJsonNamesTheDaysEclipse) {
  // The start is 08:00, hours before the first contact, so the eclipse must be looked for over the
  // whole day and not just at the report's moment.
  const ProgramRun run = sandbox.run(
      {"--coords", "32.78 -96.80", "--timezone", "America/Chicago", "--dst", "--start", "08-04-2024 08:00:00", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json eclipses = Json::parse(run.out)["eclipses_of_the_day"];
  ASSERT_EQ(eclipses.size(), 1u) << run.out;
  EXPECT_EQ(eclipses[0]["event"], "solar_eclipse");
  EXPECT_EQ(eclipses[0]["kind"], "total");
  // 3 min 51 s is 231 s; the 2 s of tolerance leave room for small differences between
  // predictions.
  EXPECT_NEAR(eclipses[0]["central_duration_seconds"].get<double>(), 231.0, 2.0);
  // An empty array, not a missing key: the Sun is up at every contact, and a null here would not
  // compare equal.
  EXPECT_EQ(eclipses[0]["contacts_below_horizon"], Json::array());
}

// The table of days names an eclipse of the day beneath the day's row: the lunar one of
// 2026-03-03 (the Moon down at Madrid) and the total solar one of 2024-04-08 at Dallas.
TEST_F(Events, TheTableOfDaysNamesTheDaysEclipse) {
  // The eclipse falls on the second of the two days, so its line ends the table. Clock times are
  // rounded to the minute (12:04:31 reads 1205, 13:02:52 reads 1303), but the duration in brackets
  // comes from the seconds.
  const ProgramRun madrid = sandbox.run(with(kMadrid, {"--start", "02-03-2026", "--days", "2"}));
  ASSERT_EQ(madrid.status, 0) << madrid.err;
  EXPECT_NE(madrid.out.find(" FM 1238\n      Eclipse: total lunar, greatest 1234, umbral 1050-1417, total 1205-1303 "
                            "(58m21s), Moon down\n\n"),
            std::string::npos)
      << madrid.out;
  const ProgramRun dallas = sandbox.run(
      {"--coords", "32.78 -96.80", "--timezone", "America/Chicago", "--dst", "--start", "07-04-2024", "--days", "3"});
  ASSERT_EQ(dallas.status, 0) << dallas.err;
  // The eclipse is on the middle day here, and the expected text runs on into the row of the 9th
  // to show that the table continues after the extra line. The rounded 1341-1345 would suggest 4
  // minutes; the bracket gives the exact 3m51s.
  EXPECT_NE(dallas.out.find("\n      Eclipse: total solar, 1223-1503, maximum 1343, magnitude 1.055, total 1341-1345 "
                            "(3m51s)\n 9 "),
            std::string::npos)
      << dallas.out;
}

TEST_F(Events, WaitForASeasonOrAnEclipse) {
  const Json list = events(with(kMadrid, {"--start", "20-03-2026", "--only", "seasons"}));
  ASSERT_EQ(list.size(), 1u);
  // The moment comes from the program's own list, so the wait below is set one second before the
  // very instant the program computes, and not before a figure typed in here.
  const double equinox = unixSecondsOf(list[0]["utc"]);
  const auto started = Clock::now();
  const ProgramRun run = sandbox.run(with(kMadrid, {"--wait", "march_equinox"}), "", "UTC",
                                     {{"VELKARIS_TEST_NOW", testNow(equinox - 1.0)}});
  // The time measured includes the start of the program and its search for the event, hence the
  // wide tolerance around the one second of waiting.
  EXPECT_NEAR(std::chrono::duration<double>(Clock::now() - started).count(), 1.0, 0.7);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2026-03-20T15:45:58+01:00 march_equinox\n");
  // An eclipse's object carries its details.
  const ProgramRun eclipse = sandbox.run(with(kMadrid, {"--wait", "solar_eclipse", "--offset", "-24h", "--json"}), "",
                                         "UTC", {{"VELKARIS_TEST_NOW", testNow(unixSecondsOf("2026-08-11T18:32:22.000Z"))}});
  // The greatest eclipse is at 18:32:23Z on 12 August, so with -24h the wait ends at 18:32:23Z on
  // the 11th, about a second after the clock it was given.
  ASSERT_EQ(eclipse.status, 0) << eclipse.err;
  const Json object = Json::parse(eclipse.out);
  EXPECT_EQ(object["kind"], "partial");
  // The first contact that the list shows as 19:36:46+02:00, here in UTC with milliseconds.
  EXPECT_EQ(object["begin_utc"], "2026-08-12T17:36:46.161Z");
  EXPECT_EQ(object["contacts_below_horizon"], Json::array({"end"}));
  EXPECT_LT(object["obscuration"].get<double>(), 1.0);
}

// The states around each event that bounds them: the state and whether it holds a few seconds
// before and after.
struct Boundary {
  const char* event;
  const char* state;
  bool before;
  bool after;
};
// Where one state gives way to another, both are tested at the same event: at sunrise
// civil_twilight and twilight end as day begins. The golden hour runs across sunrise, so its rows
// hang on its own start and end. Events that come twice a day are tested at the first, as firstOf
// returns it.
const Boundary kBoundaries[] = {
    {"astronomical_dawn", "night", true, false},
    {"astronomical_dawn", "astronomical_twilight", false, true},
    {"nautical_dawn", "astronomical_twilight", true, false},
    {"nautical_dawn", "nautical_twilight", false, true},
    {"civil_dawn", "nautical_twilight", true, false},
    {"civil_dawn", "civil_twilight", false, true},
    {"blue_hour_start", "blue_hour", false, true},
    {"blue_hour_end", "blue_hour", true, false},
    {"golden_hour_start", "golden_hour", false, true},
    {"sunrise", "civil_twilight", true, false},
    {"sunrise", "twilight", true, false},
    {"sunrise", "day", false, true},
    {"golden_hour_end", "golden_hour", true, false},
    {"sunset", "day", true, false},
    {"sunset", "twilight", false, true},
    {"civil_dusk", "civil_twilight", true, false},
    {"nautical_dusk", "nautical_twilight", true, false},
    {"astronomical_dusk", "astronomical_twilight", true, false},
    {"astronomical_dusk", "night", false, true},
    {"moonrise", "moon_up", false, true},
    {"moonrise", "moon_down", true, false},
    {"moonset", "moon_up", true, false},
    {"moonset", "moon_down", false, true},
};

TEST_F(Events, IsAnswersOnBothSidesOfEachBoundary) {
  // Height moves the rises and sets, so the list is computed again for each elevation and --is is
  // asked with the same one; if the two used different horizons, 3 seconds either side would give
  // the wrong answer.
  for (const char* elevation : {"0", "500"}) {
    const Args place = {"--coords", "40.71 -74.01", "--timezone", "America/New_York", "--dst", "--start", "09-02-2027",
                        "--elevation", elevation};
    const Json list = events(place);
    for (const Boundary& b : kBoundaries) {
      for (const double side : {-3.0, 3.0}) {
        const double at = firstOf(list, b.event) + side;
        const ProgramRun run =
            sandbox.run({"--coords", "40.71 -74.01", "--elevation", elevation, "--is", b.state}, "", "UTC",
                        {{"VELKARIS_TEST_NOW", testNow(at)}});
        // Status 0 is yes and 1 is no. For sunrise and "day" (false, true), the run 3 s before
        // must end with 1 and the run 3 s after with 0. The answer is the status alone, so
        // standard output stays empty.
        EXPECT_EQ(run.status, (side < 0 ? b.before : b.after) ? 0 : 1)
            << b.state << (side < 0 ? " before " : " after ") << b.event << " at " << elevation << " m";
        EXPECT_EQ(run.out, "");
      }
    }
  }
}

// The schedule's events and the states they bound, with the options they need.
const Args kSchedule = {"--altitude", "10", "--moon-altitude", "5", "--azimuth", "100,250", "--moon-azimuth", "120,270",
                        "--dark-moon", "0.25", "--shadow", "2"};

// Each expected line ends in a newline, so an extra value after the last one would fail the
// search. Events of a chosen azimuth also give the altitude at that moment, and those of a chosen
// altitude the azimuth.
TEST_F(Events, TheScheduleListsItsEventsWithTheirDetails) {
  const ProgramRun run = sandbox.run(with(with(kNewYork, kSchedule), {"--events", "--only",
                                                                       "transits,azimuth,moon_altitude,shadow,dark"}));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line : {"2027-02-09T00:10:12-05:00 solar_midnight altitude -64.0\n",
                           "2027-02-09T14:18:06-05:00 moon_transit altitude 50.0\n",
                           "2027-02-09T11:00:14-05:00 moon_azimuth azimuth 120.0 altitude 30.0\n",
                           "2027-02-09T17:14:30-05:00 sun_azimuth azimuth 250.0 altitude 0.7\n",
                           "2027-02-09T08:40:14-05:00 moon_altitude_rising azimuth 95.2 altitude 5.0\n",
                           "2027-02-09T18:56:02-05:00 dark_begin illuminated 0.104\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  }
  EXPECT_NE(run.out.find(" shadow_ratio_morning shadow 2 azimuth "), std::string::npos) << run.out;
  // The Sun passes 100 degrees before it rises: no event.
  EXPECT_EQ(run.out.find("azimuth 100.0"), std::string::npos) << run.out;

  const Json list = events(with(with(kNewYork, kSchedule), {"--only", "moon_transit,shadow"}));
  // The Sun climbs to 34.7 degrees that day, above the 26.565 of this shadow, so it passes that
  // height twice; with the Moon's transit that makes 3. The indexes below rely on this count and
  // on time order.
  ASSERT_EQ(list.size(), 3u) << list;
  const Json& transit = list[1];
  EXPECT_EQ(transit["event"], "moon_transit");
  for (const char* name : {"bright_limb_angle_deg", "parallactic_angle_deg", "zenith_bright_limb_angle_deg",
                           "libration_longitude_deg", "libration_latitude_deg", "axis_angle_deg"}) {
    EXPECT_TRUE(transit["moon_look"][name].is_number()) << name;
  }
  EXPECT_EQ(list[0]["shadow_ratio"], 2.0);
  // A shadow twice as long as the object is high means a Sun at atan(1/2) = 26.565 degrees.
  EXPECT_NEAR(list[0]["altitude_deg"].get<double>(), 26.565, 0.001);

  // Waited for, as one JSON object; written in the calendar.
  const ProgramRun waited = sandbox.run(with({"--coords", "40.71 -74.01", "--wait", "moon_transit", "--json"}, kSchedule),
                                        "", "UTC", {{"VELKARIS_TEST_NOW", testNow(unixSecondsOf(transit["utc"]) - 0.5)}});
  ASSERT_EQ(waited.status, 0) << waited.err;
  const Json object = Json::parse(waited.out);
  // The wait searches from a clock half a second before the transit, the list from the start of
  // the day; both must arrive at the same instant to the last digit.
  EXPECT_EQ(object["utc"], transit["utc"]);
  EXPECT_TRUE(object["moon_look"]["zenith_bright_limb_angle_deg"].is_number()) << object;
  const ProgramRun calendar = sandbox.run(with(with(kNewYork, kSchedule), {"--events", "--only", "moon_transit,dark",
                                                                           "--ics", "-"}));
  ASSERT_EQ(calendar.status, 0) << calendar.err;
  EXPECT_NE(calendar.out.find("SUMMARY:Moon Transit\r\n"), std::string::npos) << calendar.out;
  EXPECT_NE(calendar.out.find("SUMMARY:Dark Sky Begins\r\n"), std::string::npos) << calendar.out;
}

// The new states on either side of the events that bound them.
struct ScheduleBoundary {
  const char* event;
  double azimuth;  // the event's azimuth, for the azimuths' events; -1 for any
  const char* state;
  bool before;
  bool after;
};
// The Moon is tested at both ends of its range, 120 to 270 degrees. The Sun has a row for 250
// alone, since it passes 100 degrees before it rises and the list holds no event for that.
const ScheduleBoundary kScheduleBoundaries[] = {
    {"dark_begin", -1.0, "dark", false, true},
    {"dark_end", -1.0, "dark", true, false},
    {"altitude_rising", -1.0, "sun_above", false, true},
    {"altitude_setting", -1.0, "sun_above", true, false},
    {"moon_altitude_rising", -1.0, "moon_above", false, true},
    {"moon_altitude_setting", -1.0, "moon_above", true, false},
    {"sun_azimuth", 250.0, "sun_in_azimuth", true, false},
    {"moon_azimuth", 120.0, "moon_in_azimuth", false, true},
    {"moon_azimuth", 270.0, "moon_in_azimuth", true, false},
};

TEST_F(Events, IsAnswersTheNewStatesOnBothSidesOfTheirEvents) {
  const Json list = events(with(with(kNewYork, kSchedule), {"--only", "altitude,moon_altitude,azimuth,dark"}));
  for (const ScheduleBoundary& b : kScheduleBoundaries) {
    // 0.0 stands for "not found"; the ASSERT after the loop stops the test there, before --is is
    // asked about a moment that has nothing to do with the event.
    double at = 0.0;
    for (const Json& event : list) {
      // The order of the conditions matters: azimuth_deg is read just for rows that name an
      // azimuth, as an entry such as dark_begin may not have that key and the const operator[]
      // needs it. The chosen azimuth is compared exactly.
      if (event["event"] == b.event && (b.azimuth < 0.0 || event["azimuth_deg"] == b.azimuth)) {
        at = unixSecondsOf(event["utc"]);
        break;
      }
    }
    ASSERT_NE(at, 0.0) << b.event << " " << b.azimuth;
    for (const double side : {-3.0, 3.0}) {
      const ProgramRun run = sandbox.run(with({"--coords", "40.71 -74.01", "--is", b.state}, kSchedule), "", "UTC",
                                         {{"VELKARIS_TEST_NOW", testNow(at + side)}});
      EXPECT_EQ(run.status, (side < 0 ? b.before : b.after) ? 0 : 1)
          << b.state << (side < 0 ? " before " : " after ") << b.event << " " << b.azimuth << ": " << run.err;
    }
  }
  // One azimuth is enough to list an event but does not bound a range, so the question cannot be
  // answered: status 2, not the 1 that means no.
  const ProgramRun missing = sandbox.run({"--coords", "40.71 -74.01", "--is", "sun_in_azimuth", "--azimuth", "90"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--is sun_in_azimuth needs --azimuth FROM,TO."), std::string::npos) << missing.err;
}

TEST_F(Events, IsFailsWithStatusTwoAndSavesNothing) {
  // An ordinary run first, so that there is a parameter file whose text the later runs could
  // change.
  ASSERT_EQ(sandbox.run(kNewYork).status, 0);
  const auto saved = sandbox.readParameterFile();
  // In turn: an unknown state, no state, an altitude out of range, an unknown option and a date
  // that does not exist. A script must be able to tell these from a plain "no", hence status 2 and
  // a message.
  const Args failures[] = {{"--is", "dusk"}, {"--is"}, {"--is", "day", "--altitude", "99"},
                           {"--is", "day", "--bogus"}, {"--is", "day", "--start", "31-02-2027"}};
  for (const Args& arguments : failures) {
    const ProgramRun run = sandbox.run(with({"--coords", "1 2"}, arguments));
    EXPECT_EQ(run.status, 2) << arguments.back();
    EXPECT_EQ(run.out, "") << arguments.back();
    EXPECT_NE(run.err, "") << arguments.back();
  }
  const Args noon = {"--coords", "40.71 -74.01", "--timezone", "America/New_York", "--dst", "--start",
                     "09-02-2027 12:00:00"};
  // No test clock here: the moment asked about is the one given with --start.
  EXPECT_EQ(sandbox.run(with(noon, {"--is", "moon_up"})).status, 0);  // up from 08:09
  EXPECT_EQ(sandbox.run(with(noon, {"--is", "night"})).status, 1);
  // Compared after the two answered questions as well as the failures, so neither kind of run may
  // save its options.
  EXPECT_EQ(sandbox.readParameterFile(), saved);
}

TEST_F(Events, WaitWakesAtTheEventPlusItsOffset) {
  const Args place = {"--coords", "40.71 -74.01", "--timezone", "America/New_York", "--dst"};
  const Json list = events(with(place, {"--start", "09-02-2027", "--altitude", "25", "--only", "altitude"}));
  const double rising = firstOf(list, "altitude_rising");
  // Leaves a known parameter file of an ordinary run; its text is compared at the end, after all
  // the waits.
  ASSERT_EQ(sandbox.run(with(place, {"--start", "09-02-2027", "--altitude", "25", "--only", "altitude", "--events"})).status, 0);
  const auto saved = sandbox.readParameterFile();
  struct Case {
    const char* what;
    // The test clock relative to the event: negative when the event is still ahead, positive when
    // it has passed.
    double nowFromEvent;
    const char* offset;
    double expectedSeconds;
  };
  // The expected wait is the offset less nowFromEvent: 0 + 2 = 2, -3 + 5 = 2 and 5 - 2 = 3
  // seconds. The last case shows that an event already passed is still waited for while its offset
  // lies ahead.
  const Case cases[] = {
      {"the event 2 s ahead", -2.0, "0", 2.0},
      {"-3s with the event 5 s ahead", -5.0, "-3s", 2.0},
      {"+5s with the event passed 2 s ago", 2.0, "+5s", 3.0},
  };
  // The waits run side by side, each timed from its own start; they are reaped in the order of
  // their expected ends, so each is seen as soon as it ends.
  std::vector<std::pair<Clock::time_point, std::unique_ptr<BackgroundProgram>>> waits;
  for (const Case& c : cases) {
    const auto started = Clock::now();
    waits.emplace_back(started, sandbox.start(with(place, {"--altitude", "25", "--wait", "altitude_rising", "--offset", c.offset}),
                                              {{"VELKARIS_TEST_NOW", testNow(rising + c.nowFromEvent)}}));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The limit turns a wait that never ends into a failure instead of a test that hangs.
    const auto run = waits[i].second->waitFor(std::chrono::seconds(10));
    ASSERT_TRUE(run.has_value()) << c.what << " still waits";
    const double waited = std::chrono::duration<double>(Clock::now() - waits[i].first).count();
    EXPECT_EQ(run->status, 0) << c.what << ": " << run->err;
    EXPECT_NEAR(waited, c.expectedSeconds, 0.7) << c.what;
    EXPECT_TRUE(std::regex_match(run->out, std::regex(R"(2027-02-09T\d\d:\d\d:\d\d-05:00 altitude_rising azimuth [0-9.]+ altitude 25.0\n)")))
        << c.what << ": " << run->out;
  }
  // With --json: the event's object.
  const ProgramRun json = sandbox.run(with(place, {"--altitude", "25", "--wait", "altitude_rising", "--json"}), "", "UTC",
                                      {{"VELKARIS_TEST_NOW", testNow(rising - 0.5)}});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(Json::parse(json.out)["event"], "altitude_rising");
  EXPECT_EQ(sandbox.readParameterFile(), saved);  // --wait is not saved
}

TEST_F(Events, WaitForWhatNeverComesEndsAtOnce) {
  const auto started = Clock::now();
  // At 70 N the Sun climbs at most to about 90 - 70 + 23.4 = 43.4 degrees, so it never reaches 50.
  // The program must find that out and say so rather than sleep.
  const ProgramRun run = sandbox.run({"--coords", "70 20", "--altitude", "50", "--wait", "altitude_rising"});
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("No altitude_rising within 366 days at this place."), std::string::npos) << run.err;
  // Without an altitude there is nothing to search for; the message names the option to add.
  const ProgramRun alone = sandbox.run({"--coords", "70 20", "--wait", "altitude_rising"});
  EXPECT_EQ(alone.status, 1);
  EXPECT_NE(alone.err.find("need the altitude: give it with --altitude DEG."), std::string::npos) << alone.err;
}

TEST_F(Events, SigtermEndsAWaitAtOnce) {
  const auto program = sandbox.start({"--coords", "40.71 -74.01", "--wait", "new_moon", "--offset", "+24h"});
  // An empty result means the program is still running after half a second, so the signal below
  // reaches it during the wait and not after an early exit.
  EXPECT_FALSE(program->waitFor(std::chrono::milliseconds(500)));  // waiting
  ASSERT_EQ(::kill(program->pid(), SIGTERM), 0);
  const auto run = program->waitFor(std::chrono::seconds(2));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->status, -1);  // ended by the signal
  EXPECT_EQ(run->out, "");
}

TEST_F(Events, TheOptionsOfTheListAreSavedAndReplayed) {
  const Args arguments = with(kNewYork, {"--events", "--only", "golden,blue,altitude,sunrise", "--altitude", "10",
                                         "--golden-hour", "-3,7", "--blue-hour", "-7,-3", "--elevation", "100"});
  const ProgramRun first = sandbox.run(arguments);
  ASSERT_EQ(first.status, 0) << first.err;
  // Golden and blue hour each start and end twice (8), the altitude is crossed up and down (2),
  // and there is one sunrise: 11.
  EXPECT_EQ(linesOf(first.out).size(), 11u) << first.out;
  // With no arguments the program takes its options from the parameter file, so the same output
  // shows that the selection, the limits and the elevation were all saved.
  const ProgramRun replayed = sandbox.run({});
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, first.out);
  EXPECT_EQ(replayed.err, "") << "a script's success is quiet, replayed too";
  const std::string file = sandbox.readParameterFile().value_or("");
  // The file holds an option's name on one line and its value on the next, a switch such as
  // --events having the value "true"; the values are kept as they were typed.
  for (const char* part : {"--events\ntrue\n", "--only\ngolden,blue,altitude,sunrise\n", "--altitude\n10\n",
                           "--golden-hour\n-3,7\n", "--blue-hour\n-7,-3\n", "--elevation\n100\n"}) {
    EXPECT_NE(file.find(part), std::string::npos) << part;
  }
}

}  // namespace
