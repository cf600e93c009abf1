// The rules a script relies on, run as a script runs the program: a script's run (--wait, --is,
// --events, --days with --json) succeeds quietly and never prompts; without a location it is
// refused; combinations that cannot mean one thing are refused naming both options; --late writes
// an event that has just passed at once; --svg and --ics to standard output write that document
// alone, and two outputs into one file are refused. The rows that depend on who runs the program
// run as root and, through setpriv, as nobody.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/launcher.h"
#include "e2e/program_sandbox.h"
#include "e2e/script_runs.h"

namespace {

using Args = std::vector<std::string>;
using ScriptClock = std::chrono::steady_clock;

const Args kScriptPlace = {"--coords", "40.71 -74.01", "--timezone", "America/New_York", "--dst"};
const std::string kNoLocation =
    "No location: give --place, --coords or --country (or save one by running with them once)\n";
const std::string kSavedLine = "--coords\n29.3 47.9\n--timezone\nasia/kuwait\n";

class ScriptRules : public testing::Test {
 protected:
  void SetUp() override {
    if (sandbox.isWindowsProgram()) GTEST_SKIP() << "--dst zones need the system's time zone database";
    // The sandbox readable by any user, for the rows run as nobody.
    std::filesystem::permissions(std::filesystem::path(sandbox.directory()).parent_path(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(sandbox.directory(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
  }

  // The instant of the first sunset of 9 February 2027 in New York, Unix seconds.
  double sunset() const {
    const ProgramRun run = sandbox.run(with(kScriptPlace, {"--start", "09-02-2027", "--events", "--json", "--only", "sunset"}));
    EXPECT_EQ(run.status, 0) << run.err;
    const auto list = nlohmann::json::parse(run.out)["events"];
    return unixSecondsOf(list.at(0)["utc"]);
  }

  // Runs the table's rows as root and, where it can, as nobody, whose parameter file goes to a
  // configuration folder of its own (it may not write in the sandbox's folder).
  template <class Check>
  void asRootAndNobody(Check check) {
    check("root");
    if (!nobodyUnavailable().empty()) return;
    const std::string configuration = sandbox.directory() + "-nobody";
    std::filesystem::create_directory(configuration);
    ASSERT_EQ(::chown(configuration.c_str(), kNobody, kNobody), 0);
    environment["XDG_CONFIG_HOME"] = configuration;
    const Launcher nobody(kAsNobody);
    check("nobody");
    environment.erase("XDG_CONFIG_HOME");
    std::filesystem::remove_all(configuration);
  }

  // A run with the test's environment and more.
  ProgramRun runWith(const Args& args, std::map<std::string, std::string> more = {}, const std::string& input = "") const {
    more.insert(environment.begin(), environment.end());
    return sandbox.run(args, input, "UTC", more);
  }

  std::map<std::string, std::string> environment;

  ProgramSandbox sandbox;
};

TEST_F(ScriptRules, ASuccessfulScriptRunWritesNothingOnStandardError) {
  const double now = sunset() - 1.0;
  const std::map<std::string, std::string> clock = {{"VELKARIS_TEST_NOW", testNow(now)}};
  struct Case {
    const char* what;
    Args args;
    int status;
  };
  const Case cases[] = {
      {"--events", with(kScriptPlace, {"--start", "09-02-2027", "--events"}), 0},
      {"--events --json", with(kScriptPlace, {"--start", "09-02-2027", "--events", "--json"}), 0},
      {"--days with --json", with(kScriptPlace, {"--start", "09-02-2027", "--days", "2", "--json"}), 0},
      {"--is night, true", with(kScriptPlace, {"--start", "09-02-2027 23:00:00", "--is", "night"}), 0},
      {"--is day, false", with(kScriptPlace, {"--start", "09-02-2027 23:00:00", "--is", "day"}), 1},
      {"--wait sunset a second ahead", with(kScriptPlace, {"--wait", "sunset"}), 0},
      {"--place", {"--place", "Oslo", "--is", "moon_up"}, -1},
      {"--country", {"--country", "KW", "--timezone", "asia/kuwait", "--events"}, 0},
      {"--timezone auto", {"--coords", "69.65 18.96", "--timezone", "auto", "--events"}, 0},
  };
  asRootAndNobody([&](const char* who) {
    for (const Case& c : cases) {
      const ProgramRun run = runWith(c.args, clock);
      if (c.status >= 0) {
        EXPECT_EQ(run.status, c.status) << who << ", " << c.what << ": " << run.err;
      }
      EXPECT_EQ(run.err, "") << who << ", " << c.what;
      // -d brings the echo lines back, on standard error.
      const ProgramRun told = runWith(with({"-d"}, c.args), clock);
      const std::string echo = c.args.front() == "--place" ? "Place: Oslo" : c.args.front() == "--country" ? "Country: (kw)" : "Lat: ";
      EXPECT_NE(told.err.find(echo), std::string::npos)
          << who << ", " << c.what << ": " << told.err;
      EXPECT_EQ(told.out.find("Lat: "), std::string::npos) << who << ", " << c.what;
    }
  });
  // The run that is not a script's keeps its echo line and notes.
  const ProgramRun report = sandbox.run(with(kScriptPlace, {"--start", "09-02-2027"}));
  EXPECT_EQ(report.out.rfind("Lat: 40.71 Long: -74.01\n", 0), 0u);
}

TEST_F(ScriptRules, AScriptRunWithoutALocationIsRefusedAndNeverPrompts) {
  struct Case {
    Args args;
    int status;
  };
  const Case cases[] = {
      {{"--is", "day"}, 2},
      {{"--wait", "sunset"}, 1},
      {{"--events"}, 1},
      {{"--days", "3", "--json"}, 1},
      {{"--timezone", "utc", "--events", "--days", "2"}, 1},
      {{"--is", "night", "--timezone", "utc"}, 2},
  };
  asRootAndNobody([&](const char* who) {
    for (const Case& c : cases) {
      sandbox.writeParameterFile(kSavedLine);
      // An answer waits on standard input: a prompt would read it.
      const ProgramRun run = runWith(c.args, {}, "o\n1 2\n\n\n");
      EXPECT_EQ(run.status, c.status) << who << ", " << c.args.front();
      EXPECT_EQ(run.err, kNoLocation) << who << ", " << c.args.front();
      EXPECT_EQ(run.out, "") << who << ", " << c.args.front();
      EXPECT_EQ(run.parameterFile, kSavedLine) << who << ", " << c.args.front();
    }
  });
  // A saved location is what a run without arguments replays.
  sandbox.writeParameterFile("--coords\n29.3 47.9\n--events\ntrue\n");
  const ProgramRun replay = sandbox.run({});
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(replay.err, "");
  // The interactive mode still asks, when the one argument is not a script's.
  const ProgramRun asked = sandbox.run({"-d"}, "o\n1 2\n\n\n");
  EXPECT_NE(asked.out.find("Enter 'c' for country name"), std::string::npos);
}

TEST_F(ScriptRules, CombinationsThatCannotMeanOneThingAreRefused) {
  struct Case {
    Args more;
    std::string message;
    int status;
  };
  const Case cases[] = {
      {{"--wait", "sunset", "--is", "day"}, "--wait cannot go with --is: a run waits for an event or answers a question, not both.", 2},
      {{"--wait", "sunset", "--events"}, "--wait cannot go with --events: it writes the one event it waits for.", 1},
      {{"--wait", "sunset", "--days", "3"}, "--wait cannot go with --days: it waits for the first event from now.", 1},
      {{"--wait", "sunset", "--start", "09-02-2027"}, "--wait cannot go with --start: it waits for the first event from now.", 1},
      {{"--wait", "sunset", "--ics", "x.ics"}, "--wait cannot go with --ics: it writes no calendar.", 1},
      {{"--is", "day", "--days", "3"}, "--is cannot go with --days: it answers for one moment.", 2},
      {{"--is", "day", "--events"}, "--is cannot go with --events: it answers for one moment.", 2},
      {{"--is", "day", "--json"}, "--is cannot go with --json: it answers by its exit status alone.", 2},
      {{"--is", "day", "--list-zones"}, "--is cannot go with --list-zones: a run lists or answers, not both.", 2},
      {{"--wait", "sunset", "--list-places", "Oslo"}, "--wait cannot go with --list-places: a run lists or answers, not both.", 1},
      {{"--is", "day", "--version"}, "--is cannot go with --version: a run shows a text or answers, not both.", 2},
      {{"--version", "--wait", "sunset"}, "--wait cannot go with --version: a run shows a text or answers, not both.", 1},
      {{"--is", "day", "-a"}, "--is cannot go with --about: a run shows a text or answers, not both.", 2},
      {{"--about", "--is", "day"}, "--is cannot go with --about: a run shows a text or answers, not both.", 2},
      {{"--offset", "0"}, "--offset goes with --wait EVENT.", 1},
      {{"--late", "15m"}, "--late goes with --wait EVENT.", 1},
      {{"--days", "3", "--svg", "-", "--ics", "-"}, "--svg - and --ics - cannot both go to standard output.", 1},
      {{"--days", "3", "--svg", "same.out", "--ics", "same.out"},
       "--svg and --ics name one file, \"same.out\": give each its own.", 1},
  };
  asRootAndNobody([&](const char* who) {
    for (const Case& c : cases) {
      sandbox.writeParameterFile(kSavedLine);
      const ProgramRun run = runWith(with(kScriptPlace, c.more));
      EXPECT_EQ(run.status, c.status) << who << ", " << c.message;
      EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), c.message.size() + 1)), c.message + "\n")
          << who << ": " << run.err;
      EXPECT_EQ(run.parameterFile, kSavedLine) << who << ", " << c.message;
      EXPECT_FALSE(std::filesystem::exists(sandbox.directory() + "/same.out")) << c.message;
    }
  });
}

// --late 15m: started 5 minutes after the event, the run writes the event's line and exits at
// once; started 20 minutes after, it waits for the next one (tomorrow's).
TEST_F(ScriptRules, LateWritesAnEventThatHasJustPassed) {
  const double event = sunset();
  const auto started = ScriptClock::now();
  const ProgramRun recent = sandbox.run(with(kScriptPlace, {"--wait", "sunset", "--late", "15m"}), "", "UTC",
                                        {{"VELKARIS_TEST_NOW", testNow(event + 300.0)}});
  EXPECT_LT(ScriptClock::now() - started, std::chrono::seconds(3));
  EXPECT_EQ(recent.status, 0) << recent.err;
  EXPECT_TRUE(std::regex_match(recent.out, std::regex(R"(2027-02-09T17:23:\d\d-05:00 sunset azimuth [0-9.]+\n)")))
      << recent.out;
  EXPECT_EQ(recent.err, "");

  // With its offset: the event plus 10 minutes passed 5 minutes ago.
  const ProgramRun offset = sandbox.run(with(kScriptPlace, {"--wait", "sunset", "--offset", "10m", "--late", "15m"}), "",
                                        "UTC", {{"VELKARIS_TEST_NOW", testNow(event + 900.0)}});
  EXPECT_EQ(offset.status, 0) << offset.err;
  EXPECT_NE(offset.out.find("2027-02-09T17:23:"), std::string::npos) << offset.out;

  const auto waiting = sandbox.start(with(kScriptPlace, {"--wait", "sunset", "--late", "15m"}),
                                     {{"VELKARIS_TEST_NOW", testNow(event + 1200.0)}});
  EXPECT_FALSE(waiting->waitFor(std::chrono::milliseconds(1500))) << "tomorrow's sunset is waited for";
  ::kill(waiting->pid(), SIGTERM);
  const auto ended = waiting->waitFor(std::chrono::seconds(2));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->out, "");

  // Without --late, 5 minutes after the event is too late as well.
  const auto plain = sandbox.start(with(kScriptPlace, {"--wait", "sunset"}), {{"VELKARIS_TEST_NOW", testNow(event + 300.0)}});
  EXPECT_FALSE(plain->waitFor(std::chrono::milliseconds(1000)));
  ::kill(plain->pid(), SIGTERM);
  EXPECT_TRUE(plain->waitFor(std::chrono::seconds(2)));

  // The values --late takes.
  for (const char* refused : {"-5m", "25h", "15", "m", "1m1h"}) {
    const ProgramRun run = sandbox.run(with(kScriptPlace, {"--wait", "sunset", "--late", refused}));
    EXPECT_EQ(run.status, 1) << refused;
    EXPECT_EQ(run.err.rfind("Invalid --late value: ", 0), 0u) << refused << ": " << run.err;
  }
  for (const char* accepted : {"90s", "1h", "1h30m", "24h"}) {
    const ProgramRun run = sandbox.run(with(kScriptPlace, {"--wait", "sunset", "--late", accepted}), "", "UTC",
                                       {{"VELKARIS_TEST_NOW", testNow(event + 60.0)}});
    EXPECT_EQ(run.status, 0) << accepted << ": " << run.err;
  }
}

// "-" and the file standard output goes to: the document alone through standard output, so a
// shell's >> appends it; the report, the table and the echo lines are not on standard output.
TEST_F(ScriptRules, ADocumentThroughStandardOutputStandsAlone) {
  const Args days = with(kScriptPlace, {"--start", "01-02-2027", "--days", "30"});
  asRootAndNobody([&](const char* who) {
    const ProgramRun chart = runWith(with(days, {"--svg", "-"}));
    EXPECT_EQ(chart.status, 0) << who << ": " << chart.err;
    EXPECT_TRUE(chart.out.starts_with("<?xml") || chart.out.starts_with("<svg")) << who << ": " << chart.out.substr(0, 60);
    EXPECT_TRUE(chart.out.ends_with("</svg>\n")) << who;
    const ProgramRun calendar = runWith(with(days, {"--ics", "-"}));
    EXPECT_EQ(calendar.status, 0) << who << ": " << calendar.err;
    EXPECT_TRUE(calendar.out.starts_with("BEGIN:VCALENDAR")) << who;
    EXPECT_EQ(calendar.err, "Lat: 40.71 Long: -74.01\n") << who;
  });
  // >> and the file's own name: the old content stays, the chart follows it.
  const std::string folder = sandbox.directory();
  std::FILE* old = std::fopen((folder + "/charts.txt").c_str(), "w");
  std::fputs("old line\n", old);
  std::fclose(old);
  std::string command = "cd '" + folder + "' && " + sandbox.shellProgram();
  for (const std::string& argument : with(days, {"--svg", "charts.txt"})) command += " '" + argument + "'";
  command += " >>charts.txt 2>err.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string appended = readWholeFile(folder + "/charts.txt").value_or("");
  EXPECT_TRUE(appended.starts_with("old line\n<")) << appended.substr(0, 60);
  EXPECT_TRUE(appended.ends_with("</svg>\n"));
  // Both through standard output: refused.
  std::string both = "cd '" + folder + "' && " + sandbox.shellProgram();
  for (const std::string& argument : with(days, {"--svg", "charts.txt", "--ics", "-"})) both += " '" + argument + "'";
  both += " >>charts.txt 2>err.txt; echo $? >status.txt";
  ASSERT_EQ(std::system(both.c_str()), 0);
  EXPECT_EQ(readWholeFile(folder + "/status.txt"), "1\n");
  EXPECT_EQ(readWholeFile(folder + "/err.txt"),
            "Lat: 40.71 Long: -74.01\n--svg \"charts.txt\" and --ics \"-\" cannot both go to standard output.\n");
  EXPECT_EQ(readWholeFile(folder + "/charts.txt"), appended);
}

}  // namespace
