// The rise/set searches of the Sun and the Moon, their theories and the search machine's helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "calculators/moon_rise.h"
#include "calculators/sun_rise.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr std::int64_t kTwoMinutes = 120;
constexpr double kHalfDegree = 0.5;

// Moments (seconds since 1970-01-01 00:00:00 UTC).
constexpr std::int64_t k2000January1Noon = 946728000;

double degrees(double radians) { return radians * kDegreesPerRadian; }

double hoursToDegrees(int h, int m, double s) { return (h + m / 60.0 + s / 3600.0) * 15; }

// ---------------------------------------------------------------------------------------------
// Rise and set instants against an independent ephemeris.
//
// Reference values from python3-ephem 4.1.4 (Debian), by tools/reference_rise_set.py: an
// observer at elevation 0 with no refraction model (pressure 0); for the Sun the centre at
// 50' below the horizon (horizon -0:50, use_center), for the Moon the topocentric upper limb at
// 34' below it (horizon -0:34), the same definitions as the calculators. Moments are rounded to
// the second, azimuths to 0.01 degree.
struct ReferenceCase {
  std::string place;
  double latitude;
  double longitude;
  std::int64_t moment;
  std::int64_t rise;
  double riseAzimuth;
  std::int64_t set;
  double setAzimuth;
};

// Names the case in test listings.
void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.place; }

void expectNearReference(const RiseSetRecord& record, const ReferenceCase& c) {
  EXPECT_EQ(record.searchTime, c.moment);
  ASSERT_TRUE(record.riseFound);
  ASSERT_TRUE(record.setFound);
  EXPECT_LE(std::llabs(record.riseMoment - c.rise), kTwoMinutes) << "rise " << record.riseMoment;
  EXPECT_LE(std::llabs(record.setMoment - c.set), kTwoMinutes) << "set " << record.setMoment;
  EXPECT_NEAR(record.riseAzimuth, c.riseAzimuth, kHalfDegree);
  EXPECT_NEAR(record.setAzimuth, c.setAzimuth, kHalfDegree);
}

std::string caseName(const testing::TestParamInfo<ReferenceCase>& info) {
  std::string name;
  for (char ch : info.param.place)
    if (ch != ' ') name += ch;
  return name + std::to_string(info.index);
}

class SunRiseReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(SunRiseReference, RiseAndSetWithinTwoMinutesAndHalfADegree) {
  const ReferenceCase& c = GetParam();
  SunRise sun;
  sun.calculate(c.latitude, c.longitude, c.moment);
  expectNearReference(sun, c);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SunRiseReference,
    testing::Values(
        // 2024-03-20 12:00 UTC: rise 05:42:10, set 17:54:23 (midday: rise before, set after)
        ReferenceCase{"Amsterdam", 52.37, 4.89, 1710936000, 1710913330, 88.85, 1710957263, 271.48},
        // 2024-05-01 18:30 UTC: set 15:24:52 before, rise 2024-05-02 02:05:34 after
        ReferenceCase{"Kuwait", 29.3, 47.9, 1714588200, 1714615534, 71.68, 1714577092, 288.17},
        // 2024-12-21 15:00 UTC: rise 03:32:12, set 17:57:08
        ReferenceCase{"Cape Town", -33.9, 18.4, 1734793200, 1734751932, 119.28, 1734803828, 240.72},
        // 2024-06-21 09:00 UTC: set 2024-06-20 23:19:00 before, rise 11:12:29 after
        ReferenceCase{"Quito", -0.18, -78.47, 1718960400, 1718968349, 66.56, 1718925540, 293.44},
        // 2024-12-21 15:00 UTC: rise 11:22:40, set 15:29:30
        ReferenceCase{"Reykjavik", 64.15, -21.94, 1734793200, 1734780160, 151.94, 1734794970, 208.06}),
    caseName);

class MoonRiseReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(MoonRiseReference, RiseAndSetWithinTwoMinutesAndHalfADegree) {
  const ReferenceCase& c = GetParam();
  MoonRise moon;
  moon.calculate(c.latitude, c.longitude, c.moment);
  expectNearReference(moon, c);
}

INSTANTIATE_TEST_SUITE_P(
    Places, MoonRiseReference,
    testing::Values(
        // 2025-09-10 03:00 UTC: rise 2025-09-09 18:33:42, set 08:44:33
        ReferenceCase{"Amsterdam", 52.37, 4.89, 1757473200, 1757442822, 77.26, 1757493873, 289.33},
        // 2024-05-01 18:30 UTC: set 08:09:02, rise 22:21:16
        ReferenceCase{"Kuwait", 29.3, 47.9, 1714588200, 1714602076, 112.78, 1714550942, 243.97},
        // 2024-05-01 18:30 UTC: set 12:11:26, rise 22:38:16
        ReferenceCase{"Cape Town", -33.9, 18.4, 1714588200, 1714603096, 113.74, 1714565486, 243.67},
        // 2023-01-15 22:00 UTC: set 17:37:50, rise 2023-01-16 06:02:10
        ReferenceCase{"Quito", -0.18, -78.47, 1673820000, 1673848930, 104.73, 1673804270, 258.08},
        // 2023-01-15 22:00 UTC: set 12:09:25, rise 2023-01-16 04:21:24
        ReferenceCase{"Reykjavik", 64.15, -21.94, 1673820000, 1673842884, 124.97, 1673784565, 244.66}),
    caseName);

// ---------------------------------------------------------------------------------------------
// Windows without two events.

constexpr double kSvalbardLatitude = 78.2;
constexpr double kSvalbardLongitude = 15.6;

TEST(SunRise, PolarDayAndNightHaveNoEventAndTellWhetherTheSunIsUp) {
  // python3-ephem raises AlwaysUpError on 2024-06-21 and NeverUpError on 2024-12-21.
  struct {
    std::int64_t moment;
    bool visible;
  } const cases[] = {{1718971200, true},    // 2024-06-21 12:00 UTC
                     {1734782400, false}};  // 2024-12-21 12:00 UTC
  for (const auto& c : cases) {
    SunRise sun;
    sun.calculate(kSvalbardLatitude, kSvalbardLongitude, c.moment);
    EXPECT_FALSE(sun.riseFound) << c.moment;
    EXPECT_FALSE(sun.setFound) << c.moment;
    EXPECT_EQ(sun.visible, c.visible) << c.moment;
  }
}

TEST(SunRise, OnlyARiseWhenTheSunStopsSetting) {
  // 2024-04-18 22:55 UTC at Svalbard: the last sunset of the spring (2024-04-17 22:32) lies just
  // outside the window, the rise after it (ephem: 2024-04-17 23:19:15, azimuth 5.48) inside.
  SunRise sun;
  sun.calculate(kSvalbardLatitude, kSvalbardLongitude, 1713480900);
  ASSERT_TRUE(sun.riseFound);
  EXPECT_FALSE(sun.setFound);
  EXPECT_LE(std::llabs(sun.riseMoment - 1713395955), kTwoMinutes);
  EXPECT_NEAR(sun.riseAzimuth, 5.48, kHalfDegree);
  EXPECT_TRUE(sun.visible);
}

TEST(SunRise, OnlyASetWhenTheSunStartsSetting) {
  // 2024-08-23 23:00 UTC at Svalbard: the first sunset of the autumn (ephem: 2024-08-24
  // 22:08:41, azimuth 347.47) ends the window; the Sun is up until then.
  SunRise sun;
  sun.calculate(kSvalbardLatitude, kSvalbardLongitude, 1724454000);
  EXPECT_FALSE(sun.riseFound);
  ASSERT_TRUE(sun.setFound);
  EXPECT_LE(std::llabs(sun.setMoment - 1724537321), kTwoMinutes);
  EXPECT_NEAR(sun.setAzimuth, 347.47, kHalfDegree);
  EXPECT_TRUE(sun.visible);
}

TEST(MoonRise, MoonThatStaysDownHasNoEvent) {
  // 2024-06-21 09:00 UTC at Reykjavik: the full Moon at declination -27 degrees never rises
  // (python3-ephem: NeverUpError).
  MoonRise moon;
  moon.calculate(64.15, -21.94, 1718960400);
  EXPECT_FALSE(moon.riseFound);
  EXPECT_FALSE(moon.setFound);
  EXPECT_FALSE(moon.visible);
}

TEST(MoonRise, WindowWithTwoRisesAndOneSetKeepsARiseAndASetOnOppositeSides) {
  // Amsterdam, python3-ephem: rises 2024-05-01 02:00:10 and 2024-05-02 02:20:51, one set
  // 2024-05-01 09:50:37 in the windows around 09:00 and 10:00 UTC (the sets before and after
  // fall outside them).
  constexpr std::int64_t kFirstRise = 1714528810, kSet = 1714557037, kSecondRise = 1714616451;
  struct {
    std::int64_t moment;
    std::int64_t rise;
    bool visible;
  } const cases[] = {
      {1714554000, kFirstRise, true},    // 09:00: rise before, set after
      {1714557600, kSecondRise, false},  // 10:00: set before, so the later rise after
  };
  for (const auto& c : cases) {
    MoonRise moon;
    moon.calculate(52.37, 4.89, c.moment);
    ASSERT_TRUE(moon.riseFound && moon.setFound) << c.moment;
    EXPECT_LE(std::llabs(moon.riseMoment - c.rise), kTwoMinutes) << c.moment;
    EXPECT_LE(std::llabs(moon.setMoment - kSet), kTwoMinutes) << c.moment;
    EXPECT_EQ(moon.visible, c.visible) << c.moment;
  }
}

TEST(RiseSetSearch, CalculateStartsFromACleanRecord) {
  SunRise reused;
  reused.calculate(52.37, 4.89, 1710936000);
  reused.calculate(kSvalbardLatitude, kSvalbardLongitude, 1734782400);
  SunRise fresh;
  fresh.calculate(kSvalbardLatitude, kSvalbardLongitude, 1734782400);
  EXPECT_EQ(reused.riseFound, fresh.riseFound);
  EXPECT_EQ(reused.setFound, fresh.setFound);
  EXPECT_EQ(reused.riseMoment, fresh.riseMoment);
  EXPECT_EQ(reused.setMoment, fresh.setMoment);
  EXPECT_EQ(reused.visible, fresh.visible);
}

// ---------------------------------------------------------------------------------------------
// Theories and helpers.

TEST(SunRise, SolarPlaceAgreesWithMeeusExample25a) {
  // Meeus, Astronomical Algorithms, example 25.a, 1992 October 13.0 TD (JD 2448908.5): apparent
  // right ascension 13h13m31.4s, declination -7 deg 47' 01". The low-precision series is good to
  // about an arcminute.
  const skyCoordinates sun = SunRise::sun(2448908.5 - 2451545.0);
  EXPECT_NEAR(degrees(sun.rightAscension), hoursToDegrees(13, 13, 31.4), 0.02);
  EXPECT_NEAR(degrees(sun.declination), -(7 + 47 / 60.0 + 1 / 3600.0), 0.02);
}

TEST(MoonRise, LunarPlaceAgreesWithMeeusExample47a) {
  // Meeus, example 47.a, 1992 April 12.0 TD (JD 2448724.5): apparent right ascension
  // 134.688470 deg, declination 13.768368 deg, distance 368409.7 km (57.762 Earth radii of
  // 6378.14 km). Compared with python3-ephem at 400 dates from 1991 to 2025, the truncated
  // series erred by at most 0.26 deg in right ascension (times cos dec), 0.18 deg in declination
  // and 0.07 Earth radii.
  const skyCoordinates moon = MoonRise::moon(2448724.5 - 2451545.0);
  EXPECT_NEAR(degrees(moon.rightAscension), 134.688470, 0.25);
  EXPECT_NEAR(degrees(moon.declination), 13.768368, 0.25);
  EXPECT_NEAR(moon.distance, 368409.7 / 6378.14, 0.07);
}

TEST(RiseSetSearch, LocalSiderealTimeAgreesWithMeeusExamples12aAnd12b) {
  // Meeus, examples 12.a and 12.b: mean sidereal time at Greenwich 13h10m46.3668s at
  // 1987 April 10 0h UT, 8h34m57.0896s at 19h21m00s UT the same day.
  EXPECT_NEAR(RiseSetSearch::localSiderealTime(2446895.5 - 2451545.0, 0.0), hoursToDegrees(13, 10, 46.3668), 1e-4);
  EXPECT_NEAR(RiseSetSearch::localSiderealTime(2446896.30625 - 2451545.0, 0.0), hoursToDegrees(8, 34, 57.0896), 1e-4);
  // Longitude east adds, and the result wraps into 0..360.
  EXPECT_NEAR(RiseSetSearch::localSiderealTime(2446895.5 - 2451545.0, 170.0),
              hoursToDegrees(13, 10, 46.3668) + 170.0 - 360.0, 1e-4);
}

TEST(RiseSetSearch, JulianDateOfAMoment) {
  EXPECT_EQ(RiseSetSearch::julianDate(0), 2440587.5);
  EXPECT_EQ(RiseSetSearch::julianDate(k2000January1Noon), 2451545.0);
  EXPECT_EQ(RiseSetSearch::julianDate(-86400), 2440586.5);
}

TEST(RiseSetSearch, InterpolatePassesThroughItsThreePoints) {
  EXPECT_EQ(RiseSetSearch::interpolate(1.0, 4.0, 2.0, 0.0), 1.0);
  EXPECT_EQ(RiseSetSearch::interpolate(1.0, 4.0, 2.0, 0.5), 4.0);
  EXPECT_EQ(RiseSetSearch::interpolate(1.0, 4.0, 2.0, 1.0), 2.0);
  // x^2 sampled at 0, 0.5, 1 and read at 0.25.
  EXPECT_DOUBLE_EQ(RiseSetSearch::interpolate(0.0, 0.25, 1.0, 0.25), 0.0625);
}

struct CrossingCase {
  const char* shape;
  double y0, y1, y2;  // at the start, middle and end of the hour
  double fraction;
};

TEST(RiseSetSearch, ParabolaCrossingTakesThePlusRootUnlessItLeavesTheHour) {
  const CrossingCase cases[] = {
      {"e^2 - 0.25: + root in range", -0.25, 0.0, 0.75, 0.5},
      {"0.25 - e^2: + root -0.5, so the other", 0.25, 0.0, -0.75, 0.5},
      {"(e - 0.25)(e - 3): + root 3, so the other", 0.75, -0.625, -1.5, 0.25},
      {"e - 0.25: a straight line", -0.25, 0.25, 0.75, 0.25},
  };
  for (const CrossingCase& c : cases) {
    double fraction = -1;
    ASSERT_TRUE(RiseSetSearch::parabolaCrossing(c.y0, c.y1, c.y2, fraction)) << c.shape;
    EXPECT_DOUBLE_EQ(fraction, c.fraction) << c.shape;
  }
}

TEST(RiseSetSearch, ParabolaWithoutRealRootHasNoCrossing) {
  double fraction = -1;
  EXPECT_FALSE(RiseSetSearch::parabolaCrossing(1.0, 0.5, 1.0, fraction));  // (2e - 1)^2 + 0.5
}

}  // namespace
