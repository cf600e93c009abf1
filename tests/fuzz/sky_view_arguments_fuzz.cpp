// The window program's command line: the input is its arguments, separated by NUL bytes. What is
// accepted is placed as a scene, and written back by skyViewArguments it reads the same.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "view/sky_scene.h"
#include "view/sky_view_arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  const std::string text = inputText(data, size);
  for (std::size_t begin = 0; begin <= text.size();) {
    const std::size_t end = std::min(text.find('\0', begin), text.size());
    arguments.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  SkyViewInputs inputs;
  std::string directory;
  if (!parseSkyViewArguments(arguments, inputs, directory)) return 0;
  placeSkyScene(inputs);
  SkyViewInputs again;
  std::string directoryAgain;
  FUZZ_EXPECT(parseSkyViewArguments(skyViewArguments(inputs, directory), again, directoryAgain));
  FUZZ_EXPECT(skyViewArguments(again, directoryAgain) == skyViewArguments(inputs, directory));
  return 0;
}
