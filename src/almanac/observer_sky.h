#pragma once
// The Sun and the Moon seen from one observer over a span, for the searches of events: the
// places of an ApparentPlaceTable (apparent_places.h) turned topocentric on the rotating Earth,
// with the altitude, the azimuth and the hour angle the searches cross.
//
// Sidereal time: CAASidereal's mean sidereal time of the UTC instant (UT1 taken as UTC) plus the
// equation of the equinoxes. The observer at sea level on the reference ellipsoid (Meeus,
// Astronomical Algorithms, 2nd ed., chapters 11 and 40). Times are UTC seconds since 1970.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "almanac/apparent_places.h"
#include "almanac/sky_definitions.h"
#include "almanac/span_places.h"
#include "constants/constants.h"
#include "ephemeris/AACoordinateTransformation.h"
#include "ephemeris/AASidereal.h"
#include "location/instant.h"

namespace almanac {

// The Moon's radius in Earth radii: Meeus chapter 55, semidiameter 358473400" / distance in km.
inline constexpr double kMoonRadius = constants::kMoonRadiusEarthRadii;

// Radians per degree, and the seconds of a day as a double.
inline constexpr double kSkyRadiansPerDegree = constants::kRadiansPerDegree;
inline constexpr double kSkyDay = static_cast<double>(kSecondsPerDay);

// The searches' settings: samples an hour apart, events refined to a millisecond.
inline constexpr double kSkySampleStep = 3600.0;
inline constexpr double kSkyTolerance = 1e-3;
// How far the sine of an altitude (or any component of a body's unit vector on the observer's
// horizon) can turn beyond its largest (smallest) sample near an extremum: half its second
// derivative times the step squared. The diurnal term has the second derivative
// cos(latitude) cos(declination) w^2 at most, w the Earth's rotation rate (7.292e-5 rad/s); 10%
// covers the bodies' own motion and the parallax.
inline constexpr double kSkyTurnBound =
    0.5 * (1.1 * 7.292e-5 * kSkySampleStep) * (1.1 * 7.292e-5 * kSkySampleStep);

// A body's direction on the observer's horizon: the unit vector's components towards the
// zenith, the north point and the east point.
struct HorizonDirection {
  double up = 0.0;
  double north = 0.0;
  double east = 0.0;
};

// A body seen from the observer at one instant.
struct TopocentricPlace {
  Vector3 vector;  // observer to body, Earth radii, true equator and equinox of date
  double distance;
  double sinAltitude;
  double cosTheta;  // local apparent sidereal time theta
  double sinTheta;
};

// Greenwich mean sidereal time by CAASidereal's expression (Meeus 12.3 at the preceding 0h UT plus
// 1.00273790935 times the time since; UT1 taken as UTC), with the 0h values of the span's days
// computed once. Radians, not reduced.
class MeanSiderealTime {
 public:
  MeanSiderealTime(double firstUtc, double lastUtc) : firstDay_(std::floor(firstUtc / kSkyDay)) {
    for (double day = firstDay_; day <= std::floor(lastUtc / kSkyDay); day += 1.0) {
      const double midnightJdUtc = julianDayOfUnixSeconds(static_cast<std::int64_t>(day) * kSecondsPerDay);
      atMidnight_.push_back(CAASidereal::MeanGreenwichSiderealTime(midnightJdUtc) * (constants::kPi / 12.0));
    }
  }

  double at(double utc) const {
    const double day = std::floor(utc / kSkyDay);
    const double sinceMidnight = utc - day * kSkyDay;
    return atMidnight_.at(static_cast<std::size_t>(day - firstDay_)) + 1.00273790935 * sinceMidnight * (2.0 * constants::kPi / kSkyDay);
  }

 private:
  double firstDay_;
  std::vector<double> atMidnight_;
};

// The observer's place on the rotating Earth (ObserverOnEarth: Meeus chapters 11 and 40,
// geocentric position from rho sin phi', rho cos phi' on the reference ellipsoid, height zero;
// zenith along the geodetic vertical) with the sidereal time of the span.
class ObserverFrame {
 public:
  ObserverFrame(const Coordinates& observer, const MeanSiderealTime& siderealTime)
      : siderealTime_(siderealTime), place_(observer) {}

  // Local apparent sidereal time, radians: the mean sidereal time plus the equation of the
  // equinoxes plus the longitude.
  double localSiderealTime(const ApparentPlaceTable::BodyPlace& place, double utc) const {
    return siderealTime_.at(utc) + place.equationOfEquinoxes + place_.longitudeRadians();
  }

  // The place of a body (geocentric vector and the equation of the equinoxes) at a UTC instant.
  TopocentricPlace topocentric(const ApparentPlaceTable::BodyPlace& place, double utc) const {
    const double theta = localSiderealTime(place, utc);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const Vector3 v{place.position.x - place_.rhoCosPhi() * c, place.position.y - place_.rhoCosPhi() * s,
                    place.position.z - place_.rhoSinPhi()};
    const double distance = std::sqrt(dot(v, v));
    return {v, distance, dot(v, place_.horizonAxes(c, s).zenith) / distance, c, s};
  }

  // Azimuth, degrees from north through east, 0 <= value < 360.
  double azimuth(const TopocentricPlace& p) const {
    const ObserverOnEarth::HorizonAxes axes = place_.horizonAxes(p.cosTheta, p.sinTheta);
    return CAACoordinateTransformation::MapTo0To360Range(
        std::atan2(dot(p.vector, axes.east), dot(p.vector, axes.north)) / kSkyRadiansPerDegree);
  }

  // The unit vector of a topocentric place on the horizon's axes.
  HorizonDirection horizon(const TopocentricPlace& p) const {
    const ObserverOnEarth::HorizonAxes axes = place_.horizonAxes(p.cosTheta, p.sinTheta);
    return {p.sinAltitude, dot(p.vector, axes.north) / p.distance, dot(p.vector, axes.east) / p.distance};
  }

  // The geocentric hour angle of a body, radians, -pi..pi.
  double hourAngle(const ApparentPlaceTable::BodyPlace& place, double utc) const {
    const double theta = localSiderealTime(place, utc);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const Vector3& r = place.position;
    return std::atan2(s * r.x - c * r.y, c * r.x + s * r.y);
  }

 private:
  const MeanSiderealTime& siderealTime_;
  ObserverOnEarth place_;
};

// The two searched functions. The Sun's is the sine of its centre's altitude, crossed at the
// sines of the definitions' altitudes. The Moon's is zero when the upper limb stands at h0 (-34'
// less the horizon's dip): sin(h) - sin(h0 - s), h the centre's altitude, s the topocentric
// semidiameter.
class Sky {
 public:
  Sky(const Coordinates& observer, const MeanSiderealTime& siderealTime, const ApparentPlaceTable& table,
      double horizonDipDeg = 0.0)
      : frame_(observer, siderealTime),
        table_(table),
        sinH0_(std::sin((kMoonriseAltitude - horizonDipDeg) * kSkyRadiansPerDegree)),
        cosH0_(std::cos((kMoonriseAltitude - horizonDipDeg) * kSkyRadiansPerDegree)) {}

  double sunFunction(double utc) const { return sun(utc).sinAltitude; }
  double moonFunction(double utc) const { return moonFunctionOf(moon(utc)); }
  // Zero when the Moon's upper limb stands at the horizon of moonrise, positive above it.
  double moonFunctionOf(const TopocentricPlace& p) const {
    return upperLimbAboveLevel(p.sinAltitude, p.distance, sinH0_, cosH0_);
  }

  TopocentricPlace sun(double utc) const { return frame_.topocentric(table_.sunAt(utc), utc); }
  TopocentricPlace moon(double utc) const { return frame_.topocentric(table_.moonAt(utc), utc); }
  double sunHourAngle(double utc) const { return frame_.hourAngle(table_.sunAt(utc), utc); }
  double azimuth(const TopocentricPlace& place) const { return frame_.azimuth(place); }
  HorizonDirection horizon(const TopocentricPlace& place) const { return frame_.horizon(place); }

  // The Moon's upper limb's altitude, degrees: the centre's plus the topocentric semidiameter.
  static double upperLimbAltitudeDeg(const TopocentricPlace& p) {
    return (std::asin(p.sinAltitude) + std::asin(kMoonRadius / p.distance)) / kSkyRadiansPerDegree;
  }

 private:
  ObserverFrame frame_;
  const ApparentPlaceTable& table_;
  double sinH0_;
  double cosH0_;
};

}  // namespace almanac
