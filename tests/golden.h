#pragma once
// The golden outputs of tests/golden/: whole texts of reference runs, shared by the report tests,
// the end-to-end tests and the README check.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "location/coordinates.h"

// The golden Kuwait run (tests/golden/kuwait.txt): 29.3 N 47.9 E at 2024-05-01 18:30:00 UTC,
// 21:30:00 at UTC+3.
inline const Coordinates kKuwaitPlace{29.3, 47.9};
inline constexpr std::int64_t kKuwaitMoment = 1714588200;

// The whole contents of a file (empty when it cannot be read).
// Read in one bulk copy of the stream's buffer, not a character at a time: the tests read files of
// several megabytes, which a character iterator reads slowly in the sanitizer build.
inline std::string readFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return std::move(text).str();
}

inline std::string readSourceFile(const std::string& relativePath) {
  std::ifstream file(std::string(VELKARIS_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + relativePath);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::string readGolden(const std::string& name) { return readSourceFile("tests/golden/" + name); }
