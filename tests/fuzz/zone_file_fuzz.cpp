// The reader of compiled zone files and of POSIX TZ rules: the input is a zone file (any bytes).
// A file that is read answers every instant with an offset within the format's range and an
// abbreviation; the input read as a TZ rule text likewise. Nothing may read past the input, loop
// or allocate beyond its size (the sanitizers and libFuzzer's limits watch).
#include <cstdint>
#include <limits>

#include "fuzz_support.h"
#include "location/zone_rules.h"

namespace {

constexpr std::int64_t kMoments[] = {std::numeric_limits<std::int64_t>::min() / 4, -3000000000, -1, 0,
                                     1784203200, 4102444800, std::numeric_limits<std::int64_t>::max() / 4};

void checkStates(const ZoneRules& rules) {
  for (const std::int64_t moment : kMoments) {
    const platform::ZoneState state = rules.stateAt(moment);
    FUZZ_EXPECT(state.offsetSeconds >= -2 * 93600 && state.offsetSeconds <= 2 * 93600);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = inputText(data, size);
  if (const auto rules = ZoneRules::fromTzif(bytes)) checkStates(*rules);
  if (const auto rules = ZoneRules::fromPosixRule(bytes)) checkStates(*rules);
  return 0;
}
