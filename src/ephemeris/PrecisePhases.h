#pragma once
// The instants of the Moon's principal phases from the almanac's theories (CAAPrecisePlaces):
// the Terrestrial Time at which the Moon's apparent geocentric ecliptic longitude minus the Sun's
// is 0 (new moon), 90 (first quarter), 180 (full moon) or 270 degrees (last quarter).
//
// A phase is numbered by its quarters from the new moon of 2000-01-06: 4k in the numbering of
// Meeus, Astronomical Algorithms, 2nd ed., chapter 49 (k whole for a new moon, + 0.25 for the
// first quarter, + 0.5 full, + 0.75 last). It is found from its mean instant (Meeus 49.1) by the
// secant method, first on the approximate elongation (CAAMoonPhases2::ApproximateElongation,
// 0.01 degree) to about a second, then on the theories' elongation until a step is under
// 1e-9 day (86 microseconds; a Julian Day near 2460000 resolves 40). The nutation in longitude
// moves both bodies alike and is left out. About three evaluations of each theory a phase.
//
// A phase's instant is its mean instant plus a whole number of kOffsetUnitDays (86 microseconds,
// the secant's tolerance): the phases of 1600-2400 are kept in a table of those numbers made by
// this very computation (tools/generate_principal_phases.cpp, generated/principal_phases.h), so
// a run looks them up and gets the instant the computation gives; a test checks that the two
// still agree.
class CAAPrecisePhases {
 public:
  // Julian Day (TT) of the mean phase (Meeus 49.1) with `quarters` quarters from k = 0.
  static double MeanJDE(long long quarters);
  // Julian Day (TT) of the true phase, from the table where it holds the phase, else computed.
  static double JDE(long long quarters);
  // The same computed, without the table.
  static double Compute(long long quarters);
  // The unit of a phase's offset from its mean instant, days, and the offset computed.
  static constexpr double kOffsetUnitDays = 1e-9;
  static long long OffsetFromMean(long long quarters);
  // The number of the first phase whose mean instant is at or after a Julian Day (TT).
  static long long FirstMeanPhaseFrom(double JD);
};
