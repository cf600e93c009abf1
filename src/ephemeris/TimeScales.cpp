#include "ephemeris/TimeScales.h"

#include "ephemeris/AADate.h"
#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/generated/time_tables.h"

namespace {

// TT - TAI in seconds.
constexpr double kTTMinusTAI = 32.184;

// The long-term parabola of Morrison and Stephenson (2004), seconds, and its rate, seconds per
// year, for a decimal year y.
double longTermDeltaT(double y) {
  const double u = (y - 1820.0) / 100.0;
  return 32.0 * u * u - 20.0;
}
double longTermRate(double y) { return 0.64 * (y - 1820.0) / 100.0; }

// The year from which the future's Delta T is the long-term parabola.
constexpr double kLongTermFromYear = 2150.0;
// The year from which Espenak and Meeus's expressions are moved to meet the table.
constexpr double kJoinFromYear = 1600.0;

double yearOf(double JD) { return CAADate(JD, true).FractionalYear(); }

// What the joins to the table use, from the table and the expressions alone, worked out once:
// the steps at 1600 and at the table's first value, the years of the table's first and last
// values, and the rate of its last interval (seconds per year).
struct TableJoins {
  double stepAt1600;
  double stepAtFirst;
  double firstYear;
  double lastYear;
  double lastRate;
};

const TableJoins& tableJoins() {
  static const TableJoins joins = [] {
    const DeltaTValue& first = g_DeltaTValues.front();
    const DeltaTValue& last = g_DeltaTValues.back();
    const DeltaTValue& previous = *(g_DeltaTValues.end() - 2);
    const double jd1600 = CAADate(kJoinFromYear, 1, 1, true).Julian();
    const double lastYear = yearOf(last.JD);
    return TableJoins{CAADynamicalTime::DeltaT(jd1600 - 1e-6) - CAADynamicalTime::DeltaT(jd1600),
                      first.DeltaT - CAADynamicalTime::DeltaT(first.JD - 1e-6), yearOf(first.JD), lastYear,
                      (last.DeltaT - previous.DeltaT) / (lastYear - yearOf(previous.JD))};
  }();
  return joins;
}

// Before the table (1657): CAADynamicalTime's expressions (Espenak and Meeus). From 1600 on,
// their expression for 1600-1700 plus an offset changing linearly from the step between their
// two expressions at 1600 (0.25 s) to the step to the table's first value at 1657 (3.7 s).
double beforeTable(double JD) {
  const double y = yearOf(JD);
  if (y < kJoinFromYear) return CAADynamicalTime::DeltaT(JD);
  const TableJoins& joins = tableJoins();
  const double s = (y - kJoinFromYear) / (joins.firstYear - kJoinFromYear);
  return CAADynamicalTime::DeltaT(JD) + joins.stepAt1600 + (joins.stepAtFirst - joins.stepAt1600) * s;
}

// After the table (2033): the cubic from the table's last value and rate (that of its last
// interval) to the long-term parabola's value and rate at 2150.
double afterTable(double JD) {
  const double y = yearOf(JD);
  if (y >= kLongTermFromYear) return longTermDeltaT(y);
  const TableJoins& joins = tableJoins();
  const double y0 = joins.lastYear;
  const double span = kLongTermFromYear - y0;
  const double s = (y - y0) / span;
  const double h00 = (1.0 + 2.0 * s) * (1.0 - s) * (1.0 - s);
  const double h10 = s * (1.0 - s) * (1.0 - s);
  const double h01 = s * s * (3.0 - 2.0 * s);
  const double h11 = s * s * (s - 1.0);
  return h00 * g_DeltaTValues.back().DeltaT + h10 * span * joins.lastRate + h01 * longTermDeltaT(kLongTermFromYear) +
         h11 * span * longTermRate(kLongTermFromYear);
}

// TT - UTC within the leap-second table's reach.
double leapSecondTTMinusUTC(double JD) { return CAADynamicalTime::CumulativeLeapSeconds(JD) + kTTMinusTAI; }

}  // namespace

double CAATimeScales::DeltaT(double JD) {
  if (JD < g_DeltaTValues.front().JD) return beforeTable(JD);
  if (JD >= g_DeltaTValues.back().JD) return afterTable(JD);
  return CAADynamicalTime::DeltaT(JD);  // the table, linearly interpolated
}

double CAATimeScales::TTMinusUTC(double JD) {
  const double eraStart = g_LeapSecondCoefficients.front().JD;
  const double eraEnd = g_LeapSecondTableValidUntilJD;
  if (JD >= eraStart && JD < eraEnd) return leapSecondTTMinusUTC(JD);
  const double edge = JD < eraStart ? eraStart : eraEnd;
  return DeltaT(JD) + (leapSecondTTMinusUTC(edge) - DeltaT(edge));
}

double CAATimeScales::UTC2TT(double JD) { return JD + TTMinusUTC(JD) / 86400.0; }

double CAATimeScales::TT2UTC(double JD) {
  // TT - UTC changes by far less than a second a day, so two corrections of the difference taken
  // at the estimate converge to rounding (at a leap second the later side's difference wins).
  double utc = JD - (UTC2TT(JD) - JD);
  utc = JD - (UTC2TT(utc) - utc);
  return JD - (UTC2TT(utc) - utc);
}
