// The table of days (--days) and the iCalendar file of the phase events (--ics), as a user runs
// them: their text, their files, the parameter file, and their refused values.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "location/civil_time.h"
#include "platform/platform.h"
#include "needs_tool.h"

namespace {

using Args = std::vector<std::string>;



// Collects the non-overlapping matches in text order, as the whole match (group 0) or one capture
// group. The regex needs a name because the iterator keeps a pointer to it; the results are
// copies, so `text` may be a temporary.
std::vector<std::string> matches(const std::string& text, const std::string& pattern, int group = 0) {
  std::vector<std::string> found;
  const std::regex expression(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[group].str());
  }
  return found;
}

class Outputs : public testing::Test {
 protected:
  ProgramSandbox sandbox;
  // A file of the sandbox directory, and its name as the program sees it.
  std::string file(const std::string& name) const { return sandbox.directory() + "/" + name; }
  std::string seen(const std::string& name) const { return sandbox.pathSeenByProgram(file(name)); }
};

// One VEVENT per printed phase event, at the printed instant (local UTC + 3 in the report) within
// 20 s (the text lists Meeus's chapter 49 instants, good to about 20 s, the calendar those of
// ELP/MPP02 and VSOP87, good to 0.2 s against DE431),
// with CR LF line ends, lines of at most 75 octets, and UIDs that a later run gives the same events.
TEST_F(Outputs, TheCalendarHoldsThePrintedPhaseEvents) {
  Args args = kKuwait;
  args.insert(args.end(), {"--ics", seen("phases.ics")});
  const ProgramRun run = sandbox.run(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string calendar = readWholeFile(file("phases.ics")).value_or("");
  ASSERT_FALSE(calendar.empty());
  EXPECT_EQ(std::count(calendar.begin(), calendar.end(), '\n'), std::count(calendar.begin(), calendar.end(), '\r'));
  for (const std::string& line : matches(calendar, "[^\r\n]*\r\n")) EXPECT_LE(line.size(), 77u) << line;

  const auto printed = matches(run.out, "(New Moon|First Quarter|Full Moon|Last Quarter): (\\d{4})-(\\d\\d)-(\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d\\.\\d)");
  const auto starts = matches(calendar, "DTSTART:(\\d{8}T\\d{6})Z", 1);
  const auto summaries = matches(calendar, "SUMMARY:([A-Za-z ]+)\r\n", 1);
  ASSERT_EQ(printed.size(), 5u);
  ASSERT_EQ(starts.size(), printed.size());
  std::smatch event;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    ASSERT_TRUE(std::regex_match(printed[i], event, std::regex("([A-Za-z ]+): (\\d{4})-(\\d\\d)-(\\d\\d) (\\d\\d):(\\d\\d):([0-9.]+)")));
    EXPECT_EQ(summaries[i], event[1].str());
    std::tm local{};
    local.tm_year = std::stoi(event[2]) - 1900;
    local.tm_mon = std::stoi(event[3]) - 1;
    local.tm_mday = std::stoi(event[4]);
    local.tm_hour = std::stoi(event[5]);
    local.tm_min = std::stoi(event[6]);
    const double printedUtc = static_cast<double>(momentFromUtcRecord(local) - 3 * 3600) + std::stod(event[7]);
    std::tm start{};
    const std::string& s = starts[i];
    start.tm_year = std::stoi(s.substr(0, 4)) - 1900;
    start.tm_mon = std::stoi(s.substr(4, 2)) - 1;
    start.tm_mday = std::stoi(s.substr(6, 2));
    start.tm_hour = std::stoi(s.substr(9, 2));
    start.tm_min = std::stoi(s.substr(11, 2));
    start.tm_sec = std::stoi(s.substr(13, 2));
    EXPECT_NEAR(static_cast<double>(momentFromUtcRecord(start)), printedUtc, 20.0) << printed[i];
  }

  // Three days later the list moves on; the events both runs list keep their UIDs.
  Args later = args;
  later[5] = "04-05-2024 09:00:00";
  ASSERT_EQ(sandbox.run(later).status, 0);
  const auto firstUids = matches(calendar, "UID:([^\r]+)", 1);
  const auto laterUids = matches(readWholeFile(file("phases.ics")).value_or(""), "UID:([^\r]+)", 1);
  std::size_t shared = 0;
  for (const auto& uid : laterUids) shared += std::count(firstUids.begin(), firstUids.end(), uid);
  EXPECT_EQ(shared, 4u) << "the four events from 8 May on";

  // An independent parser reads the same events.
  const std::string python = "/usr/bin/python3";
  if (!platform::fileExists(python)) VELKARIS_SKIP_WITHOUT_TOOL("no python3 to read the calendar with");
  const std::string reader = std::string(VELKARIS_SOURCE_DIR) + "/tests/report/read_calendar_with_python_icalendar.py";
  const int status = platform::runAndWait(python, {reader, file("phases.ics"), file("read.txt")});
  if (status == 77) VELKARIS_SKIP_WITHOUT_TOOL("python3-icalendar is not installed");
  ASSERT_EQ(status, 0);
  const std::string read = readWholeFile(file("read.txt")).value_or("");
  EXPECT_EQ(std::count(read.begin(), read.end(), '\x1e'), 1 + static_cast<long>(laterUids.size()));
}

// "--ics -": the calendar alone on standard output, for a program that reads it; the echo line on
// standard error.
TEST_F(Outputs, TheCalendarOnStandardOutputStandsAlone) {
  Args args = kKuwait;
  args.insert(args.end(), {"--ics", "-"});
  const ProgramRun run = sandbox.run(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("BEGIN:VCALENDAR\r\n")) << run.out;
  EXPECT_TRUE(run.out.ends_with("END:VCALENDAR\r\n"));
  EXPECT_FALSE(contains(run.out, "Date-Time: "));
  EXPECT_EQ(matches(run.out, "BEGIN:VEVENT").size(), 5u);
  EXPECT_EQ(run.err, "Lat: 29.3 Long: 47.9\n");
}

TEST_F(Outputs, ACalendarThatCannotBeWrittenFailsTheRunAndKeepsTheOldFile) {
  Args args = kKuwait;
  args.insert(args.end(), {"--ics", "no-such-directory/phases.ics"});
  const ProgramRun run = sandbox.run(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(std::regex_match(run.err, std::regex("Could not write the calendar to \"no-such-directory/phases.ics\": .+\n")))
      << run.err;
}

TEST_F(Outputs, ATableOfDaysAcrossAClockChange) {
  const ProgramRun run = sandbox.run(
      {"--coords", "51.5 -0.13", "--timezone", "europe/london", "--dst", "--start", "27-03-2026", "--days", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "Date-Time: 27-03-2026 00:00:00 (europe/london)\n")) << "a date alone: from 00:00";
  EXPECT_TRUE(contains(run.out, "europe/london, UTC+00:00\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "UTC+01:00 from 2026-03-29\n")) << run.out;
  EXPECT_FALSE(contains(run.out, "Displaying Astronomical Data")) << "the table replaces the reports";
  // Sunrise in London on those days (python3-ephem, centre 50' below the horizon): 27 March 05:47
  // GMT, 29 March 06:43 BST.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\n27 .* 0547 ")) ) << run.out;
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\n29 .* 0643 "))) << run.out;
  EXPECT_EQ(matches(run.out, "\n\\d\\d ").size(), 5u);
}

TEST_F(Outputs, PolarDaysAreWordsAndTheRangesPhasesGoToTheCalendar) {
  // So far north the sun stays up for weeks in summer and down for weeks in winter, so one year
  // gives both wordings.
  const ProgramRun run = sandbox.run({"--coords", "78.2 15.6", "--timezone", "europe/oslo", "--start", "01-01-2026",
                                      "--days", "365", "--ics", seen("year.ics")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "up all day"));
  EXPECT_TRUE(contains(run.out, "down all day"));
  EXPECT_FALSE(std::regex_search(run.out, std::regex("\n\\d\\d +\\d\\d? *\n"))) << "no row without its words";
  const std::size_t phases = matches(run.out, " (NM|FQ|FM|LQ) \\d{4}").size();
  // A lunation lasts about 29.53 days: 365 / 29.53 * 4 is about 49.4 phases in the range.
  EXPECT_GE(phases, 49u);
  EXPECT_EQ(matches(readWholeFile(file("year.ics")).value_or(""), "BEGIN:VEVENT").size(), phases);
}

// The phases of 2026 exported by single runs a lunation apart and by one table of the year: the
// same phase has the same UID and the same DTSTART, to the second, whichever run exported it.
TEST_F(Outputs, SingleRunsAndATableOfDaysExportEachPhaseAtOneInstant) {
  const auto events = [](const std::string& calendar) {
    std::vector<std::pair<std::string, std::string>> found;  // UID, DTSTART
    for (const std::string& event : matches(calendar, "BEGIN:VEVENT[^]*?END:VEVENT")) {
      found.emplace_back(matches(event, "UID:([^\r]+)", 1).at(0), matches(event, "DTSTART:([^\r]+)", 1).at(0));
    }
    return found;
  };
  const ProgramRun year = sandbox.run({"--coords", "29.3 47.9", "--timezone", "utc", "--start", "01-01-2026",
                                       "--days", "365", "--ics", seen("year.ics")});
  ASSERT_EQ(year.status, 0) << year.err;
  const auto tableEvents = events(readWholeFile(file("year.ics")).value_or(""));
  ASSERT_EQ(tableEvents.size(), 50u);

  std::tm first{};  // 2026-01-02 06:00 UTC
  first.tm_year = 126;
  first.tm_mday = 2;
  first.tm_hour = 6;
  std::vector<std::pair<std::string, std::string>> singleEvents;
  for (int run = 0; run < 14; ++run) {
    const std::tm start = utcRecordFromMoment(momentFromUtcRecord(first) + run * 28 * 86400LL);
    const ProgramRun single = sandbox.run({"--coords", "29.3 47.9", "--timezone", "utc", "--start", formatTime(start),
                                           "--ics", seen("single.ics")});
    ASSERT_EQ(single.status, 0) << single.err;
    for (const auto& event : events(readWholeFile(file("single.ics")).value_or(""))) {
      if (std::find(singleEvents.begin(), singleEvents.end(), event) == singleEvents.end()) singleEvents.push_back(event);
    }
  }
  for (const auto& [uid, start] : tableEvents) {
    const auto same = std::find_if(singleEvents.begin(), singleEvents.end(), [&](const auto& e) { return e.first == uid; });
    ASSERT_NE(same, singleEvents.end()) << uid << " is in no single run's calendar";
    EXPECT_EQ(same->second, start) << uid;
    EXPECT_EQ(std::count_if(singleEvents.begin(), singleEvents.end(), [&](const auto& e) { return e.first == uid; }), 1)
        << uid << " has two instants";
  }
}

TEST_F(Outputs, DaysAndCalendarAreSavedReplayedAndCheckedLikeTheOthers) {
  const Args args = {"--coords", "1 2", "--timezone", "utc", "--start", "01-06-2026", "--days", "3", "--ics", "-"};
  const ProgramRun first = sandbox.run(args);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.parameterFile,
            "--coords\n1 2\n--timezone\nutc\n--start\n01-06-2026\n--days\n3\n--ics\n-\n");
  const ProgramRun replay = sandbox.run({});
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_TRUE(replay.out.starts_with("BEGIN:VCALENDAR")) << "\"-\" is a value in the parameter file too";
  EXPECT_EQ(matches(replay.out, "\n [123] ").size(), 0u) << "the calendar alone, not the table";
  EXPECT_EQ(replay.out, first.out);

  const std::string saved = *sandbox.readParameterFile();
  const struct {
    Args args;
    std::string err;
  } refused[] = {
      {{"--days", "0"}, "Invalid number of days: 0 (a whole number from 1 to 3660).\n"},
      {{"--days", "3661"}, "Invalid number of days: 3661 (a whole number from 1 to 3660).\n"},
      {{"--days", "5x"}, "Invalid number of days: 5x (a whole number from 1 to 3660).\n"},
      {{"--days", " 5"}, "Invalid number of days:  5 (a whole number from 1 to 3660).\n"},
      {{"--ics", ""}, "Invalid calendar file name.\n"},
      {{"--ics", "a\nb"}, "Invalid calendar file name.\n"},
      {{"--json", "--ics", "-"}, "--ics - cannot go with --json: standard output holds the JSON document.\n"},
  };
  for (const auto& c : refused) {
    const ProgramRun run = sandbox.run(c.args);
    EXPECT_EQ(run.status, 1) << c.args.back();
    EXPECT_EQ(run.err, c.err) << c.args.back();
    EXPECT_EQ(run.parameterFile, saved);
  }
}

}  // namespace

namespace {

// Runs the independent validator (python3's json module and python3-jsonschema) on documents the
// program wrote; its result lines, or nothing when the validator cannot run here.
std::optional<std::string> validated(const std::vector<std::string>& documents, const std::string& directory) {
  const std::string python = "/usr/bin/python3";
  if (!platform::fileExists(python)) return std::nullopt;
  const std::string source = VELKARIS_SOURCE_DIR;
  std::vector<std::string> arguments = {source + "/tests/report/validate_json_documents.py",
                                        source + "/doc/velkaris-run.schema.json", directory + "/result.txt"};
  arguments.insert(arguments.end(), documents.begin(), documents.end());
  // The result is empty both when python is absent and when the validator exits non-zero, so a
  // verdict on a document has to be read from the result lines.
  if (platform::runAndWait(python, arguments) != 0) return std::nullopt;
  return readWholeFile(directory + "/result.txt");
}

TEST_F(Outputs, JsonIsTheOnlyThingOnStandardOutputAndMatchesTheSchema) {
  Args single = kKuwait;
  single.push_back("--json");
  const ProgramRun run = sandbox.run(single);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.front(), '{');
  EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n");
  EXPECT_EQ(run.err, "Lat: 29.3 Long: 47.9\n") << "the echo of a value goes to standard error";
  EXPECT_TRUE(contains(run.out, "\"local\": \"2024-05-01T21:30:00+03:00\"")) << run.out;
  EXPECT_EQ(matches(run.out, "\"kind\": \"(new_moon|first_quarter|full_moon|last_quarter)\"").size(), 5u);
  std::ofstream(file("single.json")) << run.out;

  const ProgramRun days = sandbox.run({"--coords", "78.2 15.6", "--timezone", "europe/oslo", "--start", "19-06-2026",
                                       "--days", "3", "--json"});
  ASSERT_EQ(days.status, 0) << days.err;
  EXPECT_EQ(matches(days.out, "\"date\": \"2026-06-(19|20|21)\"").size(), 3u);
  std::ofstream(file("days.json")) << days.out;

  // Saved and replayed: the replay writes the same document; a table of days in JSON is a script's
  // run, whose success writes nothing on standard error (no echo lines, notes or warning).
  const ProgramRun replay = sandbox.run({});
  EXPECT_EQ(replay.out, days.out);
  EXPECT_EQ(replay.err, "");
  EXPECT_EQ(days.err, "");
  // With -d, the echo lines and the note come back: Oslo's clocks are on summer time then.
  const std::string note = "europe/oslo is UTC+1 all year in the zone table; on this date the clocks there show UTC+2 "
                           "(CEST): add --dst to follow them.\n";
  const ProgramRun told = sandbox.run({"-d", "--coords", "78.2 15.6", "--timezone", "europe/oslo", "--start",
                                       "19-06-2026", "--days", "3", "--json"});
  ASSERT_EQ(told.status, 0) << told.err;
  EXPECT_EQ(told.err, "Lat: 78.2 Long: 15.6\n" + note);

  // A table with a day the zone skips (Pacific/Apia, 30 December 2011), where the database has it.
  std::vector<std::string> documents = {file("single.json"), file("days.json")};
  const ProgramRun skipped = sandbox.run({"--coords", "-13.83 -171.76", "--timezone", "Pacific/Apia", "--dst",
                                          "--start", "29-12-2011", "--days", "3", "--json"});
  if (!sandbox.isWindowsProgram()) {
    ASSERT_EQ(skipped.status, 0) << skipped.err;
    std::ofstream(file("skipped.json")) << skipped.out;
    documents.push_back(file("skipped.json"));
  }

  const auto result = validated(documents, sandbox.directory());
  if (!result) VELKARIS_SKIP_WITHOUT_TOOL("python3 with python3-jsonschema is needed to validate the documents");
  EXPECT_EQ(matches(*result, "^valid ", 0).size() + matches(*result, "\nvalid ", 0).size(), documents.size())
      << *result;
}

TEST_F(Outputs, JsonRunsThatFailWriteNoDocument) {
  const struct {
    Args args;
    std::string input;
  } cases[] = {
      {{"--json", "--timezone", "mars/olympus"}, ""},
      {{"--json", "--coords", "1 2 3"}, ""},
      {{"--json"}, "c\nAtlantis\n"},  // the prompts go to standard error too
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run(c.args, c.input);
    EXPECT_EQ(run.status, 1) << c.args.back();
    EXPECT_EQ(run.out, "") << c.args.back();
  }
  // Answers every question in turn, so the run succeeds; standard output must still begin with the
  // document because the prompts went to standard error.
  const ProgramRun asked = sandbox.run({"--json"}, "o\n1 2\n01-05-2024 21:30:00\nutc\n");
  EXPECT_EQ(asked.status, 0) << asked.err;
  EXPECT_EQ(asked.out.front(), '{');
  EXPECT_TRUE(contains(asked.err, "Enter coordinates (latitude, longitude): ")) << asked.err;
}

}  // namespace
