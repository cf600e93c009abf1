#include <gtest/gtest.h>

#include "ephemeris/AAMoon.h"
#include "ephemeris/AANutation.h"

namespace {

// Meeus, Astronomical Algorithms, 2nd ed., example 47.a: 1992 April 12.0 TD.
constexpr double kExample47aJD = 2448724.5;

TEST(CAAMoon, FundamentalArgumentsOfExample47a) {
  struct Case {
    const char* name;
    double (*argument)(double);
    double expected;
    double tolerance;  // the digits Meeus prints
  };
  const Case cases[] = {
      {"L'", CAAMoon::MeanLongitude, 134.290182, 1e-6},
      {"D", CAAMoon::MeanElongation, 113.842304, 1e-6},
      {"M", CAAMoon::SunMeanAnomaly, 97.643514, 1e-6},
      {"M'", CAAMoon::MeanAnomaly, 5.150833, 1e-6},
      {"F", CAAMoon::ArgumentOfLatitude, 219.889721, 1e-6},
      {"A1", CAAMoon::A1, 109.57, 0.005},
      {"A2", CAAMoon::A2, 123.78, 0.005},
      {"A3", CAAMoon::A3, 229.53, 0.005},
      {"E", CAAMoon::Eccentricity, 1.000194, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.argument(kExample47aJD), c.expected, c.tolerance);
  }
}

TEST(CAAMoon, PositionOfExample47a) {
  EXPECT_NEAR(CAAMoon::EclipticLongitude(kExample47aJD), 133.167265, 1e-6);
  EXPECT_NEAR(CAAMoon::GeometricEclipticLongitude(kExample47aJD), 133.162655, 1e-6);
  EXPECT_NEAR(CAAMoon::EclipticLatitude(kExample47aJD), -3.229126, 1e-6);
  EXPECT_NEAR(CAAMoon::RadiusVector(kExample47aJD), 368409.7, 0.05);
}

// The one-pass evaluation gives what the single functions give, and the apparent longitude is
// the geometric one plus the nutation in longitude, kept in 0..360.
TEST(CAAMoon, GeometricPositionAgreesWithTheSingleFunctions) {
  for (const double JD : {kExample47aJD, 2415020.5, 2460431.5, 2488069.5}) {
    SCOPED_TRACE(testing::Message() << "JD " << std::fixed << JD);
    const CAAMoonGeometricPosition position = CAAMoon::GeometricPosition(JD);
    EXPECT_DOUBLE_EQ(position.Longitude, CAAMoon::GeometricEclipticLongitude(JD));
    EXPECT_DOUBLE_EQ(position.Latitude, CAAMoon::EclipticLatitude(JD));
    EXPECT_DOUBLE_EQ(position.RadiusVector, CAAMoon::RadiusVector(JD));
    double apparent = position.Longitude + CAANutation::NutationInLongitude(JD) / 3600.0;
    if (apparent >= 360.0) apparent -= 360.0;
    if (apparent < 0.0) apparent += 360.0;
    EXPECT_NEAR(CAAMoon::EclipticLongitude(JD), apparent, 1e-9);
  }
}

// Far from 1992 the series must still hold: geometric positions of date (no nutation, no
// aberration) from an independent numerical lunar theory (swetest, Moshier ephemeris, options
// -true -nonut), within the accuracy Meeus gives for chapter 47 (about 10" in longitude, 4" in
// latitude).
TEST(CAAMoon, AgreesWithAnIndependentLunarTheory) {
  struct Case {
    double JD;  // 0h TT
    double longitude, latitude, distanceKm;
  };
  const Case cases[] = {
      {2415020.5, 272.4120736, 1.1084575, 368389.99},   // 1900-01-01
      {2460431.5, 304.9569893, -4.9369858, 375446.97},  // 2024-05-01
      {2488069.5, 157.4000109, 1.0925784, 371711.21},   // 2100-01-01
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "JD " << std::fixed << c.JD);
    const CAAMoonGeometricPosition position = CAAMoon::GeometricPosition(c.JD);
    EXPECT_NEAR(position.Longitude, c.longitude, 10.0 / 3600.0);
    EXPECT_NEAR(position.Latitude, c.latitude, 4.0 / 3600.0);
    EXPECT_NEAR(position.RadiusVector, c.distanceKm, 10.0);
  }
}

}  // namespace
