// The moon phase calculator: phase, age, illumination, names and the whole Julian Day number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "calculators/moon_phase_fxp.h"

namespace {

constexpr double kSynodicMonth = 29.530588853;
constexpr std::int64_t kMeanNewMoonEpoch = 947182464;  // 2000-01-06 18:14:24 UTC, JD 2451550.26

MoonPhaseFXP calculated(std::int64_t moment) {
  MoonPhaseFXP moon;
  moon.calculate(moment);
  return moon;
}

TEST(MoonPhaseFXP, ConstructorLeavesZerosAndEmptyNames) {
  const MoonPhaseFXP moon;
  EXPECT_EQ(moon.dayNumber, 0.0);
  EXPECT_EQ(moon.phase, 0.0);
  EXPECT_EQ(moon.age, 0.0);
  EXPECT_EQ(moon.illuminationFraction, 0.0);
  EXPECT_EQ(moon.distance, 0.0);
  EXPECT_EQ(moon.eclipticLatitude, 0.0);
  EXPECT_EQ(moon.eclipticLongitude, 0.0);
  EXPECT_STREQ(moon.phaseName, "");
  EXPECT_STREQ(moon.zodiacName, "");
}

TEST(MoonPhaseFXP, NewAtItsEpoch) {
  const MoonPhaseFXP moon = calculated(kMeanNewMoonEpoch);
  // Zero to rounding: just above 0 or just below 1.
  EXPECT_LT(std::fmin(moon.phase, 1 - moon.phase), 1e-9);
  EXPECT_LT(std::fmin(moon.age, kSynodicMonth - moon.age), 1e-7);
  EXPECT_NEAR(moon.illuminationFraction, 0.0, 1e-15);
  EXPECT_STREQ(moon.phaseName, "New");
}

TEST(MoonPhaseFXP, FullHalfAMonthLater) {
  const MoonPhaseFXP moon = calculated(kMeanNewMoonEpoch + 1275721);  // 14.765294 days later
  EXPECT_NEAR(moon.phase, 0.5, 1e-6);
  EXPECT_NEAR(moon.age, kSynodicMonth / 2, 1e-5);
  EXPECT_NEAR(moon.illuminationFraction, 1.0, 1e-10);
  EXPECT_STREQ(moon.phaseName, "Full");
}

TEST(MoonPhaseFXP, PhaseAgreesWithTrueNewAndFullMoons) {
  // python3-ephem: new moon 2024-04-08 18:20:49 UTC, full moon 2024-04-23 23:48:56 UTC. The mean
  // month misses the true phases by up to about 14 hours (0.02 of a month).
  const MoonPhaseFXP newMoon = calculated(1712600449);
  EXPECT_LT(std::fmin(newMoon.phase, 1 - newMoon.phase), 0.025);
  EXPECT_STREQ(newMoon.phaseName, "New");
  const MoonPhaseFXP fullMoon = calculated(1713916136);
  EXPECT_NEAR(fullMoon.phase, 0.5, 0.025);
  EXPECT_STREQ(fullMoon.phaseName, "Full");
}

TEST(MoonPhaseFXP, AMonthBeforeTheEndIsNewAgain) {
  // One day before the epoch the phase is 1 - 1/29.53 = 0.966, past 15/16.
  const MoonPhaseFXP moon = calculated(kMeanNewMoonEpoch - 86400);
  EXPECT_NEAR(moon.phase, 1 - 1 / kSynodicMonth, 1e-9);
  EXPECT_NEAR(moon.age, kSynodicMonth - 1, 1e-7);
  EXPECT_STREQ(moon.phaseName, "New");
}

TEST(MoonPhaseFXP, PhaseNamesByEighthsWithTheWrapAtFifteenSixteenths) {
  const struct {
    double phase;
    const char* name;
  } cases[] = {
      {0.0, "New"},
      {1 / 16.0 - 1e-9, "New"},
      {1 / 16.0, "Evening Crescent"},
      {0.25, "First Quarter"},
      {7 / 16.0, "Full"},
      {0.5, "Full"},
      {11 / 16.0, "Last Quarter"},
      {15 / 16.0 - 1e-9, "Morning Crescent"},
      {15 / 16.0, "New"},
      {std::nextafter(1.0, 0.0), "New"},
  };
  for (const auto& c : cases) EXPECT_STREQ(MoonPhaseFXP::phaseNameOf(c.phase), c.name) << c.phase;
}

TEST(MoonPhaseFXP, ZodiacBoundsAreTheSinglePrecisionAngles) {
  // 33.18f is 33.18000030517578 and 348.58f is 348.5799865722656.
  const struct {
    double longitude;
    const char* name;
  } cases[] = {
      {-8.3, "Pisces"},
      {0.0, "Pisces"},
      {33.18, "Pisces"},  // below the float bound
      {33.1800004, "Aries"},
      {93.44, "Taurus"},
      {200.0, "Virgo"},
      {348.5799, "Aquarius"},
      {348.58, "Pisces"},  // above the float bound
      {360.0, "Pisces"},
  };
  for (const auto& c : cases) EXPECT_STREQ(MoonPhaseFXP::zodiacNameOf(c.longitude), c.name) << c.longitude;
}

// Whole day number and day fraction of a moment: the Julian Date split at noon UTC.
struct DayCase {
  std::string when;  // UTC
  std::int64_t moment;
  std::int32_t day;
  double fraction;
};

// Names the case in test listings.
void PrintTo(const DayCase& c, std::ostream* out) { *out << c.when; }

class JulianDaySplit : public testing::TestWithParam<DayCase> {};

TEST_P(JulianDaySplit, IsTheFloorOfTheJulianDate) {
  const DayCase& c = GetParam();
  EXPECT_EQ(MoonPhaseFXP::julianDay(c.moment), c.day);
  EXPECT_NEAR(MoonPhaseFXP::julianDateFrac(c.moment), c.fraction, 1e-11);
  EXPECT_EQ(calculated(c.moment).dayNumber, c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, JulianDaySplit,
    testing::Values(DayCase{"2024-03-13 00:00:00", 1710288000, 2460382, 0.5},
                    DayCase{"2024-03-13 12:00:00", 1710331200, 2460383, 0.0},
                    DayCase{"1970-01-01 00:00:00", 0, 2440587, 0.5},
                    DayCase{"1969-12-31 23:59:59", -1, 2440587, 0.5 - 1 / 86400.0},
                    DayCase{"1969-12-31 12:00:00", -43200, 2440587, 0.0},
                    DayCase{"1969-12-31 11:59:59", -43201, 2440586, 1 - 1 / 86400.0},
                    DayCase{"1969-12-31 00:00:00", -86400, 2440586, 0.5},
                    DayCase{"1900-01-01 00:00:00", -2208988800, 2415020, 0.5}),
    [](const testing::TestParamInfo<DayCase>& testCase) { return "Case" + std::to_string(testCase.index); });

TEST(MoonPhaseFXP, PhaseRunsOnSmoothlyThroughMomentsBefore1970) {
  // One second apart across 1969-12-31 12:00 UTC, where a day number truncated toward zero
  // would jump by a whole day.
  const double step = calculated(-43200).phase - calculated(-43201).phase;
  EXPECT_NEAR(step, 1 / (kSynodicMonth * 86400), 1e-12);
  // Whole synodic months before the epoch give the same phase (1900-01-01 lies in the past of
  // every epoch).
  const std::int64_t months = 1237;  // about 100 years
  const auto back = static_cast<std::int64_t>(std::llround(months * kSynodicMonth * 86400));
  EXPECT_LT(std::fmin(calculated(kMeanNewMoonEpoch - back).phase, 1 - calculated(kMeanNewMoonEpoch - back).phase),
            1e-6);
}

TEST(MoonPhaseFXP, ValuesStayInTheirRangesOverManyYears) {
  for (std::int64_t moment = -2208988800; moment < 4102444800; moment += 86400 * 7 + 3607) {
    const MoonPhaseFXP moon = calculated(moment);
    ASSERT_GE(moon.phase, 0.0) << moment;
    ASSERT_LT(moon.phase, 1.0) << moment;
    ASSERT_NEAR(moon.age, kSynodicMonth * moon.phase, 1e-9) << moment;
    ASSERT_GE(moon.illuminationFraction, 0.0) << moment;
    ASSERT_LE(moon.illuminationFraction, 1.0) << moment;
    ASSERT_GE(moon.distance, 55.9) << moment;
    ASSERT_LE(moon.distance, 63.8) << moment;
    ASSERT_LE(std::fabs(moon.eclipticLatitude), 5.1) << moment;
    ASSERT_GE(moon.eclipticLongitude, -8.3) << moment;
    ASSERT_LE(moon.eclipticLongitude, 360.0) << moment;
  }
}

}  // namespace
