// Hostile parameter files, values and devices: the run never hangs, never misreads, and the saved
// command line survives every failure.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "platform/quoted_text.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;



class Robustness : public testing::Test {
 protected:
  ProgramSandbox sandbox;
  std::string seen(const std::string& path) const { return sandbox.pathSeenByProgram(path); }
};

// A parameter file that is not a regular file of at most 64 KiB stops a run without arguments
// with its path and the reason, before the banner; nothing waits on a FIFO or reads without end.
// The character device (a zero device) is made in the sandbox, which needs root; the machine's
// /dev is never named.
TEST_F(Robustness, UnusableParameterFilesStopTheRunWithTheirReason) {
  if (sandbox.isWindowsProgram()) GTEST_SKIP() << "FIFOs and device links are POSIX fixtures";
  const std::string path = sandbox.parameterFilePath();
  const struct {
    const char* what;
    void (*make)(const std::string&);
    const char* reason;
    bool needsRoot = false;
  } cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "Not a regular file"},
      {"a link to a zero device",
       [](const std::string& p) {
         ASSERT_EQ(::mknod((p + ".zero").c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
         fs::create_symlink(p + ".zero", p);
       },
       "Not a regular file", true},
      {"a directory", [](const std::string& p) { fs::create_directory(p); }, "Is a directory"},
      {"a file over 64 KiB",
       [](const std::string& p) { std::ofstream(p) << "--coords\n1 2\n" << std::string(70000, '\n'); },
       "Larger than 64 KiB"},
  };
  for (const auto& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;
    fs::remove_all(path);
    c.make(path);
    const ProgramRun run = sandbox.run({});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, "Error reading configuration. " + sandbox.quotedAsShown(seen(path)) + "\n" + c.reason + "\n") << c.what;
    EXPECT_EQ(run.out, "") << c.what;
  }
  fs::remove_all(path);
  fs::remove(path + ".zero");
}

TEST_F(Robustness, AFileWrittenOnWindowsReplaysAsWritten) {
  sandbox.writeParameterFile(std::regex_replace(kKuwaitFile, std::regex("\n"), "\r\n"));
  const ProgramRun crlf = sandbox.run({});
  sandbox.writeParameterFile(kKuwaitFile);
  const ProgramRun lf = sandbox.run({});
  EXPECT_EQ(crlf.status, 0) << crlf.err;
  EXPECT_EQ(crlf.err, "");
  EXPECT_EQ(crlf.out, lf.out);
  EXPECT_TRUE(contains(crlf.out, "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n"));
}

// Every refused input leaves the saved command line as it was.
TEST_F(Robustness, RefusedValuesAndAnswersKeepTheSavedCommandLine) {
  const struct {
    Args args;
    std::string input;
    std::string err;
  } cases[] = {
      {{"--coords", "29.3 47.9\n--timezone\nnowhere"}, "", "Invalid coordinates format.\n"},
      {{"--coords", "52,37 4,89"}, "", "Invalid coordinates format.\n"},
      {{"--coords", "52.37 4.89 7"}, "", "Invalid coordinates format.\n"},
      {{"--start", "01-05-2024 21:30:00\r"}, "", "Invalid date and time format.\n"},
      {{"--timezone", "asia/kuwait\n--dst"}, "", "Time zone not found: \"asia/kuwait\\n--dst\"\n"},
      {{"-d"}, "c\nAtlantis\n", "Invalid country name or abbreviation.\n"},
      {{"-d"}, "o\n1 2 3\n", "Invalid coordinates format.\n"},
      {{"-d"}, "o\n1 2\n31-02-2024 10:00:00\n", "Invalid date and time format.\n"},
      {{"-d"}, "o\n1 2\n\nmars/olympus\n", "Time zone not found: mars/olympus\n"},
  };
  for (const auto& c : cases) {
    sandbox.run(kKuwait);
    const ProgramRun run = sandbox.run(c.args, c.input);
    EXPECT_EQ(run.status, 1) << c.args.back() << c.input;
    EXPECT_EQ(run.err, c.err) << c.args.back() << c.input;
    EXPECT_EQ(run.parameterFile, kKuwaitFile) << c.args.back() << c.input;
  }
}

TEST_F(Robustness, AParameterFileThatCannotBeReplacedIsReportedAndKept) {
  // A directory with a file in it stands where the file goes: nothing can be renamed over it,
  // whoever runs the test.
  const std::string path = sandbox.parameterFilePath();
  fs::create_directory(path);
  std::ofstream(path + "/keep") << "kept";
  const ProgramRun run = sandbox.run(kKuwait);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::regex_match(run.err, std::regex("Could not save the command line to " +
                                                   std::regex_replace(sandbox.quotedAsShown(seen(path)), std::regex(R"([\\.^$|()\[\]{}*+?])"), R"(\$&)") +
                                                   ": .+\n")))
      << run.err;
  EXPECT_TRUE(contains(run.out, "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n"));
  EXPECT_TRUE(fs::is_directory(path));
  std::size_t left = 0;
  for (const auto& entry : fs::directory_iterator(sandbox.directory())) left += entry.path().filename().string().rfind("velkaris.ini.", 0) == 0;
  EXPECT_EQ(left, 0u) << "no temporary file is left behind";
  fs::remove_all(path);
}

// A read-only executable directory: the file goes to the user's configuration directory. Root
// may write anywhere, so this needs an ordinary user.
TEST_F(Robustness, AReadOnlyExecutableDirectoryUsesTheUsersConfigurationDirectory) {
  if (sandbox.isWindowsProgram() || ::geteuid() == 0) GTEST_SKIP() << "needs an ordinary user on a POSIX system";
  const std::string configuration = sandbox.directory() + "-config";
  ::chmod(sandbox.directory().c_str(), 0555);
  const ProgramRun first = sandbox.run(kKuwait, "", "UTC", {{"XDG_CONFIG_HOME", configuration}});
  const ProgramRun replay = sandbox.run({}, "", "UTC", {{"XDG_CONFIG_HOME", configuration}});
  ::chmod(sandbox.directory().c_str(), 0755);
  EXPECT_EQ(first.err, "");
  std::ifstream saved(configuration + "/velkaris/velkaris.ini");
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, kKuwaitFile);
  EXPECT_TRUE(contains(replay.out, "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n"));
  fs::remove_all(configuration);
}

TEST_F(Robustness, OutputThatCannotBeWrittenFailsTheRun) {
  if (sandbox.isWindowsProgram()) GTEST_SKIP() << "a full device is a Linux device";
  // A full device of the sandbox (the machine's /dev is never named); making one needs root.
  if (::geteuid() != 0) GTEST_SKIP() << "making a device needs root";
  const std::string full = sandbox.directory() + "/full";
  ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const std::string command = "cd '" + sandbox.directory() +
                              "' && " + sandbox.shellProgram() + " --coords '29.3 47.9' --timezone asia/kuwait >full 2>err.txt; echo $? >status.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readWholeFile(sandbox.directory() + "/status.txt"), "1\n");
  EXPECT_EQ(readWholeFile(sandbox.directory() + "/err.txt"), "Error writing output.\n");
  EXPECT_EQ(sandbox.readParameterFile(), "--coords\n29.3 47.9\n--timezone\nasia/kuwait\n");
}

// Before 1582 the run reads its date, lists the events and turns the positions with one calendar:
// at local noon on the meridian of Greenwich the Sun stands due south within the equation of time
// (a few minutes, under 5 degrees of azimuth), and the events begin a day before the date.
TEST_F(Robustness, DatesBeforeTheReformUseOneCalendar) {
  for (const char* start : {"01-05-1500 12:00:00", "01-05-1000 12:00:00", "01-05-0050 12:00:00"}) {
    const ProgramRun run = sandbox.run({"--coords", "51.5 0", "--timezone", "utc", "--start", start});
    ASSERT_EQ(run.status, 0) << run.err;
    std::smatch azimuth;
    ASSERT_TRUE(std::regex_search(run.out, azimuth, std::regex("Sun Position.*\nAzimuth = ([0-9.]+)")));
    EXPECT_NEAR(std::stod(azimuth[1]), 180.0, 5.0) << start;
    std::smatch first;
    ASSERT_TRUE(std::regex_search(run.out, first, std::regex("Displaying Moon Phases\n[A-Za-z ]+: (\\d{4}-\\d\\d-\\d\\d)")));
    const std::string year = std::string(start).substr(6, 4);
    EXPECT_GE(first[1].str(), year + "-04-30") << start;
  }
}

}  // namespace
