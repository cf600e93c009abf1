#pragma once
// One apparent place of a body as the rise/set searches use it.

struct skyCoordinates {
  double rightAscension = 0.0;  // radians, equinox of date
  double declination = 0.0;     // radians
  double distance = 0.0;        // Earth radii; set by the lunar theory only
};
