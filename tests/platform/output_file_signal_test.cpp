// A save ended by SIGINT, SIGTERM or SIGHUP leaves no temporary file, and the target is either
// the old file or the new one. A child process saves a file of several megabytes; the parent
// waits until the temporary file appears in the folder, lets a little time pass (a different
// amount each round, so that the signal comes during the write, the flush or the rename) and
// sends the signal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include "golden.h"
#include "platform/output_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 200;

bool temporaryPresent(const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with(platform::kTemporaryFilePrefix)) return true;
  }
  return false;
}

// Waits up to two seconds for the child's temporary file; false when the child ended first.
bool waitForTemporary(const fs::path& directory, pid_t child) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    if (temporaryPresent(directory)) return true;
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return false;
  }
  return false;
}

TEST(OutputFileSignals, ASaveEndedBySignalLeavesNoTemporaryFileAndAWholeTarget) {
  std::string pattern = (fs::temp_directory_path() / "velkaris-signals-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path directory = pattern;
  const fs::path target = directory / std::string(255, 's');  // the longest name
  const std::string old = "old contents\n";
  const std::string contents(4 << 20, 'n');
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  int killedDuringSave = 0, leftovers = 0, brokenTargets = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::ofstream(target, std::ios::binary | std::ios::trunc) << old;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(platform::writeOutputFile(target.string(), contents) ? 0 : 1);
    const int signal = signals[round % 3];
    if (waitForTemporary(directory, child)) {
      std::this_thread::sleep_for(std::chrono::microseconds(250 * (round % 8)));
      ::kill(child, signal);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == signal) ++killedDuringSave;
    if (temporaryPresent(directory)) ++leftovers;
    const std::string after = readFileText(target);
    if (after != old && after != contents) ++brokenTargets;
    for (const auto& entry : fs::directory_iterator(directory)) {
      if (entry.path() != target) fs::remove(entry.path());
    }
  }
  fs::remove_all(directory);
  std::cout << kRounds << " saves, " << killedDuringSave << " ended by a signal with the temporary file present, "
            << leftovers << " temporary files left, " << brokenTargets << " broken targets\n";
  RecordProperty("killed_during_save", killedDuringSave);
  EXPECT_EQ(leftovers, 0);
  EXPECT_EQ(brokenTargets, 0);
  EXPECT_GE(killedDuringSave, kRounds / 2) << "the signals mostly came too late to test anything";
}

}  // namespace
