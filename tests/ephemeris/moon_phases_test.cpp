// The moon phase search: the stepped elongation against the direct evaluation, the events of the
// search against a search with the direct evaluation, and the search's own rules (bracketing,
// interpolation, interval ends) on elongations whose crossings are known exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoonPhases2.h"
#include "ephemeris/elongation_stepper.h"

namespace {

using Type = CAAMoonPhasesDetails2::Type;

constexpr double kReportStep = 0.007;  // days, the report's step
constexpr double kReportSpan = 30.0;   // days

// The signed difference a - b of two angles in degrees, in -180..180.
double angleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

struct Interval {
  const char* name;
  double startJD;  // TT
};

// Report intervals (30 days from a day before the run's instant) in several decades, one that
// crosses JD 2^21 = 2097152, where the unit in the last place of JD halves and the increment made
// by JD += 0.007 changes, and one before 1900.
std::vector<Interval> reportIntervals() {
  return {
      {"1990-01-01", CAADate::DateToJD(1990, 1, 1.0, true)},
      {"the report's 2024-04-30 18:30 UTC", CAADynamicalTime::UTC2TT(CAADate::DateToJD(2024, 4, 30.0 + 18.5 / 24, true))},
      {"2030-07-15", CAADate::DateToJD(2030, 7, 15.0, true)},
      {"across JD 2^21", 2097152.0 - 14.9},
      {"1890-03-01", CAADate::DateToJD(1890, 3, 1.0, true)},
  };
}

// Over a whole report interval, at every sample of the search (JDs accumulated by repeated
// addition), the stepped elongation agrees with the direct one to 1e-9 degree.
TEST(ElongationStepper, AgreesWithTheDirectEvaluationAtEverySample) {
  for (const Interval& interval : reportIntervals()) {
    SCOPED_TRACE(interval.name);
    ElongationStepper stepper(kReportStep);
    const double endJD = interval.startJD + kReportSpan;
    double worst = 0.0;
    int samples = 0;
    for (double JD = interval.startJD; endJD > JD; JD += kReportStep, ++samples) {
      const double fast = stepper.At(JD);
      ASSERT_GE(fast, 0.0);
      ASSERT_LT(fast, 360.0);
      worst = std::max(worst, std::abs(angleDifference(fast, CAAMoonPhases2::Elongation(JD))));
    }
    EXPECT_EQ(samples, 4286);
    EXPECT_LT(worst, 1e-9) << "largest difference " << worst << " degree";
  }
}

// Samples that do not follow each other by the step (jumps forwards and back, a repeated JD, a
// slightly different step) are evaluated afresh rather than advanced.
TEST(ElongationStepper, SamplesOffTheStepAgreeWithTheDirectEvaluation) {
  ElongationStepper stepper(kReportStep);
  const double base = 2460431.27;
  for (const double JD : {base, base + kReportStep, base + 5.0, base + 5.0, base - 3.0, base - 3.0 + kReportStep,
                          base + 0.0071, base + 700.0}) {
    SCOPED_TRACE(testing::Message() << "JD " << std::fixed << JD);
    EXPECT_NEAR(angleDifference(stepper.At(JD), CAAMoonPhases2::Elongation(JD)), 0.0, 1e-9);
  }
}

// Calculate finds the same events as the same search with the direct evaluation.
TEST(CAAMoonPhases2, CalculateFindsTheEventsOfTheDirectSearch) {
  for (const Interval& interval : reportIntervals()) {
    SCOPED_TRACE(interval.name);
    const double endJD = interval.startJD + kReportSpan;
    const auto fast = CAAMoonPhases2::Calculate(interval.startJD, endJD, kReportStep,
                                                CAAMoonPhases2::Algorithm::MeeusTruncated);
    const auto direct = CAAMoonPhases2::Search(interval.startJD, endJD, kReportStep, CAAMoonPhases2::Elongation);
    ASSERT_EQ(fast.size(), direct.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
      EXPECT_EQ(fast[i].type, direct[i].type) << "event " << i;
      EXPECT_NEAR(fast[i].JD, direct[i].JD, 1e-12) << "event " << i;
    }
  }
}

// A report interval holds more than a lunation: every kind appears, in chronological order, each
// within the interval, and no record keeps the kind 0.
TEST(CAAMoonPhases2, AReportIntervalYieldsEveryKindInOrder) {
  for (const Interval& interval : reportIntervals()) {
    SCOPED_TRACE(interval.name);
    const double endJD = interval.startJD + kReportSpan;
    const auto events = CAAMoonPhases2::Calculate(interval.startJD, endJD, kReportStep,
                                                  CAAMoonPhases2::Algorithm::MeeusTruncated);
    std::set<Type> kinds;
    double previousJD = interval.startJD;
    for (const CAAMoonPhasesDetails2& event : events) {
      kinds.insert(event.type);
      EXPECT_GT(event.JD, previousJD);
      EXPECT_LT(event.JD, endJD);
      previousJD = event.JD;
    }
    EXPECT_EQ(kinds, (std::set<Type>{Type::NewMoon, Type::FirstQuarter, Type::FullMoon, Type::LastQuarter}));
  }
}

// The search's own rules on elongations that are exact in binary: with a step of 0.25 day and
// E = 10 JD + offset (degrees), the samples' elongations are exact and every crossing is known.
// Offset 1.25 puts the crossings mid-step (JD 8.875, 17.875, 26.875, 35.875); offset 0 puts them
// on samples (JD 9, 18, 27, 36).
TEST(CAAMoonPhases2, SearchBracketsAndInterpolatesEachCrossing) {
  struct Case {
    const char* name;
    double offset, startJD, endJD;
    std::vector<CAAMoonPhasesDetails2> expected;
  };
  const Case cases[] = {
      {"a lunation, crossings mid-step, in order", 1.25, 0.0, 40.0,
       {{Type::FirstQuarter, 8.875}, {Type::FullMoon, 17.875}, {Type::LastQuarter, 26.875}, {Type::NewMoon, 35.875}}},
      {"a lunation, crossings on samples (fraction 1)", 0.0, 0.0, 40.0,
       {{Type::FirstQuarter, 9.0}, {Type::FullMoon, 18.0}, {Type::LastQuarter, 27.0}, {Type::NewMoon, 36.0}}},
      {"crossing in the first step is found", 1.25, 8.75, 12.0, {{Type::FirstQuarter, 8.875}}},
      {"crossing just before the last sample is found", 1.25, 0.0, 9.1, {{Type::FirstQuarter, 8.875}}},
      {"crossing after the last sample, before endJD, is not found", 1.25, 0.0, 8.9, {}},
      {"crossing on the first sample only primes the search", 0.0, 9.0, 12.0, {}},
      {"new moon with E = 0 on a sample (fraction 1)", 0.0, 30.0, 36.1, {{Type::NewMoon, 36.0}}},
      {"startJD equal to endJD", 1.25, 8.75, 8.75, {}},
      {"endJD before startJD", 1.25, 9.0, 8.0, {}},
      {"shorter than one step, crossing inside", 1.25, 8.8, 8.95, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    const auto elongation = [&](double JD) {
      ++calls;
      return CAACoordinateTransformation::MapTo0To360Range(10.0 * JD + c.offset);
    };
    const auto events = CAAMoonPhases2::Search(c.startJD, c.endJD, 0.25, elongation);
    ASSERT_EQ(events.size(), c.expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].type, c.expected[i].type) << "event " << i;
      EXPECT_EQ(events[i].JD, c.expected[i].JD) << "event " << i;
    }
    EXPECT_EQ(calls, c.endJD > c.startJD ? static_cast<int>(std::ceil((c.endJD - c.startJD) / 0.25)) : 0);
  }
}

}  // namespace
