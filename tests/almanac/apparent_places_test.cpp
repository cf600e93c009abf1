// The tabulated apparent places against the theories evaluated directly: the interpolation error
// over a year, and the interpolation weights themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "almanac/apparent_places.h"
#include "constants/constants.h"

namespace {

using almanac::ApparentPlaces;
using almanac::ApparentPlaceTable;
using almanac::Vector3;

using constants::kArcsecondsPerRadian;
constexpr double k2026January1Utc = 1767225600.0;  // 2026-01-01 00:00 UTC, Unix seconds
constexpr double kYear = 365.0 * 86400.0;

// The angle between two vectors, arcseconds.
double separation(const Vector3& a, const Vector3& b) {
  const Vector3 cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(std::sqrt(almanac::dot(cross, cross)), almanac::dot(a, b)) * kArcsecondsPerRadian;
}

double length(const Vector3& v) { return std::sqrt(almanac::dot(v, v)); }

// Eight-point Lagrange weights reproduce every polynomial up to degree 7 at any fraction.
TEST(LagrangeWeights, ReproducePolynomialsOfDegreeSeven) {
  for (double s : {0.0, 0.125, 0.5, 0.73, 0.999}) {
    const auto w = almanac::lagrangeWeights8(s);
    for (int degree = 0; degree <= 7; ++degree) {
      double sum = 0.0;
      for (int k = 0; k < 8; ++k) sum += w[k] * std::pow(k - 3.0, degree);
      EXPECT_NEAR(sum, std::pow(s, degree), 1e-12) << "s " << s << " degree " << degree;
    }
  }
  // At a node the weight of that node is one.
  const auto atNode = almanac::lagrangeWeights8(0.0);
  for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(atNode[k], k == 3 ? 1.0 : 0.0);
}

// Over 2026, at instants that fall at every phase of the nodes (a step of 7 h 13 min 37 s), the
// interpolated places stay within the bounds stated in apparent_places.h of the directly
// evaluated ones (measured: Sun 0.0022", Moon 0.073" and 144 m, equation of the equinoxes
// 0.001").
TEST(ApparentPlaceTable, InterpolationErrorOverAYear) {
  const ApparentPlaceTable table(k2026January1Utc, k2026January1Utc + kYear);
  double sunMax = 0.0, moonMax = 0.0, moonDistanceMax = 0.0, equinoxMax = 0.0;
  int samples = 0;
  for (double t = k2026January1Utc; t <= k2026January1Utc + kYear; t += 7.0 * 3600 + 13 * 60 + 37) {
    const ApparentPlaces tabulated = table.at(t);
    const ApparentPlaces direct = ApparentPlaceTable::direct(t);
    sunMax = std::fmax(sunMax, separation(tabulated.sun, direct.sun));
    moonMax = std::fmax(moonMax, separation(tabulated.moon, direct.moon));
    moonDistanceMax = std::fmax(moonDistanceMax, std::fabs(length(tabulated.moon) - length(direct.moon)));
    equinoxMax = std::fmax(equinoxMax, std::fabs(tabulated.equationOfEquinoxes - direct.equationOfEquinoxes) *
                                           kArcsecondsPerRadian);
    ++samples;
  }
  std::printf("interpolation error over %d instants of 2026: Sun %.4f\", Moon %.4f\" and %.2e Earth radii, "
              "equation of the equinoxes %.5f\"\n",
              samples, sunMax, moonMax, moonDistanceMax, equinoxMax);
  EXPECT_LT(sunMax, 0.01);
  EXPECT_LT(moonMax, 0.1);
  EXPECT_LT(moonDistanceMax, 5e-5);  // 320 m
  EXPECT_LT(equinoxMax, 0.002);
}

// The table answers inside the span it was built for and refuses instants far outside it.
TEST(ApparentPlaceTable, RefusesInstantsOutsideItsSpan) {
  const ApparentPlaceTable table(k2026January1Utc, k2026January1Utc + 10 * 86400.0);
  EXPECT_NO_THROW(table.at(k2026January1Utc));
  EXPECT_NO_THROW(table.at(k2026January1Utc + 10 * 86400.0));
  EXPECT_THROW(table.at(k2026January1Utc - 30 * 86400.0), std::out_of_range);
  EXPECT_THROW(table.at(k2026January1Utc + 40 * 86400.0), std::out_of_range);
  EXPECT_THROW(ApparentPlaceTable(k2026January1Utc, k2026January1Utc - 1.0), std::invalid_argument);
}

}  // namespace
