// TT - UTC and Delta T of CAATimeScales, tabulated yearly from 1600 to 2200: no step at any
// hand-over (the Delta T table's ends at 1657 and 2033, the long-term parabola at 2150, the
// leap-second table's ends at 1961 and in 2026), and within the leap-second era TAI - UTC +
// 32.184 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/TimeScales.h"
#include "ephemeris/generated/time_tables.h"

namespace {

double julianDayOfYear(int year) { return CAADate(year, 1, 1, true).Julian(); }

TEST(CAATimeScales, TabulatedYearly1600To2200WithoutSteps) {
  double largestDeltaTStep = 0.0;
  int largestAt = 0;
  double largestTableStep = 0.0;  // 1800 to 2033, the observed and predicted values
  std::printf("year  TT-UTC   Delta T\n");
  for (int year = 1600; year <= 2200; ++year) {
    const double jd = julianDayOfYear(year);
    const double ttMinusUtc = CAATimeScales::TTMinusUTC(jd);
    const double deltaT = CAATimeScales::DeltaT(jd);
    if (year % 25 == 0) std::printf("%d %8.3f %8.3f\n", year, ttMinusUtc, deltaT);
    if (year == 1600) continue;
    const double previousDeltaT = CAATimeScales::DeltaT(julianDayOfYear(year - 1));
    const double step = std::fabs(deltaT - previousDeltaT);
    // Before 1800 the observed values themselves change by up to 4 s a year.
    if (year > 1800 && year <= 2033) largestTableStep = std::max(largestTableStep, step);
    if (year > 1800 && step > largestDeltaTStep) {
      largestDeltaTStep = step;
      largestAt = year;
    }
    EXPECT_LT(step, 4.0) << year;
  }
  std::printf("largest year-to-year change of Delta T after 1800: %.3f s (%d - 1 to %d)\n", largestDeltaTStep,
              largestAt, largestAt);
  std::printf("largest year-to-year change of Delta T 1800-2033 (the table): %.3f s\n", largestTableStep);
  // The cubic from the predictions' 0.2 s a year in 2033 to the parabola's 2.1 s a year in 2150
  // passes 2.9 s a year near 2110.
  EXPECT_LT(largestDeltaTStep, 3.0);
}

// Either side of each hand-over, a minute apart: Delta T and TT - UTC differ by far less than
// a second (a second's step at a leap second excepted: those lie inside the table).
TEST(CAATimeScales, NoStepAtAnyHandOver) {
  struct HandOver {
    const char* name;
    double jd;
  };
  const HandOver handOvers[] = {
      {"Espenak and Meeus to the table, 1657", g_DeltaTValues.front().JD},
      {"the table to the cubic, 2033", g_DeltaTValues.back().JD},
      {"the cubic to the parabola, 2150", julianDayOfYear(2150)},
      {"Universal Time to the leap-second table, 1961", g_LeapSecondCoefficients.front().JD},
      {"the leap-second table to Delta T, 2026", g_LeapSecondTableValidUntilJD},
      {"Espenak and Meeus, moved from 1600", julianDayOfYear(1600)},
  };
  const double minute = 60.0 / 86400.0;
  for (const HandOver& h : handOvers) {
    EXPECT_NEAR(CAATimeScales::DeltaT(h.jd - minute), CAATimeScales::DeltaT(h.jd + minute), 1e-3) << h.name;
    EXPECT_NEAR(CAATimeScales::TTMinusUTC(h.jd - minute), CAATimeScales::TTMinusUTC(h.jd + minute), 1e-3) << h.name;
  }
}

TEST(CAATimeScales, LeapSecondEraAndOutside) {
  // 2024: 37 leap seconds; 1972-07-01 (11 s); 1965 with its rate term, as CAADynamicalTime.
  for (const double jd : {2460432.27, 2441499.5, 2438761.5}) {
    EXPECT_DOUBLE_EQ(CAATimeScales::TTMinusUTC(jd), CAADynamicalTime::CumulativeLeapSeconds(jd) + 32.184) << jd;
  }
  // The table of Delta T inside its years, as CAADynamicalTime.
  for (const double jd : {2400000.5, 2451545.0, 2463000.0}) {
    EXPECT_DOUBLE_EQ(CAATimeScales::DeltaT(jd), CAADynamicalTime::DeltaT(jd)) << jd;
  }
  // After 2150 and before 1600, the published expressions.
  EXPECT_NEAR(CAATimeScales::DeltaT(julianDayOfYear(2200)), CAADynamicalTime::DeltaT(julianDayOfYear(2200)), 1e-9);
  EXPECT_DOUBLE_EQ(CAATimeScales::DeltaT(julianDayOfYear(1500)), CAADynamicalTime::DeltaT(julianDayOfYear(1500)));
  // Round trip TT to UTC.
  for (const double jd : {2300000.5, 2460432.27, 2470000.5}) {
    EXPECT_NEAR(CAATimeScales::TT2UTC(CAATimeScales::UTC2TT(jd)), jd, 1e-9) << jd;
  }
}

}  // namespace
