#pragma once
// What the options of the list of events make of a run: which kinds are listed and put in the
// calendar, what the table of days computes for them, the first event that --wait waits for and
// the wait itself, and the answer to --is.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/events.h"
#include "almanac/sky_events.h"
#include "app/failure.h"
#include "app/run_inputs.h"
#include "location/coordinates.h"
#include "location/instant.h"
#include "platform/real_time_sleep.h"

// The longest look ahead of --wait: an event later than this is "none".
inline constexpr double kWaitHorizonSeconds = 366.0 * 86400.0;

// The kinds --events lists: those of --only, else every kind (altitude_rising and
// altitude_setting only with --altitude).
std::vector<almanac::EventKind> listedKinds(const EventInputs& inputs);
// The kinds the calendar holds: those of --only, else the principal phases.
std::vector<almanac::EventKind> calendarKinds(const EventInputs& inputs);
// Whether the kinds are the principal phases alone (the calendar of moon phases).
bool phasesOnly(std::span<const almanac::EventKind> kinds);

// What a table computes for these kinds: the horizon's dip of --elevation, and the Sun's levels
// of the golden hour, the blue hour and --altitude where a kind of them is asked for.
almanac::AlmanacSettings almanacSettings(const EventInputs& inputs, std::span<const almanac::EventKind> kinds);

// The events of the kinds, in their order.
std::vector<almanac::Event> selectEvents(const std::vector<almanac::Event>& events,
                                         std::span<const almanac::EventKind> kinds);

// The events of the kinds over the days of a table, in time order: those of the table, and the
// seasons, apsides and eclipses of the days' span [first day's start, last day's end) when a
// kind of them is asked for, whose records `details` holds (in time order).
struct ListedEvents {
  std::vector<almanac::Event> events;
  std::vector<almanac::SkyEvent> details;
};
ListedEvents listEvents(const Coordinates& observer, const std::vector<almanac::AlmanacDay>& days,
                        std::span<const almanac::EventKind> kinds);

// The record of a season, apsis or eclipse the search found (firstEventSearch), searched again
// over the day either side of it; null for another kind.
std::optional<almanac::SkyEvent> skyEventOf(const Coordinates& observer, const almanac::Event& event);

// The options that only make sense together: the altitude's events (in --only or --wait) need
// --altitude; --offset needs --wait. A failure worded for the user otherwise.
Result<> checkEventInputs(const EventInputs& inputs);

// The first event of --wait's kind later than an instant (UTC seconds), within
// kWaitHorizonSeconds of it, by the table of days at the observer (a season, apsis or eclipse by
// almanac::seasonAndEclipseEvents over the horizon); nothing when there is none.
using EventSearch = std::function<std::optional<almanac::Event>(double afterUnixSeconds)>;
EventSearch firstEventSearch(const Coordinates& observer, const EventInputs& inputs);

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

// Waits until the first instant event + offset later than the clock's now, then returns the
// event; nothing, at once, when there is none within kWaitHorizonSeconds. When the clock is set
// meanwhile, an instant it was set past counts as reached; otherwise the event is searched anew
// from the clock's new now and the wait goes on.
Result<std::optional<almanac::Event>> waitForEvent(const EventSearch& search, double offsetSeconds, WaitClock& clock);

// Whether --is's state holds at the instant for the observer (almanac::skyStateHolds).
bool stateHolds(const Coordinates& observer, const Instant& instant, const EventInputs& inputs);
