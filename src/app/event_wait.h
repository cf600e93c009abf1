#pragma once
// The wait of --wait: sleeping on the real-time clock until the first event of its kind plus the
// offset, searched anew when the clock is set meanwhile.
#include <optional>

#include "almanac/event_queries.h"
#include "almanac/sky_events.h"
#include "app/failure.h"
#include "platform/real_time_sleep.h"

// The clock --wait reads and sleeps on.
class WaitClock {
 public:
  virtual ~WaitClock() = default;
  virtual double now() = 0;  // seconds since 1970-01-01 00:00:00 UTC
  virtual platform::SleepEnd sleepUntil(double unixSecondsUtc) = 0;
};

// The system's real-time clock, shifted by `shiftSeconds` (a test clock: VELKARIS_TEST_NOW makes
// "now" another instant, which then runs on at the real clock's pace).
class SystemWaitClock : public WaitClock {
 public:
  explicit SystemWaitClock(double shiftSeconds = 0.0) : shift_(shiftSeconds) {}
  double now() override { return platform::realTimeNow() + shift_; }
  platform::SleepEnd sleepUntil(double unixSecondsUtc) override {
    return platform::sleepUntilRealTime(unixSecondsUtc - shift_);
  }

 private:
  double shift_;
};

// Waits until the first instant event + offset later than the clock's now less `lateSeconds`,
// then returns the event with its details: an instant that passed less than lateSeconds ago is
// returned at once. Nothing, at once, when there is none within the search's horizon. When the
// clock is set meanwhile, an instant it was set past counts as reached; otherwise the event is
// searched anew from the clock's new now and the wait goes on.
Result<std::optional<almanac::SkyEvent>> waitForEvent(const almanac::EventSearch& search, double offsetSeconds,
                                                      WaitClock& clock, double lateSeconds = 0.0);
