#pragma once
// What the fuzz targets share: the input as text, silence on the standard streams (the readers
// print their results to std::cout by default), a stream that drops what it is given, and a
// private temporary directory for the files a reader needs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

inline std::string inputText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// An output stream without a buffer: everything written to it is dropped.
inline std::ostream& discard() {
  static std::ostream stream(nullptr);
  return stream;
}

// Sends std::cout and std::cerr nowhere (libFuzzer writes its own reports with stdio).
void silenceStandardStreams();

// A directory created for this process (in memory where possible), removed when it exits.
const std::string& scratchDirectory();

// Stops the fuzzer with a crash report: the reader broke a promise of its interface.
#define FUZZ_EXPECT(condition) \
  do {                         \
    if (!(condition)) std::abort(); \
  } while (false)
