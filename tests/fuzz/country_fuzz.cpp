// The country lookup by abbreviation or name: a found country has a point on the globe.
#include "fuzz_support.h"
#include "location/country_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double latitude = 1000, longitude = 1000;
  if (processCountryInput(inputText(data, size), latitude, longitude, discard())) {
    FUZZ_EXPECT(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180);
  }
  return 0;
}
