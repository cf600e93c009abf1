// Zones: a fixed offset, and the machine's zone with its daylight-saving rules (the system's time
// zone database through TZ), including the local times such a zone skips or repeats.
#include "location/zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "civil_record.h"
#include "location/civil_time.h"

namespace {

using Kind = LocalTimeResolution::Kind;

#if !defined(_WIN32)  // IANA names in TZ are a POSIX feature
// The machine's zone set through TZ for one test (a zone of the system's database).
class MachineZone : public testing::Test {
 protected:
  void use(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  void SetUp() override {
    if (const char* current = std::getenv("TZ")) saved_ = current;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  const Zone zone = Zone::withRules("machine");

 private:
  std::optional<std::string> saved_;
};

std::int64_t utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return momentFromUtcRecord(civilRecord(year, month, day, hour, minute, second));
}

TEST(FixedOffsetZone, ShiftsEveryInstantByItsOffset) {
  const Zone kathmandu = Zone::fixedOffset("asia/katmandu", 345 * 60);
  EXPECT_FALSE(kathmandu.hasRules());
  EXPECT_EQ(kathmandu.name(), "asia/katmandu");
  EXPECT_EQ(kathmandu.offsetSecondsAt(0), 345 * 60);
  EXPECT_EQ(formatTime(*kathmandu.civilRecord(utc(2024, 5, 1, 18, 30))), "02-05-2024 00:15:00");
  const LocalTimeResolution local = kathmandu.resolve(civilRecord(2024, 5, 2, 0, 15));
  EXPECT_EQ(local.kind, Kind::Unique);
  EXPECT_EQ(local.unixSecondsUtc, utc(2024, 5, 1, 18, 30));
}

TEST_F(MachineZone, OffsetInForceAtEachInstant) {
  const struct {
    const char* tz;
    std::int64_t moment;
    int offsetSeconds;
  } cases[] = {
      {"Europe/London", utc(2024, 1, 15, 12), 0},
      {"Europe/London", utc(2024, 7, 1, 12), 3600},
      {"America/New_York", utc(2024, 1, 15, 12), -5 * 3600},
      {"America/New_York", utc(2024, 7, 1, 12), -4 * 3600},
      {"Australia/Sydney", utc(2024, 1, 15, 12), 11 * 3600},
      {"Australia/Sydney", utc(2024, 7, 1, 12), 10 * 3600},
      {"Asia/Kathmandu", utc(2024, 7, 1, 12), 345 * 60},
      {"Europe/Amsterdam", utc(1930, 1, 15, 12), 19 * 60 + 32},  // Amsterdam mean time, +00:19:32
  };
  for (const auto& c : cases) {
    use(c.tz);
    EXPECT_EQ(zone.offsetSecondsAt(c.moment), c.offsetSeconds) << c.tz << " " << c.moment;
  }
}

TEST_F(MachineZone, SkippedLocalTimesAreRefusedAndRepeatedOnesTakeTheFirst) {
  const struct {
    const char* tz;
    std::tm local;
    Kind kind;
    std::int64_t instant;          // Unique, Repeated: the instant taken
    int offsetBefore, offsetAfter;  // Skipped: the offsets on both sides of the change
  } cases[] = {
      // Europe/London: clocks forward 2026-03-29 01:00 GMT, back 2026-10-25 02:00 BST.
      {"Europe/London", civilRecord(2026, 3, 29, 0, 59, 59), Kind::Unique, utc(2026, 3, 29, 0, 59, 59), 0, 0},
      {"Europe/London", civilRecord(2026, 3, 29, 1, 0, 0), Kind::Skipped, 0, 0, 3600},
      {"Europe/London", civilRecord(2026, 3, 29, 1, 30, 0), Kind::Skipped, 0, 0, 3600},
      {"Europe/London", civilRecord(2026, 3, 29, 2, 0, 0), Kind::Unique, utc(2026, 3, 29, 1, 0, 0), 0, 0},
      {"Europe/London", civilRecord(2026, 10, 25, 1, 30, 0), Kind::Repeated, utc(2026, 10, 25, 0, 30, 0), 0, 0},
      {"Europe/London", civilRecord(2026, 10, 25, 2, 0, 0), Kind::Unique, utc(2026, 10, 25, 2, 0, 0), 0, 0},
      // America/New_York: forward 2024-03-10 02:00 EST, back 2024-11-03 02:00 EDT.
      {"America/New_York", civilRecord(2024, 3, 10, 2, 30, 0), Kind::Skipped, 0, -5 * 3600, -4 * 3600},
      {"America/New_York", civilRecord(2024, 11, 3, 1, 30, 0), Kind::Repeated, utc(2024, 11, 3, 5, 30, 0), 0, 0},
      // Australia/Sydney: forward 2024-10-06 02:00 AEST, back 2024-04-07 03:00 AEDT.
      {"Australia/Sydney", civilRecord(2024, 10, 6, 2, 15, 0), Kind::Skipped, 0, 10 * 3600, 11 * 3600},
      {"Australia/Sydney", civilRecord(2024, 4, 7, 2, 30, 0), Kind::Repeated, utc(2024, 4, 6, 15, 30, 0), 0, 0},
      // Pacific/Apia skipped the whole of 2011-12-30 when it crossed the date line.
      {"Pacific/Apia", civilRecord(2011, 12, 30, 12, 0, 0), Kind::Skipped, 0, -10 * 3600, 14 * 3600},
  };
  for (const auto& c : cases) {
    use(c.tz);
    const LocalTimeResolution local = zone.resolve(c.local);
    EXPECT_EQ(local.kind, c.kind) << c.tz << " " << formatTime(c.local);
    if (c.kind == Kind::Skipped) {
      EXPECT_EQ(local.offsetBeforeSeconds, c.offsetBefore) << c.tz;
      EXPECT_EQ(local.offsetAfterSeconds, c.offsetAfter) << c.tz;
    } else {
      EXPECT_EQ(local.unixSecondsUtc, c.instant) << c.tz << " " << formatTime(c.local);
    }
  }
}

#endif

bool failingConversion(std::int64_t, std::tm&) { return false; }

TEST(ZoneWithRules, AConversionTheSystemRefusesGivesNothing) {
  const Zone zone = Zone::withRules("machine", failingConversion);
  EXPECT_FALSE(zone.offsetSecondsAt(0));
  EXPECT_FALSE(zone.civilRecord(0));
  EXPECT_EQ(zone.resolve(civilRecord(2024, 1, 1)).kind, Kind::Unknown);
}

}  // namespace
