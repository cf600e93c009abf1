// ELP/MPP02, its stepper and the IAU 2006 precession: a published check value, agreement of the
// stepped series with the direct ones, and the precession's fixed points.
#include <gtest/gtest.h>

#include <cmath>

#include "constants/constants.h"
#include "ephemeris/ElpMpp02.h"
#include "ephemeris/Precession2006.h"

namespace {

using constants::kDegreesPerRadian;

// JD 2444239.5 TT (1980-01-01): swetest's DE431 geometric place in the ecliptic and equinox of
// J2000.0 is longitude 83.4318556, latitude -4.7128905 degrees, 385008.927 km.
TEST(ElpMpp02, PlaceOf1980January1InTheEclipticOfJ2000) {
  const std::array<double, 3> v = CAAElpMpp02::VectorJ2000(2444239.5);
  const double r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  EXPECT_NEAR(std::atan2(v[1], v[0]) * kDegreesPerRadian, 83.4318556, 0.05 / 3600.0);
  EXPECT_NEAR(std::asin(v[2] / r) * kDegreesPerRadian, -4.7128905, 0.05 / 3600.0);
  EXPECT_NEAR(r, 385008.927, 0.1);
  EXPECT_NEAR(CAAElpMpp02::Distance(2444239.5), r, 1e-6);
}

// The stepped series against the direct ones over 400 days from either side of a block's start
// (both starting points give the same values bit for bit at the same instants).
TEST(ElpMpp02Stepper, AgreesWithTheSeriesAndDoesNotDependOnItsStart) {
  const double anchor = 2440587.5;
  CAAElpMpp02Stepper early(2460000.5, 1.0, anchor);
  for (int k = 0; k < 10; ++k) early.next();
  CAAElpMpp02Stepper late(2460010.5, 1.0, anchor);
  double largest = 0.0, largestDistance = 0.0;
  for (int day = 10; day < 400; ++day) {
    const ElpMpp02Position a = early.next();
    const ElpMpp02Position b = late.next();
    ASSERT_EQ(a.Longitude, b.Longitude) << day;
    ASSERT_EQ(a.Distance, b.Distance) << day;
    const ElpMpp02Position direct = CAAElpMpp02::Series(2460000.5 + day);
    largest = std::max({largest, std::fabs(std::remainder(a.Longitude - direct.Longitude, 2.0 * constants::kPi)),
                        std::fabs(a.Latitude - direct.Latitude)});
    largestDistance = std::max(largestDistance, std::fabs(a.Distance - direct.Distance));
  }
  EXPECT_LT(largest * kDegreesPerRadian * 3600.0, 1e-3);
  EXPECT_LT(largestDistance, 1e-3);
}

TEST(Precession2006, FixedPointsAndRates) {
  // At J2000.0 no rotation; the obliquity is 84381.406".
  const Matrix3 identity = CAAPrecession2006::EclipticJ2000ToDate(2451545.0);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(identity[i][j], i == j ? 1.0 : 0.0, 1e-15);
  }
  EXPECT_NEAR(CAAPrecession2006::MeanObliquity(2451545.0) * kDegreesPerRadian * 3600.0, 84381.406, 1e-9);
  // A century on: the equinox has moved 5028.796" + 1.105" along the ecliptic; the pole of the
  // J2000.0 ecliptic lies 46.9" from that of date (pi_A, from P_A and Q_A).
  const double century = 2451545.0 + 36525.0;
  EXPECT_NEAR(CAAPrecession2006::GeneralPrecessionInLongitude(century) * kDegreesPerRadian * 3600.0, 5029.9017, 1e-3);
  const Matrix3 m = CAAPrecession2006::EclipticJ2000ToDate(century);
  EXPECT_NEAR(std::acos(m[2][2]) * kDegreesPerRadian * 3600.0, std::hypot(4.39286, -46.75947), 0.01);
  // The two rotations of the ecliptic of date agree: the ELP/MPP02 one turns the ecliptic of
  // date onto that of J2000.0, the other back; together a rotation about the pole only.
  const Matrix3 back = CAAPrecession2006::EclipticOfDateToJ2000(century);
  double z = 0.0;
  for (int k = 0; k < 3; ++k) z += m[2][k] * back[k][2];
  EXPECT_NEAR(z, 1.0, 1e-14);
}

}  // namespace
