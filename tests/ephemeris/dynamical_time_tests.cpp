#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/generated/time_tables.h"

namespace {

// TT - UTC in seconds. A Julian Day near 2.4e6 resolves about 40 microseconds.
double ttMinusUtcSeconds(double JD) { return (CAADynamicalTime::UTC2TT(JD) - JD) * 86400.0; }
constexpr double kJulianDayResolutionSeconds = 1e-4;

TEST(DeltaTTable, HasStrictlyAscendingRowsInThreeRuns) {
  ASSERT_EQ(g_DeltaTValues.size(), 19580u);
  for (std::size_t i = 1; i < g_DeltaTValues.size(); ++i) {
    ASSERT_LT(g_DeltaTValues[i - 1].JD, g_DeltaTValues[i].JD) << "row " << i;
  }
  struct Row {
    std::size_t index;
    double JD, deltaT;
  };
  const Row rows[] = {
      {0, 2326267.5, 44.0},           // 1657-01-01, first half-yearly row
      {631, 2441500.5, 42.825},       // 1972-07-02, last half-yearly row
      {632, 2441684.5, 43.375582},    // 1973-01-02, first daily row
      {19543, 2460595.5, 69.142121},  // 2024-10-12, last daily row
      {19544, 2460676.5, 69.04},      // 2025-01-01, first quarterly row
      {19579, 2463872.25, 71.25},     // 2033-10-01 18h, last quarterly row
  };
  for (const Row& row : rows) {
    EXPECT_EQ(g_DeltaTValues[row.index].JD, row.JD) << "row " << row.index;
    EXPECT_EQ(g_DeltaTValues[row.index].DeltaT, row.deltaT) << "row " << row.index;
  }
  // The steps between the runs, spanned by interpolation like any other.
  EXPECT_EQ(g_DeltaTValues[632].JD - g_DeltaTValues[631].JD, 184.0);
  EXPECT_EQ(g_DeltaTValues[19544].JD - g_DeltaTValues[19543].JD, 81.0);
}

TEST(LeapSecondTable, RunsFrom1961To2017) {
  ASSERT_EQ(g_LeapSecondCoefficients.size(), 41u);
  for (std::size_t i = 1; i < g_LeapSecondCoefficients.size(); ++i) {
    EXPECT_LT(g_LeapSecondCoefficients[i - 1].JD, g_LeapSecondCoefficients[i].JD) << "row " << i;
  }
  const LeapSecondCoefficient& first = g_LeapSecondCoefficients.front();
  EXPECT_EQ(first.JD, 2437300.5);
  EXPECT_EQ(first.LeapSeconds, 1.422818);
  EXPECT_EQ(first.BaseMJD, 37300.0);
  EXPECT_EQ(first.Coefficient, 0.001296);
  const LeapSecondCoefficient& last = g_LeapSecondCoefficients.back();
  EXPECT_EQ(last.JD, 2457754.5);
  EXPECT_EQ(last.LeapSeconds, 37.0);
  EXPECT_EQ(last.Coefficient, 0.0);
}

TEST(CAADynamicalTime, CumulativeLeapSecondsAtAndBetweenRows) {
  struct Case {
    double JD;
    double taiMinusUtc;
  };
  const Case cases[] = {
      {2437300.5 - 1e-6, 0.0},                         // before 1961-01-01
      {2437300.5, 1.422818},                           // 1961-01-01, the first row
      {2437300.5 + 100.0, 1.422818 + 100 * 0.001296},  // its rate term, fraction of day kept
      {2437300.75, 1.422818 + 0.25 * 0.001296},
      {2441317.5 - 1e-6, 4.21317 + (2191.0 - 1e-6) * 0.002592},  // last day of the 1968 row
      {2441317.5, 10.0},         // 1972-01-01: an instant on a row takes it
      {2451179.5 - 1e-6, 31.0},  // 1998-12-31, just before the leap second
      {2451544.5, 32.0},         // 2000-01-01
      {2457754.5, 37.0},         // 2017-01-01, the last row
      {2460310.5, 37.0},         // after the last row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "JD " << std::fixed << c.JD);
    EXPECT_NEAR(CAADynamicalTime::CumulativeLeapSeconds(c.JD), c.taiMinusUtc, 1e-9);
  }
}

TEST(CAADynamicalTime, UTC2TTInsideAndOutsideTheLeapSecondEra) {
  struct Case {
    double JD;
    double ttMinusUtc;
  };
  const Case cases[] = {
      {2437300.0, 33.58348907},        // 1960-12-31 12h: UTC as UT1, Delta T interpolated
      {2437300.5, 1.422818 + 32.184},  // 1961-01-01: the era's first instant
      {2451544.5, 64.184},             // 2000-01-01
      {2457754.5, 69.184},             // 2017-01-01
      {2458254.5, 69.184},             // the era's last instant (500 days after 2017-01-01)
      {2458255.0, 69.095817},          // half a day later: Delta T between two daily rows
      {2460310.5, 69.18312},           // 2024-01-01, a daily row
      {2415020.5, -2.7},               // 1900-01-01, a half-yearly row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "JD " << std::fixed << c.JD);
    EXPECT_NEAR(ttMinusUtcSeconds(c.JD), c.ttMinusUtc, kJulianDayResolutionSeconds);
  }
}

TEST(CAADynamicalTime, UTC2TTBoundsAreStrict) {
  // Just outside either bound UTC is taken as UT1 and the Delta T table decides.
  const double before = 2437300.5 - 1e-4;
  EXPECT_NEAR(ttMinusUtcSeconds(before), CAADynamicalTime::DeltaT(before),
              kJulianDayResolutionSeconds);
  EXPECT_NEAR(ttMinusUtcSeconds(before), 33.584, 1e-3);
  const double after = 2458254.5 + 1e-4;
  EXPECT_NEAR(ttMinusUtcSeconds(after), CAADynamicalTime::DeltaT(after),
              kJulianDayResolutionSeconds);
  EXPECT_NEAR(ttMinusUtcSeconds(after), 69.095463, 1e-5);
}

TEST(CAADynamicalTime, UT12TTAddsDeltaT) {
  const double JD = 2460310.5;
  EXPECT_NEAR((CAADynamicalTime::UT12TT(JD) - JD) * 86400.0, 69.18312, kJulianDayResolutionSeconds);
}

TEST(CAADynamicalTime, DeltaTInterpolatesTheTable) {
  struct Case {
    double JD;
    double deltaT;
  };
  const Case cases[] = {
      {2326267.5, 44.0},                             // the first row
      {2451544.5, 63.828522},                        // 2000-01-01
      {2460310.5, 69.18312},                         // 2024-01-01
      {2437300.0, 33.58348907103826},                // 1960-12-31 12h between two half-yearly rows
      {2441500.5 + 92.0, (42.825 + 43.375582) / 2},  // midway across the 184-day step into 1973
      {2463872.25 - 1e-6, 71.25},                    // just before the table's end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "JD " << std::fixed << c.JD);
    EXPECT_NEAR(CAADynamicalTime::DeltaT(c.JD), c.deltaT, 1e-6);
  }
}

// Outside the table, Espenak and Meeus (2006) by decimal year; each case at January 1.0 (Julian
// calendar before 1582), so the decimal year is whole. Pairs on either side of each change of
// expression; expected values computed independently from the published expressions.
TEST(CAADynamicalTime, DeltaTPolynomialsOutsideTheTable) {
  struct Case {
    int year;
    double JD;
    double deltaT;
  };
  const Case cases[] = {
      {-1000, 1355807.5, 25427.68},
      {-501, 1538067.5, 17218.5312},
      {-500, 1538432.5, 17203.6563390625},
      {0, 1721057.5, 10583.6},
      {499, 1903317.5, 5719.877438508958},
      {500, 1903682.5, 5710.0446703125},
      {1000, 2086307.5, 1574.2},
      {1599, 2305082.5, 120.69731555728998},
      {1600, 2305447.5, 120.0},
      {1650, 2323710.5, 50.194015991022596},
      {2040, 2466154.5, 84.7492},
      {2049, 2469442.5, 92.125519},
      {2050, 2469807.5, 93.004},
      {2100, 2488069.5, 202.744},
      {2149, 2505966.5, 325.8124},
      {2150, 2506331.5, 328.48},
      {2500, 2634166.5, 1459.68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "year " << c.year);
    EXPECT_NEAR(CAADynamicalTime::DeltaT(c.JD), c.deltaT, 1e-6 * std::max(1.0, c.deltaT / 100));
  }
}

TEST(CAADynamicalTime, DeltaTJumpsToThePolynomialAtTheTablesEnd) {
  // 2033-10-01 18h is the decimal year 2033.75: 62.92 + 32.217 u + 55.89 u^2 with u = 0.3375.
  EXPECT_NEAR(CAADynamicalTime::DeltaT(2463872.25), 80.1594578125, 1e-6);
  EXPECT_NEAR(ttMinusUtcSeconds(2463872.25), 80.1594578125, kJulianDayResolutionSeconds);
}

}  // namespace
