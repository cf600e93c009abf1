// The files a run writes, the calendar (--ics) and the parameter file, on every kind of target a
// user can name: each made in the sandbox's own folder (devices too, with mknod, when the test runs
// as root; never the machine's /dev), then the run's status and message, and the target's type,
// content, mode, owner and links afterwards. As root, and, where the rules differ, as an ordinary
// user (the program run through setpriv as nobody, when the test runs as root).
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/launcher.h"
#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "platform/fifo_reader.h"
#include "platform/output_file.h"
#include "platform/quoted_text.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const bool kRoot = ::geteuid() == 0;
const std::string kOld = "old contents\n";

// What a path is after a run: its type ('-' missing, 'f' file, 'l' link, 'p' FIFO, 'c' character
// device, 'd' folder) and, for a file, its content and attributes.
struct Facts {
  char type = '-';
  std::string content;
  mode_t mode = 0;
  uid_t owner = 0;
  ino_t inode = 0;
  nlink_t links = 0;
  std::string linkTarget;
};

Facts factsOf(const std::string& path) {
  struct stat info {};
  Facts facts;
  if (::lstat(path.c_str(), &info) != 0) return facts;
  facts.mode = info.st_mode & 07777;
  facts.owner = info.st_uid;
  facts.inode = info.st_ino;
  facts.links = info.st_nlink;
  if (S_ISLNK(info.st_mode)) {
    facts.type = 'l';
    facts.linkTarget = fs::read_symlink(path).string();
  } else if (S_ISFIFO(info.st_mode)) {
    facts.type = 'p';
  } else if (S_ISCHR(info.st_mode)) {
    facts.type = 'c';
  } else if (S_ISDIR(info.st_mode)) {
    facts.type = 'd';
  } else {
    facts.type = 'f';
    facts.content = readWholeFile(path).value_or("");
  }
  return facts;
}

bool isCalendar(const std::string& text) {
  return text.starts_with("BEGIN:VCALENDAR\r\n") && text.ends_with("END:VCALENDAR\r\n");
}

std::string kuwaitFileWith(const std::string& calendarPath) {
  std::string text;
  for (const std::string& argument : kKuwait) text += argument + "\n";
  return text + "--ics\n" + calendarPath + "\n";
}

void writeFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  ::chmod(path.c_str(), mode);
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// One kind of target: how it is made (the path to name), and the run's expected result.
struct TargetCase {
  std::string kind;
  std::function<std::string()> make;
  int status;
  std::string reason;  // after "Could not ...: "; empty when the file is written
  std::function<void(const std::string& path)> check;
};

class OutputFiles : public testing::Test {
 protected:
  void SetUp() override {
    if (sandbox.isWindowsProgram()) GTEST_SKIP() << "file types and owners of a POSIX system";
    ::chmod(sandbox.directory().c_str(), 0755);  // nobody may enter, not write
  }
  std::string at(const std::string& name) const { return sandbox.directory() + "/" + name; }

  ProgramRun calendarRun(const std::string& path, const std::map<std::string, std::string>& environment = {}) const {
    Args args = kKuwait;
    args.insert(args.end(), {"--ics", path});
    return sandbox.run(args, "", "UTC", environment);
  }

  // A FIFO with a reader on a thread of its own.
  std::string fifoWithReader(const std::string& name) {
    ::mkfifo(at(name).c_str(), 0666);
    ::chmod(at(name).c_str(), 0666);  // whoever runs the program may write it
    reader_ = std::make_unique<FifoReader>(at(name));
    return at(name);
  }
  std::string readerText() { return reader_ ? reader_->finish() : std::string("no reader"); }

  std::string device(const std::string& name, unsigned minor) const {
    ::mknod(at(name).c_str(), S_IFCHR | 0666, makedev(1, minor));  // 1,3 null; 1,7 full
    ::chmod(at(name).c_str(), 0666);
    return at(name);
  }

  // Each row's run with the given command, its status and message, then the row's own checks.
  void runTable(const std::vector<TargetCase>& cases, const std::function<ProgramRun(const std::string&)>& runOn,
                const std::string& messageHead) {
    for (const TargetCase& c : cases) {
      SCOPED_TRACE(c.kind);
      const std::string path = c.make();
      const ProgramRun run = runOn(path);
      EXPECT_EQ(run.status, c.status) << run.err;
      EXPECT_EQ(run.err, c.reason.empty() ? "" : messageHead + platform::quoted(path) + ": " + c.reason + "\n");
      c.check(path);
      reader_.reset();
    }
  }

  ProgramSandbox sandbox;
  std::unique_ptr<FifoReader> reader_;
};

// --ics on every kind of target, as root.
TEST_F(OutputFiles, TheCalendarOnEveryKindOfTargetAsRoot) {
  if (!kRoot) GTEST_SKIP() << "devices and other users' files need root";
  const auto written = [](const std::string& path) {
    EXPECT_TRUE(isCalendar(factsOf(path).content)) << factsOf(path).content;
  };
  const auto kept = [](char type) {
    return [type](const std::string& path) { EXPECT_EQ(factsOf(path).type, type); };
  };
  ino_t hardLinkInode = 0;
  const std::string program = at("velkaris");
  const Facts programBefore = factsOf(program);
  const std::vector<TargetCase> cases = {
      {"missing", [&] { return at("new.ics"); }, 0, "",
       [&](const std::string& path) {
         written(path);
         EXPECT_EQ(factsOf(path).mode, newFileMode());
       }},
      {"regular, mode 0640", [&] { writeFile(at("regular.ics"), kOld, 0640); return at("regular.ics"); }, 0, "",
       [&](const std::string& path) {
         written(path);
         EXPECT_EQ(factsOf(path).mode, 0640u);
       }},
      {"read-only (0444): root writes it, as `>` does",
       [&] { writeFile(at("readonly.ics"), kOld, 0444); return at("readonly.ics"); }, 0, "",
       [&](const std::string& path) {
         written(path);
         EXPECT_EQ(factsOf(path).mode, 0444u);
       }},
      {"another user's file keeps its owner",
       [&] {
         writeFile(at("theirs.ics"), kOld, 0600);
         EXPECT_EQ(::chown(at("theirs.ics").c_str(), kNobody, kNobody), 0);
         return at("theirs.ics");
       },
       0, "",
       [&](const std::string& path) {
         written(path);
         EXPECT_EQ(factsOf(path).owner, kNobody);
         EXPECT_EQ(factsOf(path).mode, 0600u);
       }},
      {"hard link: written in place, not split",
       [&] {
         writeFile(at("linked.ics"), kOld);
         fs::create_hard_link(at("linked.ics"), at("other-name.ics"));
         hardLinkInode = factsOf(at("linked.ics")).inode;
         return at("linked.ics");
       },
       0, "",
       [&](const std::string& path) {
         written(path);
         written(at("other-name.ics"));
         EXPECT_EQ(factsOf(path).inode, hardLinkInode);
         EXPECT_EQ(factsOf(path).links, 2u);
       }},
      {"symbolic link to a file: the target is written, the link stays",
       [&] {
         writeFile(at("real.ics"), kOld);
         fs::create_symlink("real.ics", at("link.ics"));
         return at("link.ics");
       },
       0, "",
       [&](const std::string& path) {
         EXPECT_EQ(factsOf(path).linkTarget, "real.ics");
         written(at("real.ics"));
       }},
      {"symbolic link to a folder",
       [&] {
         fs::create_directory(at("folder-target"));
         fs::create_symlink("folder-target", at("folder-link.ics"));
         return at("folder-link.ics");
       },
       1, "Is a directory", [&](const std::string& path) { EXPECT_EQ(factsOf(path).linkTarget, "folder-target"); }},
      {"dangling symbolic link: its target is made",
       [&] {
         fs::create_symlink("made.ics", at("dangling.ics"));
         return at("dangling.ics");
       },
       0, "",
       [&](const std::string& path) {
         EXPECT_EQ(factsOf(path).type, 'l');
         written(at("made.ics"));
       }},
      {"FIFO with a reader", [&] { return fifoWithReader("reader.fifo"); }, 0, "",
       [&](const std::string& path) {
         EXPECT_TRUE(isCalendar(readerText()));
         EXPECT_EQ(factsOf(path).type, 'p');
       }},
      {"FIFO without a reader",
       [&] {
         ::mkfifo(at("lonely.fifo").c_str(), 0666);
         return at("lonely.fifo");
       },
       1, "no program is reading from it", kept('p')},
      {"character device null (mknod)", [&] { return device("null", 3); }, 0, "", kept('c')},
      {"character device full (mknod)", [&] { return device("full", 7); }, 1, "No space left on device", kept('c')},
      {"folder",
       [&] {
         fs::create_directory(at("folder.ics"));
         return at("folder.ics");
       },
       1, "Is a directory", kept('d')},
      {"the program itself", [&] { return program; }, 1, "it is this program",
       [&](const std::string& path) { EXPECT_EQ(factsOf(path).content, programBefore.content); }},
      {"the parameter file", [&] { return sandbox.parameterFilePath(); }, 1, "it is the parameter file",
       [&](const std::string& path) { EXPECT_EQ(factsOf(path).content, kuwaitFileWith(path)); }},
      {"a link to the parameter file",
       [&] {
         fs::create_symlink(sandbox.parameterFilePath(), at("settings-link.ics"));
         return at("settings-link.ics");
       },
       1, "it is the parameter file",
       [&](const std::string& path) {
         EXPECT_EQ(factsOf(sandbox.parameterFilePath()).content, kuwaitFileWith(path));
       }},
      {"a name of 255 bytes", [&] { return at(std::string(251, 'n') + ".ics"); }, 0, "", written},
  };
  runTable(cases, [this](const std::string& path) { return calendarRun(path); }, "Could not write the calendar to ");
  EXPECT_EQ(::access(program.c_str(), X_OK), 0);
}

// --ics as an ordinary user: what root may do and such a user may not.
TEST_F(OutputFiles, TheCalendarAsAnOrdinaryUser) {
  if (const std::string why = nobodyUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string own = at("own");
  fs::create_directory(own);
  ASSERT_EQ(::chown(own.c_str(), kNobody, kNobody), 0);
  const auto nobodysFile = [&](const std::string& path, mode_t mode) {
    writeFile(path, kOld, mode);
    EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    return path;
  };
  const auto unchanged = [](const std::string& path) { EXPECT_EQ(factsOf(path).content, kOld); };
  ino_t inode = 0;
  const std::vector<TargetCase> cases = {
      {"missing, in the user's folder", [&] { return own + "/new.ics"; }, 0, "",
       [](const std::string& path) {
         EXPECT_TRUE(isCalendar(factsOf(path).content));
         EXPECT_EQ(factsOf(path).owner, kNobody);
       }},
      {"missing, in a folder the user may not write", [&] { return at("new.ics"); }, 1, "Permission denied",
       [](const std::string& path) { EXPECT_EQ(factsOf(path).type, '-'); }},
      {"read-only (0444), the user's own", [&] { return nobodysFile(own + "/readonly.ics", 0444); }, 1,
       "Permission denied", unchanged},
      {"another user's file", [&] { writeFile(at("roots.ics"), kOld, 0644); return at("roots.ics"); }, 1,
       "Permission denied", unchanged},
      {"the user's file in a folder the user may not write: written in place",
       [&] {
         nobodysFile(at("mine.ics"), 0644);
         inode = factsOf(at("mine.ics")).inode;
         return at("mine.ics");
       },
       0, "",
       [&](const std::string& path) {
         EXPECT_TRUE(isCalendar(factsOf(path).content));
         EXPECT_EQ(factsOf(path).inode, inode);
       }},
      {"character device null (mknod)", [&] { return device("null", 3); }, 0, "",
       [](const std::string& path) { EXPECT_EQ(factsOf(path).type, 'c'); }},
      {"FIFO with a reader", [&] { return fifoWithReader("reader.fifo"); }, 0, "",
       [&](const std::string&) { EXPECT_TRUE(isCalendar(readerText())); }},
  };
  const std::string configuration = own + "/config";  // the parameter file goes there
  const Launcher asNobody(kAsNobody);
  runTable(cases, [&](const std::string& path) { return calendarRun(path, {{"XDG_CONFIG_HOME", configuration}}); },
           "Could not write the calendar to ");
}

// The parameter file on every kind of target, as root: a save that fails is said and the run
// goes on with its status unchanged.
TEST_F(OutputFiles, TheParameterFileOnEveryKindOfTargetAsRoot) {
  if (!kRoot) GTEST_SKIP() << "devices and other users' files need root";
  const std::string file = sandbox.parameterFilePath();
  std::string kuwaitText;
  for (const std::string& argument : kKuwait) kuwaitText += argument + "\n";
  const auto saved = [&](const std::string& path) { EXPECT_EQ(factsOf(path).content, kuwaitText); };
  ino_t inode = 0;
  const std::vector<TargetCase> cases = {
      {"missing", [&] { return file; }, 0, "", saved},
      {"regular, mode 0600", [&] { writeFile(file, kOld, 0600); return file; }, 0, "",
       [&](const std::string& path) {
         saved(path);
         EXPECT_EQ(factsOf(path).mode, 0600u);
       }},
      {"another user's file keeps its owner",
       [&] {
         writeFile(file, kOld, 0644);
         EXPECT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
         return file;
       },
       0, "",
       [&](const std::string& path) {
         saved(path);
         EXPECT_EQ(factsOf(path).owner, kNobody);
       }},
      {"a symbolic link kept by a dotfile manager",
       [&] {
         fs::create_directory(at("dotfiles"));
         writeFile(at("dotfiles/velkaris.ini"), kOld);
         fs::create_symlink("dotfiles/velkaris.ini", file);
         return file;
       },
       0, "",
       [&](const std::string& path) {
         EXPECT_EQ(factsOf(path).linkTarget, "dotfiles/velkaris.ini");
         saved(at("dotfiles/velkaris.ini"));
         const ProgramRun replay = sandbox.run({});
         EXPECT_EQ(replay.status, 0) << replay.err;
         EXPECT_NE(replay.out.find("Date-Time: 01-05-2024 21:30:00 (asia/kuwait)"), std::string::npos);
       }},
      {"hard link",
       [&] {
         writeFile(at("shared.ini"), kOld);
         fs::create_hard_link(at("shared.ini"), file);
         inode = factsOf(file).inode;
         return file;
       },
       0, "",
       [&](const std::string& path) {
         saved(at("shared.ini"));
         EXPECT_EQ(factsOf(path).inode, inode);
       }},
      {"dangling symbolic link", [&] { fs::create_symlink("made.ini", file); return file; }, 0, "",
       [&](const std::string&) { saved(at("made.ini")); }},
      {"symbolic link to a folder",
       [&] {
         fs::create_directory(at("folder"));
         fs::create_symlink("folder", file);
         return file;
       },
       0, "Is a directory", [](const std::string& path) { EXPECT_EQ(factsOf(path).linkTarget, "folder"); }},
      {"FIFO with a reader", [&] { return fifoWithReader(fs::path(file).filename().string()); }, 0, "",
       [&](const std::string&) { EXPECT_EQ(readerText(), kuwaitText); }},
      {"character device null (mknod)", [&] { return device(fs::path(file).filename().string(), 3); }, 0, "",
       [](const std::string& path) { EXPECT_EQ(factsOf(path).type, 'c'); }},
      {"character device full (mknod)", [&] { return device(fs::path(file).filename().string(), 7); }, 0,
       "No space left on device", [](const std::string& path) { EXPECT_EQ(factsOf(path).type, 'c'); }},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.kind);
    std::error_code ignored;
    fs::remove_all(file, ignored);
    const std::string path = c.make();
    const ProgramRun run = sandbox.run(kKuwait);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.reason.empty() ? "" : "Could not save the command line to " + platform::quoted(path) + ": " +
                                                   c.reason + "\n");
    EXPECT_NE(run.out.find("--------------------01-05-2024 21:30:00--------------------"), std::string::npos);
    c.check(path);
    reader_.reset();
  }
}

// The parameter file as an ordinary user: one the user may not write is said and kept.
TEST_F(OutputFiles, AReadOnlyParameterFileAsAnOrdinaryUser) {
  if (const std::string why = nobodyUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string configuration = at("config");
  fs::create_directories(configuration + "/velkaris");
  const std::string file = configuration + "/velkaris/velkaris.ini";
  writeFile(file, kOld, 0444);
  for (const char* path : {"config", "config/velkaris", "config/velkaris/velkaris.ini"}) {
    ASSERT_EQ(::chown(at(path).c_str(), kNobody, kNobody), 0);
  }
  const Launcher asNobody(kAsNobody);
  const ProgramRun run = sandbox.run(kKuwait, "", "UTC", {{"XDG_CONFIG_HOME", configuration}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "Could not save the command line to " + platform::quoted(file) + ": Permission denied\n");
  EXPECT_EQ(factsOf(file).content, kOld);
}

// --ics naming standard output itself: the calendar follows the report there, as with "-", instead
// of replacing the file the report went to (the sandbox sends standard output to a file). The
// name is a link of the sandbox to the process's descriptor 1, as /dev/stdout is, or the file
// itself; the machine's /dev is never named.
// A calendar file that is the file standard output goes to is written as "-" is: the calendar
// alone, through standard output.
TEST_F(OutputFiles, ACalendarNamingStandardOutputIsWrittenAsStandardOutput) {
  fs::create_symlink("/proc/self/fd/1", at("stdout-link"));
  for (const std::string& path : {at("stdout-link"), at(".stdout")}) {
    const ProgramRun run = calendarRun(path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("BEGIN:VCALENDAR")) << path;
    EXPECT_EQ(run.out.find("Date-Time: "), std::string::npos);
    EXPECT_TRUE(isCalendar(run.out));
    Args json = kKuwait;
    json.insert(json.end(), {"--json", "--ics", path});
    const ProgramRun refused = sandbox.run(json);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Lat: 29.3 Long: 47.9\n--ics " + platform::quoted(path) +
                               " cannot go with --json: it is standard output, which holds the JSON document.\n");
  }
}

// Whether a file of the folder is a temporary file of the program.
bool isTemporary(const fs::path& path) { return path.filename().string().starts_with(platform::kTemporaryFilePrefix); }

// Waits up to two seconds for a temporary file to appear in the folder watched by `watch`;
// false when the program ended first.
bool temporaryAppeared(int watch, BackgroundProgram& program) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  alignas(inotify_event) char buffer[4096];
  while (std::chrono::steady_clock::now() < end) {
    const ssize_t length = ::read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && isTemporary(event->name)) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    if (length <= 0) {
      siginfo_t ended{};
      if (::waitid(P_PID, static_cast<id_t>(program.pid()), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  return false;
}

// SIGINT, SIGTERM and SIGHUP during the saves of real runs leave no temporary file, and each
// file is the old one or the new one whole. The parameter file (a command line that changes each
// round) and the calendar are saved in turn; the signal comes as soon as the temporary file
// appears, or a little later (a different delay each round).
TEST_F(OutputFiles, SignalsDuringSavesLeaveNoTemporaryFiles) {
  constexpr int kRounds = 200;
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, sandbox.directory().c_str(), IN_CREATE), 0);
  const std::string calendar = at(std::string(251, 'c') + ".ics");  // the longest name, too
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  int signalled = 0, duringSave = 0, leftovers = 0, broken = 0;
  const auto started = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) {
    const bool parameterRound = round % 2 == 0;
    // A parameter round changes the command line (the minute); a calendar round repeats the last
    // one, so the parameter file is left alone and the calendar is the save in progress.
    const std::string start = "01-05-2024 21:" + std::to_string(10 + (parameterRound ? round / 2 % 40 : (round - 1) / 2 % 40)) + ":00";
    const auto program = sandbox.start({"--coords", "29.3 47.9", "--timezone", "utc", "--start", start, "--ics", calendar});
    const bool caught = temporaryAppeared(watch, *program);
    if (caught) {
      std::this_thread::sleep_for(std::chrono::microseconds(100 * (round % 7)));
      ::kill(program->pid(), signals[round % 3]);
    }
    const auto run = program->waitFor(std::chrono::seconds(10));
    ASSERT_TRUE(run.has_value());
    signalled += run->status == -1;
    duringSave += caught && run->status == -1;
    for (const auto& entry : fs::directory_iterator(sandbox.directory())) leftovers += isTemporary(entry.path());
    const auto text = readWholeFile(calendar);
    broken += text && !isCalendar(*text);
    const auto saved = sandbox.readParameterFile();
    broken += saved && !saved->starts_with("--coords\n29.3 47.9\n--timezone\nutc\n--start\n01-05-2024 21:");
  }
  ::close(watch);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << kRounds << " runs in " << seconds << " s: " << signalled << " ended by a signal, " << duringSave
            << " of them after a temporary file appeared; " << leftovers << " temporary files left, " << broken
            << " broken files\n";
  RecordProperty("ended_during_save", duringSave);
  EXPECT_EQ(leftovers, 0);
  EXPECT_EQ(broken, 0);
  EXPECT_GE(duringSave, kRounds / 4) << "the signals mostly came too late to test anything";
}

}  // namespace
