#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/angle_test_helpers.h"

namespace {

using Transform = CAACoordinateTransformation;

TEST(CoordinateTransformation, ReducesAnglesToTheirRange) {
  struct Case {
    double value, degrees0To360, hours0To24;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0},    {-0.0, 0.0, 0.0},     {359.5, 359.5, 23.5},
      {360.0, 0.0, 0.0},  {725.25, 5.25, 5.25}, {-10.0, 350.0, 14.0},
      {-360.0, 0.0, 0.0}, {-1e-17, 0.0, 0.0},   {-730.0, 350.0, 14.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const double degrees = Transform::MapTo0To360Range(c.value);
    const double hours = Transform::MapTo0To24Range(c.value);
    EXPECT_DOUBLE_EQ(degrees, c.degrees0To360);
    EXPECT_DOUBLE_EQ(hours, c.hours0To24);
    // The upper bound is exclusive and a result is never -0.
    EXPECT_TRUE(degrees >= 0.0 && degrees < 360.0 && !std::signbit(degrees));
    EXPECT_TRUE(hours >= 0.0 && hours < 24.0 && !std::signbit(hours));
  }
  EXPECT_TRUE(std::isnan(Transform::MapTo0To360Range(std::numeric_limits<double>::quiet_NaN())));
}

TEST(CoordinateTransformation, ConvertsUnits) {
  EXPECT_DOUBLE_EQ(Transform::DegreesToRadians(180.0), std::numbers::pi);
  EXPECT_DOUBLE_EQ(Transform::RadiansToDegrees(std::numbers::pi / 2), 90.0);
  EXPECT_DOUBLE_EQ(Transform::HoursToRadians(6.0), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(Transform::RadiansToHours(std::numbers::pi), 12.0);
  EXPECT_DOUBLE_EQ(Transform::HoursToDegrees(1.5), 22.5);
  EXPECT_DOUBLE_EQ(Transform::DegreesToHours(22.5), 1.5);
  EXPECT_DOUBLE_EQ(Transform::DMSToDegrees(23, 26, 21.448), 23.0 + 26.0 / 60 + 21.448 / 3600);
  EXPECT_DOUBLE_EQ(Transform::DMSToDegrees(7, 47, 1.74, false), -(7.0 + 47.0 / 60 + 1.74 / 3600));
}

// Meeus example 13.a: Pollux, alpha = 116.328942 deg (7h45m18.946s), delta = 28.026183 deg,
// with the mean obliquity of J2000.0, 23.4392911 deg, gives lambda = 113.215630 deg,
// beta = 6.684170 deg (Meeus works from the rounded decimal alpha and delta).
TEST(CoordinateTransformation, MeeusExample13a) {
  const double alpha = 116.328942 / 15.0;
  const double delta = 28.026183;
  const double epsilon = 23.4392911;

  const CAA2DCoordinate ecliptic = Transform::Equatorial2Ecliptic(alpha, delta, epsilon);
  EXPECT_NEAR(ecliptic.X, 113.215630, 0.5e-6);
  EXPECT_NEAR(ecliptic.Y, 6.684170, 0.5e-6);

  // And back: the printed lambda and beta return the star's alpha and delta.
  const CAA2DCoordinate equatorial = Transform::Ecliptic2Equatorial(113.215630, 6.684170, epsilon);
  EXPECT_NEAR(equatorial.X, hms(7, 45, 18.946), 0.0005 * kSecondOfTime);
  EXPECT_NEAR(equatorial.Y, dms(28, 1, 34.26), 0.005 * kArcsecond);
}

// Meeus example 13.b: Venus seen from the U.S. Naval Observatory (latitude +38 deg 55' 17") at
// the local hour angle H = 64.352133 deg, delta = -6 deg 43' 11.61": azimuth 68.0337 deg
// (measured from the South), altitude 15.1249 deg.
TEST(CoordinateTransformation, MeeusExample13b) {
  const CAA2DCoordinate horizontal =
      Transform::Equatorial2Horizontal(64.352133 / 15.0, dms(-6, 43, 11.61), dms(38, 55, 17));
  EXPECT_NEAR(horizontal.X, 68.0337, 0.5e-4);
  EXPECT_NEAR(horizontal.Y, 15.1249, 0.5e-4);
}

// Results on both sides of the 0/24 h and 0/360 deg seams land in range: a negative raw right
// ascension or azimuth is raised by a full turn.
TEST(CoordinateTransformation, ResultsLieInTheirRanges) {
  struct Case {
    double lambda, beta, hourAngle, delta, latitude;
    double expectedRA, expectedAzimuth;
  };
  const Case cases[] = {
      // lambda just below 360: RA just below 24 h; hour angle -1 h (east of the meridian) on the
      // equator: raw azimuth -90 deg, raised to 270 deg.
      {359.0, 0.0, -1.0, 0.0, 0.0, 23.93883, 270.0},
      // lambda 0 on the equator: RA 0; a body due North on the meridian (H = 12 h, pole star).
      {0.0, 0.0, 12.0, 60.0, 45.0, 0.0, 180.0},
      // hour angle 0, declination below the latitude: due South, azimuth 0.
      {90.0, 0.0, 0.0, 10.0, 50.0, 6.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lambda);
    const CAA2DCoordinate eq = Transform::Ecliptic2Equatorial(c.lambda, c.beta, 23.44);
    EXPECT_NEAR(eq.X, c.expectedRA, 1e-5);
    EXPECT_TRUE(eq.X >= 0.0 && eq.X < 24.0);
    const CAA2DCoordinate hz = Transform::Equatorial2Horizontal(c.hourAngle, c.delta, c.latitude);
    EXPECT_NEAR(hz.X, c.expectedAzimuth, 1e-9);
    EXPECT_TRUE(hz.X >= 0.0 && hz.X < 360.0);
  }
}

}  // namespace
