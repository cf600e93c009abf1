// The chart of days (--svg) as a user asks for it: its file beside an unchanged report, on standard
// output after the report, with --json, saved and replayed, and the command lines and files it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_sandbox.h"

namespace {

using Args = std::vector<std::string>;

const Args kTromso = {"--coords", "69.65 18.96", "--timezone", "+01:00", "--start", "01-12-2026", "--days", "31"};

bool isChart(const std::string& text) {
  return text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0) == 0 && text.size() > 7 &&
         text.substr(text.size() - 7) == "</svg>\n";
}


class ChartOutputs : public testing::Test {
 protected:
  ProgramSandbox sandbox;
  std::string file(const std::string& name) const { return sandbox.directory() + "/" + name; }
  std::string seen(const std::string& name) const { return sandbox.pathSeenByProgram(file(name)); }
  Args with(Args more) const {
    Args args = kTromso;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
};

TEST_F(ChartOutputs, TheChartGoesToItsFileAndTheReportStaysAsItWas) {
  const ProgramRun table = sandbox.run(kTromso);
  const ProgramRun run = sandbox.run(with({"--svg", seen("december.svg")}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, table.out);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(isChart(readWholeFile(file("december.svg")).value_or("")));
}

// "--svg -": the chart alone on standard output (`... --svg - | rsvg-convert`), the table not
// written.
TEST_F(ChartOutputs, OnStandardOutputTheChartStandsAlone) {
  const ProgramRun run = sandbox.run(with({"--svg", "-"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(isChart(run.out));
  EXPECT_EQ(run.out.find("Date-Time: "), std::string::npos);
  EXPECT_TRUE(run.out.starts_with("<?xml") || run.out.starts_with("<svg")) << run.out.substr(0, 80);
}

TEST_F(ChartOutputs, WithJsonTheChartGoesToItsFileAndTheDocumentStandsAlone) {
  const ProgramRun run = sandbox.run(with({"--json", "--svg", seen("december.svg")}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.front(), '{');
  EXPECT_EQ(run.out.find("<svg"), std::string::npos);
  EXPECT_TRUE(isChart(readWholeFile(file("december.svg")).value_or("")));
}

TEST_F(ChartOutputs, TheOptionIsSavedAndReplayed) {
  ASSERT_EQ(sandbox.run(with({"--svg", seen("december.svg")})).status, 0);
  EXPECT_NE(sandbox.readParameterFile().value_or("").find("--svg\n" + seen("december.svg") + "\n"), std::string::npos);
  std::filesystem::remove(file("december.svg"));
  const ProgramRun replay = sandbox.run({});
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_TRUE(isChart(readWholeFile(file("december.svg")).value_or("")));
}

// Refused before anything is computed: status 1, the message, nothing saved.
TEST_F(ChartOutputs, CommandLinesThatCannotHaveAChart) {
  const struct {
    Args args;
    std::string message;
  } cases[] = {
      {{"--coords", "69.65 18.96", "--svg", "c.svg"}, "--svg needs --days: the chart draws a range of days (--days N).\n"},
      {with({"--svg", "-", "--json"}), "--svg - cannot go with --json: standard output holds the JSON document.\n"},
      {with({"--svg", "-", "--ics", "-"}), "--svg - and --ics - cannot both go to standard output.\n"},
      {with({"--svg", ""}), "Invalid chart file name.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run(c.args);
    EXPECT_EQ(run.status, 1) << c.message;
    // With --json the echo lines ("Lat: ..") come first on standard error.
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), c.message.size())), c.message);
    EXPECT_FALSE(sandbox.readParameterFile().has_value()) << c.message;
  }
}

// A chart that cannot be written fails the run with the reason; a folder, the parameter file and
// the program itself are refused and left as they were.
TEST_F(ChartOutputs, FilesThatCannotTakeTheChart) {
  std::filesystem::create_directory(file("folder"));
  ASSERT_EQ(sandbox.run(kTromso).status, 0);  // a parameter file to aim at
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {"no-such-directory/c.svg", sandbox.isWindowsProgram() ? "Path not found" : "No such file or directory"},
      {seen("folder"), "Is a directory"},
      {sandbox.pathSeenByProgram(sandbox.parameterFilePath()), "it is the parameter file"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run(with({"--svg", c.path}));
    EXPECT_EQ(run.status, 1) << c.path;
    EXPECT_EQ(run.err, "Could not write the chart to " + sandbox.quotedAsShown(c.path) + ": " + c.reason + "\n");
  }
  EXPECT_FALSE(isChart(sandbox.readParameterFile().value_or("")));
  EXPECT_TRUE(std::filesystem::is_directory(file("folder")));
  EXPECT_TRUE(std::filesystem::is_empty(file("folder")));
}

}  // namespace
