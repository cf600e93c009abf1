// Where the parameter file lives and how it is written when it is written in place: beside the
// program only in a folder of the user's own (the rows of root and of an ordinary user, the
// program run through setpriv as nobody when the test runs as root), concurrent saves of a
// hard-linked file that never tear it, and the file-size limit that leaves its old content.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/launcher.h"
#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "platform/output_file.h"
#include "platform/quoted_text.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const bool kRootUser = ::geteuid() == 0;

std::string kuwaitText() { return kKuwaitFile; }

class ParameterFilePlace : public testing::Test {
 protected:
  void SetUp() override {
    if (sandbox.isWindowsProgram()) GTEST_SKIP() << "owners and hard links of a POSIX system";
    ::chmod(sandbox.directory().c_str(), 0755);  // nobody may enter, not write
  }
  std::string at(const std::string& name) const { return sandbox.directory() + "/" + name; }
  // Whether a temporary file of the program is left in the folder.
  static bool temporaryLeft(const std::string& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
      if (entry.path().filename().string().starts_with(platform::kTemporaryFilePrefix)) return true;
    }
    return false;
  }

  ProgramSandbox sandbox;
};

// One case: who runs the program, who owns its folder and with which mode, and where the file goes.
struct PlaceCase {
  const char* what;
  bool asNobody;
  uid_t folderOwner;
  mode_t folderMode;
  bool beside;  // beside the program, else in the configuration folder
};

TEST_F(ParameterFilePlace, BesideTheProgramOnlyInAFolderOfTheUsersOwn) {
  if (!kRootUser) GTEST_SKIP() << "the folders' owners are set with chown (root)";
  const PlaceCase cases[] = {
      {"root, root's own folder", false, 0, 0755, true},
      {"root, a folder of another user (root may write it)", false, kNobody, 0755, false},
      {"nobody, nobody's own folder", true, kNobody, 0755, true},
      {"nobody, root's folder that everyone may write", true, 0, 0777, false},
      {"nobody, root's folder", true, 0, 0755, false},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asNobody && !nobodyUnavailable().empty()) continue;
    const std::string configuration = sandbox.directory() + "-config";
    fs::remove_all(configuration);
    fs::create_directory(configuration);
    ASSERT_EQ(::chown(configuration.c_str(), c.asNobody ? kNobody : 0, c.asNobody ? kNobody : 0), 0);
    sandbox.removeParameterFile();
    ASSERT_EQ(::chown(sandbox.directory().c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(sandbox.directory().c_str(), c.folderMode), 0);
    const std::map<std::string, std::string> environment = {{"XDG_CONFIG_HOME", configuration}};
    ProgramRun first, replay;
    {
      const Launcher launcher(c.asNobody ? kAsNobody : "");
      first = sandbox.run(kKuwait, "", "UTC", environment);
      replay = sandbox.run({}, "", "UTC", environment);
    }
    ASSERT_EQ(::chown(sandbox.directory().c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(sandbox.directory().c_str(), 0755), 0);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const std::string inConfiguration = configuration + "/velkaris/velkaris.ini";
    EXPECT_EQ(readWholeFile(c.beside ? sandbox.parameterFilePath() : inConfiguration), kuwaitText());
    EXPECT_FALSE(fs::exists(c.beside ? inConfiguration : sandbox.parameterFilePath()));
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_TRUE(contains(replay.out, "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n"));
    fs::remove_all(configuration);
  }
}

// Without HOME and XDG_CONFIG_HOME (a service), the configuration folder is the one of the
// account's home directory in the password database. nobody's home does not exist on Debian
// (/nonexistent), so the save is said and nothing is written anywhere.
TEST_F(ParameterFilePlace, WithoutHomeTheAccountsHomeDirectoryIsUsed) {
  if (const std::string why = nobodyUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const passwd* account = ::getpwuid(kNobody);
  if (account == nullptr || account->pw_dir == nullptr || fs::exists(account->pw_dir)) {
    GTEST_SKIP() << "nobody has a home directory here";
  }
  const std::string path = std::string(account->pw_dir) + "/.config/velkaris/velkaris.ini";
  ProgramRun run;
  {
    const Launcher launcher(kAsNobody + " env -u HOME -u XDG_CONFIG_HOME");
    run = sandbox.run(kKuwait);
  }
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.starts_with("Could not save the command line to " + platform::quoted(path) + ": ")) << run.err;
  EXPECT_FALSE(fs::exists(sandbox.parameterFilePath()));
}

// Rounds of savers started at once on a hard-linked parameter file (written in place), each with
// a command line of its own length, and replays among them: every replay reads one whole command
// line, and after each round the file holds one of the lines given.
TEST_F(ParameterFilePlace, ConcurrentSavesNeverTearAHardLinkedFile) {
  constexpr int kRounds = 5, kSavers = 200, kReplays = 20;
  const auto line = [](int saver) {
    return Args{"--coords", std::to_string(saver % 60) + "." + std::string(1 + saver % 9, '5') + " 47.9",
                "--timezone", "asia/kuwait", "--start", "01-05-2024 21:30:00"};
  };
  std::set<std::string> texts;
  for (int saver = 0; saver < kSavers; ++saver) {
    std::string text;
    for (const std::string& argument : line(saver)) text += argument + "\n";
    texts.insert(text);
  }
  ASSERT_EQ(sandbox.run(kKuwait).status, 0);
  fs::create_hard_link(sandbox.parameterFilePath(), at("linked.ini"));
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::unique_ptr<BackgroundProgram>> savers, replays;
    for (int saver = 0; saver < kSavers; ++saver) {
      savers.push_back(sandbox.start(line(saver)));
      if (saver % (kSavers / kReplays) == 0) replays.push_back(sandbox.start({}));
    }
    for (auto& program : savers) {
      const auto run = program->waitFor(std::chrono::seconds(60));
      ASSERT_TRUE(run.has_value());
      EXPECT_EQ(run->status, 0) << run->err;
      EXPECT_EQ(run->err, "") << "round " << round;
    }
    for (auto& program : replays) {
      const auto run = program->waitFor(std::chrono::seconds(60));
      ASSERT_TRUE(run.has_value());
      EXPECT_EQ(run->status, 0) << run->err;
      EXPECT_EQ(run->err, "") << "round " << round;
      EXPECT_TRUE(contains(run->out, "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n")) << run->out.substr(0, 300);
    }
    const auto text = sandbox.readParameterFile();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(texts.count(*text) + (*text == kKuwaitFile), 1u) << "round " << round << ": " << *text;
    EXPECT_EQ(fs::hard_link_count(at("linked.ini")), 2u);
  }
  EXPECT_FALSE(temporaryLeft(sandbox.directory()));
}

// The file-size limit (prlimit --fsize, SIGXFSZ at its default action) stops the save of a long
// command line: the parameter file written in place (hard-linked; or, as an ordinary user, the
// user's file in a folder the user may not write) keeps its old content, the run says why and
// ends with its own status, and no temporary file is left (the trial copy of the unwritable
// folder's case goes to TMPDIR, a folder of the sandbox).
TEST_F(ParameterFilePlace, AFileSizeLimitLeavesTheOldContentOfAFileWrittenInPlace) {
  if (std::system("prlimit --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "prlimit is missing";
  Args longLine = kKuwait;
  for (int i = 0; i < 10; ++i) longLine.insert(longLine.end(), {"--timezone", "asia/kuwait"});
  std::string quotedArguments;
  for (const std::string& argument : longLine) quotedArguments += " '" + argument + "'";
  const std::string temporary = at("tmp");
  fs::create_directory(temporary);
  ::chmod(temporary.c_str(), 0777);
  struct Case {
    const char* what;
    bool asNobody;
    std::string file;  // the parameter file, made with the old content
  };
  const std::string configuration = at("config");
  const Case cases[] = {
      {"a hard-linked file", false, sandbox.parameterFilePath()},
      {"nobody's file in a folder nobody may not write", true, configuration + "/velkaris/velkaris.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.asNobody && !nobodyUnavailable().empty()) continue;
    fs::create_directories(fs::path(c.file).parent_path());
    std::ofstream(c.file, std::ios::trunc) << kKuwaitFile;
    if (c.asNobody) {
      ASSERT_EQ(::chown(c.file.c_str(), kNobody, kNobody), 0);
    } else {
      fs::create_hard_link(c.file, at("linked.ini"));
    }
    const std::string command = "cd '" + sandbox.directory() + "' && (TMPDIR='" + temporary + "' XDG_CONFIG_HOME='" +
                                configuration + "' prlimit --fsize=200 " + (c.asNobody ? kAsNobody : "") + " " +
                                sandbox.shellProgram() + quotedArguments + "; echo $? >status.txt) 2>err.txt | cat >out.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readWholeFile(at("status.txt")), "0\n");
    EXPECT_EQ(readWholeFile(at("err.txt")),
              "Could not save the command line to " + platform::quoted(c.file) + ": File too large\n");
    EXPECT_TRUE(contains(readWholeFile(at("out.txt")).value_or(""), "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n"));
    EXPECT_EQ(readWholeFile(c.file), kKuwaitFile);
    EXPECT_FALSE(temporaryLeft(fs::path(c.file).parent_path().string()));
    EXPECT_FALSE(temporaryLeft(temporary));
    fs::remove(at("linked.ini"));
  }
}

}  // namespace
