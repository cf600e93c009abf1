#pragma once
// Angle helpers and transformations between ecliptic, equatorial and horizontal coordinates
// (Meeus, Astronomical Algorithms, 2nd ed., chapter 13).

// A pair of coordinates; which pair is said by the function that returns it.
struct CAA2DCoordinate {
  double X = 0.0;
  double Y = 0.0;
};

class CAACoordinateTransformation {
 public:
  static double DegreesToRadians(double degrees);
  static double RadiansToDegrees(double radians);
  static double HoursToRadians(double hours);
  static double RadiansToHours(double radians);
  static double HoursToDegrees(double hours);
  static double DegreesToHours(double degrees);
  // Reduce an angle to 0 <= value < 360 (degrees) or 0 <= value < 24 (hours).
  static double MapTo0To360Range(double degrees);
  static double MapTo0To24Range(double hours);
  static double DMSToDegrees(double degrees, double minutes, double seconds, bool positive = true);

  // Meeus 13.3, 13.4: ecliptic longitude and latitude (degrees) with the obliquity (degrees) to
  // right ascension X (hours, 0..24) and declination Y (degrees).
  static CAA2DCoordinate Ecliptic2Equatorial(double lambda, double beta, double epsilon);
  // Meeus 13.1, 13.2: right ascension (hours), declination (degrees), obliquity (degrees) to
  // ecliptic longitude X (degrees, 0..360) and latitude Y (degrees).
  static CAA2DCoordinate Equatorial2Ecliptic(double alpha, double delta, double epsilon);
  // Meeus 13.5, 13.6: local hour angle (hours), declination and latitude (degrees) to azimuth X
  // (degrees measured from the South towards the West, 0..360) and altitude Y (degrees).
  static CAA2DCoordinate Equatorial2Horizontal(double localHourAngle, double delta, double latitude);
};
