#pragma once
// One instant of the run on the time scales the program needs, made once and passed down.
#include <cstdint>

// The Julian Day of 1970-01-01 00:00:00 UTC, where Unix time counts from.
inline constexpr double kUnixEpochJulianDay = 2440587.5;

struct Instant {
  std::int64_t unixSecondsUtc = 0;  // seconds since 1970-01-01 00:00:00 UTC (leap seconds not counted)
  double jdUtc = 0.0;               // Julian Day, UTC scale (also taken as UT1 for the Earth's rotation)
  double jdTt = 0.0;                // Julian Day, Terrestrial Time (TT = UTC + (TAI - UTC) + 32.184 s, or UT1 + Delta T)

  // The instant of a UTC moment. The UTC Julian Day is Meeus 7.1 over the moment's proleptic
  // Gregorian calendar record; the TT Julian Day adds the leap seconds or Delta T of that day.
  static Instant fromUnixSecondsUtc(std::int64_t unixSecondsUtc);
};
