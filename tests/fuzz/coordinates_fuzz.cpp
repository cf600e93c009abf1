// The coordinates reader: accepted coordinates lie within -90..90 and -180..180.
#include "fuzz_support.h"
#include "location/country_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto point = parseCoordinates(inputText(data, size))) {
    FUZZ_EXPECT(point->latitude >= -90 && point->latitude <= 90 && point->longitude >= -180 && point->longitude <= 180);
  }
  return 0;
}
