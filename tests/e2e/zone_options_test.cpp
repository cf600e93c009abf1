// Named zones with their daylight-saving rules (--dst), fixed offsets typed as zones, the hints
// for a zone that is not found, and --list-zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/output_parts.h"
#include "e2e/program_sandbox.h"

namespace {

using Args = std::vector<std::string>;

// Seconds of the day of the first "HH:MM:SS" after `head` in the output.
int secondsOfDayAfter(const std::string& out, const std::string& head) {
  std::smatch time;
  // The tail needs a name because std::smatch keeps iterators into the searched string. If `head`
  // is missing, find gives npos and substr throws std::out_of_range, which fails the test.
  const std::string tail = out.substr(out.find(head));
  // -1 means that no time follows `head`; it lies outside the valid range 0 to 86399. A match such
  // as 06:42:53 becomes 21600 + 2520 + 53 = 24173.
  if (!std::regex_search(tail, time, std::regex("(\\d\\d):(\\d\\d):(\\d\\d)"))) return -1;
  return std::stoi(time[1]) * 3600 + std::stoi(time[2]) * 60 + std::stoi(time[3]);
}

// How often a pattern occurs in the output.
long occurrences(const std::string& out, const std::string& pattern) {
  const std::regex expression(pattern);
  return std::distance(std::sregex_iterator(out.begin(), out.end(), expression), std::sregex_iterator());
}

class ZoneOptions : public testing::Test {
 protected:
  ProgramSandbox sandbox;
};

// A --dst run and a run in a fixed-offset zone of the offset in force then give the same reports;
// the closing line names the abbreviation and the season.
TEST_F(ZoneOptions, DstZonesUseTheOffsetInForceAtTheDateAsked) {
  const struct {
    const char* zone;
    const char* start;
    const char* fixedZoneOfThatOffset;
    const char* offsetText;
  } cases[] = {
      {"europe/london", "15-01-2026 12:00:00", "utc", "0 (GMT, standard time)"},
      {"Europe/London", "01-07-2026 12:00:00", "+01:00", "1 (BST, daylight saving)"},
      {"america/new_york", "15-01-2026 08:00:00", "-05:00", "-5 (EST, standard time)"},
      {"America/New_York", "01-07-2026 08:00:00", "-04:00", "-4 (EDT, daylight saving)"},
      {"australia/sydney", "15-01-2026 20:00:00", "+11:00", "11 (AEDT, daylight saving)"},
      {"australia/sydney", "01-07-2026 20:00:00", "+10:00", "10 (AEST, standard time)"},
      {"asia/katmandu", "01-05-2024 21:30:00", "+05:45", "5.75 (+0545, standard time)"},
      {"Asia/Kolkata", "01-05-2024 21:30:00", "utc+5:30", "5.5 (IST, standard time)"},
      {"asia/calcutta", "01-05-2024 21:30:00", "+05:30", "5.5 (IST, standard time)"},
      {"europe/istanbul", "01-07-2026 12:00:00", "+03:00", "3 (+03, standard time)"},
      // Dublin's rules count winter as a negative saving; the seasons are named as people use them.
      {"europe/dublin", "15-01-2026 12:00:00", "utc", "0 (GMT, standard time)"},
      {"Europe/Dublin", "15-07-2026 12:00:00", "+01:00", "1 (IST, daylight saving)"},
  };
  for (const auto& c : cases) {
    const Args place = {"--coords", "40 10", "--start", c.start};
    Args dst = place, fixed = place;
    dst.insert(dst.end(), {"--timezone", c.zone, "--dst"});
    fixed.insert(fixed.end(), {"--timezone", c.fixedZoneOfThatOffset});
    const ProgramRun withRules = sandbox.run(dst, "", "UTC");
    const ProgramRun withOffset = sandbox.run(fixed, "", "UTC");
    ASSERT_EQ(withRules.status, 0) << c.zone << withRules.err;
    ASSERT_EQ(withOffset.status, 0) << c.fixedZoneOfThatOffset << withOffset.err;
    EXPECT_EQ(reportsOf(withRules.out), reportsOf(withOffset.out)) << c.zone << " " << c.start;
    EXPECT_EQ(lineStartingWith(withRules.out, "Date-Time: "), std::string("Date-Time: ") + c.start + " (" + c.zone + ")");
    EXPECT_EQ(lineStartingWith(withRules.out, "Time Zone: "), std::string("Time Zone: ") + c.zone + " TZ Offset: " + c.offsetText);
  }
}

TEST_F(ZoneOptions, FixedOffsetsAndUtcWorkWithAndWithoutDst) {
  // A fixed offset has no season, so the expected line is the same with --dst: no abbreviation and
  // no season follow the number.
  for (const bool dst : {false, true}) {
    // The sign covers the minutes as well: -03:30 is -(3 + 30/60) = -3.5.
    for (const auto& [zone, offset] : {std::pair{"UTC", "0"}, std::pair{"+05:45", "5.75"}, std::pair{"-03:30", "-3.5"}}) {
      Args args = {"--coords", "27.7 85.3", "--timezone", zone, "--start", "01-05-2024 21:30:00"};
      if (dst) args.push_back("--dst");
      const ProgramRun run = sandbox.run(args);
      EXPECT_EQ(run.status, 0) << zone << run.err;
      EXPECT_EQ(lineStartingWith(run.out, "Time Zone: "), std::string("Time Zone: ") + zone + " TZ Offset: " + offset);
    }
  }
  // A fixed offset is a value of --timezone in the parameter file too, though it begins with "-".
  sandbox.run({"--coords", "1 2", "--timezone", "-03:30", "--start", "01-05-2024 21:30:00"});
  // A run without arguments takes them from the parameter file that the run just before saved in
  // this sandbox.
  const ProgramRun replay = sandbox.run({});
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(lineStartingWith(replay.out, "Time Zone: "), "Time Zone: -03:30 TZ Offset: -3.5");
}

TEST_F(ZoneOptions, TheCorrectedTableRowsAndTheirDatabaseZonesAgree) {
  // Without --dst the offset comes from the built-in table, with it from the system's database.
  // The January date matters: a zone that had +3 only in summer would show another offset here.
  for (const bool dst : {false, true}) {
    Args args = {"--coords", "41 29", "--timezone", "europe/istanbul", "--start", "15-01-2026 12:00:00"};
    if (dst) args.push_back("--dst");
    const ProgramRun run = sandbox.run(args);
    EXPECT_EQ(lineStartingWith(run.out, "Time Zone: "),
              std::string("Time Zone: europe/istanbul TZ Offset: ") + (dst ? "3 (+03, standard time)" : "3"));
  }
}

TEST_F(ZoneOptions, PhaseEventsAndRiseSetTimesEachUseTheirOwnOffset) {
  // From 20-03-2026 in europe/london: clocks forward on 29 March 01:00 GMT. python3-ephem gives
  // (UTC) first quarter 25 March 19:17:38 (shown in GMT), full moon 2 April 02:11:54, last quarter
  // 10 April 04:51:34 and new moon 17 April 11:52 (each shown an hour later, in BST).
  const ProgramRun run =
      sandbox.run({"--coords", "51.5 -0.13", "--timezone", "europe/london", "--dst", "--start", "20-03-2026 12:00:00"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The start date lies in GMT, so a single offset for the whole run would still pass this line
  // but put the three later events an hour early. The open last digit leaves room for a few
  // minutes' difference.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("First Quarter: 2026-03-25 19:1\\d"))) << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("Full Moon: 2026-04-02 03:1\\d"))) << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("Last Quarter: 2026-04-10 05:5\\d"))) << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("New Moon: 2026-04-17 12:5\\d"))) << run.out;

  // Sunrise and sunset on the day of the change, python3-ephem with the program's definitions
  // (centre 50' below the horizon): rise 05:42:53 UTC = 06:42:53 BST, set 18:28:40 UTC = 19:28:40 BST.
  const ProgramRun day =
      sandbox.run({"--coords", "51.5 -0.13", "--timezone", "europe/london", "--dst", "--start", "29-03-2026 12:00:00"});
  // The clocks change at 01:00 UTC, before sunrise, so both times of this day are in BST. The head
  // ends just before the time, and the tolerance is 10 seconds.
  EXPECT_NEAR(secondsOfDayAfter(day.out, "\tSun rise at 29-03-2026 "), 6 * 3600 + 42 * 60 + 53, 10) << day.out;
  EXPECT_NEAR(secondsOfDayAfter(day.out, "\tSun set at  29-03-2026 "), 19 * 3600 + 28 * 60 + 40, 10) << day.out;
}

TEST_F(ZoneOptions, SkippedAndRepeatedLocalTimesOfADstZone) {
  // The clocks jump from 01:00 to 02:00 on this day, so 01:30 never occurs and the run must fail.
  const ProgramRun gap =
      sandbox.run({"--coords", "51.5 -0.13", "--timezone", "europe/london", "--dst", "--start", "29-03-2026 01:30:00"});
  EXPECT_EQ(gap.status, 1);
  EXPECT_EQ(gap.err,
            "The local time 29-03-2026 01:30:00 does not exist in the time zone europe/london: its clocks go from "
            "UTC+0 to UTC+1 then.\n");
  // The clocks go back from 02:00 BST to 01:00 GMT, so 01:30 occurs twice, at 00:30 and 01:30 UTC.
  // The earlier one, still in BST, is taken without an error.
  const ProgramRun fold =
      sandbox.run({"--coords", "51.5 -0.13", "--timezone", "europe/london", "--dst", "--start", "25-10-2026 01:30:00"});
  EXPECT_EQ(fold.status, 0);
  EXPECT_EQ(lineStartingWith(fold.out, "Time Zone: "), "Time Zone: europe/london TZ Offset: 1 (BST, daylight saving)");
}

// A table of days given a date alone whose midnight the zone skips starts when the clocks jump.
TEST_F(ZoneOptions, ADayWhoseMidnightIsSkippedStartsWhenTheClocksJump) {
  const struct {
    const char* zone;
    const char* coords;
    const char* date;
    const char* firstRow;  // the day of the month, as the first day's row begins
  } cases[] = {
      {"America/Santiago", "-33.45 -70.66", "06-09-2026", " 6 "},  // 00:00 -04 to 01:00 -03
      {"Africa/Cairo", "30.04 31.24", "24-04-2026", "24 "},         // 00:00 +02 to 01:00 +03
      {"Asia/Beirut", "33.89 35.5", "29-03-2026", "29 "},           // 00:00 +02 to 01:00 +03
  };
  for (const auto& c : cases) {
    const ProgramRun run =
        sandbox.run({"--coords", c.coords, "--timezone", c.zone, "--dst", "--start", c.date, "--days", "3"});
    ASSERT_EQ(run.status, 0) << c.zone << run.err;
    EXPECT_EQ(lineStartingWith(run.out, "Date-Time: "), std::string("Date-Time: ") + c.date + " 01:00:00 (" + c.zone + ")");
    EXPECT_FALSE(lineStartingWith(run.out, c.firstRow).empty()) << run.out;
  }
  // A whole date-time the zone skips is still refused.
  const ProgramRun refused = sandbox.run({"--coords", "-33.45 -70.66", "--timezone", "America/Santiago", "--dst",
                                          "--start", "06-09-2026 00:30:00", "--days", "3"});
  EXPECT_EQ(refused.status, 1);
}

// A day the zone's clocks jump over entirely has a row that says so, and the days around it are
// computed as usual.
TEST_F(ZoneOptions, ADayTheZoneSkipsHasARowOfItsOwn) {
  const struct {
    const char* zone;
    const char* coords;
    const char* start;
    const char* skippedDate;
    const char* nextOffsetLine;
  } cases[] = {
      {"Pacific/Apia", "-13.83 -171.76", "29-12-2011", "2011-12-30", "   UTC+14:00 from 2011-12-31"},
      {"Pacific/Kwajalein", "9.19 167.42", "20-08-1993", "1993-08-21", "   UTC+12:00 from 1993-08-22"},
  };
  for (const auto& c : cases) {
    const Args args = {"--coords", c.coords, "--timezone", c.zone, "--dst", "--start", c.start, "--days", "3"};
    const ProgramRun text = sandbox.run(args);
    ASSERT_EQ(text.status, 0) << c.zone << text.err;
    const std::string day = std::string(c.skippedDate).substr(8);
    EXPECT_EQ(lineStartingWith(text.out, day + " "), day + " skipped: the zone's clocks jumped over this day") << text.out;
    EXPECT_EQ(lineStartingWith(text.out, "   UTC+"), c.nextOffsetLine) << text.out;
    EXPECT_EQ(occurrences(text.out, "\n\\d\\d \\d{4} "), 2) << "the two real days have their rows: " << text.out;

    Args json = args;
    json.push_back("--json");
    const ProgramRun document = sandbox.run(json);
    ASSERT_EQ(document.status, 0) << c.zone << document.err;
    EXPECT_TRUE(std::regex_search(document.out, std::regex(std::string("\\{\\s*\"date\": \"") + c.skippedDate +
                                                               "\",\\s*\"skipped\": true\\s*\\}")))
        << document.out;
    EXPECT_EQ(occurrences(document.out, "\"sunrise\": "), 2) << document.out;
  }
}

TEST_F(ZoneOptions, DstIsSavedAndReplayed) {
  const Args args = {"--coords", "51.5 -0.13", "--timezone", "Europe/London", "--dst", "--start", "01-07-2026 12:00:00"};
  const ProgramRun first = sandbox.run(args);
  // Names and values alternate line by line, so the bare flag --dst is stored with the value
  // "true". The zone keeps its typed spelling.
  EXPECT_EQ(first.parameterFile,
            "--coords\n51.5 -0.13\n--timezone\nEurope/London\n--dst\ntrue\n--start\n01-07-2026 12:00:00\n");
  const ProgramRun replay = sandbox.run({});
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(reportsOf(replay.out), reportsOf(first.out));
  EXPECT_EQ(lineStartingWith(replay.out, "Time Zone: "), "Time Zone: Europe/London TZ Offset: 1 (BST, daylight saving)");
}

TEST_F(ZoneOptions, UnknownZonesGetAHint) {
  const struct {
    Args args;
    std::string err;
  } cases[] = {
      {{"--timezone", "europe/amsterdm"}, "Time zone not found: europe/amsterdm\nDid you mean europe/amsterdam?\n"},
      {{"--timezone", "Asia/Kolkata"},
       "Time zone not found: Asia/Kolkata\nAsia/Kolkata is a zone of the system's time zone database: --dst uses it "
       "with its daylight-saving rules.\n"},
      {{"--timezone", "mars/olympus"}, "Time zone not found: mars/olympus\n"},
      {{"--dst", "--timezone", "mars/olympus"}, "Time zone not found: mars/olympus\n"},
      {{"--timezone", "Asia/Kolkata\n--dst"}, "Time zone not found: \"Asia/Kolkata\\n--dst\"\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run(c.args);
    EXPECT_EQ(run.err, c.err) << c.args.back();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(ZoneOptions, ListZonesListsTheTableOrTheDatabaseAndSavesNothing) {
  sandbox.run({"--coords", "1 2", "--timezone", "asia/kuwait"});
  // The content is copied before the listings run, to be compared at the end.
  const std::string saved = *sandbox.readParameterFile();
  const ProgramRun table = sandbox.run({"--list-zones"});
  EXPECT_EQ(table.status, 0);
  // Each zone takes one line and there is no heading, so this count changes with the number of
  // rows in the table.
  EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 389);
  EXPECT_EQ(table.out.substr(0, table.out.find('\n')), "africa/abidjan\t+00:00");
  // The line breaks on both sides make the match cover a whole row.
  EXPECT_NE(table.out.find("\nasia/katmandu\t+05:45\n"), std::string::npos);
  EXPECT_NE(table.out.find("\namerica/st_johns\t-03:30\n"), std::string::npos);
  const ProgramRun database = sandbox.run({"--dst", "--list-zones"});
  EXPECT_EQ(database.status, 0);
  // London's offset depends on the day the test runs, so both seasons are accepted; Kolkata's can
  // be matched exactly.
  EXPECT_TRUE(std::regex_search(database.out, std::regex("\nEurope/London\t\\+0[01]:00\t(GMT|BST)\n")));
  EXPECT_TRUE(std::regex_search(database.out, std::regex("\nAsia/Kolkata\t\\+05:30\tIST\n")));
  // The size of the database varies between systems, so only a lower bound is checked. It lies
  // above the table's 389 rows, so the table can't pass for the database.
  EXPECT_GT(std::count(database.out.begin(), database.out.end(), '\n'), 400);
  EXPECT_EQ(sandbox.readParameterFile(), saved);
}

// The Windows build has no system database: --dst takes the zones of the program's own copy.
TEST(ZoneOptionsWindows, DstNamesAnyZoneOfTheProgramsOwnDatabase) {
  ProgramSandbox sandbox;
  if (!sandbox.isWindowsProgram()) GTEST_SKIP() << "for the Windows build";
  const ProgramRun run = sandbox.run({"--dst", "--coords", "22.6 88.4", "--timezone", "Asia/Kolkata", "--start", "15-07-2026 12:00:00"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "Time Zone: Asia/Kolkata TZ Offset: 5.5 (IST, standard time)\n")) << run.out;
  const ProgramRun unknown = sandbox.run({"--dst", "--timezone", "Mars/Olympus"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, "Time zone not found: Mars/Olympus\n");
  const ProgramRun offset = sandbox.run({"--dst", "--coords", "1 2", "--timezone", "+05:45"});
  EXPECT_EQ(offset.status, 0) << offset.err;
}

}  // namespace

namespace {

// The same wall-clock times from the system's database, from the program's own copy (TZDIR at an
// empty folder) and on Windows (which has only the program's copy), in summer and winter on four
// continents, for --place, --timezone auto and --dst runs: the "Date-Time:" line and the closing
// line's offset and season, and on Linux the whole report.
TEST(ZoneDatabases, GiveTheSameClocksWithTheSystemsDatabaseTheProgramsOwnAndOnWindows) {
  ProgramSandbox sandbox;
  const std::string empty = sandbox.directory() + "/empty-zoneinfo";
  std::filesystem::create_directory(empty);
  const struct {
    Args args;
    std::string zoneLine;  // the closing line
  } cases[] = {
      {{"--place", "Amsterdam", "--start", "01-07-2026 12:00:00"}, "Time Zone: Europe/Amsterdam TZ Offset: 2 (CEST, daylight saving)"},
      {{"--place", "Amsterdam", "--start", "15-01-2026 12:00:00"}, "Time Zone: Europe/Amsterdam TZ Offset: 1 (CET, standard time)"},
      {{"--coords", "40.7 -74", "--timezone", "auto", "--start", "15-06-2026 12:00:00"},
       "Time Zone: America/New_York TZ Offset: -4 (EDT, daylight saving)"},
      {{"--coords", "40.7 -74", "--timezone", "auto", "--start", "15-12-2026 12:00:00"},
       "Time Zone: America/New_York TZ Offset: -5 (EST, standard time)"},
      {{"--coords", "-33.87 151.21", "--timezone", "Australia/Sydney", "--dst", "--start", "15-01-2026 12:00:00"},
       "Time Zone: Australia/Sydney TZ Offset: 11 (AEDT, daylight saving)"},
      {{"--coords", "-33.87 151.21", "--timezone", "Australia/Sydney", "--dst", "--start", "15-07-2026 12:00:00"},
       "Time Zone: Australia/Sydney TZ Offset: 10 (AEST, standard time)"},
      {{"--place", "Cairo", "--start", "15-07-2026 12:00:00"}, "Time Zone: Africa/Cairo TZ Offset: 3 (EEST, daylight saving)"},
      {{"--place", "Cairo", "--start", "15-01-2026 12:00:00"}, "Time Zone: Africa/Cairo TZ Offset: 2 (EET, standard time)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    const ProgramRun system = sandbox.run(c.args);
    ASSERT_EQ(system.status, 0) << system.err;
    EXPECT_TRUE(contains(system.out, "Date-Time: " + c.args.back() + " (")) << system.out;
    EXPECT_TRUE(contains(system.out, c.zoneLine + "\n")) << system.out;
    if (sandbox.isWindowsProgram()) continue;
    const ProgramRun builtIn = sandbox.run(c.args, "", "UTC", {{"TZDIR", empty}});
    EXPECT_EQ(builtIn.status, 0);
    EXPECT_EQ(builtIn.out, system.out);
    EXPECT_EQ(builtIn.err, system.err);
  }
  if (sandbox.isWindowsProgram()) return;
  // The database a run uses, as --version names it.
  EXPECT_TRUE(std::regex_search(sandbox.run({"--version"}).out, std::regex("Time zone database: tz \\d{4}[a-z] \\(the system's, ")));
  EXPECT_TRUE(std::regex_search(sandbox.run({"--version"}, "", "UTC", {{"TZDIR", empty}}).out,
                                std::regex("Time zone database: tz \\d{4}[a-z] \\(built in\\)\n")));
}

}  // namespace
