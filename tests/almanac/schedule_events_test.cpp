// The dark window made from the changes of its conditions, and the Moon's look where its answer is
// known without a reference: a waxing crescent lit on the right from Europe and on the left from
// Australia.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "almanac/moon_look.h"
#include "almanac/schedule_events.h"

namespace {

using almanac::DarkChange;
using almanac::DarkCondition;
using almanac::DarkConditions;
using almanac::EventKind;

struct DarkCase {
  const char* what;
  DarkConditions atStart;
  std::vector<DarkChange> changes;
  std::vector<std::pair<EventKind, double>> expected;
};

TEST(DarkWindow, BeginsAndEndsWhereItsConditionsMeet) {
  const DarkCase cases[] = {
      {"dusk with the Moon down, then dawn", {false, true, false},
       {{10.0, DarkCondition::SunLow, true}, {20.0, DarkCondition::SunLow, false}},
       {{EventKind::DarkBegin, 10.0}, {EventKind::DarkEnd, 20.0}}},
      {"the Moon rises in the night and sets before dawn", {true, true, false},
       {{10.0, DarkCondition::MoonDown, false}, {20.0, DarkCondition::MoonDown, true}, {30.0, DarkCondition::SunLow, false}},
       {{EventKind::DarkEnd, 10.0}, {EventKind::DarkBegin, 20.0}, {EventKind::DarkEnd, 30.0}}},
      {"a dim Moon keeps the sky dark", {true, false, true},
       {{10.0, DarkCondition::MoonDown, true}, {20.0, DarkCondition::MoonDim, false}, {30.0, DarkCondition::MoonDown, false}},
       {{EventKind::DarkEnd, 30.0}}},
      {"the Moon up all night: none", {false, false, false},
       {{10.0, DarkCondition::SunLow, true}, {20.0, DarkCondition::SunLow, false}}, {}},
      {"a polar summer: no change, no event", {false, true, false}, {}, {}},
  };
  for (const DarkCase& c : cases) {
    const std::vector<almanac::Event> events = almanac::darkWindowEvents(c.atStart, c.changes);
    ASSERT_EQ(events.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].kind, c.expected[i].first) << c.what;
      EXPECT_EQ(events[i].at.unixSecondsReal(), c.expected[i].second) << c.what;
    }
  }
}

TEST(MoonLook, AWaxingCrescentIsLitOnTheRightFromEuropeAndOnTheLeftFromAustralia) {
  // 2026-02-19, two days after new moon, the crescent low in the west after sunset.
  const almanac::MoonLook paris = almanac::moonLookAt({48.86, 2.35}, Instant::fromUnixSecondsUtc(std::int64_t{1771524000}));
  const almanac::MoonLook sydney =
      almanac::moonLookAt({-33.87, 151.21}, Instant::fromUnixSecondsUtc(std::int64_t{1771491600}));
  // The lit limb faces the Sun, west of the Moon: position angle near 270 from north through east.
  EXPECT_NEAR(paris.brightLimbAngleDeg, 255.0, 30.0);
  // From the zenith side, counted to the left (90 the left, 270 the right): the sine of the angle is
  // the lit edge's leftward part.
  const auto leftward = [](double degrees) { return std::sin(degrees * 3.14159265358979 / 180.0); };
  EXPECT_LT(leftward(paris.zenithBrightLimbAngleDeg), -0.2) << paris.zenithBrightLimbAngleDeg;
  EXPECT_GT(leftward(sydney.zenithBrightLimbAngleDeg), 0.2) << sydney.zenithBrightLimbAngleDeg;
  EXPECT_GT(paris.parallacticAngleDeg, 0.0);  // west of the meridian
  EXPECT_LT(std::fabs(paris.librationLongitudeDeg), 8.0);
  EXPECT_LT(std::fabs(paris.librationLatitudeDeg), 7.0);
  EXPECT_TRUE(paris.axisAngleDeg < 25.0 || paris.axisAngleDeg > 335.0);
}

}  // namespace
