// The rule that decides which crossings a rise/set search keeps, and the visibility it derives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "calculators/rise_set_record.h"

namespace {

constexpr std::int64_t kQ = 1'700'000'000;  // search time of every case
constexpr std::int64_t kHour = 3600;

struct Crossing {
  bool rise;
  std::int64_t offsetHours;  // from the search time
};

struct RecordingCase {
  std::string name;
  std::vector<Crossing> crossings;  // in the order the hour steps meet them (time order)
  bool riseFound;
  std::int64_t riseOffsetHours;
  bool setFound;
  std::int64_t setOffsetHours;
  bool visible;
};

RiseSetRecord recordAll(const std::vector<Crossing>& crossings) {
  RiseSetRecord record;
  record.searchTime = kQ;
  float azimuth = 1.0f;
  for (const Crossing& crossing : crossings) {
    if (crossing.rise)
      record.recordRise(kQ + crossing.offsetHours * kHour, azimuth);
    else
      record.recordSet(kQ + crossing.offsetHours * kHour, azimuth);
    record.updateVisibility(-1.0);
    azimuth += 1.0f;
  }
  return record;
}

// Names the case in test listings.
void PrintTo(const RecordingCase& c, std::ostream* out) { *out << c.name; }

class RecordingRule : public testing::TestWithParam<RecordingCase> {};

TEST_P(RecordingRule, KeepsTheNearestEventOnEachSideAndPrefersOppositeSides) {
  const RecordingCase& c = GetParam();
  const RiseSetRecord record = recordAll(c.crossings);
  EXPECT_EQ(record.riseFound, c.riseFound);
  if (c.riseFound) {
    EXPECT_EQ(record.riseMoment, kQ + c.riseOffsetHours * kHour);
  }
  EXPECT_EQ(record.setFound, c.setFound);
  if (c.setFound) {
    EXPECT_EQ(record.setMoment, kQ + c.setOffsetHours * kHour);
  }
  EXPECT_EQ(record.visible, c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingRule,
    testing::Values(
        // Midday at mid latitude: yesterday's set, this morning's rise, this evening's set,
        // tomorrow's rise. The morning rise and the evening set are kept.
        RecordingCase{"Midday", {{false, -18}, {true, -5}, {false, 6}, {true, 19}}, true, -5, true, 6, true},
        // Late evening: this evening's set before, tomorrow morning's rise after.
        RecordingCase{"LateEvening", {{true, -15}, {false, -4}, {true, 8}, {false, 20}}, true, 8, true, -4, false},
        RecordingCase{"OnlyARiseBefore", {{true, -3}}, true, -3, false, 0, true},
        RecordingCase{"OnlyASetAfter", {{false, 22}}, false, 0, true, 22, true},
        // The Moon's 24.8-hour day: two rises and one set in the window.
        RecordingCase{"TwoRisesSetBetweenBefore", {{true, -20}, {false, -8}, {true, 5}}, true, 5, true, -8, false},
        RecordingCase{"TwoRisesSetBetweenAfter", {{true, -12}, {false, 1}, {true, 13}}, true, -12, true, 1, true},
        // Same side: a strictly nearer event replaces the recorded one, a farther one does not.
        RecordingCase{"NearerOnTheSameSideBefore", {{true, -20}, {true, -2}}, true, -2, false, 0, true},
        RecordingCase{"FartherOnTheSameSideAfter", {{true, 2}, {true, 20}}, true, 2, false, 0, false},
        // An event at the search time counts as lying after it.
        RecordingCase{"RiseAtTheSearchTime", {{false, -10}, {true, 0}, {false, 12}}, true, 0, true, -10, false}),
    [](const testing::TestParamInfo<RecordingCase>& testCase) { return testCase.param.name; });

TEST(RecordingRule, TakesTheAzimuthOfTheKeptEvent) {
  const RiseSetRecord record = recordAll({{false, -18}, {true, -5}, {false, 6}, {true, 19}});
  EXPECT_EQ(record.riseAzimuth, 2.0f);
  EXPECT_EQ(record.setAzimuth, 3.0f);
}

TEST(RecordingRule, InitClassClearsEveryField) {
  RiseSetRecord record = recordAll({{true, -5}, {false, 6}});
  record.initClass();
  EXPECT_EQ(record.searchTime, 0);
  EXPECT_EQ(record.riseMoment, 0);
  EXPECT_EQ(record.setMoment, 0);
  EXPECT_EQ(record.riseAzimuth, 0.0f);
  EXPECT_EQ(record.setAzimuth, 0.0f);
  EXPECT_FALSE(record.riseFound);
  EXPECT_FALSE(record.setFound);
  EXPECT_FALSE(record.visible);
}

struct VisibilityCase {
  std::string name;
  bool riseFound;
  std::int64_t riseOffset;
  bool setFound;
  std::int64_t setOffset;
  double thresholdAtEnd;
  bool visible;
};

// Names the case in test listings.
void PrintTo(const VisibilityCase& c, std::ostream* out) { *out << c.name; }

class Visibility : public testing::TestWithParam<VisibilityCase> {};

TEST_P(Visibility, FollowsTheRecordedEvents) {
  const VisibilityCase& c = GetParam();
  RiseSetRecord record;
  record.searchTime = kQ;
  record.riseFound = c.riseFound;
  record.riseMoment = kQ + c.riseOffset;
  record.setFound = c.setFound;
  record.setMoment = kQ + c.setOffset;
  record.updateVisibility(c.thresholdAtEnd);
  EXPECT_EQ(record.visible, c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Visibility,
    testing::Values(VisibilityCase{"NoEventAbove", false, 0, false, 0, 0.2, true},
                    VisibilityCase{"NoEventBelow", false, 0, false, 0, -0.2, false},
                    VisibilityCase{"NoEventPositiveZero", false, 0, false, 0, 0.0, true},
                    VisibilityCase{"NoEventNegativeZero", false, 0, false, 0, -0.0, false},
                    VisibilityCase{"OnlyRiseBefore", true, -1, false, 0, -1, true},
                    VisibilityCase{"OnlyRiseAtSearchTime", true, 0, false, 0, 1, false},
                    VisibilityCase{"OnlySetAfter", false, 0, true, 1, -1, true},
                    VisibilityCase{"OnlySetAtSearchTime", false, 0, true, 0, 1, false},
                    VisibilityCase{"RiseThenSetAroundIt", true, -5, true, 5, -1, true},
                    VisibilityCase{"RiseThenSetBothBefore", true, -9, true, -5, 1, false},
                    VisibilityCase{"SetThenRiseAroundIt", true, 5, true, -5, 1, false},
                    VisibilityCase{"SetThenRiseBothBefore", true, -2, true, -9, -1, true},
                    VisibilityCase{"SetThenRiseBothAfter", true, 9, true, 2, -1, true}),
    [](const testing::TestParamInfo<VisibilityCase>& testCase) { return testCase.param.name; });

}  // namespace
