#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ephemeris/AAEarth.h"

namespace {

// The VSOP87 authors' check values for the Earth, version D (file vsop87.chk: l reduced to
// 0..2 pi and b in radians, r in AU, printed to 1e-10).
TEST(Earth, FullSeriesReproducesTheVSOP87CheckValues) {
  struct Case {
    double JD, l, b, r;
  };
  const Case cases[] = {
      {2451545.0, 1.7519238681, -0.0000039656, 0.9833276819},
      {2415020.0, 1.7391225563, -0.0000005679, 0.9832689778},
      {2378495.0, 1.7262638916, 0.0000002083, 0.9832274321},
      {2341970.0, 1.7134419105, 0.0000025051, 0.9831498441},
      {2305445.0, 1.7006065938, -0.0000016359, 0.9831254376},
      {2268920.0, 1.6877624960, -0.0000020340, 0.9830816756},
      {2232395.0, 1.6750110961, 0.0000037879, 0.9830754409},
      {2195870.0, 1.6622048657, 0.0000015133, 0.9830942385},
      {2159345.0, 1.6495143197, -0.0000013003, 0.9830440397},
      {2122820.0, 1.6367193623, -0.0000031292, 0.9830331815},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.JD);
    const CAAEarthPosition p = CAAEarth::Position(c.JD, true);
    const double l = std::remainder(p.L - c.l, 2 * std::numbers::pi) + c.l;  // reduced like c.l
    EXPECT_NEAR(l, c.l, 1e-9);
    EXPECT_NEAR(p.B, c.b, 1e-9);
    EXPECT_NEAR(p.R, c.r, 1e-9);
  }
}

// Meeus's values of the Earth from his truncated series (Appendix III), printed to 1e-8:
// example 25.b, 1992 October 13.0 TD: L = -43.63484796 rad, B = -0.00000312 rad,
// R = 0.99760775 AU. The full series differs there by the truncation (-1.3e-6 rad in L).
TEST(Earth, TruncatedSeriesReproducesMeeus) {
  const CAAEarthPosition truncated = CAAEarth::Position(2448908.5, false);
  EXPECT_NEAR(truncated.L, -43.63484796, 0.5e-8);
  EXPECT_NEAR(truncated.B, -0.00000312, 0.5e-8);
  EXPECT_NEAR(truncated.R, 0.99760775, 0.5e-8);

  const CAAEarthPosition full = CAAEarth::Position(2448908.5, true);
  EXPECT_NEAR(full.L, -43.63484927, 0.5e-8);
  EXPECT_NEAR(full.B, -0.00000361, 0.5e-8);
  EXPECT_NEAR(full.R, 0.99760852, 0.5e-8);
}

// Over 1800..2200 the truncated series stays within 1" (L, B) and 3e-6 AU (R) of the full one
// (largest differences found: 0.47", 0.21", 2.3e-6 AU), the accuracy Meeus's appendix aims at.
TEST(Earth, TruncatedSeriesFollowsTheFullSeries) {
  const double arcsecond = std::numbers::pi / 648000.0;
  for (double JD = 2378496.5; JD < 2524594.5; JD += 3653.3) {
    SCOPED_TRACE(JD);
    const CAAEarthPosition full = CAAEarth::Position(JD, true);
    const CAAEarthPosition truncated = CAAEarth::Position(JD, false);
    EXPECT_NEAR(truncated.L, full.L, arcsecond);
    EXPECT_NEAR(truncated.B, full.B, arcsecond);
    EXPECT_NEAR(truncated.R, full.R, 3e-6);
  }
}

// The longitude rate is the derivative of the same series: it matches a central difference of
// L, leaves L, B and R unchanged, and is zero when not asked for.
TEST(Earth, LongitudeRateIsTheSeriesDerivative) {
  for (bool fullSeries : {true, false}) {
    for (double JD : {2448908.5, 2451545.0, 2305445.0, 2488070.5}) {
      SCOPED_TRACE(testing::Message() << JD << (fullSeries ? " full" : " truncated"));
      const CAAEarthPosition p = CAAEarth::Position(JD, fullSeries, true);
      const double h = 1.0 / 64;  // days, exact in binary so that JD +- h is exact
      const double difference =
          (CAAEarth::Position(JD + h, fullSeries).L - CAAEarth::Position(JD - h, fullSeries).L) /
          (2 * h);
      EXPECT_NEAR(p.LRate, difference, 1e-10);
      // About 1 degree a day: between the aphelion and the perihelion speed.
      EXPECT_GT(p.LRate, 0.01660);
      EXPECT_LT(p.LRate, 0.01781);

      const CAAEarthPosition plain = CAAEarth::Position(JD, fullSeries);
      EXPECT_EQ(plain.L, p.L);
      EXPECT_EQ(plain.B, p.B);
      EXPECT_EQ(plain.R, p.R);
      EXPECT_EQ(plain.LRate, 0.0);
    }
  }
}

}  // namespace
