// The interactive mode's answers as a sequence: the input is what the user types, one answer a
// line. Accepted answers give a location within range and a zone name without line breaks, which
// is then looked up as the run looks it up.
#include <cmath>
#include <sstream>
#include <string>

#include "app/interactive_prompts.h"
#include "location/zone_choice.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceStandardStreams();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream answers(inputText(data, size));
  RunInputs inputs;
  if (!askInteractively(inputs, 1'780'000'000, answers, discard())) return 0;
  FUZZ_EXPECT(inputs.locationGiven);
  FUZZ_EXPECT(std::fabs(inputs.observer.latitude) <= 90.0 && std::fabs(inputs.observer.longitude) <= 180.0);
  if (!inputs.zoneName) return 0;  // the machine's zone
  FUZZ_EXPECT(inputs.zoneName->find('\n') == std::string::npos);
  if (zoneKnown(*inputs.zoneName, false)) FUZZ_EXPECT(chooseZone(inputs.zoneName, false).has_value());
  return 0;
}
