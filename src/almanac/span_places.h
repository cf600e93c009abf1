#pragma once
// Apparent geocentric places of the Sun and the Moon over a span of two days around an instant,
// for the eclipse searches, which ask for them a few hundred times near each new or full moon;
// and the observer's place on the rotating Earth, to turn them topocentric.
//
// Theories as in apparent_places.h (CAAPrecisePlaces: VSOP87D for the Sun, ELP/MPP02 for the
// Moon, IAU 2006 precession, IAU 1980 nutation), on the true equator and equinox of date; TT
// from UTC by Instant.
//
// Method: the Sun's places, the nutation and the equation of the equinoxes are evaluated at the
// span's centre and one day either side and interpolated quadratically (the Sun's place within
// 0.07", 0.15 s of an eclipse's times, tests/almanac/sky_events_test.cpp); the Moon's place every
// kMoonNodeSeconds (12 hours) from 3.5 days before the centre to 3.5 days after, interpolated at
// 8 points (within 0.0003" of the theory: the daily nodes of apparent_places.h give 0.06", and
// the error falls with the 8th power of the step), and evaluated directly outside that.
#include <array>
#include <cmath>

#include "almanac/apparent_places.h"
#include "constants/constants.h"
#include "location/coordinates.h"

namespace almanac {

class SpanPlaces {
 public:
  static constexpr double kHalfSpanSeconds = 86400.0;
  static constexpr double kMoonNodeSeconds = 43200.0;
  static constexpr int kMoonNodesEachSide = 7;

  // Places valid from centreUtc - kHalfSpanSeconds to centreUtc + kHalfSpanSeconds (UTC seconds
  // since 1970); beyond, the interpolation degrades.
  explicit SpanPlaces(double centreUtc);

  // The places at a UTC instant: vectors in Earth radii (kEarthRadiusKm), the equation of the
  // equinoxes in radians; the elongation is left at zero.
  ApparentPlaces at(double utc) const;

 private:
  struct Node {
    Vector3 sun;
    double equationOfEquinoxes;
  };
  Vector3 moonAt(double utc) const;

  double centreUtc_;
  double centreJdTt_ = 0.0;
  std::array<Node, 3> nodes_;
  std::array<Vector3, 2 * kMoonNodesEachSide + 1> moonNodes_;
};

// The observer (geodetic latitude and longitude, at sea level on the reference ellipsoid,
// a = 6378.14 km, f = 1/298.257, Meeus chapter 11) on the rotating Earth: its geocentric vector
// and its horizon at a local apparent sidereal time.
class ObserverOnEarth {
 public:
  explicit ObserverOnEarth(const Coordinates& observer);

  // Local apparent sidereal time, radians (not reduced): CAASidereal's mean Greenwich sidereal
  // time of the UTC instant (UT1 taken as UTC) plus the equation of the equinoxes (radians) plus
  // the longitude.
  double localSiderealTime(double utc, double equationOfEquinoxes) const;
  // The observer's geocentric vector, Earth radii, true equator and equinox of date.
  Vector3 position(double localSiderealTime) const;

  struct Horizontal {
    double altitudeDeg;  // geometric (no refraction)
    double azimuthDeg;   // from north through east, 0..360
  };
  // The horizon's axes at a local apparent sidereal time theta, given by its cosine and sine:
  // unit vectors towards the zenith (along the geodetic vertical), the north point and the east
  // point, true equator and equinox of date.
  struct HorizonAxes {
    Vector3 zenith;
    Vector3 north;
    Vector3 east;
  };
  HorizonAxes horizonAxes(double cosTheta, double sinTheta) const {
    return {{cosLatitude_ * cosTheta, cosLatitude_ * sinTheta, sinLatitude_},
            {-sinLatitude_ * cosTheta, -sinLatitude_ * sinTheta, cosLatitude_},
            {-sinTheta, cosTheta, 0.0}};
  }

  // The direction of a topocentric vector (observer to body) on the observer's horizon.
  Horizontal horizontal(const Vector3& topocentric, double localSiderealTime) const;
  // The sine of its altitude only.
  double sinAltitude(const Vector3& topocentric, double localSiderealTime) const;

  // The place on the reference ellipsoid (Meeus chapter 11): rho sin phi' and rho cos phi'
  // (Earth radii), and the longitude (radians, east).
  double rhoSinPhi() const { return rhoSinPhi_; }
  double rhoCosPhi() const { return rhoCosPhi_; }
  double longitudeRadians() const { return longitude_; }

 private:
  double sinLatitude_;
  double cosLatitude_;
  double rhoSinPhi_;
  double rhoCosPhi_;
  double longitude_;  // radians
};

// How far the Moon's upper limb stands above an altitude h0 (given by its sine and cosine): the
// sine of the centre's altitude less sin(h0 - s), s the topocentric semidiameter of the Moon
// (constants::kMoonRadiusEarthRadii) at `distance` Earth radii. Zero when the limb stands at h0,
// positive above it: the searched function of moonrise and moonset.
inline double upperLimbAboveLevel(double sinAltitude, double distance, double sinH0, double cosH0) {
  const double sinS = constants::kMoonRadiusEarthRadii / distance;
  const double cosS = std::sqrt(1.0 - sinS * sinS);
  return sinAltitude - (sinH0 * cosS - cosH0 * sinS);
}

// The angle between two vectors, radians (atan2 of the cross and the dot product: exact near 0).
double angleBetween(const Vector3& a, const Vector3& b);

inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double length(const Vector3& v) { return std::sqrt(dot(v, v)); }

}  // namespace almanac
