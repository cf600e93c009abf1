#include "platform/real_time_sleep.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>

#include <unistd.h>
#if defined(__linux__)
#include <sys/timerfd.h>
#endif

namespace platform {
namespace {

timespec timespecOf(double unixSeconds) {
  const double whole = std::floor(unixSeconds);
  timespec at{};
  at.tv_sec = static_cast<time_t>(whole);
  at.tv_nsec = static_cast<long>(std::fmin((unixSeconds - whole) * 1e9, 999999999.0));
  return at;
}

#if defined(__linux__)
// One absolute timer on the real-time clock, read until it fires or the clock is set.
SleepEnd sleepOnTimer(double unixSecondsUtc) {
  const int timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
  if (timer < 0) return SleepEnd::Failed;
  itimerspec expiry{};
  expiry.it_value = timespecOf(unixSecondsUtc);
  SleepEnd end = SleepEnd::Failed;
  if (timerfd_settime(timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &expiry, nullptr) == 0) {
    std::uint64_t expirations = 0;
    while (true) {
      const ssize_t count = read(timer, &expirations, sizeof expirations);
      if (count == static_cast<ssize_t>(sizeof expirations)) {
        end = SleepEnd::Reached;
      } else if (count < 0 && errno == EINTR) {
        continue;
      } else if (count < 0 && errno == ECANCELED) {
        end = SleepEnd::ClockChanged;
      }
      break;
    }
  }
  close(timer);
  return end;
}
#endif

}  // namespace

double realTimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

SleepEnd sleepUntilRealTime(double unixSecondsUtc) {
#if defined(__linux__)
  return sleepOnTimer(unixSecondsUtc);
#else
  // Sleeps of at most a second, the clock read after each, so that a suspend or a setting of the
  // clock delays the end by a second at most.
  for (double left = unixSecondsUtc - realTimeNow(); left > 0.0; left = unixSecondsUtc - realTimeNow()) {
    const timespec pause = timespecOf(std::fmin(left, 1.0));
    nanosleep(&pause, nullptr);
  }
  return SleepEnd::Reached;
#endif
}

}  // namespace platform
