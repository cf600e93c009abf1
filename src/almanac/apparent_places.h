#pragma once
// Apparent geocentric places of the Sun and the Moon over a span of days, evaluated from the
// project's theories at nodes and interpolated between them, so that an event search can ask
// for them thousands of times a day at little cost.
//
// Theories (every one evaluated at TT = CAATimeScales::UTC2TT of the UTC instant), those of
// CAAPrecisePlaces (ephemeris/PrecisePlaces.h), within 0.12" of JPL's DE431 for the Moon and
// 0.03" for the Sun over 1900-2100 (tests/ephemeris):
// - Sun: the complete VSOP87D Earth series with aberration (Meeus, Astronomical Algorithms, 2nd
//   ed., chapter 25), its longitude moved to the IAU 2006 precession; distance from the same
//   series.
// - Moon: ELP/MPP02 (Chapront & Francou 2003, DE405 constants) less the light time, precessed
//   to the ecliptic of date by IAU 2006 (P03).
// - Nutation IAU 1980; both turned to the true equator and equinox of date with the true
//   obliquity (IAU 2006 mean obliquity and the IAU 1980 nutation in obliquity).
//
// Nodes and interpolation (8-point Lagrange throughout, nodes i-3 .. i+4 around the interval
// [i, i+1], on grids fixed in time so that an instant's places do not depend on the span):
// - Daily nodes at 0h TT hold the Sun's and the Moon's equatorial vectors and the equation of the
//   equinoxes. The Moon's theory is advanced from
//   node to node by rotations (CAAElpMpp02Stepper, exact every 64 days on a grid fixed in
//   time), and its light time taken out with the velocity of the nodes' central differences
//   (moonNodes). A UTC instant is turned to TT with the TT - UTC of its day, computed once.
// - The nutation is evaluated every kNutationNodeDays days (its fastest terms of note have
//   periods of 9 and 14 days and 0.03" and 0.23").
// - The Sun's complete series only every kSunNodeDays days: what is interpolated there is the
//   Sun's place without the nutation and without the Earth's fast terms, the VSOP87D terms of L
//   and B with periods under 60 days (the largest the Earth's monthly motion about the
//   Earth-Moon barycentre, 6.5" in longitude) and their share of the aberration. The fast terms
//   are summed at each daily node, advancing every term's argument by one day's rotation.
// - Interpolation error, measured against direct evaluation over 2026 (tests/almanac): 0.002"
//   for the Sun, 0.064" and 150 m for the Moon, 0.001" in the equation of the equinoxes. An arcsecond moves a rising or setting by
//   about 0.07 s at the equator and a few tenths of a second at 70 degrees of latitude, except
//   near a graze.
#include <array>
#include <cstddef>
#include <vector>
#include "constants/constants.h"
#include "ephemeris/PrecisePlaces.h"

namespace almanac {

struct Vector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The equatorial radius of the Earth (IAU 1976, as in Meeus chapter 11), km: the unit of every
// vector of this subsystem.
inline constexpr double kEarthRadiusKm = constants::kEarthEquatorialRadiusKm;
// The astronomical unit, km (IAU 2012).
inline constexpr double kAstronomicalUnitKm = CAAPrecisePlaces::kAstronomicalUnitKm;

// What the table holds at one instant. Vectors point from the centre of the Earth, in Earth
// radii, referred to the true equator and equinox of date (x towards the equinox, z towards the
// north pole).
struct ApparentPlaces {
  Vector3 sun;
  Vector3 moon;
  double equationOfEquinoxes = 0.0;  // nutation in right ascension, radians
};

// The places of one instant from the theories directly (no table), both as the apparent ecliptic
// places of CAAPrecisePlaces (with the nutation, true ecliptic and equinox of date) and as the
// table's vectors, for a writer that shows the former and computes from the latter.
struct DirectPlaces {
  PreciseEclipticPlace sun;
  PreciseEclipticPlace moon;
  double trueObliquityDeg = 0.0;
  ApparentPlaces vectors;
};
DirectPlaces directPlaces(double utc);

// The equatorial vector of ecliptic longitude and latitude (degrees) and a distance (any unit),
// referred to the same equinox, turned about the equinox direction by the obliquity (radians)
// (Meeus 13.3, 13.4 in vector form).
Vector3 equatorialVector(double longitude, double latitude, double distance, double obliquity);

// The Moon's place at nodes jdTT0 + i x stepDays (TT), i = 0 .. count - 1, from the lunar theory
// advanced step by step (CAAElpMpp02Stepper), precessed to the mean ecliptic and equinox of
// date (IAU 2006): the apparent direction, the light time taken out with the velocity of the
// central differences of 8th order of the nodes' positions (within 1 mm/s for daily nodes), and
// the geometric distance. Longitude and latitude in degrees (without nutation), distance in km.
struct MoonNode {
  double longitude;
  double latitude;
  double distance;
};
// The theory's exact evaluations fall on the grid anchorJdTT + k steps (CAAElpMpp02Stepper).
std::vector<MoonNode> moonNodes(double jdTT0, double stepDays, std::size_t count, double anchorJdTT);
// A node's equatorial vector (Earth radii, true equator and equinox of date) with the nutation
// of its instant (Julian Day, TT).
Vector3 moonVector(const MoonNode& node, double jdTT);

// The weights of 8-point Lagrange interpolation at fraction s (0 <= s < 1) of the interval
// between nodes 3 and 4 of eight equally spaced nodes 0..7.
std::array<double, 8> lagrangeWeights8(double s);

class ApparentPlaceTable {
 public:
  static constexpr double kNodeSeconds = 86400.0;  // daily nodes
  static constexpr int kSunNodeDays = 16;          // the complete solar series every 16 days
  static constexpr int kNutationNodeDays = 2;      // the nutation every 2 days

  // A table whose interpolation covers every instant from firstUtc to lastUtc (seconds since
  // 1970-01-01 00:00:00 UTC, lastUtc >= firstUtc).
  ApparentPlaceTable(double firstUtc, double lastUtc);

  // Interpolated places at a UTC instant of the covered span (std::out_of_range where the nodes
  // do not reach, days outside it).
  ApparentPlaces at(double utc) const;
  // Parts of them, for the searches that need only one body.
  struct BodyPlace {
    Vector3 position;
    double equationOfEquinoxes;
  };
  BodyPlace sunAt(double utc) const { return bodyAt(&ApparentPlaces::sun, utc); }
  BodyPlace moonAt(double utc) const { return bodyAt(&ApparentPlaces::moon, utc); }
  // Whether the table interpolates every instant from firstUtc to lastUtc.
  bool covers(double firstUtc, double lastUtc) const;

  // The same places evaluated from the theories directly, without any table (the reference of
  // the interpolation).
  static ApparentPlaces direct(double utc);
  // The Moon's vector alone, evaluated likewise, and the Sun's with the equation of the equinoxes.
  static Vector3 directMoon(double utc);
  static BodyPlace directSun(double utc);

 private:
  BodyPlace bodyAt(Vector3 ApparentPlaces::*body, double utc) const;

  // TT seconds of a UTC instant of the span, from the day's line below.
  double ttSecondsOf(double utc) const;

  double originTt_ = 0.0;  // instant of node 0, TT seconds (UTC seconds + TT - UTC)
  // TT - UTC over each UTC day of the span from originUtcDay_, as a + b x (seconds into the
  // day): exact in the era of leap seconds (a leap second falls between two days) and within
  // 1e-6 s outside it, where Delta T changes by a few milliseconds a day.
  double originUtcDay_ = 0.0;
  std::vector<std::array<double, 2>> ttMinusUtc_;
  std::vector<ApparentPlaces> nodes_;
};

}  // namespace almanac
