#pragma once
// How the Moon looks from an observer at one instant: which way its lit edge points, how that
// edge stands to the observer's vertical, and the Moon's libration and the tilt of its axis.
//
// - bright limb: the position angle chi of the midpoint of the illuminated limb, degrees 0..360
//   from the north point of the disk through east (Meeus, Astronomical Algorithms, 2nd ed., 48.5),
//   from the apparent geocentric places of the Sun and the Moon (apparent_places.h);
// - parallactic angle q (Meeus 14.1), degrees -180..180: the angle at the Moon between the
//   directions to the celestial north pole and to the zenith, from the Moon's topocentric hour
//   angle and declination (negative before the meridian, positive after);
// - zenith bright-limb angle chi - q, degrees 0..360: the lit edge's direction from the top of the
//   disk as the observer sees it (the zenith side), counted towards the left (0 up, 90 left,
//   180 down, 270 right);
// - libration in longitude l and latitude b, degrees: the optical libration l', b' (Meeus 53.1),
//   by far the larger part, plus the physical libration l'', b'' (rho, sigma, tau of Meeus
//   chapter 53, a few hundredths of a degree); the position angle of the Moon's axis P (Meeus
//   chapter 53, degrees 0..360),
//   from the Moon's apparent geocentric ecliptic place (CAAMoon, Meeus chapter 47, plus the IAU
//   1980 nutation in longitude) and the true obliquity.
// Time scale: the instant is UTC; the theories are evaluated at TT (Instant::jdTt), the sidereal
// time at UTC taken as UT1.
#include "almanac/apparent_places.h"
#include "location/coordinates.h"
#include "location/instant.h"

namespace almanac {

struct MoonLook {
  double brightLimbAngleDeg = 0.0;        // chi
  double parallacticAngleDeg = 0.0;       // q
  double zenithBrightLimbAngleDeg = 0.0;  // chi - q reduced to 0..360
  double librationLongitudeDeg = 0.0;     // l, positive: the mean centre of the disk moved west (the east limb shown)
  double librationLatitudeDeg = 0.0;      // b, positive: the north limb shown
  double axisAngleDeg = 0.0;              // P, the north end of the axis from the north point through east
};

// The Moon's look for an observer (geodetic latitude and longitude, sea level) at a UTC instant.
MoonLook moonLookAt(const Coordinates& observer, const Instant& instant);
// The same from the instant's apparent geocentric places (ApparentPlaceTable::direct).
MoonLook moonLookAt(const Coordinates& observer, const Instant& instant, const ApparentPlaces& places);

}  // namespace almanac
