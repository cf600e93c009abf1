/*
 * Computes where the Sun and the Moon stand for an observer, prints both and leaves the angles in
 * shared variables. Each body goes from ecliptic longitude and latitude in TT to right ascension
 * and declination, then through the local hour angle to azimuth and altitude. The Julian Day
 * drives the first half and the broken-down UTC time the second, so callers must pass the same
 * instant in both forms.
 */
#include "ephemeris/position_report.h"

#include <cmath>

#include "app/process_state.h"
#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoon.h"
#include "ephemeris/AANutation.h"
#include "ephemeris/AASidereal.h"
#include "ephemeris/AASun.h"

namespace {

void toEquatorial(double lambda, double beta, double epsilon, double& ra, double& dec) {
  const CAA2DCoordinate equatorial = CAACoordinateTransformation::Ecliptic2Equatorial(lambda, beta, epsilon);
  ra = equatorial.X;
  dec = equatorial.Y;
}

BodyPosition locate(double ra, double dec, double latitude, double longitude, const std::tm& utcTime) {
  BodyPosition body;
  body.equatorial = {ra, dec};
  const CAA2DCoordinate horizontal = ConvertEquatorialToHorizontal(ra, dec, latitude, longitude, utcTime);
  body.azimuth = azimuthFromNorth(horizontal.X);
  body.altitude = horizontal.Y;
  // Uses the azimuth already turned to count from north, so it must follow that conversion.
  body.direction = azimuthToDirection(body.azimuth);
  return body;
}

void writeBody(std::ostream& out, const char* name, const BodyPosition& body) {
  out << name << " Position: RA = " << body.equatorial.rightAscension << ", Dec = " << body.equatorial.declination
      << "\nAzimuth = " << body.azimuth << ", Altitude = " << body.altitude << " Direction: " << body.direction
      << std::endl;
}

}  // namespace

void GetSolarRaDecByJulian(double jd, bool highPrecision, double& ra, double& dec) {
  const double tt = CAADynamicalTime::UTC2TT(jd);
  const CAA2DCoordinate ecliptic = CAASun::ApparentEclipticCoordinates(tt, highPrecision);
  toEquatorial(ecliptic.X, ecliptic.Y, CAANutation::TrueObliquityOfEcliptic(tt), ra, dec);
}

void GetLunarRaDecByJulian(double jd, double& ra, double& dec) {
  const double tt = CAADynamicalTime::UTC2TT(jd);
  toEquatorial(CAAMoon::EclipticLongitude(tt), CAAMoon::EclipticLatitude(tt), CAANutation::TrueObliquityOfEcliptic(tt),
               ra, dec);
}

CAA2DCoordinate ConvertEquatorialToHorizontal(double ra, double dec, double latitude, double longitude,
                                              const std::tm& utcTime) {
  // std::tm counts years from 1900 and months from 0, hence the two additions.
  const CAADate date(utcTime.tm_year + 1900.0, utcTime.tm_mon + 1.0, utcTime.tm_mday, utcTime.tm_hour, utcTime.tm_min,
                     utcTime.tm_sec, true);
  const double theta = CAASidereal::ApparentGreenwichSiderealTime(date.Julian());
  // Fifteen degrees of longitude make one hour, east positive: 30 degrees east adds 2 hours.
  const double localSiderealTime = longitude / 15 + theta;
  // In hours and not reduced: sidereal time 1 with right ascension 23 gives -22, the same
  // direction as 2.
  const double hourAngle = localSiderealTime - ra;
  return CAACoordinateTransformation::Equatorial2Horizontal(hourAngle, dec, latitude);
}

double azimuthFromNorth(double azimuthFromSouth) {
  // The half turn moves the origin from south to north, and one subtraction suffices for inputs
  // from -180 up to but not including 540: 270 becomes 450, then 90, which is east.
  const double azimuth = azimuthFromSouth + 180;
  return azimuth >= 360 ? azimuth - 360 : azimuth;
}

std::string azimuthToDirection(double azimuth) {
  // North straddles zero, so its two ranges are joined by "or". The azimuth must already lie in 0
  // to 360, since -90 would also match here. A NaN fails every comparison and reaches the last
  // return.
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

PositionReport computePositionReport(double latitude, double longitude, const std::tm& utcTime, double jd) {
  double ra = 0, dec = 0;
  PositionReport report;
  GetSolarRaDecByJulian(jd, true, ra, dec);
  report.sun = locate(ra, dec, latitude, longitude, utcTime);
  // Overwrites ra and dec, so the Sun must have been located before this call.
  GetLunarRaDecByJulian(jd, ra, dec);
  report.moon = locate(ra, dec, latitude, longitude, utcTime);
  return report;
}

void displayAstronomicalData(double latitude, double longitude, const std::tm& utcTime, double jd, std::ostream& out) {
  out << "Displaying Astronomical Data (Sun, Moon)" << std::endl;
  const PositionReport report = computePositionReport(latitude, longitude, utcTime, jd);
  if (debug) out << "Julian Date: " << std::fixed << jd << std::endl;
  writeBody(out, "Sun", report.sun);
  writeBody(out, "Moon", report.moon);
  sunHorX = static_cast<float>(report.sun.azimuth);
  sunHorY = static_cast<float>(report.sun.altitude);
  moonHorX = static_cast<float>(report.moon.azimuth);
  moonHorY = static_cast<float>(report.moon.altitude);
}
