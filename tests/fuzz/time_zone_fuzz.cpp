// The zone lookup: a name the table knows (any letter case) has an offset within a day; any other
// name is refused with std::invalid_argument and nothing else.
#include <stdexcept>

#include "fuzz_support.h"
#include "location/country_tables.h"
#include "location/time_zones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = inputText(data, size);
  const bool known = timeZoneMap.find(toLowerCase(name)) != nullptr;
  try {
    const int minutes = getTimeZoneOffsetInMinutes(name, discard());
    FUZZ_EXPECT(known && minutes > -24 * 60 && minutes < 24 * 60);
  } catch (const std::invalid_argument&) {
    FUZZ_EXPECT(!known);
  }
  return 0;
}
