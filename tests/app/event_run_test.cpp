// The waiting of --wait without waiting: the loop that sleeps until event + offset, on a clock of
// the test's own that can be set meanwhile; the search of the first event; the kinds and levels
// the options ask the table for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "app/event_run.h"
#include "location/civil_time.h"

namespace {

using almanac::Event;
using almanac::EventKind;
using platform::SleepEnd;

constexpr double kDay = 86400.0;
constexpr double kFirstSunset = 1800000000.0;  // the fake search's events: one a day from here

// A search over events kDay apart, as a daily event is.
std::optional<Event> dailyEvent(double after) {
  const double n = std::floor((after - kFirstSunset) / kDay) + 1.0;
  return Event(EventKind::Sunset, Instant::fromUnixSecondsUtc(kFirstSunset + n * kDay));
}

// A clock that reads what the test says and sleeps at once: each sleep ends as the next step of
// its script says (reached: the clock then reads the instant slept for; clock changed: it reads
// the step's instant).
class ScriptedClock : public WaitClock {
 public:
  struct Step {
    SleepEnd end;
    double nowAfter = 0.0;  // for ClockChanged
  };
  ScriptedClock(double now, std::vector<Step> steps) : now_(now), steps_(steps.begin(), steps.end()) {}

  double now() override { return now_; }
  SleepEnd sleepUntil(double unixSecondsUtc) override {
    sleeps.push_back(unixSecondsUtc);
    if (steps_.empty()) {
      ADD_FAILURE() << "a sleep the test did not expect";
      return SleepEnd::Failed;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    now_ = step.end == SleepEnd::ClockChanged ? step.nowAfter : std::max(now_, unixSecondsUtc);
    return step.end;
  }

  std::vector<double> sleeps;

 private:
  double now_;
  std::deque<Step> steps_;
};

TEST(EventWait, TheFirstEventPlusOffsetLaterThanNow) {
  struct Case {
    const char* what;
    double now;     // seconds from a sunset
    double offset;  // seconds
    double wakeAt;  // seconds from that sunset
  };
  const Case cases[] = {
      {"no offset, sunset ahead", -600.0, 0.0, 0.0},
      {"no offset, sunset just passed", 1.0, 0.0, kDay},
      {"+1h started 40 minutes after sunset: 20 minutes later, not tomorrow", 2400.0, 3600.0, 3600.0},
      {"+1h started 2 hours after sunset: tomorrow", 7200.0, 3600.0, kDay + 3600.0},
      {"-30m with the sunset 40 minutes ahead: 10 minutes later", -2400.0, -1800.0, -1800.0},
      {"-30m with the sunset 16 minutes ahead: tomorrow", -1000.0, -1800.0, kDay - 1800.0},
      {"+90s at the very sunset", 0.0, 90.0, 90.0},
  };
  for (const Case& c : cases) {
    ScriptedClock clock(kFirstSunset + c.now, {{SleepEnd::Reached}});
    const auto event = waitForEvent(dailyEvent, c.offset, clock);
    ASSERT_TRUE(event && *event) << c.what;
    ASSERT_EQ(clock.sleeps.size(), 1u) << c.what;
    EXPECT_EQ(clock.sleeps.front() - kFirstSunset, c.wakeAt) << c.what;
    EXPECT_EQ((*event)->at.unixSecondsReal() + c.offset, clock.sleeps.front()) << c.what;
  }
}

TEST(EventWait, ASettingOfTheClockRecomputesTheEvent) {
  // Set back a day and a half while waiting for the sunset 10 minutes ahead: the wait goes on
  // for the first sunset after the new now, then ends.
  ScriptedClock back(kFirstSunset - 600.0, {{SleepEnd::ClockChanged, kFirstSunset - 1.5 * kDay}, {SleepEnd::Reached}});
  const auto early = waitForEvent(dailyEvent, 0.0, back);
  ASSERT_TRUE(early && *early);
  EXPECT_EQ(back.sleeps, (std::vector{kFirstSunset, kFirstSunset - kDay}));
  EXPECT_EQ((*early)->at.unixSecondsReal(), kFirstSunset - kDay);

  // Set forward, not as far as the instant: the same instant again.
  ScriptedClock forward(kFirstSunset - 3600.0, {{SleepEnd::ClockChanged, kFirstSunset - 60.0}, {SleepEnd::Reached}});
  const auto same = waitForEvent(dailyEvent, 0.0, forward);
  ASSERT_TRUE(same && *same);
  EXPECT_EQ(forward.sleeps, (std::vector{kFirstSunset, kFirstSunset}));

  // Set forward past the instant (with its offset): the instant has come, the wait ends with it.
  ScriptedClock past(kFirstSunset, {{SleepEnd::ClockChanged, kFirstSunset + 3700.0}});
  const auto reached = waitForEvent(dailyEvent, 3600.0, past);
  ASSERT_TRUE(reached && *reached);
  EXPECT_EQ((*reached)->at.unixSecondsReal(), kFirstSunset);
  EXPECT_EQ(past.sleeps.size(), 1u);
}

TEST(EventWait, NoEventEndsAtOnceAndARefusedTimerFails) {
  ScriptedClock clock(kFirstSunset, {});
  const auto none = waitForEvent([](double) { return std::optional<Event>(); }, 0.0, clock);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  EXPECT_TRUE(clock.sleeps.empty());

  ScriptedClock refusing(kFirstSunset, {{SleepEnd::Failed}});
  const auto failed = waitForEvent(dailyEvent, 0.0, refusing);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().lines.front(), "Could not wait: the system refused a timer on its real-time clock.");
}

TEST(EventWait, TheSearchFindsTheTablesEventsAndNoneWhereTheSunNeverGoes) {
  const Coordinates newYork{40.71, -74.01};
  EventInputs inputs;
  inputs.wait = EventKind::Sunset;
  const double after = 1802149200.0;  // 2027-02-09 00:00 at -05:00
  const auto sunset = firstEventSearch(newYork, inputs)(after);
  ASSERT_TRUE(sunset);
  EXPECT_EQ(sunset->kind, EventKind::Sunset);
  EXPECT_NEAR(sunset->at.unixSecondsReal(), 1802211802.0, 2.0);  // 17:23:22 -05:00
  ASSERT_TRUE(sunset->azimuthDeg);

  // At 70 degrees north the Sun stays below 44 degrees: 50 is never reached, and the answer
  // comes from one year's table, quickly.
  inputs.wait = EventKind::AltitudeRising;
  inputs.altitudesDeg = {50.0};
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(firstEventSearch({70.0, 20.0}, inputs)(after));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  // A polar night: no sunrise at 80 degrees north from late October for months, one in spring.
  inputs.wait = EventKind::Sunrise;
  const auto spring = firstEventSearch({80.0, 15.0}, inputs)(1793491200.0);  // 2026-11-01 00:00 UTC
  ASSERT_TRUE(spring);
  EXPECT_GT(spring->at.unixSecondsReal(), 1793491200.0 + 100.0 * kDay);
}

TEST(EventRun, KindsAndLevelsTheOptionsAskFor) {
  EventInputs inputs;
  const auto listed = static_cast<std::size_t>(std::ranges::count_if(almanac::allEventKinds(), almanac::listedEvent));
  // Without their options: no altitude, Moon altitude, azimuth or shadow kinds (2 + 2 + 2 + 2);
  // the transits (3) and the dark window (2) only by name.
  EXPECT_EQ(listedKinds(inputs).size(), listed - 13);
  EXPECT_EQ(calendarKinds(inputs), almanac::eventKindsOfGroup("phases"));
  EXPECT_TRUE(phasesOnly(calendarKinds(inputs)));
  inputs.altitudesDeg = {12.0};
  EXPECT_EQ(listedKinds(inputs).size(), listed - 11);
  EventInputs every = inputs;
  every.moonAltitudesDeg = {5.0};
  every.sunAzimuthsDeg = {90.0};
  every.moonAzimuthsDeg = {180.0};
  every.shadowRatios = {1.0};
  every.darkMoonFraction = 0.3;
  EXPECT_EQ(listedKinds(every).size(), listed - 3);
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

  EventInputs lonely;
  lonely.only = std::vector{EventKind::AltitudeRising};
  EXPECT_FALSE(checkEventInputs(lonely));
  // Each new kind or state without the option it needs, and with it.
  struct Need {
    std::optional<EventKind> kind;
    const char* state;
    const char* message;
  };
  const Need needs[] = {
      {EventKind::MoonAltitudeRising, nullptr, "moon_altitude_rising needs --moon-altitude DEG."},
      {EventKind::SunAzimuth, nullptr, "sun_azimuth needs --azimuth DEG."},
      {EventKind::MoonAzimuth, nullptr, "moon_azimuth needs --moon-azimuth DEG."},
      {EventKind::ShadowRatioAfternoon, nullptr, "shadow_ratio_afternoon needs --shadow K."},
      {std::nullopt, "sun_above", "--is sun_above needs --altitude DEG."},
      {std::nullopt, "moon_above", "--is moon_above needs --moon-altitude DEG."},
      {std::nullopt, "sun_in_azimuth", "--is sun_in_azimuth needs --azimuth FROM,TO."},
      {std::nullopt, "moon_in_azimuth", "--is moon_in_azimuth needs --moon-azimuth FROM,TO."},
  };
  for (const Need& need : needs) {
    EventInputs asked;
    if (need.kind) asked.wait = *need.kind;
    if (need.state) asked.is = need.state;
    const auto checked = checkEventInputs(asked);
    ASSERT_FALSE(checked) << need.message;
    EXPECT_EQ(checked.error().lines.front(), need.message);
    asked.moonAltitudesDeg = {5.0};
    asked.altitudesDeg = {5.0};
    asked.sunAzimuthsDeg = {90.0, 180.0};
    asked.moonAzimuthsDeg = {90.0, 180.0};
    asked.shadowRatios = {1.0};
    EXPECT_TRUE(checkEventInputs(asked)) << need.message;
  }
  // The group of both azimuths with one body's values: the other lists nothing.
  EventInputs azimuths;
  azimuths.only = almanac::eventKindsOfGroup("azimuth");
  EXPECT_FALSE(checkEventInputs(azimuths));
  azimuths.moonAzimuthsDeg = {200.0};
  EXPECT_TRUE(checkEventInputs(azimuths));
  azimuths.wait = EventKind::SunAzimuth;
  EXPECT_FALSE(checkEventInputs(azimuths));

  EventInputs dark;
  dark.only = std::vector{EventKind::DarkBegin, EventKind::MoonTransit, EventKind::SolarMidnight};
  dark.darkMoonFraction = 0.3;
  const almanac::AlmanacSettings schedule = almanacSettings(dark, *dark.only);
  EXPECT_TRUE(schedule.schedule.darkWindows);
  EXPECT_TRUE(schedule.schedule.moonTransits);
  EXPECT_TRUE(schedule.schedule.solarMidnight);
  EXPECT_EQ(schedule.schedule.darkMoonFraction, 0.3);
  EXPECT_TRUE(schedule.schedule.sunAzimuthsDeg.empty());
  lonely.only.reset();
  lonely.offsetSeconds = 60.0;
  EXPECT_FALSE(checkEventInputs(lonely));
  lonely.wait = EventKind::Sunrise;
  EXPECT_TRUE(checkEventInputs(lonely));
}

}  // namespace
