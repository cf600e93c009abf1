#pragma once
// The rows of the time scales' tables (generated/time_tables.h), which AADynamicalTime.cpp reads.

// One row of the TAI - UTC table (IERS): from JD on, TAI - UTC =
// LeapSeconds + (JD - 2400000.5 - BaseMJD) x Coefficient seconds.
struct LeapSecondCoefficient {
  double JD;           // Julian Day (0h UTC) from which the row applies
  double LeapSeconds;  // TAI - UTC at the row's origin, seconds
  double BaseMJD;      // Modified Julian Day origin of the rate term
  double Coefficient;  // rate term, seconds per day (non-zero only before 1972)
};

// One row of the Delta T table.
struct DeltaTValue {
  double JD;      // Julian Day of the tabulated instant
  double DeltaT;  // TT - UT1 at that instant, seconds
};
