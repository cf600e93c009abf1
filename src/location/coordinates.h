#pragma once
// The observer of every computation: a point on the Earth at sea level.

// Latitude and longitude in decimal degrees, north and east positive (geodetic, on the reference
// ellipsoid where the computation needs it).
struct Coordinates {
  double latitude = 0.0;
  double longitude = 0.0;
};
