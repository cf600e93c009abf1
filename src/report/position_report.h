#pragma once
// The first report: apparent geocentric right ascension and declination of the Sun and the Moon,
// their azimuth and altitude for the observer, and a compass word for each azimuth.
#include <ostream>
#include <string>

#include "ephemeris/AACoordinateTransformation.h"
#include "location/coordinates.h"
#include "location/instant.h"
#include "report/report_detail.h"

// Apparent geocentric position of a body: right ascension in hours (0..24), declination in degrees.
struct EquatorialPosition {
  double rightAscension = 0.0;
  double declination = 0.0;
};

// Where one body stands: equatorial position, azimuth (degrees from North through East, 0..360),
// altitude (degrees) and the compass word of the azimuth.
struct BodyPosition {
  EquatorialPosition equatorial;
  double azimuth = 0.0;
  double altitude = 0.0;
  std::string direction;
};

struct PositionReport {
  BodyPosition sun;
  BodyPosition moon;
};

// Horizontal coordinates for an observer at latitude and longitude (degrees, east positive) at a
// UTC Julian Day, taken as UT1 for the apparent sidereal time (Meeus ch. 12): azimuth X measured
// from the South towards the West, altitude Y, degrees.
CAA2DCoordinate ConvertEquatorialToHorizontal(double ra, double dec, double latitude, double longitude, double jdUtc);

// An azimuth measured from the South towards the West turned into one measured from the North
// towards the East, 0 <= value < 360 (degrees).
double azimuthFromNorth(double azimuthFromSouth);

// The compass word of an azimuth in degrees from North: eight sectors of 45 degrees centred on
// North, North-East, ...; "Undefined" only for NaN.
std::string azimuthToDirection(double azimuth);

// Both bodies for the observer at the instant (theories on its TT Julian Day, the Earth's
// rotation on its UTC Julian Day).
PositionReport computePositionReport(const Coordinates& observer, const Instant& instant);

// Writes the report's text. In debug mode a "Julian Date: " line with the UTC Julian Day
// follows the heading.
void writePositionReport(std::ostream& out, const PositionReport& report, const Instant& instant, ReportDetail detail);
