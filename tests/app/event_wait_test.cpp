// The waiting of --wait without waiting: the loop that sleeps until event + offset, on a clock of
// the test's own that can be set meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "app/event_wait.h"
#include "location/civil_time.h"

namespace {

using almanac::Event;
using almanac::EventKind;
using platform::SleepEnd;

constexpr double kDay = 86400.0;
constexpr double kFirstSunset = 1800000000.0;  // the fake search's events: one a day from here

// A search over events kDay apart, as a daily event is.
std::optional<almanac::SkyEvent> dailyEvent(double after) {
  const double n = std::floor((after - kFirstSunset) / kDay) + 1.0;
  return almanac::SkyEvent(Event(EventKind::Sunset, Instant::fromUnixSecondsUtc(kFirstSunset + n * kDay)));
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
    EXPECT_EQ((*event)->event.at.unixSecondsReal() + c.offset, clock.sleeps.front()) << c.what;
  }
}

TEST(EventWait, ASettingOfTheClockRecomputesTheEvent) {
  // Set back a day and a half while waiting for the sunset 10 minutes ahead: the wait goes on
  // for the first sunset after the new now, then ends.
  ScriptedClock back(kFirstSunset - 600.0, {{SleepEnd::ClockChanged, kFirstSunset - 1.5 * kDay}, {SleepEnd::Reached}});
  const auto early = waitForEvent(dailyEvent, 0.0, back);
  ASSERT_TRUE(early && *early);
  EXPECT_EQ(back.sleeps, (std::vector{kFirstSunset, kFirstSunset - kDay}));
  EXPECT_EQ((*early)->event.at.unixSecondsReal(), kFirstSunset - kDay);

  // Set forward, not as far as the instant: the same instant again.
  ScriptedClock forward(kFirstSunset - 3600.0, {{SleepEnd::ClockChanged, kFirstSunset - 60.0}, {SleepEnd::Reached}});
  const auto same = waitForEvent(dailyEvent, 0.0, forward);
  ASSERT_TRUE(same && *same);
  EXPECT_EQ(forward.sleeps, (std::vector{kFirstSunset, kFirstSunset}));

  // Set forward past the instant (with its offset): the instant has come, the wait ends with it.
  ScriptedClock past(kFirstSunset, {{SleepEnd::ClockChanged, kFirstSunset + 3700.0}});
  const auto reached = waitForEvent(dailyEvent, 3600.0, past);
  ASSERT_TRUE(reached && *reached);
  EXPECT_EQ((*reached)->event.at.unixSecondsReal(), kFirstSunset);
  EXPECT_EQ(past.sleeps.size(), 1u);
}

TEST(EventWait, NoEventEndsAtOnceAndARefusedTimerFails) {
  ScriptedClock clock(kFirstSunset, {});
  const auto none = waitForEvent([](double) { return std::optional<almanac::SkyEvent>(); }, 0.0, clock);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  EXPECT_TRUE(clock.sleeps.empty());

  ScriptedClock refusing(kFirstSunset, {{SleepEnd::Failed}});
  const auto failed = waitForEvent(dailyEvent, 0.0, refusing);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().lines.front(), "Could not wait: the system refused a timer on its real-time clock.");
}

}  // namespace
