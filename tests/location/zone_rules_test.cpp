// The reader of compiled zone files (RFC 8536) and of POSIX TZ rules, on small zone files made by
// the test: each edge of the format, and files that are truncated or lie about their counts.
#include "location/zone_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "location/civil_time.h"

namespace zone_rules_test {

std::int64_t utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// A zone file's content, written by tzif() as RFC 8536 lays it out.
struct Fixture {
  struct Type {
    std::int32_t offset;
    bool daylight;
    std::uint8_t abbreviationIndex;
  };
  char version = '2';  // 0 for version 1
  std::vector<std::int64_t> times;
  std::vector<std::uint8_t> typeIndices;
  std::vector<Type> types;
  std::string abbreviations;  // NUL-terminated names one after the other
  std::string footer;         // version 2+: the TZ rule between the two newlines
  std::uint32_t leapCount = 0;
};

void put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string header(char version, std::size_t times, std::size_t types, std::size_t characters, std::uint32_t leaps) {
  std::string out = "TZif";
  out += version;
  out += std::string(15, '\0');
  for (const std::uint64_t count : {std::uint64_t{0}, std::uint64_t{0}, std::uint64_t{leaps}, std::uint64_t{times},
                                    std::uint64_t{types}, std::uint64_t{characters}}) {
    put(out, count, 4);
  }
  return out;
}

std::string dataBlock(const Fixture& f, int timeSize) {
  std::string out = header(f.version, f.times.size(), f.types.size(), f.abbreviations.size(), f.leapCount);
  for (const std::int64_t t : f.times) put(out, static_cast<std::uint64_t>(t), timeSize);
  for (const std::uint8_t i : f.typeIndices) put(out, i, 1);
  for (const Fixture::Type& type : f.types) {
    put(out, static_cast<std::uint32_t>(type.offset), 4);
    put(out, type.daylight ? 1 : 0, 1);
    put(out, type.abbreviationIndex, 1);
  }
  out += f.abbreviations;
  for (std::uint32_t i = 0; i < f.leapCount; ++i) {
    put(out, 0, timeSize);  // the leap second's time
    put(out, 1, 4);         // the correction
  }
  return out;
}

// Version 1: the 32-bit block alone. Version 2 and later: a version 1 block with one type (as
// zic -b slim writes it), the 64-bit block and the footer.
std::string tzif(const Fixture& f) {
  if (f.version == 0) return dataBlock(f, 4);
  Fixture v1;
  v1.version = f.version;
  v1.types = {{0, false, 0}};
  v1.abbreviations = std::string(1, '\0');
  return dataBlock(v1, 4) + dataBlock(f, 8) + "\n" + f.footer + "\n";
}

struct StateCase {
  std::int64_t moment;
  int offsetSeconds;
  bool daylightSaving;
  const char* abbreviation;
};

void expectStates(const ZoneRules& rules, const std::vector<StateCase>& cases) {
  for (const StateCase& c : cases) {
    const platform::ZoneState state = rules.stateAt(c.moment);
    EXPECT_EQ(state.offsetSeconds, c.offsetSeconds) << c.moment;
    EXPECT_EQ(state.daylightSaving, c.daylightSaving) << c.moment;
    EXPECT_EQ(state.abbreviation, c.abbreviation) << c.moment;
  }
}

// A zone of central Europe that ends in its rule: two transitions of 1996, then the footer.
Fixture centralEurope() {
  Fixture f;
  f.times = {utc(1996, 3, 31, 1), utc(1996, 10, 27, 1)};
  f.typeIndices = {1, 0};
  f.types = {{3600, false, 0}, {7200, true, 4}};
  f.abbreviations = std::string("CET\0CEST\0", 9);
  f.footer = "CET-1CEST,M3.5.0,M10.5.0/3";
  return f;
}

struct FileCase {
  const char* what;
  Fixture fixture;
  std::vector<StateCase> states;
};

TEST(ZoneRules, ReadsEveryEdgeOfTheFormat) {
  Fixture footerOnly;  // no transitions: the footer holds at every instant
  footerOnly.types = {{-18000, false, 0}};
  footerOnly.abbreviations = std::string("EST\0", 4);
  footerOnly.footer = "EST5EDT,M3.2.0,M11.1.0";

  Fixture dublin = footerOnly;  // negative saving: winter (GMT) is the "daylight" time of the rule
  dublin.types = {{3600, false, 0}};
  dublin.abbreviations = std::string("IST\0", 4);
  dublin.footer = "IST-1GMT0,M10.5.0,M3.5.0/1";

  Fixture fixed;  // no transitions and no footer: the one type
  fixed.types = {{20700, false, 0}};
  fixed.abbreviations = std::string("+0545\0", 6);

  Fixture version1 = centralEurope();  // 32-bit times, no footer: the last type stays
  version1.version = 0;

  Fixture version4 = centralEurope();
  version4.version = '4';

  Fixture longAgo;  // a transition before 1901, beyond 32-bit times
  longAgo.times = {-3000000000};
  longAgo.typeIndices = {1};
  longAgo.types = {{-17762, false, 0}, {-18000, false, 4}};
  longAgo.abbreviations = std::string("LMT\0EST\0", 8);
  longAgo.footer = "EST5";

  Fixture sydney = footerOnly;  // southern hemisphere: daylight saving across the new year
  sydney.types = {{36000, false, 0}};
  sydney.abbreviations = std::string("AEST\0", 5);
  sydney.footer = "AEST-10AEDT,M10.1.0,M4.1.0/3";

  Fixture nuuk = footerOnly;  // changes at negative local hours and odd names
  nuuk.types = {{-7200, false, 0}};
  nuuk.abbreviations = std::string("-02\0", 4);
  nuuk.footer = "<-02>2<-01>,M3.5.0/-1,M10.5.0/0";

  Fixture allYear = footerOnly;  // daylight saving all year (RFC 8536 3.3.1)
  allYear.footer = "EST5EDT,0/0,J365/25";

  Fixture julian = footerOnly;  // Jn never counts 29 February; n does
  julian.types = {{0, false, 0}};
  julian.abbreviations = std::string("AAA\0", 4);
  julian.footer = "AAA0BBB,J60/0,300/0";

  const FileCase cases[] = {
      {"footer only",
       footerOnly,
       {{utc(2026, 1, 15), -18000, false, "EST"},
        {utc(2026, 3, 8, 6, 59, 59), -18000, false, "EST"},
        {utc(2026, 3, 8, 7), -14400, true, "EDT"},
        {utc(2026, 11, 1, 5, 59, 59), -14400, true, "EDT"},
        {utc(2026, 11, 1, 6), -18000, false, "EST"},
        {utc(1800, 7, 1), -14400, true, "EDT"},
        {utc(2400, 7, 1), -14400, true, "EDT"}}},
      {"negative daylight saving",
       dublin,
       {{utc(2026, 1, 15), 0, true, "GMT"},
        {utc(2026, 7, 15), 3600, false, "IST"},
        {utc(2026, 3, 29, 0, 59, 59), 0, true, "GMT"},
        {utc(2026, 3, 29, 1), 3600, false, "IST"},
        {utc(2026, 10, 25, 0, 59, 59), 3600, false, "IST"},
        {utc(2026, 10, 25, 1), 0, true, "GMT"}}},
      {"one fixed type", fixed, {{utc(1900, 1, 1), 20700, false, "+0545"}, {utc(2100, 1, 1), 20700, false, "+0545"}}},
      {"ending in a rule",
       centralEurope(),
       {{utc(1990, 1, 1), 3600, false, "CET"},  // before the first transition: type 0
        {utc(1996, 7, 1), 7200, true, "CEST"},
        {utc(1996, 10, 27, 1), 3600, false, "CET"},
        {utc(2026, 3, 29, 0, 59, 59), 3600, false, "CET"},
        {utc(2026, 3, 29, 1), 7200, true, "CEST"},
        {utc(2026, 10, 25, 1), 3600, false, "CET"}}},
      {"version 1", version1, {{utc(1996, 7, 1), 7200, true, "CEST"}, {utc(2026, 7, 1), 3600, false, "CET"}}},
      {"version 4", version4, {{utc(2026, 7, 1), 7200, true, "CEST"}}},
      {"64-bit times",
       longAgo,
       {{-3000000001, -17762, false, "LMT"}, {-3000000000, -18000, false, "EST"}, {utc(2026, 7, 1), -18000, false, "EST"}}},
      {"southern hemisphere",
       sydney,
       {{utc(2026, 1, 15), 39600, true, "AEDT"},
        {utc(2026, 7, 15), 36000, false, "AEST"},
        {utc(2026, 4, 4, 15, 59, 59), 39600, true, "AEDT"},
        {utc(2026, 4, 4, 16), 36000, false, "AEST"},
        {utc(2026, 10, 3, 16), 39600, true, "AEDT"}}},
      {"negative change hours",
       nuuk,
       {{utc(2026, 3, 29, 0, 59, 59), -7200, false, "-02"},  // -1:00 of Sunday 29 March: 23:00 of the 28th
        {utc(2026, 3, 29, 1), -3600, true, "-01"},
        {utc(2026, 10, 25, 0, 59, 59), -3600, true, "-01"},
        {utc(2026, 10, 25, 1), -7200, false, "-02"}}},
      {"daylight saving all year",
       allYear,
       {{utc(2026, 1, 1), -14400, true, "EDT"}, {utc(2026, 12, 31, 23), -14400, true, "EDT"}, {utc(2027, 1, 1, 5), -14400, true, "EDT"}}},
      {"Julian days",
       julian,
       {{utc(2028, 2, 29, 23, 59, 59), 0, false, "AAA"},
        {utc(2028, 3, 1), 3600, true, "BBB"},  // J60 is 1 March, also in a leap year
        {utc(2028, 10, 26, 22, 59, 59), 3600, true, "BBB"},  // day 300 of 2028 counts 29 February: 27 October
        {utc(2028, 10, 26, 23), 0, false, "AAA"}}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rules = ZoneRules::fromTzif(tzif(c.fixture));
    ASSERT_TRUE(rules.has_value()) << rules.error();
    expectStates(*rules, c.states);
  }
}

// Each file lies or stops early; the reader refuses it without reading past its end.
TEST(ZoneRules, RefusesTruncatedAndHostileFiles) {
  const std::string good = tzif(centralEurope());
  const auto with = [](auto change) {
    Fixture f = centralEurope();
    change(f);
    return tzif(f);
  };
  // The counts of the 64-bit header start after the version 1 block (44 + 6 + 1 bytes) and its
  // 20 bytes of magic, version and reserve.
  const std::size_t secondCounts = 44 + 6 + 1 + 20;
  const auto patchCount = [&](int index, std::uint32_t value) {
    std::string bytes = good;
    std::string count;
    put(count, value, 4);
    bytes.replace(secondCounts + 4 * static_cast<std::size_t>(index), 4, count);
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"the magic alone", "TZif"},
      {"another magic", "TZjf" + good.substr(4)},
      {"half a header", good.substr(0, 30)},
      {"the version 1 block alone", good.substr(0, 51)},
      {"cut inside the transitions", good.substr(0, secondCounts + 24 + 8)},
      {"cut before the footer", good.substr(0, good.size() - 28)},
      {"no newline after the footer", good.substr(0, good.size() - 1)},
      {"no types", patchCount(4, 0)},
      {"300 types", patchCount(4, 300)},
      {"no abbreviations", patchCount(5, 0)},
      {"four thousand million transitions", patchCount(3, 0xFFFFFFFF)},
      {"indicators for some types", patchCount(0, 1)},
      {"leap seconds", with([](Fixture& f) { f.leapCount = 1; })},
      {"a transition to a missing type", with([](Fixture& f) { f.typeIndices[1] = 2; })},
      {"transitions out of order", with([](Fixture& f) { std::swap(f.times[0], f.times[1]); })},
      {"the same transition twice", with([](Fixture& f) { f.times[1] = f.times[0]; })},
      {"an abbreviation past the end", with([](Fixture& f) { f.types[1].abbreviationIndex = 9; })},
      {"an abbreviation without its NUL", with([](Fixture& f) { f.abbreviations = std::string("CET\0CEST", 8); })},
      {"an offset of a day and more", with([](Fixture& f) { f.types[0].offset = 93600; })},
      {"the smallest offset", with([](Fixture& f) { f.types[0].offset = INT32_MIN; })},
      {"a footer that is no rule", with([](Fixture& f) { f.footer = "not a rule"; })},
  };
  for (const auto& c : cases) {
    const auto rules = ZoneRules::fromTzif(c.bytes);
    EXPECT_FALSE(rules.has_value()) << c.what;
  }
  std::string flag = good;
  flag[secondCounts + 24 + 2 * 8 + 2 + 4] = 2;  // the first type's daylight flag
  EXPECT_FALSE(ZoneRules::fromTzif(flag).has_value()) << "a daylight flag of 2";
  EXPECT_TRUE(ZoneRules::fromTzif(good).has_value());
}

TEST(PosixZoneRule, ReadsRuleTextsAndRefusesOthers) {
  const auto berlin = PosixZoneRule::parse("CET-1CEST,M3.5.0,M10.5.0/3");
  ASSERT_TRUE(berlin.has_value());
  EXPECT_EQ(berlin->standardOffsetSeconds, 3600);
  EXPECT_EQ(berlin->daylightOffsetSeconds, 7200);
  EXPECT_EQ(berlin->toStandard.localSeconds, 3 * 3600);
  const auto tehran = PosixZoneRule::parse("<+0330>-3:30");
  ASSERT_TRUE(tehran.has_value());
  EXPECT_EQ(tehran->standardName, "+0330");
  EXPECT_EQ(tehran->standardOffsetSeconds, 12600);
  EXPECT_FALSE(tehran->daylightName.has_value());
  const auto unitedStates = PosixZoneRule::parse("EST5EDT");  // no dates: the rules of the United States
  ASSERT_TRUE(unitedStates.has_value());
  EXPECT_EQ(unitedStates->stateAt(utc(2026, 3, 8, 7)).abbreviation, "EDT");
  EXPECT_EQ(unitedStates->stateAt(utc(2026, 3, 8, 6, 59, 59)).abbreviation, "EST");
  for (const char* text : {"", "EST", "ES5", "5", "<AB>5", "<A B>5", "EST25", "EST5:60", "EST5EDT,M13.1.0,M11.1.0",
                           "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0", "EST5EDT,M3.2.0", "EST5EDT,J0,J365",
                           "EST5EDT,M3.2.0/168,M11.1.0", "EST5EDT,M3.2.0,M11.1.0,", "Europe/Oslo", "CET-1CEST,M3.5.0,M10.5.0/3x"}) {
    EXPECT_FALSE(PosixZoneRule::parse(text).has_value()) << '"' << text << '"';
  }
  EXPECT_FALSE(ZoneRules::fromPosixRule("Europe/Oslo").has_value());
  EXPECT_EQ(ZoneRules::fromPosixRule("<+0545>-5:45")->stateAt(0).offsetSeconds, 20700);
}

}  // namespace zone_rules_test
