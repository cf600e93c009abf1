/*
 * Computes where the Sun and the Moon stand for an observer and writes it as text. The instant is
 * used on two time scales: TT for the theories of the bodies, UTC for the Earth's rotation in
 * locate. Right ascension and hour angle are in hours, the other angles in degrees. The library's
 * azimuth, counted from the South, is turned to North before the compass word is chosen.
 */
#include "report/position_report.h"

#include <cmath>
#include <sstream>

#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoon.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/AASidereal.h"
#include "ephemeris/AASun.h"

namespace {

EquatorialPosition toEquatorial(double lambda, double beta, double epsilon) {
  // The library returns the right ascension in X, already in hours, and the declination in Y, in
  // degrees.
  const CAA2DCoordinate equatorial = CAACoordinateTransformation::Ecliptic2Equatorial(lambda, beta, epsilon);
  return {equatorial.X, equatorial.Y};
}

// Apparent places at a TT Julian Day: the Sun by the full VSOP87 series when highPrecision, with
// nutation and aberration (Meeus ch. 25, 32); the Moon by Meeus ch. 47, geocentric, no parallax.
EquatorialPosition solarPosition(double jdTt, bool highPrecision) {
  const CAA2DCoordinate ecliptic = CAASun::ApparentEclipticCoordinates(jdTt, highPrecision);
  // The longitude already contains nutation, so the obliquity that rotates it has to be the true
  // one of the same moment, not the mean one.
  return toEquatorial(ecliptic.X, ecliptic.Y, CAANutation::TrueObliquityOfEcliptic(jdTt));
}

EquatorialPosition lunarPosition(double jdTt) {
  return toEquatorial(CAAMoon::EclipticLongitude(jdTt), CAAMoon::EclipticLatitude(jdTt),
                      CAANutation::TrueObliquityOfEcliptic(jdTt));
}

BodyPosition locate(const EquatorialPosition& equatorial, const Coordinates& observer, double jdUtc) {
  BodyPosition body;
  body.equatorial = equatorial;
  const CAA2DCoordinate horizontal = ConvertEquatorialToHorizontal(
      equatorial.rightAscension, equatorial.declination, observer.latitude, observer.longitude, jdUtc);
  body.azimuth = azimuthFromNorth(horizontal.X);
  body.altitude = horizontal.Y;
  // Must follow the azimuth's conversion, because the compass word is chosen from an angle counted
  // from North.
  body.direction = azimuthToDirection(body.azimuth);
  return body;
}

void writeBody(std::ostream& out, const char* name, const BodyPosition& body, ReportDetail detail) {
  // A local stream keeps std::fixed from staying set on the caller's stream.
  std::ostringstream text;
  if (detail == ReportDetail::Debug) text << std::fixed;
  text << name << " Position: RA = " << body.equatorial.rightAscension << ", Dec = " << body.equatorial.declination
       << "\nAzimuth = " << body.azimuth << ", Altitude = " << body.altitude << " Direction: " << body.direction
       << '\n';
  out << text.str() << std::flush;
}

}  // namespace

CAA2DCoordinate ConvertEquatorialToHorizontal(double ra, double dec, double latitude, double longitude, double jdUtc) {
  const double theta = CAASidereal::ApparentGreenwichSiderealTime(jdUtc);
  // Fifteen degrees of longitude are one hour, east positive: 30 degrees East adds 2 hours to
  // Greenwich sidereal time. The hour angle may fall outside 0..24, which does no harm because the
  // sines and cosines taken of it repeat every 24 hours.
  const double localSiderealTime = longitude / 15 + theta;
  const double hourAngle = localSiderealTime - ra;
  return CAACoordinateTransformation::Equatorial2Horizontal(hourAngle, dec, latitude);
}

double azimuthFromNorth(double azimuthFromSouth) {
  // One subtraction is enough for an input from -180 to below 540. For example, 270 from the South
  // gives 450, then 90, which is East.
  const double azimuth = azimuthFromSouth + 180;
  return azimuth >= 360 ? azimuth - 360 : azimuth;
}

std::string azimuthToDirection(double azimuth) {
  // North spans the wrap at 360, hence the "or". Lower bounds belong to their sector, so 22.5 is
  // already North-East. The argument must be within 0..360, since a negative or larger value also
  // passes this test.
  if (azimuth >= 337.5 || azimuth < 22.5) return "North";
  if (azimuth >= 22.5 && azimuth < 67.5) return "North-East";
  if (azimuth >= 67.5 && azimuth < 112.5) return "East";
  if (azimuth >= 112.5 && azimuth < 157.5) return "South-East";
  if (azimuth >= 157.5 && azimuth < 202.5) return "South";
  if (azimuth >= 202.5 && azimuth < 247.5) return "South-West";
  if (azimuth >= 247.5 && azimuth < 292.5) return "West";
  if (azimuth >= 292.5 && azimuth < 337.5) return "North-West";
  return "Undefined";
}

PositionReport computePositionReport(const Coordinates& observer, const Instant& instant) {
  // The report's own time scale, CAADynamicalTime.
  const double jdTt = CAADynamicalTime::UTC2TT(instant.jdUtc());
  return {locate(solarPosition(jdTt, true), observer, instant.jdUtc()),
          locate(lunarPosition(jdTt), observer, instant.jdUtc())};
}

void writePositionReport(std::ostream& out, const PositionReport& report, const Instant& instant, ReportDetail detail) {
  out << "Displaying Astronomical Data (Sun, Moon)" << std::endl;
  if (detail == ReportDetail::Debug) {
    std::ostringstream line;
    line << "Julian Date: " << std::fixed << instant.jdUtc() << '\n';
    out << line.str() << std::flush;
  }
  writeBody(out, "Sun", report.sun, detail);
  writeBody(out, "Moon", report.moon, detail);
}
