#include <gtest/gtest.h>

#include "ephemeris/AADate.h"

namespace {

struct DateCase {
  double year, month, day;  // day with its fraction
  double JD;
};

// Meeus, Astronomical Algorithms, 2nd ed., example 7.a (1957 Oct 4.81), example 7.b (333 Jan
// 27.5, Julian calendar) and the list of dates that follows them, crossing the change of calendar
// in 1582 and reaching back to JD 0.
const DateCase kMeeusDates[] = {
    {1957, 10, 4.81, 2436116.31}, {333, 1, 27.5, 1842713.0},   {2000, 1, 1.5, 2451545.0},
    {1999, 1, 1.0, 2451179.5},    {1987, 1, 27.0, 2446822.5},  {1987, 6, 19.5, 2446966.0},
    {1988, 1, 27.0, 2447187.5},   {1988, 6, 19.5, 2447332.0},  {1900, 1, 1.0, 2415020.5},
    {1600, 1, 1.0, 2305447.5},    {1600, 12, 31.0, 2305812.5}, {837, 4, 10.3, 2026871.8},
    {-123, 12, 31.0, 1676496.5},  {-122, 1, 1.0, 1676497.5},   {-1000, 7, 12.5, 1356001.0},
    {-1000, 2, 29.0, 1355866.5},  {-1001, 8, 17.9, 1355671.4}, {-4712, 1, 1.5, 0.0},
    {1582, 10, 4.0, 2299159.5},   {1582, 10, 15.0, 2299160.5},
};

TEST(CAADate, JulianDayOfMeeusDates) {
  for (const DateCase& c : kMeeusDates) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_NEAR(CAADate(c.year, c.month, c.day, true).Julian(), c.JD, 1e-9);
  }
}

// Meeus example 7.c and the same dates read back from their Julian Days.
TEST(CAADate, CalendarDateOfMeeusJulianDays) {
  for (const DateCase& c : kMeeusDates) {
    SCOPED_TRACE(testing::Message() << "JD " << c.JD);
    long year, month, day, hour, minute;
    double seconds;
    CAADate(c.JD, true).Get(year, month, day, hour, minute, seconds);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    const double fraction = c.day - static_cast<long>(c.day);
    EXPECT_EQ(day, static_cast<long>(c.day));
    EXPECT_NEAR(static_cast<double>(hour) / 24.0 + static_cast<double>(minute) / 1440.0 + seconds / 86400.0, fraction, 1e-9);
  }
}

TEST(CAADate, GetSplitsTheDayIntoHourMinuteAndUnroundedSeconds) {
  struct Case {
    double JD;
    long year, month, day, hour, minute;
    double seconds;
  };
  const Case cases[] = {
      // 1957 Oct 4.81 = 19h 26m 24s (Meeus 7.c).
      {2436116.31, 1957, 10, 4, 19, 26, 24.0},
      {2451545.0, 2000, 1, 1, 12, 0, 0.0},
      // 2024-05-01 18:30:59.95, seconds kept as they are, not carried into the minute.
      {2460431.5 + (18 * 3600 + 30 * 60 + 59.95) / 86400.0, 2024, 5, 1, 18, 30, 59.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "JD " << c.JD);
    long year, month, day, hour, minute;
    double seconds;
    CAADate(c.JD, true).Get(year, month, day, hour, minute, seconds);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(hour, c.hour);
    EXPECT_EQ(minute, c.minute);
    EXPECT_NEAR(seconds, c.seconds, 1e-4);  // a Julian Day near 2.4e6 resolves about 40 us
  }
}

TEST(CAADate, TimeFieldsAreAddedAsFractionsOfADay) {
  EXPECT_NEAR(CAADate(2024, 5, 1, 18, 30, 0, true).Julian(), 2460431.5 + 18.5 / 24.0, 1e-9);
  // Hour -1 of a day is hour 23 of the day before.
  EXPECT_NEAR(CAADate(2024, 5, 1, -1, 0, 0, true).Julian(),
              CAADate(2024, 4, 30, 23, 0, 0, true).Julian(), 1e-9);
}

TEST(CAADate, CalendarFlagChoosesTheCalendar) {
  // With the flag false the Julian calendar holds after 1582 too: 2000 Jan 1.5 of the Julian
  // calendar is 13 days after the Gregorian one.
  EXPECT_NEAR(CAADate(2000, 1, 1.5, false).Julian(), 2451558.0, 1e-9);
  long year, month, day, hour, minute;
  double seconds;
  CAADate(2451558.0, false).Get(year, month, day, hour, minute, seconds);
  EXPECT_EQ(year * 10000 + month * 100 + day, 20000101);
  // The last Julian and the first Gregorian day with the flag true.
  CAADate(2299160.0, true).Get(year, month, day, hour, minute, seconds);
  EXPECT_EQ(year * 10000 + month * 100 + day, 15821004);
  EXPECT_FALSE(CAADate(2299160.0, true).InGregorianCalendar());
  CAADate(2299160.5, true).Get(year, month, day, hour, minute, seconds);
  EXPECT_EQ(year * 10000 + month * 100 + day, 15821015);
  EXPECT_TRUE(CAADate(2299160.5, true).InGregorianCalendar());
}

TEST(CAADate, LeapYearsAndYearLengthOfEachCalendar) {
  struct Case {
    long year;
    bool gregorian;
    bool leap;
  };
  const Case cases[] = {{2024, true, true}, {2023, true, false}, {1900, true, false},
                        {2000, true, true}, {1900, false, true}, {1500, false, true},
                        {0, false, true},   {-4, false, true},   {-1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << (c.gregorian ? " Gregorian" : " Julian"));
    EXPECT_EQ(CAADate::IsLeap(c.year, c.gregorian), c.leap);
    EXPECT_EQ(CAADate(static_cast<double>(c.year), 6, 1, c.gregorian).DaysInYear(), c.leap ? 366 : 365);
  }
}

TEST(CAADate, FractionalYearDividesByTheLengthOfTheDatesYear) {
  struct Case {
    double JD;
    double year;
  };
  const Case cases[] = {
      {2451544.5, 2000.0},                  // 2000 Jan 1.0
      {2451544.5 + 183.0, 2000.5},          // a Gregorian leap year: 366 days
      {2415020.5 + 182.5, 1900.5},          // 1900 is not a Gregorian leap year
      {2268932.5 + 183.0, 1500.5},          // 1500 Jan 1.0 of the Julian calendar, a leap year
      {2299160.5, 1582.0 + 277.0 / 365.0},  // 1582-10-15: the year began on the Julian Jan 1
      {1721057.5 + 91.5, 0.25},             // year 0, a Julian leap year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "JD " << c.JD);
    EXPECT_NEAR(CAADate(c.JD, true).FractionalYear(), c.year, 1e-12);
  }
}

}  // namespace
