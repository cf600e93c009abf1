// Faults of the files and the output around a run, each as a user met it: a calendar written over
// the parameter file, a command line too long to be read back, standard output that cannot be
// written, a hostile time zone database, a saved switch turned off, blanks and escape sequences
// in values, and a table zone whose clocks are on summer time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "platform/quoted_text.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;



class OutputFaults : public testing::Test {
 protected:
  void SetUp() override {
    if (sandbox.isWindowsProgram()) GTEST_SKIP() << "shell redirections, FIFOs and TZDIR of a POSIX system";
  }
  std::string at(const std::string& name) const { return sandbox.directory() + "/" + name; }
  std::string configurationError() const {
    return "Error reading configuration. " + platform::quoted(sandbox.parameterFilePath()) + "\n";
  }

  ProgramSandbox sandbox;
};

// A calendar written over the parameter file (as the program itself now refuses to) is not a
// parameter file: the replay ends before the banner instead of running at 0, 0.
TEST_F(OutputFaults, ACalendarInPlaceOfTheParameterFileIsRefused) {
  Args args = kKuwait;
  args.insert(args.end(), {"--ics", at("phases.ics")});
  ASSERT_EQ(sandbox.run(args).status, 0);
  fs::copy_file(at("phases.ics"), sandbox.parameterFilePath(), fs::copy_options::overwrite_existing);
  const ProgramRun run = sandbox.run({});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, configurationError() + "Not a parameter file: none of its lines is an option of this program\n");
}

// A command line whose file could not be read back is not saved: the last one stays usable.
TEST_F(OutputFaults, ACommandLineLongerThanTheReadLimitKeepsTheLastOne) {
  ASSERT_EQ(sandbox.run(kKuwait).status, 0);
  Args longLine = kKuwait;
  for (int i = 0; i < 3000; ++i) longLine.insert(longLine.end(), {"--timezone", "asia/kuwait"});  // 69 KB
  const ProgramRun run = sandbox.run(longLine);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Could not save the command line to " + platform::quoted(sandbox.parameterFilePath()) +
                         ": it is longer than 64 KiB, the most the program reads back\n");
  EXPECT_EQ(run.parameterFile, kKuwaitFile);
  const ProgramRun replay = sandbox.run({});
  EXPECT_EQ(replay.status, 0) << replay.err;
}

// Every output, the texts of --version, --help and --about and the zone lists included, fails
// with status 1 and one message when standard output cannot be written: a full device (made in
// the sandbox, which needs root; the machine's /dev is never named) or a closed standard output.
TEST_F(OutputFaults, EveryOutputThatCannotBeWrittenFailsTheRun) {
  std::vector<std::string> redirections = {">&-"};
  if (::geteuid() == 0) {
    const std::string full = at("full");
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    redirections.push_back("> '" + full + "'");
  }
  const std::vector<std::string> commands = {"--version", "--help", "--about", "--list-zones", "--list-zones --dst",
                                             "--coords '1 2' --timezone utc --days 3"};
  for (const std::string& redirection : redirections) {
    for (const std::string& command : commands) {
      const std::string line = "cd '" + sandbox.directory() + "' && " + sandbox.shellProgram() + " " + command + " " + redirection +
                               " 2>err.txt; echo $? >status.txt";
      ASSERT_EQ(std::system(line.c_str()), 0);
      EXPECT_EQ(readWholeFile(at("status.txt")), "1\n") << command << " " << redirection;
      EXPECT_EQ(readWholeFile(at("err.txt")), "Error writing output.\n") << command << " " << redirection;
    }
  }
}

// A database folder (TZDIR) whose index file is a FIFO without a writer, or far too large, or
// names a version the program must take but whose zone file is a FIFO: the zone list, the hints
// and the summer note neither wait nor read without end; the runs end at once with the program's
// own copy of the database.
TEST_F(OutputFaults, AHostileZoneDatabaseNeitherBlocksNorFloods) {
  const std::string database = at("zoneinfo");
  fs::create_directories(database + "/Europe");
  ASSERT_EQ(::mkfifo((database + "/Europe/Helsinki").c_str(), 0644), 0);
  const std::string summerNote = "europe/helsinki is UTC+2 all year in the zone table; on this date the clocks there "
                                 "show UTC+3 (EEST): add --dst to follow them.\n";
  for (const int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind == 0 ? "tzdata.zi a FIFO" : kind == 1 ? "tzdata.zi of 64 MiB" : "Europe/Helsinki a FIFO in a newer database");
    fs::remove(database + "/tzdata.zi");
    if (kind == 0) {
      ASSERT_EQ(::mkfifo((database + "/tzdata.zi").c_str(), 0644), 0);
    } else {
      std::ofstream(database + "/tzdata.zi") << (kind == 2 ? "# version 2999a\n" : "") << "Z Europe/Helsinki 2 - EET\n";
      if (kind == 1) fs::resize_file(database + "/tzdata.zi", 64u << 20);  // sparse
    }
    const struct {
      Args args;
      int status;
      std::string err;
    } cases[] = {
        {{"--list-zones", "--dst"}, 0, ""},
        {{"--dst", "--timezone", "mars/olympus"}, 1, "Time zone not found: mars/olympus\n"},
        {{"--coords", "60.2 24.9", "--timezone", "europe/helsinki", "--start", "15-07-2026 12:00:00"}, 0, summerNote},
    };
    for (const auto& c : cases) {
      const auto started = std::chrono::steady_clock::now();
      const auto program = sandbox.start(c.args, {{"TZDIR", database}});
      const auto run = program->waitFor(std::chrono::seconds(10));
      ASSERT_TRUE(run.has_value()) << c.args.front() << " still runs";
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.args.front();
      EXPECT_EQ(run->status, c.status) << c.args.front();
      EXPECT_EQ(run->err, c.err) << c.args.front();
      if (c.args.front() == "--list-zones") {
        EXPECT_TRUE(contains(run->out, "Europe/Helsinki\t")) << run->out;
      }
    }
  }
}

// A saved switch followed by "false" is off: the window does not open. The sandbox's window
// program is replaced by a script that leaves a mark.
TEST_F(OutputFaults, ASavedGraphicsSwitchSetToFalseOpensNoWindow) {
  const std::string companion = at("velkaris-sky");
  std::ofstream(companion, std::ios::trunc) << "#!/bin/sh\necho opened >> '" << at("window.txt") << "'\n";
  fs::permissions(companion, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const std::string saved = "--coords\n1 2\n--timezone\nutc\n--start\n01-05-2024 12:00:00\n--graphics\n";
  sandbox.writeParameterFile(saved + "false\n");
  const ProgramRun off = sandbox.run({});
  EXPECT_EQ(off.status, 0) << off.err;
  EXPECT_TRUE(contains(off.out, "Arg: graphics Value: false\n"));
  EXPECT_FALSE(fs::exists(at("window.txt")));
  sandbox.writeParameterFile(saved + "true\n");
  const ProgramRun on = sandbox.run({});
  EXPECT_EQ(on.status, 0) << on.err;
  EXPECT_EQ(readWholeFile(at("window.txt")), "opened\n") << "the window opens when the switch is on";
}

// A value keeps its blanks when it is replayed: the calendar of a name ending with a blank is
// written under that name again, not under the trimmed one.
TEST_F(OutputFaults, AReplayedValueKeepsItsBlanks) {
  const std::string name = at("phases.ics ");
  Args args = kKuwait;
  args.insert(args.end(), {"--ics", name});
  ASSERT_EQ(sandbox.run(args).status, 0);
  ASSERT_TRUE(fs::exists(name));
  fs::remove(name);
  const ProgramRun replay = sandbox.run({});
  EXPECT_EQ(replay.status, 0) << replay.err;
  EXPECT_TRUE(fs::exists(name));
  EXPECT_FALSE(fs::exists(at("phases.ics")));
}

// Escape sequences in file names and values reach the terminal escaped, never raw.
TEST_F(OutputFaults, EscapeSequencesInMessagesAreQuoted) {
  Args calendar = kKuwait;
  calendar.insert(calendar.end(), {"--ics", at("no\x1b[2Jfolder/x.ics")});
  const ProgramRun run = sandbox.run(calendar);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Could not write the calendar to \"" + at("no\\x1b[2Jfolder/x.ics") +
                         "\": No such file or directory\n");
  const struct {
    Args args;
    std::string err;
  } values[] = {
      {{"--timezone", "\x1b]0;owned\x07"}, "Time zone not found: \"\\x1b]0;owned\\x07\"\n"},
      {{"--days", "5\x1b[A"}, "Invalid number of days: \"5\\x1b[A\" (a whole number from 1 to 3660).\n"},
      {{"--bogus\x9b"}, "Unknown or incomplete argument: \"--bogus\\x9b\"\n"},
  };
  for (const auto& c : values) {
    const ProgramRun refused = sandbox.run(c.args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, c.err);
    EXPECT_FALSE(contains(refused.out + refused.err, "\x1b")) << c.err;
  }
}

// A zone of the table keeps its fixed offset, and when the database's clocks there are on summer
// time a note on standard error says so and names --dst; the report is the same either way.
TEST_F(OutputFaults, ATableZoneOnSummerTimeGetsANote) {
  const Args helsinki = {"--coords", "60.17 24.94", "--timezone", "europe/helsinki", "--start", "15-07-2026 12:00:00"};
  const ProgramRun summer = sandbox.run(helsinki);
  EXPECT_EQ(summer.status, 0);
  EXPECT_EQ(summer.err, "europe/helsinki is UTC+2 all year in the zone table; on this date the clocks there show "
                        "UTC+3 (EEST): add --dst to follow them.\n");
  EXPECT_TRUE(contains(summer.out, "Time Zone: europe/helsinki TZ Offset: 2\n"));
  const ProgramRun withoutDatabase = sandbox.run(helsinki, "", "UTC", {{"TZDIR", at("no-database")}});
  EXPECT_EQ(withoutDatabase.err, summer.err) << "the program's own copy of the database gives the note too";
  EXPECT_EQ(withoutDatabase.out, summer.out) << "the note leaves the report as it is";
  const std::vector<Args> quiet = {
      {"--coords", "60.17 24.94", "--timezone", "europe/helsinki", "--start", "15-01-2026 12:00:00"},
      {"--coords", "60.17 24.94", "--timezone", "europe/helsinki", "--start", "15-07-2026 12:00:00", "--dst"},
      {"--coords", "60.17 24.94", "--timezone", "+02:00", "--start", "15-07-2026 12:00:00"},
      kKuwait,
  };
  for (const Args& args : quiet) {
    const ProgramRun run = sandbox.run(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "") << args[3] << " " << args[5];
  }
}

}  // namespace
