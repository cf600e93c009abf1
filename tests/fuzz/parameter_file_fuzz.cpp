// The parameter file reader: the input is the file's content.
#include <fstream>

#include "app/parameter_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceStandardStreams();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = scratchDirectory() + "/velkaris.ini";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before readConfig opens the path; trunc drops the previous input's bytes.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  readConfig(path, discard(), discard());
  return 0;
}
