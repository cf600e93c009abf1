#include "ephemeris/AADate.h"

#include <cmath>

namespace {

// 1582-10-15 0h, the first instant of the Gregorian calendar.
constexpr double kGregorianStartJD = 2299160.5;

}  // namespace

CAADate::CAADate(double year, double month, double day, bool gregorian)
    : CAADate(year, month, day, 0.0, 0.0, 0.0, gregorian) {}

CAADate::CAADate(double year, double month, double day, double hour, double minute, double second,
                 bool gregorian)
    : m_gregorian(gregorian) {
  const double dayWithTime = day + hour / 24.0 + minute / 1440.0 + second / 86400.0;
  const bool gregorianDate = gregorian && AfterPapalReform(year, month, day);
  m_JD = DateToJD(year, month, dayWithTime, gregorianDate);
}

CAADate::CAADate(double JD, bool gregorian) : m_JD(JD), m_gregorian(gregorian) {}

bool CAADate::InGregorianCalendar() const { return m_gregorian && AfterPapalReform(m_JD); }

bool CAADate::AfterPapalReform(double year, double month, double day) {
  return year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
}

bool CAADate::AfterPapalReform(double JD) { return JD >= kGregorianStartJD; }

bool CAADate::IsLeap(long year, bool gregorianCalendar) {
  if (!gregorianCalendar) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Meeus 7.1. January and February count as months 13 and 14 of the year before; B corrects the
// Julian calendar's count of leap days to the Gregorian one. INT is taken as the floor, which
// equals Meeus's integer part for the positive values of the method's range and stays right
// for negative years.
double CAADate::DateToJD(double year, double month, double day, bool gregorianCalendar) {
  double y = std::floor(year);
  double m = std::floor(month);
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  double b = 0.0;
  if (gregorianCalendar) {
    const double a = std::floor(y / 100.0);
    b = 2.0 - a + std::floor(a / 4.0);
  }
  return std::floor(365.25 * (y + 4716.0)) + std::floor(30.6001 * (m + 1.0)) + day + b - 1524.5;
}

// Meeus chapter 7, calendar date from a Julian Day: the Gregorian correction alpha applies from
// JD 2299160.5 on when the calendar flag is true.
void CAADate::Get(long& year, long& month, long& day, long& hour, long& minute,
                  double& seconds) const {
  const double z = std::floor(m_JD + 0.5);
  const double f = m_JD + 0.5 - z;
  double a = z;
  if (InGregorianCalendar()) {
    const double alpha = std::floor((z - 1867216.25) / 36524.25);
    a = z + 1.0 + alpha - std::floor(alpha / 4.0);
  }
  const double b = a + 1524.0;
  const double c = std::floor((b - 122.1) / 365.25);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / 30.6001);

  day = static_cast<long>(b - d - std::floor(30.6001 * e));
  month = static_cast<long>(e < 14.0 ? e - 1.0 : e - 13.0);
  year = static_cast<long>(month > 2 ? c - 4716.0 : c - 4715.0);

  hour = static_cast<long>(24.0 * f);
  minute = static_cast<long>(1440.0 * (f - static_cast<double>(hour) / 24.0));
  seconds = 86400.0 * (f - static_cast<double>(hour) / 24.0 - static_cast<double>(minute) / 1440.0);
}

long CAADate::Year() const {
  long year, month, day, hour, minute;
  double seconds;
  Get(year, month, day, hour, minute, seconds);
  return year;
}

long CAADate::DaysInYear() const { return IsLeap(Year(), InGregorianCalendar()) ? 366 : 365; }

double CAADate::FractionalYear() const {
  const long year = Year();
  // January 1.0 of the date's year, itself read with the calendar flag, so that in 1582 the
  // year begins on the Julian calendar's January 1.
  const double januaryFirst = CAADate(static_cast<double>(year), 1.0, 1.0, m_gregorian).Julian();
  return static_cast<double>(year) + (m_JD - januaryFirst) / static_cast<double>(DaysInYear());
}
