#pragma once
// Civil time: the date-time text, broken-down times, the shift from local time to UTC, and
// Julian Days (Meeus, Astronomical Algorithms, 2nd ed., chapter 7).
#include <cstdint>
#include <ctime>
#include <string>
#include <tuple>

// The one date-time layout the program reads and writes: DD-MM-YYYY HH:MM:SS.
inline constexpr const char* kDateTimeFormat = "%d-%m-%Y %H:%M:%S";

// What a date-time text held.
enum class DateTimeText { Invalid, DateAndTime, DateOnly };

// Reads "DD-MM-YYYY HH:MM:SS" (one- or two-digit day, month, hour, minute and second, a year of
// up to four digits; text after the seconds is ignored). A date without a time of day
// ("DD-MM-YYYY", nothing after it but blanks) is read too and leaves the time of day of `out` as
// it was. Impossible dates (31-02-2024, 29-02-2023) are rejected. On failure `out` is untouched.
DateTimeText readDateTime(const std::string& text, std::tm& out);

// True when `text` is a whole date-time or a date alone (see readDateTime).
bool parseDateTime(const std::string& text, std::tm& out);

// A year of the proleptic Gregorian calendar with astronomical numbering (year 0 is 1 BC) as at
// least four digits, with a minus sign before years before 0: "0099", "2024", "-0001".
std::string formatYear(long long year);

// The date-time text of a broken-down time whose fields lie in their ranges: DD-MM-YYYY HH:MM:SS,
// the year as formatYear writes it.
std::string formatTime(const std::tm& t);

// Julian Day of a broken-down time, proleptic Gregorian calendar (Meeus 7.1). The fields are used
// as they stand, so an hour of -3 on the 13th is 21:00 on the 12th. Same time scale as the record.
double GregorianToJD(const std::tm& t);

// Calendar date and time of a Julian Day (Meeus chapter 7) in the proleptic Gregorian calendar at
// every date, as (year, month, day, hour, minute, second); the time of day is truncated, never
// rounded.
std::tuple<int, int, int, int, int, int> JDToGregorian(double jd);

// The local record shifted to UTC by a zone offset in seconds east of Greenwich: the whole hours
// are subtracted from tm_hour, the remaining minutes from tm_min and the remaining seconds from
// tm_sec. Nothing is normalised.
std::tm ConvertLocalTimeToUTC(const std::tm& local, int offsetSeconds);

// Daytime is 06:00 up to, not including, 18:00 local clock time.
bool isDaytime(const std::tm& t);

// Whether a year of the proleptic Gregorian calendar (astronomical numbering) has 29 February.
bool isLeapYear(std::int64_t year);

// The days of a month (1..12) of a proleptic Gregorian year.
int daysInMonth(std::int64_t year, int month);

// Days from 1970-01-01 to a proleptic Gregorian date; the day may lie outside its month.
std::int64_t daysFromCivil(std::int64_t year, int month, std::int64_t day);

// Seconds since 1970-01-01 00:00:00 UTC of a record read as UTC, every field linear (no
// normalisation needed, no dependence on the machine's zone).
std::int64_t momentFromUtcRecord(const std::tm& utc);

// The normalised proleptic Gregorian record of a moment read as UTC (tm_isdst 0).
std::tm utcRecordFromMoment(std::int64_t moment);
