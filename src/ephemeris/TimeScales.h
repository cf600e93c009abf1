#pragma once
// Time scales without steps, for the almanac and every instant of the program (location/
// instant.h): Universal Time (UTC, UT1) to Terrestrial Time (TT).
//
// - TT - UTC: inside the era of the TAI - UTC table, from 1961-01-01 to the date up to which the
//   IERS has said it holds (g_LeapSecondTableValidUntilJD), (TAI - UTC) + 32.184 s. Outside it
//   UTC keeps the difference from UT1 that it has at the era's nearer end: TT - UTC = Delta T +
//   (UT1 - UTC) of that end, so that no step appears there. Past the table's end future leap
//   seconds are unknown: a date's UTC is uncertain by the 0.9 s UTC may stray from UT1, plus the
//   uncertainty of Delta T itself (below).
// - Delta T = TT - UT1: the table of observed then predicted values, 1657 to 2033 (linear
//   interpolation, as CAADynamicalTime::DeltaT); before it the expressions of Espenak and Meeus
//   (NASA, "Five Millennium Canon of Solar Eclipses", 2006), from 1600 moved by an offset changing
//   linearly from the step between their expressions at 1600 to the step to the table's first
//   value at 1657; after it a cubic (Hermite) from the
//   table's last value and rate to the value and rate of the long-term parabola of Morrison and
//   Stephenson (2004), -20 + 32 u^2 s with u = (year - 1820) / 100, reached in 2150 and
//   followed from then. Neither Delta T nor its rate steps at a hand-over.
//
// The single-moment report keeps CAADynamicalTime (its leap-second era ends 500 days after the
// last leap second, and its Delta T steps to a polynomial at the table's end).
class CAATimeScales {
 public:
  // Julian Day UTC to Julian Day TT.
  static double UTC2TT(double JD);
  // Julian Day TT to Julian Day UTC, the inverse of UTC2TT.
  static double TT2UTC(double JD);
  // TT - UTC in seconds for a Julian Day (UTC).
  static double TTMinusUTC(double JD);
  // Delta T = TT - UT1 in seconds for a Julian Day (UT1).
  static double DeltaT(double JD);
};
