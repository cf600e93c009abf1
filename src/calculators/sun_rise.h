#pragma once
// Sunrise and sunset nearest to a moment, within 24 hours either side, with their azimuths, and
// whether the Sun is up at the moment. Rise and set are the instants at which the Sun's centre
// is 50' below the horizon (upper limb on the horizon with 34' of refraction). All times UTC.
#include <cstdint>

#include "calculators/rise_set_search.h"

class SunRise : public RiseSetSearch {
 public:
  SunRise();

  // Right ascension and declination of the Sun (radians, equinox of date), `days` days after
  // JD 2451545.0 (UTC used as the time argument): the low-precision solar series of Van Flandern
  // and Pulkkinen (1979), about one arcminute.
  static skyCoordinates sun(double days);
};
