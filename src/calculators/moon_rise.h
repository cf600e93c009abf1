#pragma once
// Moonrise and moonset nearest to a moment, within 24 hours either side, with their azimuths,
// and whether the Moon is up at the moment. Rise and set are the instants at which the Moon's
// geocentric centre stands at 0.7275 x horizontal parallax - 0.567 degrees (Meeus, Astronomical
// Algorithms, chapter 15: upper limb on the horizon, seen from the surface, with 34' of
// refraction); as a zenith distance, 90.567 - 41.685 / distance in Earth radii. All times UTC.
#include <cstdint>

#include "calculators/rise_set_search.h"

class MoonRise : public RiseSetSearch {
 public:
  MoonRise();

  // Right ascension, declination (radians, equinox of date) and distance (Earth radii) of the
  // Moon, `days` days after JD 2451545.0 (UTC used as the time argument): the low-precision
  // lunar series of Van Flandern and Pulkkinen (1979), to the terms of
  // data/moon_low_precision_series.csv.
  static skyCoordinates moon(double days);
};
