// The country lookup by abbreviation or name: a found country has a point on the globe.
#include "fuzz_support.h"
#include "location/country_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto country = findCountry(inputText(data, size))) {
    const Coordinates& point = country->point;
    FUZZ_EXPECT(point.latitude >= -90 && point.latitude <= 90 && point.longitude >= -180 && point.longitude <= 180);
  }
  return 0;
}
