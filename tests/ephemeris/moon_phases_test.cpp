// The moon phase search: the events of the search that evaluates only where a crossing can be
// against the stepping search that evaluates every sample, and the search's own rules
// (bracketing, interpolation, interval ends) on elongations whose crossings are known exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoonPhases2.h"

namespace {

using Type = CAAMoonPhasesDetails2::Type;

constexpr double kReportStep = 0.007;  // days, the report's step
constexpr double kReportSpan = 30.0;   // days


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

// The events are those of the stepping search, bit for bit: over the report intervals above and
// over 30-day intervals every 97 days from 1900 to 2100 (every phase angle, both JD binades).
TEST(CAAMoonPhases2, CalculateFindsTheEventsOfTheSteppingSearch) {
  std::vector<Interval> intervals = reportIntervals();
  for (double start = CAADate::DateToJD(1900, 1, 1.0, true); start < CAADate::DateToJD(2100, 1, 1.0, true); start += 97.3) {
    intervals.push_back({"one of every 97 days", start});
  }
  for (const Interval& interval : intervals) {
    SCOPED_TRACE(interval.name);
    const double endJD = interval.startJD + kReportSpan;
    const auto fast = CAAMoonPhases2::Calculate(interval.startJD, endJD, kReportStep,
                                                CAAMoonPhases2::Algorithm::MeeusTruncated);
    const auto stepping = CAAMoonPhases2::Search(interval.startJD, endJD, kReportStep, CAAMoonPhases2::Elongation);
    ASSERT_EQ(fast.size(), stepping.size()) << interval.startJD;
    for (std::size_t i = 0; i < fast.size(); ++i) {
      EXPECT_EQ(fast[i].type, stepping[i].type) << interval.startJD << " event " << i;
      EXPECT_EQ(fast[i].JD, stepping[i].JD) << interval.startJD << " event " << i;
    }
  }
}

// Intervals whose first or last samples lie around a crossing: the crossing belongs to the
// interval exactly when the stepping finds it, whichever side of either end it falls.
TEST(CAAMoonPhases2, CalculateAgreesWithTheSteppingAtTheIntervalEnds) {
  const double start = CAADate::DateToJD(2024, 4, 1.0, true);
  for (const CAAMoonPhasesDetails2& phase : CAAMoonPhases2::Search(start, start + 30, kReportStep, CAAMoonPhases2::Elongation)) {
    for (int samples = -3; samples <= 3; ++samples) {
      const double edge = phase.JD + samples * kReportStep + 0.0001;
      for (const auto& [startJD, endJD] : {std::pair{edge, edge + 1.0}, std::pair{edge - 1.0, edge}}) {
        SCOPED_TRACE(testing::Message() << "phase at " << phase.JD << ", interval " << startJD << " to " << endJD);
        const auto fast = CAAMoonPhases2::Calculate(startJD, endJD, kReportStep, CAAMoonPhases2::Algorithm::MeeusTruncated);
        const auto stepping = CAAMoonPhases2::Search(startJD, endJD, kReportStep, CAAMoonPhases2::Elongation);
        ASSERT_EQ(fast.size(), stepping.size());
        for (std::size_t i = 0; i < fast.size(); ++i) {
          EXPECT_EQ(fast[i].type, stepping[i].type);
          EXPECT_EQ(fast[i].JD, stepping[i].JD);
        }
      }
    }
  }
}

// Steps longer than a day leave too little room between samples; they are searched by stepping.
TEST(CAAMoonPhases2, LongStepsAreSearchedByStepping) {
  const double start = CAADate::DateToJD(2024, 1, 1.0, true);
  const auto fast = CAAMoonPhases2::Calculate(start, start + 60, 1.5, CAAMoonPhases2::Algorithm::MeeusTruncated);
  const auto stepping = CAAMoonPhases2::Search(start, start + 60, 1.5, CAAMoonPhases2::Elongation);
  ASSERT_EQ(fast.size(), stepping.size());
  for (std::size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i].JD, stepping[i].JD);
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
