#pragma once
// Apparent geocentric places of the Moon and the Sun to about 0.1", for the almanac (the table of
// days, the events, the eclipses). Every argument is a Julian Day in Terrestrial Time (TT);
// results are referred to the true ecliptic and equinox of date.
//
// - Moon: ELP/MPP02 (CAAElpMpp02, DE405 constants), taken at the instant less the light time
//   r / c (the Moon shares the Earth's motion about the Sun, so what remains of the aberration is
//   that light time), turned from the ecliptic of J2000.0 to the mean ecliptic and equinox of
//   date by the IAU 2006 precession (CAAPrecession2006), plus the nutation in longitude.
// - Sun: the complete VSOP87D Earth series with aberration and nutation (CAASun). The "of date"
//   VSOP87D variables carry the IAU 1976 general precession; the longitude is moved to that of
//   IAU 2006 by the difference of the two p_A (0.30" per century) and by a slow rotation fitted
//   to DE431 (0.014" + 0.022" per century, see PrecisePlaces.cpp).
// - Nutation: IAU 1980 (CAANutation, 106 terms truncated to Meeus's 63, good to a few
//   milliarcseconds against IAU 2000A apart from its celestial pole offsets of about 0.04"),
//   with the IAU 2006 mean obliquity.
struct PreciseEclipticPlace {
  double Longitude;  // apparent ecliptic longitude of date, degrees, 0..360
  double Latitude;   // degrees
  double Distance;   // geometric, from the centre of the Earth at the instant, km
};

class CAAPrecisePlaces {
 public:
  // The astronomical unit, km (IAU 2012): the unit of the Sun's distance in the Earth series.
  static constexpr double kAstronomicalUnitKm = 149597870.7;
  // The Moon's apparent place with the nutation in longitude given (arcseconds, as returned by
  // CAANutation::NutationInLongitude of the same JD).
  static PreciseEclipticPlace Moon(double JD, double nutationInLongitude);
  static PreciseEclipticPlace Moon(double JD);
  // The Sun's apparent place likewise.
  static PreciseEclipticPlace Sun(double JD, double nutationInLongitude);
  static PreciseEclipticPlace Sun(double JD);
  // The true obliquity of the ecliptic: IAU 2006 mean obliquity plus the IAU 1980 nutation in
  // obliquity, degrees.
  static double TrueObliquity(double JD);
  // The light time of the Moon at distance r (km), days.
  static double LightTimeDays(double distanceKm);
};
