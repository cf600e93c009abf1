// The questions a run asks of the sky about events: the first event of a kind after an instant,
// and the kinds and levels the definitions ask the table for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "almanac/event_queries.h"

namespace {

using namespace almanac;

constexpr double kQueryDay = 86400.0;

TEST(EventQueries, TheSearchFindsTheTablesEventsAndNoneWhereTheSunNeverGoes) {
  const Coordinates newYork{40.71, -74.01};
  EventDefinitions definitions;
  const double after = 1802149200.0;  // 2027-02-09 00:00 at -05:00
  const auto sunset = firstEventSearch(newYork, EventKind::Sunset, definitions)(after);
  ASSERT_TRUE(sunset);
  EXPECT_EQ(sunset->event.kind, EventKind::Sunset);
  EXPECT_NEAR(sunset->event.at.unixSecondsReal(), 1802211802.0, 2.0);  // 17:23:22 -05:00
  ASSERT_TRUE(sunset->event.azimuthDeg);

  // At 70 degrees north the Sun stays below 44 degrees: 50 is never reached, and the answer
  // comes from one year's table, quickly.
  definitions.altitudesDeg = {50.0};
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(firstEventSearch({70.0, 20.0}, EventKind::AltitudeRising, definitions)(after));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  // A polar night: no sunrise at 80 degrees north from late October for months, one in spring.
  const auto spring = firstEventSearch({80.0, 15.0}, EventKind::Sunrise, definitions)(1793491200.0);  // 2026-11-01 00:00 UTC
  ASSERT_TRUE(spring);
  EXPECT_GT(spring->event.at.unixSecondsReal(), 1793491200.0 + 100.0 * kQueryDay);
}

TEST(EventQueries, KindsAndLevelsTheDefinitionsAskFor) {
  EventDefinitions inputs;
  const auto listed = static_cast<std::size_t>(std::ranges::count_if(almanac::allEventKinds(), almanac::listedEvent));
  // Without their definitions: no altitude, Moon altitude, azimuth or shadow kinds (2 + 2 + 2 + 2);
  // the transits (3) and the dark window (2) only when chosen.
  EXPECT_EQ(listedKinds({}, inputs).size(), listed - 13);
  EXPECT_EQ(calendarKinds({}), almanac::eventKindsOfGroup("phases"));
  EXPECT_TRUE(phasesOnly(calendarKinds({})));
  const std::vector<EventKind> chosen{EventKind::Sunset};
  EXPECT_EQ(listedKinds(chosen, inputs), chosen);
  EXPECT_EQ(calendarKinds(chosen), chosen);
  EXPECT_FALSE(phasesOnly(chosen));
  inputs.altitudesDeg = {12.0};
  EXPECT_EQ(listedKinds({}, inputs).size(), listed - 11);
  EventDefinitions every = inputs;
  every.moonAltitudesDeg = {5.0};
  every.sunAzimuthsDeg = {90.0};
  every.moonAzimuthsDeg = {180.0};
  every.shadowRatios = {1.0};
  every.darkMoonFraction = 0.3;
  EXPECT_EQ(listedKinds({}, every).size(), listed - 3);
  inputs.elevationMetres = 100.0;
  inputs.blueLowDeg = -7.0;
  const std::vector<EventKind> kinds{EventKind::BlueHourEnd, EventKind::AltitudeSetting};
  const almanac::AlmanacSettings settings = almanacSettings(inputs, kinds);
  EXPECT_NEAR(settings.horizonDipDeg, 1.76 / 60.0 * 10.0, 1e-12);
  ASSERT_EQ(settings.sunLevels.size(), 3u);
  EXPECT_EQ(settings.sunLevels[0].altitudeDeg, -7.0);
  EXPECT_EQ(settings.sunLevels[0].rising, EventKind::BlueHourStart);
  EXPECT_EQ(settings.sunLevels[1].altitudeDeg, -4.0);
  EXPECT_EQ(settings.sunLevels[1].setting, EventKind::BlueHourStart);
  EXPECT_EQ(settings.sunLevels[2].altitudeDeg, 12.0);
  EXPECT_TRUE(settings.sunLevels[2].reportsAltitude);

  // The schedule's kinds ask for its searches, with the definitions' values.
  EventDefinitions dark;
  dark.darkMoonFraction = 0.3;
  dark.shadowRatios = {1.0};
  const std::vector<EventKind> scheduled{EventKind::DarkBegin, EventKind::MoonTransit, EventKind::SolarMidnight,
                                         EventKind::ShadowRatioMorning};
  const almanac::AlmanacSettings schedule = almanacSettings(dark, scheduled);
  EXPECT_TRUE(schedule.schedule.darkWindows);
  EXPECT_TRUE(schedule.schedule.moonTransits);
  EXPECT_TRUE(schedule.schedule.solarMidnight);
  EXPECT_EQ(schedule.schedule.darkMoonFraction, 0.3);
  EXPECT_TRUE(schedule.schedule.sunAzimuthsDeg.empty());
  ASSERT_EQ(schedule.sunLevels.size(), 1u);
  EXPECT_EQ(schedule.sunLevels[0].shadowRatio, 1.0);
  EXPECT_DOUBLE_EQ(schedule.sunLevels[0].altitudeDeg, 45.0);
}

}  // namespace
