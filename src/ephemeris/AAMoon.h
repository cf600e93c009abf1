#pragma once
// Geocentric position of the Moon by Meeus, Astronomical Algorithms, 2nd ed., chapter 47: the
// abridged ELP-2000/82 theory of Chapront-Touze and Chapront, the periodic terms of tables 47.A
// and 47.B with the eccentricity factor E and the additive terms A1, A2, A3. Ecliptic and
// equinox of date. Every argument is a Julian Day in Terrestrial Time (TT).

// Longitude, latitude and distance of the Moon from one evaluation of both tables.
struct CAAMoonGeometricPosition {
  double Longitude;     // geometric ecliptic longitude (no nutation), degrees, 0..360
  double Latitude;      // ecliptic latitude, degrees
  double RadiusVector;  // distance between the centres of the Earth and the Moon, km
};

class CAAMoon {
 public:
  // Fundamental arguments (Meeus 47.1 to 47.5 and the additive terms A1 to A3), degrees 0..360.
  static double MeanLongitude(double JD);       // L', referred to the mean equinox of date
  static double MeanElongation(double JD);      // D
  static double SunMeanAnomaly(double JD);      // M
  static double MeanAnomaly(double JD);         // M'
  static double ArgumentOfLatitude(double JD);  // F, mean distance from the ascending node
  static double A1(double JD);                  // action of Venus
  static double A2(double JD);                  // action of Jupiter
  static double A3(double JD);                  // flattening of the Earth
  // Eccentricity factor of the Earth's orbit, E = 1 - 0.002516 T - 0.0000074 T^2.
  static double Eccentricity(double JD);

  // Apparent ecliptic longitude of date: the geometric longitude plus the nutation in longitude
  // (IAU 1980), degrees 0..360.
  static double EclipticLongitude(double JD);
  // The same with the nutation in longitude given, arcseconds (CAANutation::NutationInLongitude of
  // the same JD).
  static double EclipticLongitude(double JD, double nutationInLongitude);
  // Geometric ecliptic longitude of date, without nutation, degrees 0..360.
  static double GeometricEclipticLongitude(double JD);
  // Ecliptic latitude, degrees.
  static double EclipticLatitude(double JD);
  // Distance between the centres of the Earth and the Moon, km.
  static double RadiusVector(double JD);
  // Geometric longitude, latitude and distance, each table evaluated once.
  static CAAMoonGeometricPosition GeometricPosition(double JD);
};
