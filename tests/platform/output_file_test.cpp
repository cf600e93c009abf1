// writeOutputFile on every kind of target a user can name, each made in the test's own temporary
// folder (devices too, with mknod, when the test runs as root; never the machine's /dev): the
// result, and the target's content, type, mode, owner and links afterwards. Some rules differ for
// root, as they do for the shell's `>`: root may write a file of mode 0444, and keeps another
// user's file owned by that user; an ordinary user may not write a file of mode 0444.
#include "golden.h"
#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fifo_reader.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using platform::FileErrorKind;

const char* kindName(FileErrorKind kind) {
  switch (kind) {
    case FileErrorKind::PermissionDenied: return "PermissionDenied";
    case FileErrorKind::IsADirectory: return "IsADirectory";
    case FileErrorKind::IsTheProgramItself: return "IsTheProgramItself";
    case FileErrorKind::IsAvoided: return "IsAvoided";
    case FileErrorKind::UnsupportedFileType: return "UnsupportedFileType";
    case FileErrorKind::NoReader: return "NoReader";
    case FileErrorKind::NoSpace: return "NoSpace";
    case FileErrorKind::NameTooLong: return "NameTooLong";
    case FileErrorKind::NoSuchDirectory: return "NoSuchDirectory";
    case FileErrorKind::NotWritable: return "NotWritable";
    case FileErrorKind::Other: return "Other";
  }
  return "?";
}

// "written", or the kind of failure, for readable comparisons.
std::string outcome(const tl::expected<void, platform::FileError>& result) {
  return result ? "written" : kindName(result.error().kind);
}

const bool kRoot = ::geteuid() == 0;
constexpr uid_t kOtherUser = 65534;  // nobody / nogroup
constexpr const char* kOld = "old contents\n";
constexpr const char* kNew = "BEGIN:VCALENDAR\r\nnew contents\r\n";

void write(const fs::path& path, const std::string& contents) { std::ofstream(path, std::ios::binary) << contents; }

struct stat lstatOf(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info;
}
mode_t permissions(const fs::path& path) { return lstatOf(path).st_mode & 07777; }

// The folder of one case under a fresh temporary folder, and whether a temporary file was left.
class OutputFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velkaris-output-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    savedMask_ = ::umask(022);
  }
  void TearDown() override {
    ::umask(savedMask_);
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {  // folders made read-only
      if (entry.is_directory() && !entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(root_, ignored);
  }

  static bool temporaryLeft(const fs::path& directory) {
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
      if (entry.path().filename().string().starts_with(platform::kTemporaryFilePrefix)) return true;
    }
    return false;
  }

  fs::path root_;
  mode_t savedMask_ = 0;
};

struct TargetCase {
  const char* what;
  bool rootOnly;
  // Makes the target in the folder and gives the path to write and the files to avoid.
  std::function<fs::path(const fs::path& folder, platform::OutputFileOptions& options)> make;
  const char* expected;  // "written" or the failure's kind
  std::function<void(const fs::path& folder)> check;  // the state afterwards
};

fs::path existingFile(const fs::path& folder, const char* name, mode_t mode) {
  write(folder / name, kOld);
  fs::permissions(folder / name, fs::perms(mode));
  return folder / name;
}

void expectFile(const fs::path& path, const std::string& contents, mode_t mode) {
  EXPECT_TRUE(S_ISREG(lstatOf(path).st_mode)) << path;
  EXPECT_EQ(readFileText(path), contents) << path;
  EXPECT_EQ(permissions(path), mode) << path;
}

void expectLink(const fs::path& link, const fs::path& target) {
  EXPECT_TRUE(fs::is_symlink(link)) << link;
  EXPECT_EQ(fs::read_symlink(link), target) << link;
}

// Regular files, links and folders: the same rules for every user but where `>` differs for root.
std::vector<TargetCase> fileCases() {
  return {
      {"missing: created with the usual mode", false, [](auto& f, auto&) { return f / "new.ics"; }, "written",
       [](auto& f) { expectFile(f / "new.ics", kNew, 0644); }},
      {"regular: replaced, mode kept", false, [](auto& f, auto&) { return existingFile(f, "a.ics", 0640); }, "written",
       [](auto& f) { expectFile(f / "a.ics", kNew, 0640); }},
      {"read-only 0444", false, [](auto& f, auto&) { return existingFile(f, "ro.ics", 0444); },
       kRoot ? "written" : "PermissionDenied", [](auto& f) { expectFile(f / "ro.ics", kRoot ? kNew : kOld, 0444); }},
      {"another user's file (root keeps its owner)", true,
       [](auto& f, auto&) {
         const fs::path path = existingFile(f, "theirs.ics", 0600);
         EXPECT_EQ(::chown(path.c_str(), kOtherUser, kOtherUser), 0);
         return path;
       },
       "written",
       [](auto& f) {
         expectFile(f / "theirs.ics", kNew, 0600);
         EXPECT_EQ(lstatOf(f / "theirs.ics").st_uid, kOtherUser);
         EXPECT_EQ(lstatOf(f / "theirs.ics").st_gid, kOtherUser);
       }},
      {"hard link: written in place, links kept", false,
       [](auto& f, auto&) {
         fs::create_hard_link(existingFile(f, "first.ics", 0640), f / "second.ics");
         return f / "second.ics";
       },
       "written",
       [](auto& f) {
         expectFile(f / "first.ics", kNew, 0640);
         EXPECT_EQ(lstatOf(f / "first.ics").st_ino, lstatOf(f / "second.ics").st_ino);
         EXPECT_EQ(lstatOf(f / "first.ics").st_nlink, 2u);
       }},
      {"symbolic link to a file: the target replaced, the link kept", false,
       [](auto& f, auto&) {
         existingFile(f, "real.ini", 0600);
         fs::create_symlink("real.ini", f / "link.ini");
         return f / "link.ini";
       },
       "written",
       [](auto& f) {
         expectLink(f / "link.ini", "real.ini");
         expectFile(f / "real.ini", kNew, 0600);
       }},
      {"chain of links, relative targets from each link's folder", false,
       [](auto& f, auto&) {
         fs::create_directories(f / "dots" / "store");
         existingFile(f / "dots" / "store", "real.ini", 0644);
         fs::create_symlink("store/real.ini", f / "dots" / "middle.ini");
         fs::create_symlink("dots/middle.ini", f / "first.ini");
         return f / "first.ini";
       },
       "written",
       [](auto& f) {
         expectLink(f / "first.ini", "dots/middle.ini");
         expectLink(f / "dots" / "middle.ini", "store/real.ini");
         expectFile(f / "dots" / "store" / "real.ini", kNew, 0644);
       }},
      {"symbolic link to a folder", false,
       [](auto& f, auto&) {
         fs::create_directory(f / "folder");
         fs::create_symlink("folder", f / "link");
         return f / "link";
       },
       "IsADirectory",
       [](auto& f) {
         expectLink(f / "link", "folder");
         EXPECT_TRUE(fs::is_empty(f / "folder"));
       }},
      {"dangling link: its target created", false,
       [](auto& f, auto&) {
         fs::create_symlink("made.ics", f / "link.ics");
         return f / "link.ics";
       },
       "written",
       [](auto& f) {
         expectLink(f / "link.ics", "made.ics");
         expectFile(f / "made.ics", kNew, 0644);
       }},
      {"dangling link into a missing folder", false,
       [](auto& f, auto&) {
         fs::create_symlink("missing/made.ics", f / "link.ics");
         return f / "link.ics";
       },
       "NoSuchDirectory", [](auto& f) { expectLink(f / "link.ics", "missing/made.ics"); }},
      {"folder", false,
       [](auto& f, auto&) {
         fs::create_directory(f / "folder");
         return f / "folder";
       },
       "IsADirectory", [](auto& f) { EXPECT_TRUE(fs::is_empty(f / "folder")); }},
      {"missing folder", false, [](auto& f, auto&) { return f / "missing" / "new.ics"; }, "NoSuchDirectory",
       [](auto& f) { EXPECT_FALSE(fs::exists(f / "missing")); }},
      {"a name of 255 bytes", false, [](auto& f, auto&) { return f / std::string(255, 'n'); }, "written",
       [](auto& f) { expectFile(f / std::string(255, 'n'), kNew, 0644); }},
      {"a name of 256 bytes", false, [](auto& f, auto&) { return f / std::string(256, 'n'); }, "NameTooLong",
       [](auto& f) { EXPECT_TRUE(fs::is_empty(f)); }},
  };
}

// Files that must not be written: the program itself, the avoided files under other names, a
// folder that refuses new files.
std::vector<TargetCase> refusalCases() {
  return {
      {"the program itself, through a link", false,
       [](auto& f, auto&) {
         fs::create_symlink(fs::read_symlink("/proc/self/exe"), f / "velkaris");
         return f / "velkaris";
       },
       "IsTheProgramItself", [](auto&) {}},
      {"the parameter file, named through a link", false,
       [](auto& f, auto& options) {
         options.avoid = {(f / "velkaris.ini").string()};
         existingFile(f, "velkaris.ini", 0644);
         fs::create_symlink("velkaris.ini", f / "calendar.ics");
         return f / "calendar.ics";
       },
       "IsAvoided", [](auto& f) { expectFile(f / "velkaris.ini", kOld, 0644); }},
      {"the parameter file, not there yet, named with ..", false,
       [](auto& f, auto& options) {
         options.avoid = {(f / "velkaris.ini").string()};
         fs::create_directory(f / "sub");
         return f / "sub" / ".." / "velkaris.ini";
       },
       "IsAvoided", [](auto& f) { EXPECT_FALSE(fs::exists(f / "velkaris.ini")); }},
      {"another file than the avoided one", false,
       [](auto& f, auto& options) {
         options.avoid = {(f / "velkaris.ini").string()};
         existingFile(f, "velkaris.ini", 0644);
         return f / "calendar.ics";
       },
       "written", [](auto& f) { expectFile(f / "calendar.ics", kNew, 0644); }},
      {"a writable file in a folder that refuses new files: written in place", false,
       [](auto& f, auto&) {
         fs::create_directory(f / "locked");
         const fs::path path = existingFile(f / "locked", "a.ics", 0644);
         fs::permissions(f / "locked", fs::perms(0555));
         return path;
       },
       "written", [](auto& f) { expectFile(f / "locked" / "a.ics", kNew, 0644); }},
      {"a new file in a folder that refuses new files", false,
       [](auto& f, auto&) {
         fs::create_directory(f / "locked");
         fs::permissions(f / "locked", fs::perms(0555));
         return f / "locked" / "new.ics";
       },
       kRoot ? "written" : "PermissionDenied", [](auto&) {}},
  };
}

// Devices, FIFOs and sockets are written directly and stay what they are.
std::vector<TargetCase> specialFileCases() {
  const auto device = [](const char* name, unsigned major, unsigned minor, mode_t type) {
    return [=](const fs::path& f, platform::OutputFileOptions&) {
      EXPECT_EQ(::mknod((f / name).c_str(), type | 0666, makedev(major, minor)), 0) << name;
      return f / name;
    };
  };
  const auto still = [](const char* name, mode_t type) {
    return [=](const fs::path& f) { EXPECT_EQ(lstatOf(f / name).st_mode & S_IFMT, type) << name; };
  };
  return {
      {"FIFO without a reader: fails at once", false,
       [](auto& f, auto&) {
         ::mkfifo((f / "pipe").c_str(), 0600);
         return f / "pipe";
       },
       "NoReader", still("pipe", S_IFIFO)},
      {"socket", false,
       [](auto& f, auto&) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         (f / "socket").string().copy(address.sun_path, sizeof address.sun_path - 1);
         EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
         return f / "socket";
       },
       "NoReader", still("socket", S_IFSOCK)},
      {"character device null (mknod c 1 3)", true, device("null", 1, 3, S_IFCHR), "written", still("null", S_IFCHR)},
      {"character device full (mknod c 1 7)", true, device("full", 1, 7, S_IFCHR), "NoSpace", still("full", S_IFCHR)},
      {"link to the device full", true,
       [=](auto& f, auto& options) {
         fs::create_symlink(device("full", 1, 7, S_IFCHR)(f, options).filename(), f / "stdout");
         return f / "stdout";
       },
       "NoSpace",
       [=](auto& f) {
         still("full", S_IFCHR)(f);
         expectLink(f / "stdout", "full");
       }},
      {"block device: refused, never opened", true, device("disk", 7, 255, S_IFBLK), "UnsupportedFileType",
       still("disk", S_IFBLK)},
  };
}

void runCases(const fs::path& root, const std::vector<TargetCase>& cases) {
  int index = 0;
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = root / std::to_string(index++);
    fs::create_directory(folder);
    if (c.rootOnly && !kRoot) continue;  // needs root: mknod, chown
    platform::OutputFileOptions options;
    const fs::path path = c.make(folder, options);
    ::alarm(20);  // a write that waits for ever ends the test
    const auto result = platform::writeOutputFile(path.string(), kNew, options);
    ::alarm(0);
    EXPECT_EQ(outcome(result), c.expected);
    if (!result) {
      EXPECT_EQ(result.error().path, path.string());
    }
    c.check(folder);
  }
}

TEST_F(OutputFile, RegularFilesLinksAndFoldersByTheirKind) {
  runCases(root_, fileCases());
  EXPECT_FALSE(temporaryLeft(root_));
}

TEST_F(OutputFile, RefusesTheProgramTheAvoidedFilesAndWhatTheUserMayNotCreate) {
  runCases(root_, refusalCases());
  EXPECT_FALSE(temporaryLeft(root_));
}

TEST_F(OutputFile, WritesDevicesFifosAndSocketsDirectly) {
  runCases(root_, specialFileCases());
  EXPECT_FALSE(temporaryLeft(root_));
}

TEST_F(OutputFile, WritesAFifoWithAReaderWholeAndLeavesItAFifo) {
  // More than a pipe's buffer, so the writer waits for the reader in between.
  std::string contents;
  for (int line = 0; contents.size() < (1u << 20); ++line) contents += "DTSTART:" + std::to_string(line) + "\r\n";
  const fs::path fifo = root_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("pipe", root_ / "link");
  for (const fs::path& path : {fifo, root_ / "link"}) {
    FifoReader reader(fifo.string());
    ASSERT_TRUE(reader.opened());
    EXPECT_EQ(outcome(platform::writeOutputFile(path.string(), contents)), "written") << path;
    EXPECT_EQ(reader.finish(), contents) << path;
    EXPECT_TRUE(S_ISFIFO(lstatOf(fifo).st_mode));
  }
}

// /dev/stdout redirected to a file leads through /proc/self/fd/1 to that file: it is written in
// place, so the shell's open file gets the bytes (a replacement would leave it writing to a file
// without a name), even when the file has no name any more (/proc then shows "name (deleted)").
TEST_F(OutputFile, AFileOpenedByTheProcessIsWrittenInPlaceThroughProc) {
  for (const bool unlinked : {false, true}) {
    SCOPED_TRACE(unlinked ? "file without a name" : "named file");
    const fs::path file = root_ / "redirected.txt";
    write(file, std::string(100, 'o'));
    const int fd = ::open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    if (unlinked) fs::remove(file);
    const fs::path link = root_ / "stdout";
    fs::create_symlink("/proc/self/fd/" + std::to_string(fd), link);
    EXPECT_EQ(outcome(platform::writeOutputFile(link.string(), kNew)), "written");
    char buffer[256] = {};
    const ssize_t count = ::pread(fd, buffer, sizeof buffer, 0);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(count, 0))), kNew);
    ::close(fd);
    EXPECT_EQ(fs::exists(file), !unlinked);
    EXPECT_TRUE(fs::is_symlink(link));
    fs::remove(link);
    fs::remove(file);
    EXPECT_TRUE(fs::is_empty(root_));
  }
}

TEST_F(OutputFile, AReaderThatGoesAwayGivesNoReaderInsteadOfEndingTheProcess) {
  const fs::path fifo = root_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::thread closer([reader] {
    ::usleep(100000);  // the writer has filled the pipe and waits
    ::close(reader);
  });
  const auto result = platform::writeOutputFile(fifo.string(), std::string(1 << 20, 'x'));
  closer.join();
  EXPECT_EQ(outcome(result), "NoReader");
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

TEST_F(OutputFile, ReplacingLeavesTheSignalActionsAsTheyWere) {
  std::signal(SIGHUP, SIG_IGN);  // as under nohup
  ASSERT_TRUE(platform::writeOutputFile((root_ / "a.ics").string(), kNew));
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
  struct sigaction hangUp {};
  sigaction(SIGHUP, nullptr, &hangUp);
  EXPECT_EQ(hangUp.sa_handler, SIG_IGN);
  std::signal(SIGHUP, SIG_DFL);
}

TEST_F(OutputFile, RemovesThisProgramsTemporaryFilesOlderThanADayOnTheNextSave) {
  const auto aged = [this](const char* name, int hours) {
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - hours * 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root_ / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
  };
  struct Leftover {
    const char* name;
    int hoursOld;
    bool removed;
  };
  const Leftover leftovers[] = {
      {".velkaris-Ab3dE9", 25, true},   // a save ended by a kill two days ago
      {".velkaris-Fresh1", 23, false},  // maybe another run's, still writing
      {".velkaris-toolong", 48, false}, // not a name this program makes
      {"notes.velkaris-x", 48, false},
      {"velkaris.ini", 48, false},
  };
  for (const Leftover& leftover : leftovers) {
    write(root_ / leftover.name, "x");
    aged(leftover.name, leftover.hoursOld);
  }
  fs::create_directory(root_ / ".velkaris-Folder");
  aged(".velkaris-Folder", 48);
  fs::create_symlink("velkaris.ini", root_ / ".velkaris-Linked");
  aged(".velkaris-Linked", 48);
  if (kRoot) {
    write(root_ / ".velkaris-Theirs", "x");
    ASSERT_EQ(::chown((root_ / ".velkaris-Theirs").c_str(), kOtherUser, kOtherUser), 0);
    aged(".velkaris-Theirs", 48);
  }

  ASSERT_TRUE(platform::writeOutputFile((root_ / "calendar.ics").string(), kNew));
  for (const Leftover& leftover : leftovers) EXPECT_EQ(fs::exists(root_ / leftover.name), !leftover.removed) << leftover.name;
  for (const char* kept : {".velkaris-Folder", ".velkaris-Linked", ".velkaris-Theirs"}) {
    EXPECT_EQ(fs::exists(fs::symlink_status(root_ / kept)), kRoot || std::string(kept) != ".velkaris-Theirs") << kept;
  }
}

// The file-size limit (RLIMIT_FSIZE) stops a write of 10 000 bytes at 4 096, with SIGXFSZ at its
// default action (which would end the process): every kind of regular target keeps its old bytes
// and its links, the write fails with "File too large", and no temporary file is left. A child
// process takes the limit, so a failure cannot end the test itself.
TEST_F(OutputFile, AFileSizeLimitLeavesTheOldContentOfEveryRegularTarget) {
  struct Case {
    const char* what;
    bool ordinaryUserOnly;  // root may create files in a folder of mode 0555
    std::function<fs::path(const fs::path& folder)> make;
  };
  const Case cases[] = {
      {"a file replaced through a temporary file", false, [](const fs::path& folder) { return existingFile(folder, "a.ics", 0644); }},
      {"a hard-linked file, written in place", false,
       [](const fs::path& folder) {
         fs::create_hard_link(existingFile(folder, "a.ics", 0644), folder / "b.ics");
         return folder / "a.ics";
       }},
      {"a file in a folder the user may not write, written in place", true,
       [](const fs::path& folder) {
         const fs::path file = existingFile(folder, "a.ics", 0644);
         fs::permissions(folder, fs::perms(0555));
         return file;
       }},
  };
  for (const Case& c : cases) {
    if (c.ordinaryUserOnly && kRoot) continue;
    SCOPED_TRACE(c.what);
    const fs::path folder = root_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path target = c.make(folder);
    const nlink_t links = lstatOf(target).st_nlink;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_DFL);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 4096;
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const auto result = platform::writeOutputFile(target.string(), std::string(10000, 'n'));
      ::_exit(result ? 0 : result.error().reason == "File too large" ? 3 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(readFileText(target), kOld);
    EXPECT_EQ(lstatOf(target).st_nlink, links);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_FALSE(temporaryLeft(folder));
  }
}

// A file written in place is written under its exclusive advisory lock, and read under the shared
// one: while another process's save holds the lock (here a descriptor of the test's own), the
// write waits and the file keeps its old bytes, and a reader waits for the save to end.
TEST_F(OutputFile, AFileWrittenInPlaceWaitsForTheLockAndAReaderForTheWrite) {
  using namespace std::chrono_literals;
  const fs::path file = existingFile(root_, "a.ini", 0644);
  fs::create_hard_link(file, root_ / "b.ini");
  const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::atomic<bool> written{false};
  std::thread writer([&] {
    EXPECT_EQ(outcome(platform::writeOutputFile(file.string(), kNew)), "written");
    written = true;
  });
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(written);
  EXPECT_EQ(readFileText(file), kOld);
  ::flock(held, LOCK_UN);
  writer.join();
  EXPECT_EQ(readFileText(root_ / "b.ini"), kNew);

  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::atomic<bool> read{false};
  std::thread reader([&] {
    EXPECT_EQ(platform::readRegularFile(file.string(), 1 << 20).text, std::optional<std::string>(kNew));
    read = true;
  });
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(read);
  ::flock(held, LOCK_UN);
  reader.join();
  ::close(held);
}

}  // namespace
