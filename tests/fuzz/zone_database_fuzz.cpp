// The zone database lookup and its index files, under a TZDIR of the fuzzer's own: the input is
// tzdata.zi, zone.tab and a zone name, separated by NUL bytes. The list is sorted, without
// duplicates or empty names; a name is found only as a zone file inside TZDIR, spelled as the
// name is up to letter case.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz_support.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

fs::path database() { return fs::path(scratchDirectory()) / "zoneinfo"; }

bool equalIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The part of the input before the next NUL byte; the rest stays in `input`.
std::string nextPart(std::string& input) {
  const std::size_t end = input.find('\0');
  std::string part = input.substr(0, end);
  input.erase(0, end == std::string::npos ? input.size() : end + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceStandardStreams();
  fs::create_directories(database() / "Mars");
  std::ofstream(database() / "Mars" / "Olympus_Mons", std::ios::binary) << "TZif2 a compiled zone's magic";
  std::ofstream(database() / "Mars" / "notes.txt") << "not a zone";
  ::mkfifo((database() / "Mars" / "Pipe").c_str(), 0600);
  ::setenv("TZDIR", database().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input = inputText(data, size);
  std::ofstream(database() / "tzdata.zi", std::ios::binary | std::ios::trunc) << nextPart(input);
  std::ofstream(database() / "zone.tab", std::ios::binary | std::ios::trunc) << nextPart(input);
  const std::string name = nextPart(input);

  const std::vector<std::string> names = platform::listDatabaseZones();
  FUZZ_EXPECT(std::is_sorted(names.begin(), names.end()));
  FUZZ_EXPECT(std::adjacent_find(names.begin(), names.end()) == names.end());
  FUZZ_EXPECT(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); }));

  if (const auto found = platform::findDatabaseZone(name)) {
    FUZZ_EXPECT(equalIgnoringAsciiCase(*found, name));
    FUZZ_EXPECT(found->find("..") == std::string::npos && !found->starts_with('/'));
    FUZZ_EXPECT(fs::is_regular_file(database() / *found));
  }
  return 0;
}
