// What a user typed, as the program's messages show it and as its number readers take it: every
// option of the table given a hostile value (an escape sequence, a CR, a C1 control, bytes that
// are not UTF-8, 100 KiB), numbers with two signs, the test clock at the ends of the years the
// program computes and beyond, and a parameter file with a stray line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/options.h"
#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "platform/quoted_text.h"

namespace {

using Args = std::vector<std::string>;

class TypedValues : public testing::Test {
 protected:
  std::string at(const std::string& name) const { return sandbox.directory() + "/" + name; }

  ProgramSandbox sandbox;
};

// The bytes a terminal would act on, none of which may reach it raw.
std::string rawControlIn(const std::string& text) {
  for (const std::string_view raw : {"\x1b", "\r", "\xc2\x9b", "\xff"}) {
    if (text.find(raw) != std::string::npos) return std::string(raw);
  }
  return "";
}

// Every row of the option table, by its name and its alias, followed by each hostile value: a
// value option takes it as its value, a switch leaves it as an unknown argument. The values name
// a folder of the sandbox that does not exist, so a file option writes nothing anywhere.
TEST_F(TypedValues, EveryOptionShowsAHostileValueEscapedAndCut) {
  const std::string hostile = "no\x1b[31m\xc2\x9b\xff/x";
  const std::vector<std::string> values = {at(hostile), at("cr\r" + hostile), std::string(100 * 1024, 'x') + "\x1b[2J"};
  int runs = 0;
  for (const OptionRow& row : optionTable()) {
    std::vector<std::string> spellings = {"--" + std::string(row.name)};
    if (!row.alias.empty()) spellings.push_back("-" + std::string(row.alias));
    for (const std::string& spelling : spellings) {
      for (const std::string& value : values) {
        const ProgramRun run = sandbox.run({spelling, value});
        ++runs;
        const std::string trace = spelling + " value " + std::to_string(&value - values.data());
        EXPECT_EQ(rawControlIn(run.out), "") << trace;
        EXPECT_EQ(rawControlIn(run.err), "") << trace << ": " << run.err.substr(0, 300);
        // A value is shown in at most 80 characters, a path (the calendar's) in 4096.
        EXPECT_LT(run.err.size(), 4096u + 400u) << trace;
        if (row.name != "ics") {
          EXPECT_EQ(run.err.find(std::string(81, 'x')), std::string::npos) << trace;
        }
      }
    }
  }
  EXPECT_GE(runs, 3 * static_cast<int>(optionTable().size()));
}

// The messages that echo a value, with its escapes and the cut, as a user reads them.
TEST_F(TypedValues, EchoedValuesReadAsTheyWereTyped) {
  const struct {
    Args args;
    std::string err;
  } cases[] = {
      {{"--only", "\x1b[31mred"}, "Invalid --only value: \"\\x1b[31mred\" (event names or groups separated by commas)."},
      {{"--wait", "sun\rset"}, "Unknown event: \"sun\\rset\" (one of "},
      {{"--is", "day\xc2\x85"}, "Unknown state: \"day\\u0085\" (one of "},
      {{"--altitude", "\x7f" "5"}, "Invalid altitude: \"\\x7f5\" (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--golden-hour", "\x1b" "1,2"}, "Invalid --golden-hour value: \"\\x1b1,2\" (two altitudes"},
      {{"--blue-hour", "\x1b" "1,2"}, "Invalid --blue-hour value: \"\\x1b1,2\" (two altitudes"},
      {{"--elevation", "\x1b" "9"}, "Invalid elevation: \"\\x1b9\" (metres from 0 to 9000"},
      {{"--offset", "\x1b" "5m"}, "Invalid offset: \"\\x1b5m\" (a signed duration"},
      {{"--place", "Qzxvq\x1b"}, "Place not found: \"Qzxvq\\x1b\""},
      {{"--list-places", "Qzxvq\x1b"}, "Place not found: \"Qzxvq\\x1b\""},
      {{"--only", std::string(200, 'y')}, "Invalid --only value: \"" + std::string(80, 'y') + "\"... (event names"},
      {{"--timezone", std::string(100, 'z')}, "Time zone not found: \"" + std::string(80, 'z') + "\"...\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run(c.args);
    EXPECT_EQ(run.status, c.args.front() == "--is" ? 2 : 1) << c.err;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
  }
}

// A number value takes one sign at most: "+-5" is refused with the field's message instead of
// being read as -5, and the saved command line stays as it was.
TEST_F(TypedValues, DoubledSignsAreRefused) {
  const struct {
    Args args;
    std::string err;  // the first line
  } cases[] = {
      {{"--coords", "+-29.3 47.9"}, "Invalid coordinates format."},
      {{"--coords", "29.3 -+47.9"}, "Invalid coordinates format."},
      {{"--coords", "--29.3 47.9"}, "Invalid coordinates format."},
      {{"--timezone", "+-03:00"}, "Time zone not found: +-03:00"},
      {{"--timezone", "utc--3"}, "Time zone not found: utc--3"},
      {{"--altitude", "+-5"}, "Invalid altitude: +-5 (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--altitude", "-+5"}, "Invalid altitude: -+5 (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--golden-hour", "+-4,6"}, "Invalid --golden-hour value: +-4,6 (two altitudes LOW,HIGH in degrees from -20 to +60, LOW below HIGH)."},
      {{"--blue-hour", "-6,++4"}, "Invalid --blue-hour value: -6,++4 (two altitudes LOW,HIGH in degrees from -20 to +60, LOW below HIGH)."},
      {{"--elevation", "+-0"}, "Invalid elevation: +-0 (metres from 0 to 9000 above the surrounding land or sea)."},
      {{"--offset", "+-30m"}, "Invalid offset: +-30m (a signed duration of hours, minutes and seconds up to 24h, such as -30m, +1h15m or 90s)."},
      {{"--days", "+-5"}, "Invalid number of days: +-5 (a whole number from 1 to 3660)."},
      {{"--days", "--5"}, "Invalid number of days: --5 (a whole number from 1 to 3660)."},
  };
  ASSERT_EQ(sandbox.run(kKuwait).status, 0);
  for (const auto& c : cases) {
    Args args = kKuwait;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun run = sandbox.run(args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err);
    EXPECT_EQ(run.parameterFile, kKuwaitFile) << c.err;
  }
}

// The test clock is bounded to the instants of the years 0000 to 9999: at both ends the list of
// events is written at once; beyond them, or not a number, the run is refused (status 1, 2 for
// --is) instead of looping or overflowing.
TEST_F(TypedValues, TheTestClockIsBoundedToTheYearsTheProgramComputes) {
  const Args events = {"--coords", "1 2", "--timezone", "utc", "--events"};
  for (const char* now : {"-62167219200", "253402300799"}) {
    const auto program = sandbox.start(events, {{"VELKARIS_TEST_NOW", now}});
    const auto run = program->waitFor(std::chrono::seconds(60));
    ASSERT_TRUE(run.has_value()) << now << " still runs";
    EXPECT_EQ(run->status, 0) << now << ": " << run->err;
    EXPECT_NE(run->out, "") << now;
  }
  for (const char* now : {"253402300800", "-62167219201", "1e300", "-1e300", "9223372036854775807", "nan", "inf",
                          "12abc", "+-5"}) {
    const std::string message = "Invalid VELKARIS_TEST_NOW: " + std::string(now) +
                                " (Unix seconds of an instant of the years 0000 to 9999).\n";
    const ProgramRun list = sandbox.run(events, "", "UTC", {{"VELKARIS_TEST_NOW", now}});
    EXPECT_EQ(list.status, 1) << now;
    EXPECT_EQ(list.err, message);
    EXPECT_EQ(list.out, "") << now;
    const ProgramRun question = sandbox.run({"--coords", "1 2", "--is", "day"}, "", "UTC", {{"VELKARIS_TEST_NOW", now}});
    EXPECT_EQ(question.status, 2) << now;
    EXPECT_EQ(question.err, message);
  }
}

// A stray value line in the parameter file is warned about with the empty key's "-" and the run
// goes on with the file's options; a file none of whose lines is an option is refused.
TEST_F(TypedValues, AStrayLineInTheParameterFileIsWarnedAboutAndTheRunGoesOn) {
  for (const std::string& stray : {kKuwaitFile + "foo\n", "foo\n" + kKuwaitFile, kKuwaitFile + "--timezone\nasia/kuwait\nyes\n"}) {
    sandbox.writeParameterFile(stray);
    const ProgramRun replay = sandbox.run({});
    EXPECT_EQ(replay.status, 0) << stray;
    EXPECT_EQ(replay.err, "Unrecognized argument: -\n") << stray;
    EXPECT_TRUE(contains(replay.out, "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n")) << stray;
  }
  for (const std::string& notParameters : {std::string("foo\nbar\n"), std::string("-x\nvalue\n")}) {
    sandbox.writeParameterFile(notParameters);
    const ProgramRun replay = sandbox.run({});
    EXPECT_EQ(replay.status, 1) << notParameters;
    EXPECT_EQ(replay.out, "") << notParameters;
    EXPECT_EQ(replay.err, "Error reading configuration. " +
                              sandbox.quotedAsShown(sandbox.pathSeenByProgram(sandbox.parameterFilePath())) +
                              "\nNot a parameter file: none of its lines is an option of this program\n");
  }
}

}  // namespace
