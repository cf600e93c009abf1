#include "fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

namespace {

// The system's temporary folder ($TMPDIR when it is set, else /tmp): never the machine's /dev.
// Point TMPDIR at a file system in memory to make the file targets faster.
std::filesystem::path scratchParent() { return std::filesystem::temp_directory_path(); }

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
