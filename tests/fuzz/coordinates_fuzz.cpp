// The coordinates reader: accepted coordinates lie within -90..90 and -180..180.
#include "fuzz_support.h"
#include "location/country_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double latitude = 0, longitude = 0;
  if (processCoordinatesInput(inputText(data, size), latitude, longitude, discard())) {
    FUZZ_EXPECT(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180);
  }
  return 0;
}
