// The date-time reader. An accepted text gives fields within their ranges, and a whole date-time
// reads back from its own formatted text as the same moment.
#include <ctime>

#include "fuzz_support.h"
#include "location/civil_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::tm t{};
  const DateTimeText kind = readDateTime(inputText(data, size), t);
  if (kind == DateTimeText::Invalid) return 0;
  FUZZ_EXPECT(t.tm_mday >= 1 && t.tm_mday <= 31 && t.tm_mon >= 0 && t.tm_mon <= 11);
  FUZZ_EXPECT(t.tm_hour >= 0 && t.tm_hour <= 23 && t.tm_min >= 0 && t.tm_min <= 59 && t.tm_sec >= 0 && t.tm_sec <= 60);
  if (kind == DateTimeText::DateAndTime) {
    std::tm again{};
    FUZZ_EXPECT(readDateTime(formatTime(t), again) == DateTimeText::DateAndTime);
    FUZZ_EXPECT(momentFromUtcRecord(again) == momentFromUtcRecord(t));
  }
  return 0;
}
