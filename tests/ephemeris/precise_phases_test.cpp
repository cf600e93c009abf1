// The principal phases of the almanac's theories: the committed table against the computation
// that made it, the computation's roots, and Meeus's worked example.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "ephemeris/AADate.h"
#include "ephemeris/PrecisePhases.h"
#include "ephemeris/PrecisePlaces.h"
#include "ephemeris/generated/principal_phases.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The theories' elongation at JD less the phase's level, degrees, reduced to -180..180.
double elongationFromLevel(double JD, long long quarters) {
  const double level = 90.0 * static_cast<double>(((quarters % 4) + 4) % 4);
  const double e = CAAPrecisePlaces::Moon(JD).Longitude - CAAPrecisePlaces::Sun(JD).Longitude - level;
  return e - 360.0 * std::floor((e + 180.0) / 360.0);
}

constexpr long long kLastTabulated = g_PrincipalPhasesFirst + static_cast<long long>(g_PrincipalPhaseOffsets.size()) - 1;

// The table is a cache of the computation: a change to the theories or to the search that is not
// followed by `make principal-phases` shows here. Every 97th phase (all four quarters in turn,
// about 400 of them over the eight centuries) and the last one. The offsets are whole units of
// 86 microseconds, so a machine whose libm rounds a last bit differently may put a root on the
// other side of a unit's half: one unit is allowed.
TEST(PrincipalPhaseTable, IsWhatTheComputationGives) {
  const auto check = [](std::size_t i) {
    const long long quarters = g_PrincipalPhasesFirst + static_cast<long long>(i);
    EXPECT_LE(std::llabs(CAAPrecisePhases::OffsetFromMean(quarters) - g_PrincipalPhaseOffsets[i]), 1)
        << "phase " << quarters << ": run `make principal-phases`";
  };
  for (std::size_t i = 0; i < g_PrincipalPhaseOffsets.size(); i += 97) check(i);
  check(g_PrincipalPhaseOffsets.size() - 1);
}

// The table holds every phase of 1600-2400 and no other, and a looked-up instant is the computed
// one; the phases are a quarter of a lunation apart.
TEST(PrincipalPhaseTable, CoversTheYears1600To2400InOrder) {
  const double first = CAADate::DateToJD(1600, 1, 1.0, true);
  const double end = CAADate::DateToJD(2401, 1, 1.0, true);
  EXPECT_GE(CAAPrecisePhases::JDE(g_PrincipalPhasesFirst), first);
  EXPECT_LT(CAAPrecisePhases::JDE(g_PrincipalPhasesFirst - 1), first);
  EXPECT_LT(CAAPrecisePhases::JDE(kLastTabulated), end);
  EXPECT_GE(CAAPrecisePhases::JDE(kLastTabulated + 1), end);
  EXPECT_EQ(CAAPrecisePhases::JDE(kLastTabulated), CAAPrecisePhases::Compute(kLastTabulated));
  for (long long quarters = g_PrincipalPhasesFirst + 1; quarters <= kLastTabulated; ++quarters) {
    const double gap = CAAPrecisePhases::JDE(quarters) - CAAPrecisePhases::JDE(quarters - 1);
    ASSERT_TRUE(gap > 5.5 && gap < 9.5) << "phases " << quarters - 1 << " and " << quarters << " are " << gap
                                        << " days apart";
  }
}

// Each instant, looked up or computed, is a root of the elongation: within 1e-7 degree of its
// level (0.7 ms of the Moon's motion from the Sun), far from the table's years too.
TEST(PrincipalPhases, AreRootsOfTheTheoriesElongation) {
  const long long cases[] = {g_PrincipalPhasesFirst, 0, 1, 2, 3, 99, kLastTabulated,
                             CAAPrecisePhases::FirstMeanPhaseFrom(CAADate::DateToJD(1250, 6, 1.0, true)),
                             CAAPrecisePhases::FirstMeanPhaseFrom(CAADate::DateToJD(2750, 2, 1.0, true)) + 3};
  for (const long long quarters : cases) {
    const double JD = CAAPrecisePhases::JDE(quarters);
    EXPECT_NEAR(elongationFromLevel(JD, quarters), 0.0, 1e-7) << "phase " << quarters;
    EXPECT_NEAR(JD, CAAPrecisePhases::MeanJDE(quarters), 0.75) << "phase " << quarters;  // Meeus: within 15 h
  }
}

// Meeus, Astronomical Algorithms, example 49.a: the new moon of 1977 February (k = -283),
// 1977-02-18 3h37m40s TD by the complete ELP-2000/82 theory, the figure Meeus compares his
// series' 3h37m42s with. ELP/MPP02 and the IAU 2006 precession agree within a second.
TEST(PrincipalPhases, MeetMeeusExample49a) {
  const long long quarters = -283 * 4;
  EXPECT_NEAR(CAAPrecisePhases::MeanJDE(quarters), 2443192.94102, 5e-6);  // Meeus's mean phase
  const double expected = CAADate::DateToJD(1977, 2, 18.0 + (3.0 + 37.0 / 60.0 + 40.0 / 3600.0) / 24.0, true);
  EXPECT_NEAR((CAAPrecisePhases::JDE(quarters) - expected) * kSecondsPerDay, 0.0, 1.0);
}

// The first phase whose mean instant is at or after a Julian Day, at and beside a mean instant.
TEST(PrincipalPhases, FirstMeanPhaseFromAnInstant) {
  for (const long long quarters : {-40000LL, -4948LL, -1LL, 0LL, 1LL, 5000LL, 40000LL}) {
    const double mean = CAAPrecisePhases::MeanJDE(quarters);
    EXPECT_EQ(CAAPrecisePhases::FirstMeanPhaseFrom(mean), quarters);
    EXPECT_EQ(CAAPrecisePhases::FirstMeanPhaseFrom(mean + 1e-6), quarters + 1);
    EXPECT_EQ(CAAPrecisePhases::FirstMeanPhaseFrom(mean - 1e-6), quarters);
  }
}

}  // namespace
