#pragma once
// The rise/set search shared by the Sun and the Moon. The 48-hour window centred on the search
// time is scanned in 48 one-hour steps; the body's place is taken from its theory at the window's
// start, middle and end, and interpolated by a parabola for each hour. Over an hour the threshold
// function y(H, dec) = cos H cos dec cos lat + sin dec sin lat - z (z: cosine of the zenith
// distance of the body's centre at rise and set) is fitted by a parabola through its values at
// the hour's start, middle and end, and solved for the crossing (the hourly quadratic method of
// Meeus, Astronomical Algorithms, chapters 3 and 15).
//
// Every time is UTC: the theories and the sidereal time take days since Julian Date 2451545.0
// (2000-01-01 12:00 UTC) straight from the UTC moment, with no dynamical-time correction.
#include <cstdint>

#include "calculators/rise_set_record.h"
#include "calculators/sky_coordinates.h"

// Half the width of the search window, hours: events are sought this far before and after.
inline constexpr int kRiseSetHalfWindowHours = 24;

// What distinguishes one body from another in the search.
struct RiseSetBody {
  // Apparent place (right ascension, declination; radians) `days` days after JD 2451545.0 (UTC).
  skyCoordinates (*position)(double days);
  // The threshold z: cosine of the zenith distance of the body's centre at rise and set, given
  // the place at the start of the hour being examined.
  double (*thresholdCosine)(const skyCoordinates& hourStart);
};

class RiseSetSearch : public RiseSetRecord {
 public:
  // Fills the record for an observer at `latitude`, `longitude` (degrees, north and east
  // positive) and the moment `moment` (seconds since 1970-01-01 00:00:00 UTC).
  void calculate(double latitude, double longitude, std::int64_t moment);

  // Value at p of the parabola through (0, f0), (0.5, f1), (1, f2).
  static double interpolate(double f0, double f1, double f2, double p);

  // Julian Date of a UTC moment: moment / 86400 + 2440587.5, carried in extended precision and
  // rounded to double.
  static double julianDate(std::int64_t moment);

  // Local mean sidereal time in degrees, 0 to below 360, `days` days after JD 2451545.0 (UT) at
  // `longitude` degrees east (GMST polynomial of Meeus, Astronomical Algorithms, chapter 12).
  static double localSiderealTime(double days, double longitude);

  // Solves the parabola through (0, y0), (0.5, y1), (1, y2) for the fraction of the hour at which
  // it crosses zero: the root with + sqrt of the discriminant, or the other root when the first
  // lies outside 0..1 (unchecked). A straight line (no curvature) gives its own root. Empty when
  // the discriminant is negative.
  static bool parabolaCrossing(double y0, double y1, double y2, double& fraction);

 protected:
  explicit RiseSetSearch(RiseSetBody body) : body_(body) {}

  // Examines hour step `hour` (0 to 47) of the window that starts `startDays` days after
  // JD 2451545.0. positions[0]: the body at the start of the hour; positions[1]: scratch, its
  // declination is set to the mean of the other two; positions[2]: the body at the end of the
  // hour. Offers any crossing to the record and updates `visible`.
  void testHour(int hour, double startDays, double latitude, double longitude, skyCoordinates* positions);

 private:
  RiseSetBody body_;
};
