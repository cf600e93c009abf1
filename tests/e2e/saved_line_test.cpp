// The parameter file of everyday runs: a run that repeats the saved command line leaves the file
// untouched (no new file, no write, no flush to the disk); a changed one replaces it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"

namespace {

namespace fs = std::filesystem;

struct FileState {
  ino_t inode;
  fs::file_time_type modified;
};

FileState stateOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {info.st_ino, fs::last_write_time(path)};
}

TEST(SavedLine, ARepeatedCommandLineLeavesTheFileUntouched) {
  ProgramSandbox sandbox;
  const std::string path = sandbox.parameterFilePath();
  ASSERT_EQ(sandbox.run(kKuwait).status, 0);
  // An old time stamp: a rewrite, even within the same clock tick, would change it.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
  fs::last_write_time(path, old);
  const FileState before = stateOf(path);

  const ProgramRun repeated = sandbox.run(kKuwait);
  EXPECT_EQ(repeated.status, 0);
  EXPECT_EQ(repeated.parameterFile, kKuwaitFile);
  const ProgramRun replayed = sandbox.run({});  // a run without arguments saves nothing either
  EXPECT_EQ(replayed.status, 0);
  const FileState after = stateOf(path);
  EXPECT_EQ(after.inode, before.inode);
  EXPECT_EQ(after.modified, old);

  std::vector<std::string> changed = kKuwait;
  changed.push_back("--json");
  ASSERT_EQ(sandbox.run(changed).status, 0);
  EXPECT_EQ(sandbox.readParameterFile(), kKuwaitFile + "--json\ntrue\n");
  EXPECT_NE(stateOf(path).modified, old);
}

}  // namespace
