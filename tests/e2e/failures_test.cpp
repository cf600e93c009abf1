// Runs that fail: their message on standard error and status 1, never the text of an internal
// exception; with --json nothing at all on standard output, whichever step fails.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "platform/quoted_text.h"

namespace {

using Args = std::vector<std::string>;

const std::string kHelpPointer = " --help, -h\n";


class Failures : public testing::Test {
 protected:
  ProgramSandbox sandbox;
  std::string seen(const std::string& name) const { return sandbox.pathSeenByProgram(sandbox.directory() + "/" + name); }
};

struct FailingRun {
  Args args;
  std::string input;  // standard input (the interactive mode's answers)
  std::string err;    // the whole of standard error, or where it begins when `errBegins`
  bool errBegins = false;
  int status = 1;     // 2 for a run with --is, whose status 1 means "false"
};

// A refused value of every value option, and the message it gets.
const std::map<std::string_view, std::pair<std::string, std::string>>& refusedValues() {
  static const std::map<std::string_view, std::pair<std::string, std::string>> refused = {
      {"coords", {"1 2 3", "Invalid coordinates format.\n"}},
      {"timezone", {"mars/olympus", "Time zone not found: mars/olympus\n"}},
      {"place", {"Qqqqqqqqqq", "Place not found: Qqqqqqqqqq\n"}},
      {"list-places", {"Qqqqqqqqqq", "Place not found: Qqqqqqqqqq\n"}},
      {"country", {"Atlantis", "Invalid country name or abbreviation.\n"}},
      {"start", {"31-02-2024 10:00:00", "Invalid date and time format.\n"}},
      {"days", {"0", "Invalid number of days: 0 (a whole number from 1 to 3660).\n"}},
      {"ics", {"", "Invalid calendar file name.\n"}},
      {"svg", {"", "Invalid chart file name.\n"}},
      {"only", {"dawn", "Invalid --only value: dawn (event names or groups separated by commas).\n"
                        "Groups: phases, twilight, sun, moon, golden, blue, altitude, seasons, apsides, eclipses, "
                        "transits, azimuth, moon_altitude, shadow, dark.\nEvents: new_moon, "}},
      {"altitude", {"90", "Invalid altitude: 90 (degrees from -20 to +60, up to 8 separated by commas).\n"}},
      {"moon-altitude", {"90", "Invalid --moon-altitude value: 90 (degrees from -20 to +89, up to 8 separated by "
                               "commas).\n"}},
      {"azimuth", {"400", "Invalid --azimuth value: 400 (degrees from north through east, 0 to 360, up to 8 "
                          "separated by commas).\n"}},
      {"moon-azimuth", {"x", "Invalid --moon-azimuth value: x (degrees from north through east, 0 to 360, up to 8 "
                             "separated by commas).\n"}},
      {"shadow", {"-1", "Invalid --shadow value: -1 (the shadow's length over the object's height, above 0 and up to "
                        "100, up to 8 separated by commas).\n"}},
      {"dark-moon", {"2", "Invalid --dark-moon value: 2 (the Moon's illuminated fraction, above 0 and up to 1).\n"}},
      {"golden-hour", {"6,-4", "Invalid --golden-hour value: 6,-4 (two altitudes LOW,HIGH in degrees from -20 to +60, "
                               "LOW below HIGH).\n"}},
      {"blue-hour", {"-4", "Invalid --blue-hour value: -4 (two altitudes LOW,HIGH in degrees from -20 to +60, LOW "
                           "below HIGH).\n"}},
      {"elevation", {"-5", "Invalid elevation: -5 (metres from 0 to 9000 above the surrounding land or sea).\n"}},
      {"wait", {"dusk", "Unknown event: dusk (one of "}},
      {"offset", {"1x", "Invalid offset: 1x (a signed duration of hours, minutes and seconds up to 24h, such as -30m, "
                        "+1h15m or 90s).\n"}},
      {"late", {"-5m", "Invalid --late value: -5m (a duration of hours, minutes and seconds up to 24h, such as 15m, "
                       "90s or 1h30m).\n"}},
      {"is", {"dusk", "Unknown state: dusk (one of day, night, twilight, civil_twilight, nautical_twilight, "
                      "astronomical_twilight, golden_hour, blue_hour, moon_up, moon_down, dark, sun_above, "
                      "moon_above, sun_in_azimuth, moon_in_azimuth).\n"}},
  };
  return refused;
}

// Every value option without its value and with a refused value, and the other ways a run fails,
// each with --json: status 1, the message, and an empty standard output.
TEST_F(Failures, WithJsonNothingReachesStandardOutput) {
  const std::map<std::string_view, std::pair<std::string, std::string>>& refused = refusedValues();
  std::vector<FailingRun> cases = {
      {{"--json", "--bogus"}, "", "Unknown or incomplete argument: --bogus\n" + kHelpPointer},
      {{"--bogus", "--json"}, "", "Unknown or incomplete argument: --bogus\n" + kHelpPointer},
      {{"--json", "-h"}, "", "Unknown or incomplete argument: -h\n" + kHelpPointer},
      {{"--json", "--ics", "-"}, "", "--ics - cannot go with --json: standard output holds the JSON document.\n"},
      {{"--json", "--coords", "1 2", "--ics", "/nonexistent/x.ics"}, "",
       "Lat: 1 Long: 2\nCould not write the calendar to \"/nonexistent/x.ics\": ", true},
      // A table of days in JSON is a script's run: no echo line, the message alone.
      {{"--json", "--coords", "1 2", "--timezone", "utc", "--start", "01-01-2026", "--days", "2", "--svg",
        "/nonexistent/x.svg"}, "",
       "Could not write the chart to \"/nonexistent/x.svg\": ", true},
      {{"--json", "--coords", "1 2", "--timezone", "utc", "--start", "20-12-9999 12:00:00", "--ics", seen("x.ics")}, "",
       "Lat: 1 Long: 2\nThe moon phase calendar cannot hold this run's events: an iCalendar DATE-TIME holds the years "
       "0000 to 9999, and an event falls outside them.\n"},
      {{"--json"}, "c\nAtlantis\n", "Enter 'c' for country name or 'o' for direct coordinates: Enter country "
                                    "abbreviation or full name: Invalid country name or abbreviation.\n"},
  };
  for (const OptionRow& row : optionTable()) {
    if (!row.takesValue) continue;
    const std::string option = std::string("--").append(row.name);
    const int status = row.name == "is" ? 2 : 1;
    cases.push_back(
        {{"--json", option}, "", "Unknown or incomplete argument: " + option + "\n" + kHelpPointer, false, status});
    ASSERT_TRUE(refused.count(row.name)) << "no refused value for " << option;
    const std::string& message = refused.at(row.name).second;
    cases.push_back({{option, refused.at(row.name).first, "--json"}, "", message, !message.ends_with("\n"), status});
  }
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run(c.args, c.input);
    const std::string what = c.args.front() + " " + c.args.back();
    EXPECT_EQ(run.status, c.status) << what;
    EXPECT_EQ(run.out, "") << what;
    if (c.errBegins) {
      EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << what;
    } else {
      EXPECT_EQ(run.err, c.err) << what;
    }
  }
}

// A refused value of any option leaves the saved command line as it was.
TEST_F(Failures, ARefusedValueLeavesTheSavedLineAsItWas) {
  const std::string saved = "--coords\n1 2\n--timezone\nutc\n";
  for (const auto& [name, value] : refusedValues()) {
    sandbox.writeParameterFile(saved);
    const ProgramRun run = sandbox.run({"--timezone", "utc", std::string("--").append(name), value.first});
    EXPECT_NE(run.status, 0) << name;
    EXPECT_EQ(sandbox.readParameterFile(), saved) << name;
  }
}

TEST_F(Failures, ASavedLineThatFailsWithJsonWritesNothingOnStandardOutput) {
  sandbox.writeParameterFile("--json\ntrue\n--coords\n1 2\n--ics\n/nonexistent/x.ics\n");
  const ProgramRun run = sandbox.run({});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(contains(run.err, "Could not write the calendar to \"/nonexistent/x.ics\": ")) << run.err;
  sandbox.writeParameterFile("--json\ntrue\n--days\n0\n");
  const ProgramRun refused = sandbox.run({});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "Invalid number of days: 0 (a whole number from 1 to 3660).\nError reading configuration. " +
                             sandbox.quotedAsShown(sandbox.pathSeenByProgram(sandbox.parameterFilePath())) + "\n");
}

// A calendar whose events pass the year 9999 cannot be written: the run says so and writes no
// report at all, rather than a report followed by an error.
TEST_F(Failures, ACalendarPastTheYear9999FailsBeforeAnythingIsWritten) {
  const std::string message =
      "The moon phase calendar cannot hold this run's events: an iCalendar DATE-TIME holds the years 0000 to 9999, "
      "and an event falls outside them.\n";
  const Args cases[] = {
      {"--coords", "1 2", "--timezone", "utc", "--start", "20-12-9999 12:00:00", "--ics", seen("x.ics")},
      {"--coords", "1 2", "--timezone", "utc", "--start", "20-12-9999", "--days", "20", "--ics", seen("x.ics")},
      {"--coords", "1 2", "--timezone", "utc", "--start", "20-12-9999 12:00:00", "--ics", "-"},
  };
  for (const Args& args : cases) {
    const ProgramRun run = sandbox.run(args);
    EXPECT_EQ(run.status, 1) << args[7];
    // With --ics - standard output was to hold the calendar alone: the echo line is on standard error.
    const bool alone = args.back() == "-";
    EXPECT_EQ(run.err, (alone ? "Lat: 1 Long: 2\n" : "") + message) << args[7];
    EXPECT_EQ(run.out, alone ? "" : "Lat: 1 Long: 2\nVelkaris 1.0.0 - Sun and Moon positions, phases, rise and set times\n")
        << args[7];
    EXPECT_FALSE(readWholeFile(sandbox.directory() + "/x.ics").has_value());
  }
  // The same moment without a calendar is a whole run.
  const ProgramRun report = sandbox.run({"--coords", "1 2", "--timezone", "utc", "--start", "20-12-9999 12:00:00"});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_TRUE(contains(report.out, "--------------------20-12-9999 12:00:00--------------------\n"));
}

// Without --json a failed run writes what it had gathered for standard output, then its message:
// the report of a run whose calendar file cannot be written, as before.
TEST_F(Failures, WithoutJsonTheReportPrecedesTheCalendarsMessage) {
  Args args = kKuwait;
  args.insert(args.end(), {"--ics", "/nonexistent/x.ics"});
  const ProgramRun run = sandbox.run(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(contains(run.out, "--------------------01-05-2024 21:30:00--------------------\n")) << run.out;
  EXPECT_TRUE(run.err.rfind("Could not write the calendar to \"/nonexistent/x.ics\": ", 0) == 0) << run.err;
}

}  // namespace
