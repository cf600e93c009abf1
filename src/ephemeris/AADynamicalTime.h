#pragma once
// Time scales: Universal Time (UTC, UT1) to Terrestrial Time (TT).
//
// Inside the era of the TAI - UTC table (1961-01-01 to 500 days after its last leap second)
// TT = UTC + (TAI - UTC) + 32.184 s. Outside it UTC is taken as UT1 and TT = UT1 + Delta T, with
// Delta T interpolated in a table from 1657 to 2033 and, outside the table's years, taken from
// the polynomial expressions of Espenak and Meeus (NASA, "Five Millennium Canon of Solar
// Eclipses", 2006). No state; both tables are constant data (generated/time_tables.h, rows of time_table_rows.h).

class CAADynamicalTime {
 public:
  // Julian Day UTC to Julian Day TT.
  static double UTC2TT(double JD);
  // Julian Day TT to Julian Day UTC, the inverse of UTC2TT.
  static double TT2UTC(double JD);
  // Julian Day UT1 to Julian Day TT: JD + DeltaT(JD) / 86400.
  static double UT12TT(double JD);
  // Delta T = TT - UT1 in seconds for a Julian Day (UT1).
  static double DeltaT(double JD);
  // TAI - UTC in seconds for a Julian Day (UTC); 0 before 1961-01-01.
  static double CumulativeLeapSeconds(double JD);
};
