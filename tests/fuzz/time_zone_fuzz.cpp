// The zone lookup: a name the table knows (any letter case) has an offset within a day; any other
// name is refused with std::invalid_argument and nothing else.
#include <stdexcept>

#include "fuzz_support.h"
#include "location/country_tables.h"
#include "location/time_zones.h"
#include "location/zone_hints.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = inputText(data, size);
  const bool known = timeZoneMap.find(toLowerCase(name)) != nullptr;
  const auto seconds = tableZoneOffsetSeconds(name);
  FUZZ_EXPECT(seconds.has_value() == known);
  if (seconds) FUZZ_EXPECT(*seconds > -86400 && *seconds < 86400);
  // A fixed offset typed as a zone lies within a day.
  if (const auto fixed = parseFixedOffsetSeconds(name)) FUZZ_EXPECT(*fixed > -86400 && *fixed < 86400);
  return 0;
}
