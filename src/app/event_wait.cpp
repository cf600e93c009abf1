#include "app/event_wait.h"

Result<std::optional<almanac::SkyEvent>> waitForEvent(const almanac::EventSearch& search, double offsetSeconds,
                                                      WaitClock& clock) {
  std::optional<almanac::SkyEvent> event = search(clock.now() - offsetSeconds);
  while (event) {
    const double target = event->event.at.unixSecondsReal() + offsetSeconds;
    switch (clock.sleepUntil(target)) {
      case platform::SleepEnd::Reached:
        return event;
      case platform::SleepEnd::ClockChanged: {
        const double now = clock.now();
        if (now >= target) return event;
        event = search(now - offsetSeconds);
        break;
      }
      case platform::SleepEnd::Failed:
        return fail({"Could not wait: the system refused a timer on its real-time clock."});
    }
  }
  return std::optional<almanac::SkyEvent>();
}
