// Zones: a fixed offset, and the machine's zone with its daylight-saving rules (the system's time
// zone database through TZ), including the local times such a zone skips or repeats.
#include "location/zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>
#include <cstdio>

#include "civil_record.h"
#include "location/civil_time.h"
#if !defined(_WIN32)
#include "platform/scoped_environment.h"
#endif

namespace {

using Kind = LocalTimeResolution::Kind;

#if !defined(_WIN32)  // IANA names in TZ are a POSIX feature
// The machine's zone set through TZ for one test (a zone of the system's database).
class MachineZone : public testing::Test {
 protected:
  void use(const char* tz) {
    tz_.set(tz);
    tzset();
  }

  const Zone zone = Zone::withRules("machine");
  ScopedEnvironment tz_{"TZ"};
  ScopedEnvironment tzdir_{"TZDIR"};
};

std::int64_t utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return momentFromUtcRecord(civilRecord(year, month, day, hour, minute, second));
}

TEST(FixedOffsetZone, ShiftsEveryInstantByItsOffset) {
  EXPECT_EQ(Zone::fixedOffset("+05:45", 345 * 60).kind(), ZoneKind::FixedOffset);
  EXPECT_EQ(Zone::table("asia/katmandu", 345 * 60).kind(), ZoneKind::Table);
  EXPECT_EQ(Zone::withRules("machine").kind(), ZoneKind::Rules);
  const Zone kathmandu = Zone::fixedOffset("asia/katmandu", 345 * 60);
  EXPECT_FALSE(kathmandu.hasRules());
  EXPECT_EQ(kathmandu.name(), "asia/katmandu");
  EXPECT_EQ(kathmandu.offsetSecondsAt(0), 345 * 60);
  EXPECT_EQ(formatTime(*kathmandu.civilRecord(utc(2024, 5, 1, 18, 30))), "02-05-2024 00:15:00");
  const LocalTimeResolution local = kathmandu.resolve(civilRecord(2024, 5, 2, 0, 15));
  EXPECT_EQ(local.kind, Kind::Unique);
  EXPECT_EQ(local.unixSecondsUtc, utc(2024, 5, 1, 18, 30));
  const auto state = kathmandu.stateAt(0);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->offsetSeconds, 345 * 60);
  EXPECT_EQ(state->abbreviation, "");
  EXPECT_FALSE(state->daylightSaving);
  const std::vector<LocalDay> days = kathmandu.localDays(civilRecord(2024, 2, 28), 3);  // 29 February
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[1].date.tm_mday, 29);
  EXPECT_EQ(days[2].date.tm_mon, 2);
  EXPECT_EQ(days[2].startUtc, utc(2024, 3, 1) - 345 * 60);
  EXPECT_EQ(days[2].endUtc, utc(2024, 3, 2) - 345 * 60);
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

// The season: daylight saving when the offset is above the zone's standard offset, as people use
// the words, also where the zone's rules count a negative saving (Dublin's winter, Morocco's
// Ramadan time).
TEST_F(MachineZone, AbbreviationAndSeasonAtEachInstant) {
  const struct {
    const char* tz;
    std::int64_t moment;
    int offsetSeconds;
    const char* abbreviation;
    bool daylightSaving;
  } cases[] = {
      {"Europe/Dublin", utc(2026, 1, 15, 12), 0, "GMT", false},
      {"Europe/Dublin", utc(2026, 7, 15, 12), 3600, "IST", true},
      {"Europe/Dublin", utc(2026, 10, 20, 12), 3600, "IST", true},  // summer time longer than half a year
      {"Europe/London", utc(2026, 1, 15, 12), 0, "GMT", false},
      {"Europe/London", utc(2024, 10, 20, 12), 3600, "BST", true},
      {"Australia/Sydney", utc(2026, 1, 15, 12), 11 * 3600, "AEDT", true},
      {"Australia/Sydney", utc(2026, 7, 15, 12), 10 * 3600, "AEST", false},
      {"Australia/Lord_Howe", utc(2026, 1, 15, 12), 11 * 3600, "+11", true},  // a saving of 30 minutes
      {"Australia/Lord_Howe", utc(2026, 7, 15, 12), 10 * 3600 + 1800, "+1030", false},
      {"Africa/Casablanca", utc(2026, 7, 15, 12), 3600, "+01", false},
      {"Africa/Casablanca", utc(2026, 3, 1, 12), 0, "+00", false},  // Ramadan time, 15 Feb to 22 Mar
      {"Asia/Kathmandu", utc(2026, 7, 15, 12), 345 * 60, "+0545", false},
      {"Pacific/Apia", utc(2011, 12, 31, 12), 14 * 3600, "+14", true},  // just across the date line
  };
  for (const auto& c : cases) {
    use(c.tz);
    const auto state = zone.stateAt(c.moment);
    ASSERT_TRUE(state) << c.tz;
    EXPECT_EQ(state->offsetSeconds, c.offsetSeconds) << c.tz << " " << c.moment;
    EXPECT_EQ(state->abbreviation, c.abbreviation) << c.tz << " " << c.moment;
    EXPECT_EQ(state->daylightSaving, c.daylightSaving) << c.tz << " " << c.moment;
  }
}

std::string dateText(const std::tm& date) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
  return text;
}

// Local days: a skipped midnight starts the day at the jump, a day the clocks jump over is
// skipped (its start and end both the jump), and the days follow one another without a gap.
TEST_F(MachineZone, LocalDaysStartAtTheirFirstInstant) {
  const struct {
    const char* tz;
    std::tm first;
    int count;
    std::vector<std::int64_t> starts;  // each day's start, then the last day's end
    int skipped;                       // index of the skipped day, or -1
  } cases[] = {
      // Santiago: clocks from 00:00 -04 to 01:00 -03 on 6 September 2026.
      {"America/Santiago", civilRecord(2026, 9, 5), 2,
       {utc(2026, 9, 5, 4), utc(2026, 9, 6, 4), utc(2026, 9, 7, 3)}, -1},
      // Cairo (24 April 2026) and Beirut (29 March 2026): from 00:00 +02 to 01:00 +03.
      {"Africa/Cairo", civilRecord(2026, 4, 24), 1, {utc(2026, 4, 23, 22), utc(2026, 4, 24, 21)}, -1},
      {"Asia/Beirut", civilRecord(2026, 3, 29), 1, {utc(2026, 3, 28, 22), utc(2026, 3, 29, 21)}, -1},
      // London: the change at 01:00 leaves midnight alone; the day lasts 23 hours.
      {"Europe/London", civilRecord(2026, 3, 29), 1, {utc(2026, 3, 29), utc(2026, 3, 29, 23)}, -1},
      // Apia jumped from 29 December 2011 24:00 -10 to 31 December 00:00 +14.
      {"Pacific/Apia", civilRecord(2011, 12, 29), 3,
       {utc(2011, 12, 29, 10), utc(2011, 12, 30, 10), utc(2011, 12, 30, 10), utc(2011, 12, 31, 10)}, 1},
      // Kwajalein jumped from 20 August 1993 24:00 -12 to 22 August 00:00 +12.
      {"Pacific/Kwajalein", civilRecord(1993, 8, 20), 3,
       {utc(1993, 8, 20, 12), utc(1993, 8, 21, 12), utc(1993, 8, 21, 12), utc(1993, 8, 22, 12)}, 1},
  };
  for (const auto& c : cases) {
    use(c.tz);
    const std::vector<LocalDay> days = zone.localDays(c.first, c.count);
    ASSERT_EQ(days.size(), static_cast<std::size_t>(c.count)) << c.tz;
    for (int i = 0; i < c.count; ++i) {
      const LocalDay& day = days[static_cast<std::size_t>(i)];
      std::tm expectedDate = c.first;
      expectedDate.tm_mday += i;
      EXPECT_EQ(dateText(day.date), dateText(utcRecordFromMoment(momentFromUtcRecord(expectedDate)))) << c.tz;
      EXPECT_EQ(day.startUtc, c.starts[static_cast<std::size_t>(i)]) << c.tz << " day " << i;
      EXPECT_EQ(day.endUtc, c.starts[static_cast<std::size_t>(i) + 1]) << c.tz << " day " << i;
      EXPECT_EQ(day.skipped, i == c.skipped) << c.tz << " day " << i;
      EXPECT_EQ(dateText(zone.localDateOfDay(day.startUtc, day.skipped)), dateText(day.date)) << c.tz << " day " << i;
    }
  }
}

// The machine's zone read by the program's own reader from whatever TZ says: a zone name (also
// one only the program's own database has), a zone file's path, or a POSIX rule text.
TEST_F(MachineZone, MachineReadsTheZoneThatTzNames) {
  const struct {
    const char* tz;
    const char* tzdir;  // nullptr: the system's database
    int julyOffsetSeconds;
    const char* julyAbbreviation;
  } cases[] = {
      {"Europe/Oslo", nullptr, 7200, "CEST"},
      {":Europe/Oslo", nullptr, 7200, "CEST"},
      {"Europe/Oslo", "/nonexistent-zoneinfo", 7200, "CEST"},  // the program's own copy
      {":/usr/share/zoneinfo/Asia/Kathmandu", nullptr, 20700, "+0545"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", nullptr, 7200, "CEST"},
      {"<+0330>-3:30", "/nonexistent-zoneinfo", 12600, "+0330"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    use(c.tz);
    tzdir_.set(c.tzdir);
    const Zone machine = Zone::machine("machine");
    EXPECT_FALSE(machine.followsMachineConversions());
    const auto july = machine.stateAt(utc(2026, 7, 15, 12));
    ASSERT_TRUE(july.has_value());
    EXPECT_EQ(july->offsetSeconds, c.julyOffsetSeconds);
    EXPECT_EQ(july->abbreviation, c.julyAbbreviation);
  }
}

#endif

std::optional<platform::ZoneState> failingConversion(std::int64_t) { return std::nullopt; }

TEST(ZoneWithRules, AConversionTheSystemRefusesGivesNothing) {
  const Zone zone = Zone::withRules("machine", failingConversion);
  EXPECT_FALSE(zone.offsetSecondsAt(0));
  EXPECT_FALSE(zone.civilRecord(0));
  EXPECT_EQ(zone.resolve(civilRecord(2024, 1, 1)).kind, Kind::Unknown);
  EXPECT_FALSE(zone.stateAt(0));
  // Local days still follow one another, each taken as UTC.
  const std::vector<LocalDay> days = zone.localDays(civilRecord(2024, 1, 1), 2);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].endUtc, days[1].startUtc);
  EXPECT_LT(days[0].startUtc, days[0].endUtc);
}

}  // namespace
