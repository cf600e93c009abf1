// The rise, set and phase report: exact layouts, the zone of its time texts, the marker for a
// moment the machine's zone cannot express, and the moon values it leaves for the sky view.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <ostream>
#include <regex>
#include <string>

#include "calculators/moon_phase_fxp.h"
#include "report/rise_set_phase_report.h"

namespace {

// Kuwait, 2024-05-01 21:30:00 local time in a zone of +3 hours (18:30:00 UTC).
constexpr double kKuwaitLatitude = 29.3;
constexpr double kKuwaitLongitude = 47.9;
// At 18:30 UTC the Julian day is 2460432.27, yet the block below prints 2460432.00, the day number
// of the preceding noon.
constexpr std::int64_t kKuwaitMoment = 1714588200;
// Kept in minutes because zoneOf() multiplies by 60: 180 becomes 10800 seconds, which turns 18:30
// UTC into 21:30 in the texts.
constexpr int kKuwaitOffsetMinutes = 180;

// Expected text shared by several tests: compared whole, scanned for its ruled lines, and
// rewritten with the unknown-time marker. A deliberate change of layout has to be made here too.
// The two blanks after "set at" keep the times of set and rise lines in the same column.
const std::string kKuwaitReport =
    "---------------------------------------- Moon Phase ---------------------------------------\n"
    "Time:\t\t\t01-05-2024 21:30:00\n"
    "Julian Day:\t\t2460432.00\n"
    "Phase:\t\t\t0.77\n"
    "Age:\t\t\t22.83\n"
    "Illumination Fraction:\t0.43\n"
    "Distance:\t\t58.49 earth radii\n"
    "Ecliptic Latitude:\t-4.15\n"
    "Ecliptic Longitude:\t315.32\n"
    "Lunar Phase:\t\tLast Quarter\n"
    "Lunar Zodiac Transit:\tAquarius\n"
    "---------------------------------------- Moon Rise ----------------------------------------\n"
    "Moon rise/set nearest 01-05-2024 21:30:00 for latitude 29.300000 longitude 47.900000:\n"
    "Preceding event: \tMoon set at  01-05-2024 11:08:18, Azimuth 243.97\n"
    "Succeeding event: \tMoon rise at 02-05-2024 01:20:23, Azimuth 112.82\n"
    "Moon not visible.\n"
    "---------------------------------------- Sun Rise -----------------------------------------\n"
    "Sun rise/set nearest 01-05-2024 21:30:00 for latitude 29.300000 longitude 47.900000:\n"
    "Preceding event: \tSun set at  01-05-2024 18:24:56, Azimuth 288.18\n"
    "Succeeding event: \tSun rise at 02-05-2024 05:05:34, Azimuth 71.67\n"
    "Sun not visible.\n"
    "---------------------------------------- ---- ---- ----------------------------------------\n";

// Sets TZ for the life of the object and restores it afterwards.
class ScopedTimeZone {
 public:
  // The old value is copied into a string before the variable is overwritten, since the pointer
  // from getenv may no longer be valid after the environment changes.
  explicit ScopedTimeZone(const char* zone) {
    if (const char* current = std::getenv("TZ")) saved_ = current;
    set(zone);
  }
  // An unset TZ and an empty one can mean different zones to the C library, so a variable that was
  // absent at construction is removed again, not set to an empty text.
  ~ScopedTimeZone() {
    if (saved_) {
      set(saved_->c_str());
    } else {
#if defined(_WIN32)
      // With an empty value _putenv_s removes the variable, the Windows counterpart of unsetenv.
      _putenv_s("TZ", "");
      _tzset();
#else
      unsetenv("TZ");
      tzset();
#endif
    }
  }
  // A copy would restore TZ a second time, possibly in the middle of another object's life, so
  // there is one owner for each saved value.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  // The tzset call makes the C library take up the new value at once; some conversions, such as
  // localtime_r, are not required to reread TZ themselves. The last argument of setenv allows an
  // existing value to be replaced.
  static void set(const char* zone) {
#if defined(_WIN32)
    _putenv_s("TZ", zone);
    _tzset();
#else
    setenv("TZ", zone, 1);
    tzset();
#endif
  }
  // Empty when TZ was not set at construction; the destructor chooses between setting and removing
  // by this.
  std::optional<std::string> saved_;
};

// A table zone of a fixed offset in minutes, or without one the machine's zone through `localTime`.
Zone zoneOf(std::optional<int> offsetMinutes, ZoneStateSource localTime = platform::zoneStateAt) {
  // With an offset the localTime source is dropped, so a table zone cannot depend on it. Offsets
  // go from minutes to seconds here: -210 becomes -12600.
  return offsetMinutes ? Zone::table("table zone", *offsetMinutes * 60) : Zone::withRules("machine", localTime);
}

// Runs the calculation and the printing together. The calculation gets the place and the moment
// but no zone, so the zone can affect the printed text and nothing that was computed.
std::string report(double latitude, double longitude, std::int64_t moment, std::optional<int> offsetMinutes,
                   ZoneStateSource localTime = platform::zoneStateAt) {
  std::ostringstream out;
  moonRiseSetPhase(computeRiseSetPhase({latitude, longitude}, moment), {latitude, longitude}, moment,
                   zoneOf(offsetMinutes, localTime), out);
  return out.str();
}

// A local conversion that fails for whatever moment it is given, so the tests can reach the
// unknown-time path without depending on the limits of the machine.
std::optional<platform::ZoneState> failingLocalTime(std::int64_t) { return std::nullopt; }

TEST(RiseSetPhaseReport, KuwaitExampleInItsExactLayout) {
  EXPECT_EQ(report(kKuwaitLatitude, kKuwaitLongitude, kKuwaitMoment, kKuwaitOffsetMinutes), kKuwaitReport);
}

// Checks the expected text itself; the exact comparison in the test above ties the result to the
// real report. Titles differ in length and the dashes make up for it: "Moon Phase" has one
// character more than "Moon Rise" and so one dash fewer.
TEST(RiseSetPhaseReport, RuledLinesAreNinetyOneCharacters) {
  std::istringstream lines(kKuwaitReport);
  int ruled = 0;
  for (std::string line; std::getline(lines, line);) {
    // Searching backwards from position 0 can match at the start of the line and nowhere else,
    // which makes this a prefix test.
    if (line.rfind("------", 0) != 0) continue;
    EXPECT_EQ(line.size(), 91u) << line;
    ++ruled;
  }
  // Three titles and the closing line. Without this count the test would pass even if the loop
  // found no ruled line at all.
  EXPECT_EQ(ruled, 4);
}

TEST(RiseSetPhaseReport, WithAZoneTheMachinesZoneDoesNotMatter) {
  for (const char* machineZone : {"UTC", "EST5EDT", "Asia/Tokyo"}) {
    // Lives for one pass of the loop, so the original TZ is back before the next zone is set.
    const ScopedTimeZone zone(machineZone);
    EXPECT_EQ(report(kKuwaitLatitude, kKuwaitLongitude, kKuwaitMoment, kKuwaitOffsetMinutes), kKuwaitReport)
        << machineZone;
  }
}

// The expected text comes from the same report with a table zone of the known offset, so a
// difference can come only from the machine's conversion. EST5EDT is on daylight time in May:
// 18:30 UTC less 240 minutes is 14:30, where the standard offset of -300 would give 13:30.
TEST(RiseSetPhaseReport, WithoutAZoneTimesAreTheMachinesLocalTime) {
  const struct {
    const char* machineZone;
    int offsetMinutes;  // of that zone on 2024-05-01
  } cases[] = {{"UTC", 0}, {"EST5EDT", -240}};
  for (const auto& c : cases) {
    const ScopedTimeZone zone(c.machineZone);
    EXPECT_EQ(report(kKuwaitLatitude, kKuwaitLongitude, kKuwaitMoment, std::nullopt),
              report(kKuwaitLatitude, kKuwaitLongitude, kKuwaitMoment, c.offsetMinutes))
        << c.machineZone;
  }
}

TEST(RiseSetPhaseReport, TheStreamsNumberFormatDoesNotChangeTheText) {
  std::ostringstream out;
  // These settings persist on a stream. If the report inherited the precision, the age 22.83 would
  // come out as 22.8.
  out << std::fixed << std::setprecision(1) << std::setfill('#');
  // Width applies to the next formatted output and is then reset, so a leak would show as a first
  // item padded with # to 120 characters.
  out.width(120);
  const Coordinates kuwait{kKuwaitLatitude, kKuwaitLongitude};
  moonRiseSetPhase(computeRiseSetPhase(kuwait, kKuwaitMoment), kuwait, kKuwaitMoment, zoneOf(kKuwaitOffsetMinutes), out);
  EXPECT_EQ(out.str(), kKuwaitReport);
}

TEST(RiseSetPhaseReport, AMomentTheLocalConversionRejectsShowsTheMarkerOnEveryLine) {
  // As long as DD-MM-YYYY HH:MM:SS (10 + 1 + 8 characters), so text after a time keeps its column
  // when the marker takes its place.
  EXPECT_EQ(std::string(kUnknownTimeText).size(), 19u);
  // The Kuwait report with every time text replaced by the marker.
  const std::string expected =
      std::regex_replace(kKuwaitReport, std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)"), kUnknownTimeText);
  // Seven time texts change: the Time line, and the heading and two events of both rise/set
  // blocks. The Julian day, moon values and azimuths must stay, as they need no local conversion.
  EXPECT_EQ(report(kKuwaitLatitude, kKuwaitLongitude, kKuwaitMoment, std::nullopt, failingLocalTime), expected);
}

// The failing source would put markers into the text if it were consulted, so an unchanged report
// shows that it was not.
TEST(RiseSetPhaseReport, ATableZoneNeverNeedsTheLocalConversion) {
  EXPECT_EQ(report(kKuwaitLatitude, kKuwaitLongitude, kKuwaitMoment, kKuwaitOffsetMinutes, failingLocalTime),
            kKuwaitReport);
}

TEST(FormatTimeDynamic, ShowsCivilTimeOfTheZone) {
  const std::int64_t moment = kKuwaitMoment;
  EXPECT_EQ(formatTimeDynamic(moment, zoneOf(180)), "01-05-2024 21:30:00");
  EXPECT_EQ(formatTimeDynamic(moment, zoneOf(330)), "02-05-2024 00:00:00");   // +05:30
  EXPECT_EQ(formatTimeDynamic(moment, zoneOf(-210)), "01-05-2024 15:00:00");  // -03:30
  // 365 days before 1970 is 1969-01-01 00:00:00, and one second less falls on the day before.
  // Division that truncates toward zero would pick the wrong day here, so negative moments must be
  // floored.
  const std::int64_t before1970 = -86400 * 365 - 1;                                // 1968-12-31 23:59:59
  EXPECT_EQ(formatTimeDynamic(before1970, zoneOf(0)), "31-12-1968 23:59:59");
  EXPECT_EQ(formatTimeDynamic(moment, zoneOf(std::nullopt, failingLocalTime)), kUnknownTimeText);
}

// Julian days begin at noon, so this midnight is 2460382.5. The half separates rounding down from
// rounding to nearest, which the Kuwait moment at .27 cannot do.
TEST(MoonPhaseBlock, JulianDayAtMidnightIsThatOfThePrecedingNoon) {
  std::ostringstream out;
  theMoonPhase(computeRiseSetPhase({0.0, 0.0}, 1710288000).moon, 1710288000, zoneOf(0), out);  // 2024-03-13 00:00:00 UTC
  EXPECT_EQ(out.str(),
            "Time:\t\t\t13-03-2024 00:00:00\n"
            "Julian Day:\t\t2460382.00\n"
            "Phase:\t\t\t0.09\n"
            "Age:\t\t\t2.59\n"
            "Illumination Fraction:\t0.07\n"
            "Distance:\t\t57.01 earth radii\n"
            "Ecliptic Latitude:\t0.63\n"
            "Ecliptic Longitude:\t29.10\n"
            "Lunar Phase:\t\tEvening Crescent\n"
            "Lunar Zodiac Transit:\tPisces\n");
}

// Ten minutes are 0.00694 days, about 0.000235 of a lunation, so the phase is near 0.99976: two
// decimals show 1.00 while the value stays below one. The name must wrap round to New at this end
// of the cycle.
TEST(MoonPhaseBlock, PhaseJustBelowOnePrintsAsOneAndIsNamedNew) {
  std::ostringstream out;
  const std::int64_t moment = 947182464 - 600;  // ten minutes before the mean new moon of 2000-01-06
  const MoonPhaseFXP moon = computeRiseSetPhase({0.0, 0.0}, moment).moon;
  theMoonPhase(moon, moment, zoneOf(0), out);
  EXPECT_EQ(out.str(),
            "Time:\t\t\t06-01-2000 18:04:24\n"
            "Julian Day:\t\t2451550.00\n"
            "Phase:\t\t\t1.00\n"
            "Age:\t\t\t29.52\n"
            "Illumination Fraction:\t0.00\n"
            "Distance:\t\t63.46 earth radii\n"
            "Ecliptic Latitude:\t1.55\n"
            "Ecliptic Longitude:\t284.89\n"
            "Lunar Phase:\t\tNew\n"
            "Lunar Zodiac Transit:\tSagittarius\n");
  // Narrowing to float can round a double just under one up to 1.0f; this phase is far enough
  // below for the float to stay under it.
  EXPECT_LT(static_cast<float>(moon.phase), 1.0f);  // as the sky view receives it
}

// Exact equality is intended: the report's moon must be the result of the same calculation for the
// same moment, whatever the place. The last check ties the phase to a known number, since two
// equal results could both be wrong.
TEST(MoonPhaseBlock, ComputesPhaseIlluminationAndAgeOfTheMoment) {
  MoonPhaseFXP expected;
  expected.calculate(kKuwaitMoment);
  const MoonPhaseFXP moon = computeRiseSetPhase({kKuwaitLatitude, kKuwaitLongitude}, kKuwaitMoment).moon;
  EXPECT_EQ(moon.phase, expected.phase);
  EXPECT_EQ(moon.illuminationFraction, expected.illuminationFraction);
  EXPECT_EQ(moon.age, expected.age);
  EXPECT_NEAR(moon.phase, 0.773, 0.001);
}

// With no rise or set within 24 hours on either side, both noon moments give the same event lines,
// and the visibility line alone tells polar day from polar night.
TEST(SunRiseBlock, PolarDayAndNightPrintBothNoneLines) {
  const struct {
    std::int64_t moment;
    const char* heading;
    const char* visibility;
  } cases[] = {
      {1718971200, "Sun rise/set nearest 21-06-2024 12:00:00 for latitude 78.200000 longitude 15.600000:\n",
       "Sun visible.\n"},
      {1734782400, "Sun rise/set nearest 21-12-2024 12:00:00 for latitude 78.200000 longitude 15.600000:\n",
       "Sun not visible.\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    writeRiseSetBlock(computeRiseSetPhase({78.2, 15.6}, c.moment).sunRiseSet, kSunRiseSetTexts, {78.2, 15.6}, zoneOf(0), out);
    EXPECT_EQ(out.str(), std::string(c.heading) +
                             "Preceding event: \tNo sun rise or set during preceding 24 hours\n"
                             "Succeeding event: \tNo sun rise or set during succeeding 24 hours\n" +
                             c.visibility);
  }
}

// Rise/set blocks of given records, in the Sun's texts, times in UTC.
constexpr std::int64_t kQ = 1710936000;  // 20-03-2024 12:00:00 UTC

// One hand-made record and the text expected for it. The visible flag is set independently of the
// events, so the cases test printing and not astronomy.
struct BlockCase {
  // Also becomes the googletest parameter name, so it must be unique among the cases and hold no
  // blanks or punctuation.
  std::string name;
  // When false, the offset below still reaches the record as a moment, and the writer must go by
  // the flag. In OnlyASetBefore the unused rise equals the search time, yet the succeeding none
  // line is still printed.
  bool riseFound;
  std::int64_t rise;  // offset from kQ, seconds
  bool setFound;
  std::int64_t set;
  bool visible;
  std::string events;  // the block after its heading
};

// Names the case in test listings.
void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class RiseSetBlockLayout : public testing::TestWithParam<BlockCase> {};

// Fills the record directly, without a calculation. The azimuths have three decimals to show
// rounding to two: 88.854 prints as 88.85 and 271.486 as 271.49.
TEST_P(RiseSetBlockLayout, ListsEachEventOnItsSide) {
  const BlockCase& c = GetParam();
  RiseSetRecord record;
  record.searchTime = kQ;
  record.riseFound = c.riseFound;
  record.riseMoment = kQ + c.rise;
  record.riseAzimuth = 88.854f;
  record.setFound = c.setFound;
  record.setMoment = kQ + c.set;
  record.setAzimuth = 271.486f;
  record.visible = c.visible;
  std::ostringstream out;
  writeRiseSetBlock(record, kSunRiseSetTexts, {52.37, 4.89}, zoneOf(0), out);
  EXPECT_EQ(out.str(),
            "Sun rise/set nearest 20-03-2024 12:00:00 for latitude 52.370000 longitude 4.890000:\n" + c.events);
}

// Offsets count from noon: -22672 seconds is 6 h 17 min 52 s earlier, 05:42:08, and 21266 is 5 h
// 54 min 26 s later, 17:54:26.
INSTANTIATE_TEST_SUITE_P(
    Cases, RiseSetBlockLayout,
    testing::Values(
        BlockCase{"RiseBeforeSetAfter", true, -22672, true, 21266, true,
                  "Preceding event: \tSun rise at 20-03-2024 05:42:08, Azimuth 88.85\n"
                  "Succeeding event: \tSun set at  20-03-2024 17:54:26, Azimuth 271.49\n"
                  "Sun visible.\n"},
        BlockCase{"OnlyARiseAfter", true, 3600, false, 0, false,
                  "Preceding event: \tNo sun rise or set during preceding 24 hours\n"
                  "Succeeding event: \tSun rise at 20-03-2024 13:00:00, Azimuth 88.85\n"
                  "Sun not visible.\n"},
        BlockCase{"OnlyASetBefore", false, 0, true, -60, false,
                  "Preceding event: \tSun set at  20-03-2024 11:59:00, Azimuth 271.49\n"
                  "Succeeding event: \tNo sun rise or set during succeeding 24 hours\n"
                  "Sun not visible.\n"},
        // The rise line comes first even though the rise happened after the set.
        BlockCase{"BothBeforeRiseLater", true, -3600, true, -7200, true,
                  "Preceding event: \tSun rise at 20-03-2024 11:00:00, Azimuth 88.85\n"
                  "\tSun set at  20-03-2024 10:00:00, Azimuth 271.49\n"
                  "Succeeding event: \tNo sun rise or set during succeeding 24 hours\n"
                  "Sun visible.\n"},
        // An event at the search time is listed nowhere and suppresses both none lines.
        BlockCase{"RiseAtTheSearchTime", true, 0, false, 0, false,
                  "Preceding event: Succeeding event: Sun not visible.\n"}),
    [](const testing::TestParamInfo<BlockCase>& testCase) { return testCase.param.name; });

TEST(RiseSetBlockLayout, MoonTexts) {
  RiseSetRecord record;
  record.searchTime = kQ;
  record.riseFound = record.setFound = true;
  record.riseMoment = kQ - 60;
  record.setMoment = kQ + 60;
  record.riseAzimuth = 50.0f;
  record.setAzimuth = 311.5f;
  record.visible = true;
  std::ostringstream out;
  writeRiseSetBlock(record, kMoonRiseSetTexts, {-33.9, 18.4}, zoneOf(120), out);
  EXPECT_EQ(out.str(),
            "Moon rise/set nearest 20-03-2024 14:00:00 for latitude -33.900000 longitude 18.400000:\n"
            "Preceding event: \tMoon rise at 20-03-2024 13:59:00, Azimuth 50.00\n"
            "Succeeding event: \tMoon set at  20-03-2024 14:01:00, Azimuth 311.50\n"
            "Moon visible.\n");
  // The moments and azimuths stay in the record on purpose: the none lines must follow from the
  // cleared flags alone.
  record.riseFound = record.setFound = record.visible = false;
  // Empties the reused stream; otherwise the second comparison would see both blocks.
  out.str("");
  writeRiseSetBlock(record, kMoonRiseSetTexts, {-33.9, 18.4}, zoneOf(120), out);
  EXPECT_EQ(out.str(),
            "Moon rise/set nearest 20-03-2024 14:00:00 for latitude -33.900000 longitude 18.400000:\n"
            "Preceding event: \tNo moon rise or set during preceding 24 hours\n"
            "Succeeding event: \tNo moon rise or set during succeeding 24 hours\n"
            "Moon not visible.\n");
}

}  // namespace
