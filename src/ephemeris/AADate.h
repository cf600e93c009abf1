#pragma once
// Calendar dates and Julian Days (Meeus, Astronomical Algorithms, 2nd ed., chapter 7).
//
// A date is held as its Julian Day together with a calendar flag. With the flag true the
// Gregorian calendar applies from 1582-10-15 (JD 2299160.5) on and the Julian calendar before
// that; with the flag false the Julian calendar applies throughout. Years are astronomical
// (year 0 is 1 BC). The Julian Day carries whatever time scale the caller uses (UTC, UT1 or TT):
// the calendar conversions are the same on every scale.
class CAADate {
 public:
  CAADate() = default;
  // A calendar date. The day may carry a fraction; day, hour, minute and second are added as
  // fractions of a day, so values outside their usual ranges (hour -1 or 25) shift the instant.
  CAADate(double year, double month, double day, bool gregorian);
  CAADate(double year, double month, double day, double hour, double minute, double second,
          bool gregorian);
  CAADate(double JD, bool gregorian);

  double Julian() const { return m_JD; }
  bool InGregorianCalendar() const;

  // The calendar fields of the instant (Meeus 7, from a Julian Day to a calendar date): the
  // whole day, hour = integer part of 24 x the day's fraction, minute = integer part of
  // 1440 x (fraction - hour / 24), seconds = 86400 x (fraction - hour / 24 - minute / 1440),
  // not rounded.
  void Get(long& year, long& month, long& day, long& hour, long& minute, double& seconds) const;

  // The calendar year of the instant.
  long Year() const;
  // The calendar year plus the time elapsed since January 1.0 of that year divided by the
  // year's length in days (366 in a leap year of the date's calendar, else 365).
  double FractionalYear() const;
  // 366 for a leap year of the date's calendar, else 365.
  long DaysInYear() const;

  // Leap year of the Gregorian (every 4th year except centuries not divisible by 400) or the
  // Julian calendar (every 4th year).
  static bool IsLeap(long year, bool gregorianCalendar);
  // Meeus 7.1: the Julian Day of a date of the Gregorian calendar (gregorianCalendar true) or
  // of the Julian calendar, with no switch between them.
  static double DateToJD(double year, double month, double day, bool gregorianCalendar);
  // True when a date given by its fields lies on or after 1582-10-15, the first day of the
  // Gregorian calendar.
  static bool AfterPapalReform(double year, double month, double day);
  // True when a Julian Day lies on or after 1582-10-15 0h (JD 2299160.5).
  static bool AfterPapalReform(double JD);

 private:
  double m_JD = 0.0;
  bool m_gregorian = true;
};
