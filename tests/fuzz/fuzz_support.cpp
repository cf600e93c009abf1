#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

// $TMPDIR when it is set; otherwise in memory (/dev/shm) where there is such a file system: on
// ext4, closing a file that was truncated and written again waits for the disk, which cut the
// file readers' targets to a few hundred executions a second.
std::filesystem::path scratchParent() {
  const char* chosen = std::getenv("TMPDIR");
  if (chosen != nullptr && *chosen != '\0') return chosen;
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
}

struct ScratchDirectory {
  std::filesystem::path path = scratchParent() / ("velkaris-fuzz-" + std::to_string(::getpid()));
  ScratchDirectory() { std::filesystem::create_directories(path); }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

void silenceStandardStreams() {
  std::cout.rdbuf(nullptr);
  std::cerr.rdbuf(nullptr);
}

const std::string& scratchDirectory() {
  static const ScratchDirectory directory;
  static const std::string text = directory.path.string();
  return text;
}
