#include <gtest/gtest.h>

#include <numbers>

#include "ephemeris/AAEarth.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/AASun.h"
#include "ephemeris/angle_test_helpers.h"

namespace {

using Transform = CAACoordinateTransformation;

constexpr double kMeeus25bJD = 2448908.5;  // 1992 October 13.0 TD

struct ApparentSun {
  double longitude, latitude, ra, dec;
};

ApparentSun apparentSun(double JD, bool highPrecision) {
  const CAA2DCoordinate ecliptic = CAASun::ApparentEclipticCoordinates(JD, highPrecision);
  const CAA2DCoordinate equatorial = Transform::Ecliptic2Equatorial(
      ecliptic.X, ecliptic.Y, CAANutation::TrueObliquityOfEcliptic(JD));
  return {ecliptic.X, ecliptic.Y, equatorial.X, equatorial.Y};
}

// Meeus example 25.b. With his truncated series and the aberration -20.4898"/R he prints the
// apparent longitude 199 deg 54' 21.818".
TEST(Sun, LowPrecisionReproducesMeeusExample25b) {
  const ApparentSun sun = apparentSun(kMeeus25bJD, false);
  EXPECT_NEAR(sun.longitude, dms(199, 54, 21.818), 0.0005 * kArcsecond);
  EXPECT_NEAR(CAASun::AberrationLowPrecision(0.99760775), -20.539, 0.0005);
  // The latitude that follows from his B = -0.00000312 rad (+0.6435") and the FK5 correction
  // (-0.0225"); the +0.72" he prints belongs to the complete series (next test).
  EXPECT_NEAR(sun.latitude, 0.621 * kArcsecond, 0.001 * kArcsecond);
}

// The latitude +0.72", right ascension 13h13m30.749s and declination -7 deg 47' 01.74" printed
// in example 25.b are those of the complete VSOP87 series (B = -0.00000361 rad); the longitude
// of the complete series is 0.27" smaller than that of the truncated one.
TEST(Sun, HighPrecisionReproducesMeeusExample25b) {
  const ApparentSun sun = apparentSun(kMeeus25bJD, true);
  EXPECT_NEAR(sun.longitude, dms(199, 54, 21.818), 0.5 * kArcsecond);
  EXPECT_NEAR(sun.latitude, 0.72 * kArcsecond, 0.005 * kArcsecond);
  EXPECT_NEAR(sun.ra, hms(13, 13, 30.749), 0.0005 * kSecondOfTime);
  EXPECT_NEAR(sun.dec, dms(-7, 47, 1.74), 0.005 * kArcsecond);
}

// Apparent longitude and latitude (true equinox of date, TT) from the Swiss Ephemeris
// (swetest, DE431-based files) as an independent reference. Its IAU 2006 precession is slower
// than the one built into VSOP87's equinox of date by 0.3" per century (the IAU 2000 correction
// to the precession rate, -0.29965"/century), which is removed before the comparison. The full
// series then agrees within 0.1", the truncated one within 0.5".
TEST(Sun, AgreesWithAnIndependentEphemeris) {
  struct Case {
    double JD, longitude, latitude;
  };
  const Case cases[] = {
      {2396758.5, 280.28769170181, -0.00002820850},  // 1850-01-01
      {2433282.5, 280.00451435157, -0.00002060214},  // 1950-01-01
      {2448908.5, 199.90599747871, 0.00020724241},   // 1992-10-13
      {2469807.5, 280.74755973593, 0.00010283784},   // 2050-01-01
      {2506331.5, 280.46131534293, 0.00000747125},   // 2150-01-01
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.JD);
    const double precessionRateDifference = 0.29965 * (c.JD - 2451545.0) / 36525.0;  // "
    for (bool highPrecision : {true, false}) {
      const double tolerance = (highPrecision ? 0.1 : 0.5) * kArcsecond;
      const ApparentSun sun = apparentSun(c.JD, highPrecision);
      EXPECT_NEAR(sun.longitude - precessionRateDifference * kArcsecond, c.longitude, tolerance)
          << "highPrecision " << highPrecision;
      EXPECT_NEAR(sun.latitude, c.latitude, tolerance) << "highPrecision " << highPrecision;
    }
  }
}

// The one-pass result equals the single-value functions, on both paths, and the longitude lies
// in 0..360 also where Theta = L + 180 passes through 360 (around the March equinox).
TEST(Sun, SingleValueFunctionsMatchTheOnePassResult) {
  for (bool highPrecision : {true, false}) {
    for (double JD : {kMeeus25bJD, 2460389.6, 2460389.7, 2451545.0, 2305445.0}) {
      SCOPED_TRACE(testing::Message() << JD << " " << highPrecision);
      const CAA2DCoordinate both = CAASun::ApparentEclipticCoordinates(JD, highPrecision);
      EXPECT_EQ(CAASun::ApparentEclipticLongitude(JD, highPrecision), both.X);
      EXPECT_EQ(CAASun::ApparentEclipticLatitude(JD, highPrecision), both.Y);
      EXPECT_TRUE(both.X >= 0.0 && both.X < 360.0);
    }
  }
}

// The high-precision aberration -0.005775518" x R x the daily variation, with the rate of the
// Earth's longitude from the series, stays within 0.01" of Meeus's -20.4898"/R through a year
// (a wrong unit or factor in the chain would be far off).
TEST(Sun, AberrationFromTheDailyVariation) {
  const double arcsecondsPerRadian = 180.0 * 3600.0 / std::numbers::pi;
  for (double JD = kMeeus25bJD; JD < kMeeus25bJD + 366.0; JD += 30.5) {
    SCOPED_TRACE(JD);
    const CAAEarthPosition earth = CAAEarth::Position(JD, true, true);
    EXPECT_NEAR(CAASun::Aberration(earth.R, earth.LRate * arcsecondsPerRadian),
                CAASun::AberrationLowPrecision(earth.R), 0.01);
  }
}

}  // namespace
