/*
 * Checks the zone table and the helpers around it: looking up an offset by name, printing an
 * offset in hours, and asking the user for a zone. The table test fixes the shape, order and
 * counts of the rows; the next one reads the offset texts by column and compares them with the
 * lookup, so it relies on the fixed width checked before. Lookups go through offsetOf, which turns
 * an empty result into an exception carrying the name. The prompt test runs on string streams and
 * needs no terminal.
 */
#include "location/time_zones.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "location/country_tables.h"

namespace {

int offsetOf(const std::string& name) {
  const auto seconds = tableZoneOffsetSeconds(name);
  if (!seconds) throw std::invalid_argument("Time zone not found: " + name);
  return *seconds;
}

TEST(TimeZoneTable, HoldsTheRegionsAndOffsetGroupsOfTheTable) {
  std::map<std::string, int> regions;
  std::map<std::string, int> offsets;
  std::string previous;
  for (const TimeZoneRow& row : timeZoneMap) {
    const std::string key = row.key;
    // A key without a slash would count whole as a region of its own, and so fail the comparison
    // below.
    ++regions[key.substr(0, key.find('/'))];
    ++offsets[row.offset];
    EXPECT_EQ(key, toLowerCase(key));
    EXPECT_EQ(std::string(row.offset).size(), 9u) << key;
    // Strictly less, so a repeated key fails as well as one out of order.
    EXPECT_LT(previous, key) << "keys sorted and distinct";
    previous = key;
  }
  // The region counts and the offset counts below each add up to this total, so a new row changes
  // all three.
  EXPECT_EQ(timeZoneMap.size(), 389u);
  const std::map<std::string, int> expectedRegions = {
      {"africa", 52}, {"america", 124}, {"antarctica", 11}, {"arctic", 1},     {"asia", 79},
      {"atlantic", 11}, {"australia", 10}, {"europe", 51},  {"indian", 11},    {"pacific", 39}};
  EXPECT_EQ(regions, expectedRegions);
  // Counts after the stale rows took their zone's present offset from the IANA time zone database
  // in three passes (data/README.md lists each row with its old and new offset and the version).
  const std::map<std::string, int> expectedOffsets = {
      {"-11:00:00", 3},  {"-10:00:00", 5},  {"-09:30:00", 1},  {"-09:00:00", 6},  {"-08:00:00", 3},
      {"-07:00:00", 10}, {"-06:00:00", 24}, {"-05:00:00", 30}, {"-04:00:00", 32}, {"-03:30:00", 1},
      {"-03:00:00", 21}, {"-02:00:00", 4},  {"-01:00:00", 2},  {"+00:00:00", 27}, {"+01:00:00", 45},
      {"+02:00:00", 32}, {"+03:00:00", 24}, {"+03:30:00", 1},  {"+04:00:00", 9},  {"+04:30:00", 1},
      {"+05:00:00", 16}, {"+05:30:00", 1},  {"+05:45:00", 1},  {"+06:00:00", 7},  {"+06:30:00", 2},
      {"+07:00:00", 12}, {"+08:00:00", 18}, {"+09:00:00", 8},  {"+09:30:00", 3},  {"+10:00:00", 13},
      {"+10:30:00", 1},  {"+11:00:00", 8},  {"+12:00:00", 12}, {"+12:45:00", 1},  {"+13:00:00", 4},
      {"+14:00:00", 1}};
  EXPECT_EQ(offsets, expectedOffsets);
}

TEST(TableZoneOffsetSeconds, EveryEntryResolvesToItsOffset) {
  for (const TimeZoneRow& row : timeZoneMap) {
    const std::string key = row.key, text = row.offset;
    // The sign is left out here and applied to the whole sum: "-03:30:00" gives 10800 + 1800 =
    // 12600, then -12600. Reading it with the hours would give -10800 + 1800 = -9000.
    const int magnitude = std::stoi(text.substr(1, 2)) * 3600 + std::stoi(text.substr(4, 2)) * 60 + std::stoi(text.substr(7, 2));
    EXPECT_EQ(offsetOf(key), text[0] == '-' ? -magnitude : magnitude) << key;
  }
}

TEST(TableZoneOffsetSeconds, KeepsTheMinutesOfTheFractionalZones) {
  const std::pair<const char*, int> cases[] = {
      {"pacific/marquesas", -570},   {"america/st_johns", -210},    {"asia/tehran", 210},
      {"asia/kabul", 270},           {"asia/colombo", 330},         {"asia/katmandu", 345},
      {"asia/rangoon", 390},         {"indian/cocos", 390},         {"australia/adelaide", 570},
      {"australia/broken_hill", 570}, {"australia/darwin", 570},    {"australia/lord_howe", 630},
      {"pacific/chatham", 765},
      // Norfolk Island's standard time is +11:00 since 2015 (IANA time zone database 2026f); the
      // table's +11:30 was corrected, so the thirteen fractional zones are the ones above.
      {"pacific/norfolk", 660},
  };
  for (const auto& [name, minutes] : cases) EXPECT_EQ(offsetOf(name), minutes * 60) << name;
}

TEST(TableZoneOffsetSeconds, LowerCasesTheNameButKeepsBlanks) {
  EXPECT_EQ(offsetOf("Asia/Kuwait"), 10800);
  EXPECT_EQ(offsetOf("ASIA/KUWAIT"), 10800);
  // One offset per zone, without daylight saving: Paris is 3600 all year.
  EXPECT_EQ(offsetOf("Europe/Paris"), 3600);
  EXPECT_EQ(offsetOf("america/new_york"), -18000);
  // Blanks are not trimmed, and the table's spelling is asia/katmandu. SystemDefaultTimeZone,
  // which getUserTimeZone returns for an empty answer, is no key either, so it cannot be looked up
  // here.
  for (const char* name : {" asia/kuwait", "asia/kuwait ", "SystemDefaultTimeZone", "asia/kathmandu", "mars/olympus"}) {
    try {
      offsetOf(name);
      ADD_FAILURE() << name << " was found";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Time zone not found: ") + name);
    }
  }
}

TEST(FormatOffsetHours, WholeHoursAsIntegersOthersWithoutTrailingZeros) {
  // Fractions stop at six decimals and are cut, not rounded: 1172 / 3600 = 0.3255555... gives
  // 0.325555, where rounding would give 0.325556.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},          {10800, "3"},      {-18000, "-5"},    {19800, "5.5"},     {20700, "5.75"},
      {-12600, "-3.5"},  {45900, "12.75"},  {-34200, "-9.5"},  {1200, "0.333333"}, {-900, "-0.25"},
      {1172, "0.325555"},  // Amsterdam mean time, +00:19:32
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(formatOffsetHours(seconds), text) << seconds;
}

TEST(GetUserTimeZone, EmptyAnswerOrEndOfInputMeansTheSystemZone) {
  // The answer comes back as typed, with its blanks and capitals; a last line without a newline
  // still counts.
  const std::pair<const char*, const char*> cases[] = {
      {"Asia/Kuwait\n", "Asia/Kuwait"}, {" asia/kuwait \n", " asia/kuwait "}, {"europe/paris", "europe/paris"},
      {"\n", "SystemDefaultTimeZone"},  {"", "SystemDefaultTimeZone"}};
  for (const auto& [input, zone] : cases) {
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(getUserTimeZone(in, out), zone);
    EXPECT_EQ(out.str(), "Enter time zone (e.g., 'Asia/Kuwait') or press Enter to use system time zone: ");
  }
}

}  // namespace
