#pragma once
// Waiting for an instant of the wall clock (--wait): the real-time clock read to a fraction of a
// second, and a sleep until it reads a given instant that costs no processor time meanwhile and
// ends at the right wall-clock instant after a suspend of the machine or a setting of its clock.
namespace platform {

// The real-time clock, seconds since 1970-01-01 00:00:00 UTC with a fraction.
double realTimeNow();

// How a sleep until an instant of the real-time clock ended.
enum class SleepEnd {
  Reached,       // the clock reads the instant (or a later one: the machine slept past it)
  ClockChanged,  // the clock was set meanwhile; the caller reckons its instant anew and sleeps again
  Failed,        // the system refused the timer
};

// Sleeps until the real-time clock reads `unixSecondsUtc` (at once for an instant already past).
// Linux: a timerfd on CLOCK_REALTIME with an absolute expiry (TFD_TIMER_ABSTIME), which fires at
// the wall-clock instant however long the machine was suspended, and TFD_TIMER_CANCEL_ON_SET, so
// that a setting of the clock ends the sleep with ClockChanged (read() fails with ECANCELED).
// Other POSIX systems: sleeps of at most a second, the clock read after each. Windows: a
// waitable timer with an absolute due time, which the system moves with its clock. A signal
// that ends the process (SIGINT, SIGTERM) ends the sleep with it.
SleepEnd sleepUntilRealTime(double unixSecondsUtc);

}  // namespace platform
