#include <gtest/gtest.h>

#include "ephemeris/AANutation.h"
#include "ephemeris/AASidereal.h"
#include "ephemeris/angle_test_helpers.h"

namespace {

// Meeus example 22.a, 1987 April 10.0 TD (JDE 2446895.5): Delta psi = -3.788",
// Delta epsilon = +9.443", mean obliquity 23 deg 26' 27.407", true obliquity 23 deg 26' 36.850".
TEST(Nutation, MeeusExample22a) {
  const double JD = 2446895.5;
  EXPECT_NEAR(CAANutation::NutationInLongitude(JD), -3.788, 0.0005);
  EXPECT_NEAR(CAANutation::NutationInObliquity(JD), 9.443, 0.0005);
  EXPECT_NEAR(CAANutation::MeanObliquityOfEcliptic(JD), dms(23, 26, 27.407), 0.0005 * kArcsecond);
  // Meeus adds his two rounded parts (27.407 + 9.443); the unrounded sum is 36.8494", so the
  // tolerance is his rounding of both parts.
  EXPECT_NEAR(CAANutation::TrueObliquityOfEcliptic(JD), dms(23, 26, 36.850), 0.001 * kArcsecond);
  EXPECT_DOUBLE_EQ(
      CAANutation::TrueObliquityOfEcliptic(JD),
      CAANutation::MeanObliquityOfEcliptic(JD) + CAANutation::NutationInObliquity(JD) / 3600.0);
}

// Laskar's mean obliquity (Meeus 22.3) at J2000.0 is its constant term, and the principal
// nutation term (18.6-year period of the Moon's node, amplitude 17.2") bounds both nutations.
TEST(Nutation, ConstantTermAndBounds) {
  EXPECT_DOUBLE_EQ(CAANutation::MeanObliquityOfEcliptic(2451545.0), dms(23, 26, 21.448));
  for (double JD = 2415020.5; JD < 2488070.5; JD += 97.3) {
    SCOPED_TRACE(JD);
    EXPECT_LT(std::abs(CAANutation::NutationInLongitude(JD)), 19.0);
    EXPECT_LT(std::abs(CAANutation::NutationInObliquity(JD)), 10.5);
  }
}

// Meeus examples 12.a and 12.b (Julian Days of UT):
//   1987 April 10, 0h UT: mean 13h10m46.3668s, apparent 13h10m46.1351s;
//   1987 April 10, 19h21m00s UT: mean 8h34m57.0896s;
//   and for example 13.b, the apparent sidereal time 8h34m56.853s at that instant.
TEST(Sidereal, MeeusExamples12aAnd12b) {
  struct Case {
    double JD;
    double mean, apparent;  // hours; apparent < 0: not printed
  };
  const Case cases[] = {
      {2446895.5, hms(13, 10, 46.3668), hms(13, 10, 46.1351)},
      {2446896.30625, hms(8, 34, 57.0896), -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.JD);
    EXPECT_NEAR(CAASidereal::MeanGreenwichSiderealTime(c.JD), c.mean, 0.00005 * kSecondOfTime);
    if (c.apparent >= 0.0) {
      EXPECT_NEAR(CAASidereal::ApparentGreenwichSiderealTime(c.JD), c.apparent,
                  0.00005 * kSecondOfTime);
    }
  }
  EXPECT_NEAR(CAASidereal::ApparentGreenwichSiderealTime(2446896.30625), hms(8, 34, 56.853),
              0.0005 * kSecondOfTime);
}

// Sidereal time stays in 0..24 h and grows by 1.0027379 h per hour of UT, also across 0h UT
// (where the formula switches to the next day's value of Meeus 12.3) and across 12h UT.
TEST(Sidereal, ContinuousAcrossDayBoundaries) {
  for (double JD : {2460000.5, 2460001.0, 2460001.47, 2451544.48, 2305445.25}) {
    SCOPED_TRACE(JD);
    const double dt = 1.0 / 24.0;  // one hour
    const double now = CAASidereal::MeanGreenwichSiderealTime(JD);
    const double later = CAASidereal::MeanGreenwichSiderealTime(JD + dt);
    EXPECT_TRUE(now >= 0.0 && now < 24.0);
    EXPECT_NEAR(CAACoordinateTransformation::MapTo0To24Range(later - now), 1.00273790935, 1e-7);
    const double apparent = CAASidereal::ApparentGreenwichSiderealTime(JD);
    EXPECT_TRUE(apparent >= 0.0 && apparent < 24.0);
  }
}

}  // namespace
