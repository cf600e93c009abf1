#include "platform/real_time_sleep.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cmath>

namespace platform {
namespace {

// 100-nanosecond intervals between 1601-01-01 (FILETIME's origin) and 1970-01-01.
constexpr double kUnixEpochTicks = 116444736000000000.0;

}  // namespace

double realTimeNow() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  return (static_cast<double>(ticks) - kUnixEpochTicks) / 1e7;
}

SleepEnd sleepUntilRealTime(double unixSecondsUtc) {
  // A positive due time is absolute, in system time (UTC): the system moves it when its clock is
  // set, and a timer that falls due while the machine sleeps fires when it wakes.
  HANDLE timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  if (timer == nullptr) return SleepEnd::Failed;
  LARGE_INTEGER due{};
  due.QuadPart = static_cast<LONGLONG>(std::llround(unixSecondsUtc * 1e7 + kUnixEpochTicks));
  SleepEnd end = SleepEnd::Failed;
  if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) &&
      WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0) {
    end = SleepEnd::Reached;
  }
  CloseHandle(timer);
  return end;
}

}  // namespace platform
