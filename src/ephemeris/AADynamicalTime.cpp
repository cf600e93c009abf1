#include "ephemeris/AADynamicalTime.h"

#include <algorithm>

#include "ephemeris/AADate.h"
#include "ephemeris/generated/time_tables.h"

namespace {

// TT - TAI in seconds.
constexpr double kTTMinusTAI = 32.184;
// The leap-second era is taken to run this many days past the last leap second of the table.
constexpr double kLeapSecondEraExtensionDays = 500.0;

// Espenak and Meeus (2006), Delta T in seconds for a decimal year y, written with the time
// variable u = (y - y0) / 100 in centuries. Between 1657 and 2033 the table is used instead,
// so their expressions for 1700 to 2005 are not needed: the 1600 one serves 1600 <= y < 1657
// and the 2005 one the years from the table's end to 2050.
double espenakMeeusDeltaT(double y) {
  if (y < -500) {
    const double u = (y - 1820.0) / 100.0;
    return 32.0 * u * u - 20.0;
  }
  if (y < 500) {
    const double u = y / 100.0;
    return 10583.6 +
           u * (-1014.41 +
                u * (33.78311 +
                     u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  }
  if (y < 1600) {
    const double u = (y - 1000.0) / 100.0;
    return 1574.2 +
           u * (-556.01 +
                u * (71.23472 +
                     u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700) {
    const double u = (y - 1600.0) / 100.0;
    return 120.0 - 98.08 * u - 153.2 * u * u + u * u * u / 0.007129;
  }
  if (y < 2050) {
    const double u = (y - 2000.0) / 100.0;
    return 62.92 + 32.217 * u + 55.89 * u * u;
  }
  const double u = (y - 1820.0) / 100.0;
  if (y < 2150) {
    // The published form, -20 + 32 u^2 - 0.5628 (2150 - y), has the constant -205.724.
    return 32.0 * u * u + 56.28 * u - 205.72;
  }
  return 32.0 * u * u - 20.0;
}

double leapSecondsOfRow(const LeapSecondCoefficient& row, double JD) {
  return row.LeapSeconds + (JD - 2400000.5 - row.BaseMJD) * row.Coefficient;
}

// The first row whose JD is greater than JD (a bisection search).
template <typename Table>
auto firstRowAfter(const Table& table, double JD) {
  return std::upper_bound(table.begin(), table.end(), JD,
                          [](double value, const auto& row) { return value < row.JD; });
}

}  // namespace

double CAADynamicalTime::UTC2TT(double JD) {
  const double eraStart = g_LeapSecondCoefficients.front().JD;
  const double eraEnd = g_LeapSecondCoefficients.back().JD + kLeapSecondEraExtensionDays;
  if (JD < eraStart || JD > eraEnd) return UT12TT(JD);  // UTC taken as UT1
  // UT1 = UTC - (Delta T - (TAI - UTC) - 32.184 s) and TT = UT1 + Delta T: Delta T cancels.
  return JD + (CumulativeLeapSeconds(JD) + kTTMinusTAI) / 86400.0;
}

double CAADynamicalTime::TT2UTC(double JD) {
  // TT - UTC changes by far less than a second a day, so two corrections of the difference taken
  // at the estimate converge to rounding (at a leap second the later side's difference wins).
  double utc = JD - (UTC2TT(JD) - JD);
  utc = JD - (UTC2TT(utc) - utc);
  return JD - (UTC2TT(utc) - utc);
}

double CAADynamicalTime::UT12TT(double JD) { return JD + DeltaT(JD) / 86400.0; }

double CAADynamicalTime::CumulativeLeapSeconds(double JD) {
  if (!(JD >= g_LeapSecondCoefficients.front().JD)) return 0.0;
  if (!(JD < g_LeapSecondCoefficients.back().JD)) {
    return leapSecondsOfRow(g_LeapSecondCoefficients.back(), JD);
  }
  return leapSecondsOfRow(*(firstRowAfter(g_LeapSecondCoefficients, JD) - 1), JD);
}

double CAADynamicalTime::DeltaT(double JD) {
  if (JD >= g_DeltaTValues.front().JD && JD < g_DeltaTValues.back().JD) {
    const auto after = firstRowAfter(g_DeltaTValues, JD);
    const auto before = after - 1;
    return before->DeltaT +
           (JD - before->JD) / (after->JD - before->JD) * (after->DeltaT - before->DeltaT);
  }
  // Outside the table: the decimal year of the date, Gregorian from 1582-10-15 on, Julian before.
  return espenakMeeusDeltaT(CAADate(JD, true).FractionalYear());
}
