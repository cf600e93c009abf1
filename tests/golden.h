#pragma once
// The golden outputs of tests/golden/: whole texts of reference runs, shared by the report tests,
// the end-to-end tests and the README check.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

inline std::string readSourceFile(const std::string& relativePath) {
  std::ifstream file(std::string(VELKARIS_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + relativePath);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::string readGolden(const std::string& name) { return readSourceFile("tests/golden/" + name); }
