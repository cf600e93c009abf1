// Replacing a file whole or not at all: the new bytes exactly, the old file untouched when the
// replacement fails, and no temporary file left in the directory either way. The failures are
// ones that hold for root too (the tests may run as root, for whom permissions do not fail).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

class AtomicFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velkaris-atomic-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string path(const std::string& name) const { return (directory_ / name).string(); }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
  }

  // The names in the directory, so a temporary file left behind shows.
  std::set<std::string> names() const {
    std::set<std::string> result;
    for (const auto& entry : fs::directory_iterator(directory_)) result.insert(entry.path().filename().string());
    return result;
  }

  fs::path directory_;
};

TEST_F(AtomicFile, WritesTheBytesExactlyOverNothingOrALongerFile) {
  const std::string binary("BEGIN\r\nline\0two\n\xC3\xA9", 18);
  const std::string large(3 << 20, 'x');
  struct Case {
    const char* label;
    const char* before;  // nullptr: no file yet
    std::string contents;
  };
  const Case cases[] = {
      {"new file, CR LF, NUL and UTF-8 bytes kept", nullptr, binary},
      {"empty contents over a file", "old contents", ""},
      {"shorter contents leave no tail of the old file", "a much longer old text than the new one", "new"},
      {"several megabytes", "old", large},
  };
  for (const Case& c : cases) {
    const std::string target = path("out.ics");
    fs::remove(target);
    if (c.before != nullptr) write(target, c.before);
    EXPECT_EQ(platform::replaceFileAtomically(target, c.contents), std::nullopt) << c.label;
    EXPECT_EQ(read(target), c.contents) << c.label;
    EXPECT_EQ(names(), std::set<std::string>{"out.ics"}) << c.label;
  }
}

TEST_F(AtomicFile, FailureLeavesTheTargetAsItWasAndNoTemporaryFile) {
  // A directory where the file should go: rename(2) cannot put a file over it.
  const std::string directoryTarget = path("calendar");
  fs::create_directory(directoryTarget);
  write(directoryTarget + "/inside", "kept");
  // A directory that does not exist: the temporary file cannot be created.
  const std::string missingDirectoryTarget = path("missing/out.ics");
  struct Case {
    std::string target;
    std::string reason;
  };
  const Case cases[] = {{directoryTarget, "Is a directory"}, {missingDirectoryTarget, "No such file or directory"}};
  for (const Case& c : cases) {
    const std::optional<std::string> failure = platform::replaceFileAtomically(c.target, "new contents");
    EXPECT_EQ(failure, c.reason) << c.target;
    EXPECT_EQ(names(), (std::set<std::string>{"calendar"})) << c.target;
    EXPECT_EQ(read(directoryTarget + "/inside"), "kept");
  }
}

// Restores the file size limit and the SIGXFSZ disposition on leaving the scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of a signal
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
  }

 private:
  rlimit saved_{};
  void (*savedSignal_)(int) = SIG_DFL;
};

TEST_F(AtomicFile, FailedWriteKeepsTheOldFileWhole) {
  // A file size limit makes the write itself fail part way, as a full disk would, for root too.
  const std::string target = path("out.ics");
  write(target, "old contents");
  std::optional<std::string> failure;
  {
    const FileSizeLimit limit(4096);
    failure = platform::replaceFileAtomically(target, std::string(10000, 'n'));
  }
  EXPECT_EQ(failure, "File too large");
  EXPECT_EQ(read(target), "old contents");
  EXPECT_EQ(names(), std::set<std::string>{"out.ics"});
}

TEST_F(AtomicFile, ReplacementKeepsTheTargetsPermissionsAndANewFileGetsTheUsualOnes) {
  const std::string existing = path("existing");
  write(existing, "old");
  fs::permissions(existing, fs::perms(0640));
  ASSERT_EQ(platform::replaceFileAtomically(existing, "new"), std::nullopt);
  EXPECT_EQ(fs::status(existing).permissions(), fs::perms(0640));

  const mode_t savedMask = umask(022);
  const std::optional<std::string> created = platform::replaceFileAtomically(path("created"), "new");
  umask(savedMask);
  ASSERT_EQ(created, std::nullopt);
  EXPECT_EQ(fs::status(path("created")).permissions(), fs::perms(0644));
}

}  // namespace
