/*
 * Sleeps until an event's time plus the offset and returns the event, or nothing once the search
 * finds none. The loop goes round again only after a clock change that leaves the target ahead,
 * with a new search from the new time.
 */
#include "app/event_wait.h"

Result<std::optional<almanac::SkyEvent>> waitForEvent(const almanac::EventSearch& search, double offsetSeconds,
                                                      WaitClock& clock, double lateSeconds) {
  // With now 10000, offset 600 and late 900 the search starts at 8500; an event at 9000 has the
  // target 9600, already passed, and is returned without sleeping.
  std::optional<almanac::SkyEvent> event = search(clock.now() - offsetSeconds - lateSeconds);
  while (event) {
    const double target = event->event.at.unixSecondsReal() + offsetSeconds;
    // An instant already passed, less than lateSeconds ago: no wait.
    if (lateSeconds > 0.0 && target <= clock.now()) return event;
    switch (clock.sleepUntil(target)) {
      case platform::SleepEnd::Reached:
        return event;
      case platform::SleepEnd::ClockChanged: {
        const double now = clock.now();
        if (now >= target) return event;
        event = search(now - offsetSeconds - lateSeconds);
        break;
      }
      case platform::SleepEnd::Failed:
        return fail({"Could not wait: the system refused a timer on its real-time clock."});
    }
  }
  return std::optional<almanac::SkyEvent>();
}
