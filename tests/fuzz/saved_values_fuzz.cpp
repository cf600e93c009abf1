// The application of saved values, as a run without arguments makes it: the input is the
// parameter file's content, read by readConfig and walked as options. A command line the walk
// accepts is saved as text that reads back as the same command line.
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/parameter_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceStandardStreams();
  return 0;
}

namespace {

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = scratchDirectory() + "/velkaris.ini";
  writeFile(path, inputText(data, size));
  const Result<std::vector<std::string>> saved = readConfig(path, discard(), discard());
  if (!saved) return 0;
  RunInputs inputs;
  const Result<Walk> walk = processOptions(*saved, inputs, discard(), discard());
  if (!walk || *walk != Walk::Continue) return 0;
  const std::string text = parameterFileText(*saved);
  if (text.size() > kParameterFileLimitBytes) return 0;
  writeFile(path, text);
  const Result<std::vector<std::string>> again = readConfig(path, discard(), discard());
  FUZZ_EXPECT(again && *again == *saved);
  return 0;
}
