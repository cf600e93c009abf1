/*
 * Converts dates between text, std::tm records, Julian Days and seconds since 1970 without the C
 * library's calendar calls or the machine's zone. Text passes through FieldReader into a record,
 * which formatTime can write back. daysFromCivil turns a date into a day count,
 * momentFromUtcRecord adds the clock fields to it, and utcRecordFromMoment reverses both.
 * ConvertLocalTimeToUTC may leave fields outside their ranges; GregorianToJD and
 * momentFromUtcRecord accept such clock fields because they only add them up.
 */
#include "location/civil_time.h"

#include <cmath>
#include <cstdio>

bool isLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table unchecked, so it must be 1..12; readDateTime enforces that range
  // before calling.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

namespace {

// Cursor over the text, reading the fields the way a time-get extraction does: numbers of at
// most `maxDigits` digits, literal separators, blanks matching any run of white space.
struct FieldReader {
  // Held by reference: the text must outlive the reader.
  const std::string& text;
  std::size_t at = 0;

  // On failure `value` keeps its old content, but the digits read stay consumed, so a caller has
  // to give up rather than retry.
  bool number(int maxDigits, int low, int high, int& value) {
    int digits = 0;
    int result = 0;
    while (digits < maxDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
      result = result * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || result < low || result > high) return false;
    value = result;
    return true;
  }
  bool literal(char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
  }
  // Listing the characters keeps the test independent of the locale and valid for negative char
  // values, unlike std::isspace.
  bool isBlank() const { return at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' || text[at] == '\v' || text[at] == '\f'); }
  void skipBlanks() {
    while (isBlank()) ++at;
  }
  bool atEnd() const { return at == text.size(); }
};

}  // namespace

DateTimeText readDateTime(const std::string& text, std::tm& out) {
  FieldReader reader{text};
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!reader.number(2, 1, 31, day) || !reader.literal('-') || !reader.number(2, 1, 12, month) ||
      !reader.literal('-') || !reader.number(4, 0, 9999, year)) {
    return DateTimeText::Invalid;
  }
  // The day was first checked against 31 only, since the month and year that give the real limit
  // come after it: 29-02-2023 stops here, at 28 days.
  if (day > daysInMonth(year, month)) return DateTimeText::Invalid;
  reader.skipBlanks();
  DateTimeText kind = DateTimeText::DateOnly;
  if (!reader.atEnd()) {
    // Second 60 admits a leap second; momentFromUtcRecord later counts 23:59:60 as 00:00:00 of the
    // next day.
    if (!reader.number(2, 0, 23, hour) || !reader.literal(':') || !reader.number(2, 0, 59, minute) ||
        !reader.literal(':') || !reader.number(2, 0, 60, second)) {
      return DateTimeText::Invalid;
    }
    kind = DateTimeText::DateAndTime;
  }
  // `out` is written only once every field has passed, which is what leaves it untouched on
  // failure.
  out.tm_mday = day;
  out.tm_mon = month - 1;
  out.tm_year = year - 1900;
  if (kind == DateTimeText::DateAndTime) {
    out.tm_hour = hour;
    out.tm_min = minute;
    out.tm_sec = second;
  }
  return kind;
}

bool parseDateTime(const std::string& text, std::tm& out) { return readDateTime(text, out) != DateTimeText::Invalid; }

std::string formatYear(long long year) {
  char buffer[32];
  // The sign is printed apart because the width in %04lld would count it: -1 would give "-001"
  // instead of "-0001".
  std::snprintf(buffer, sizeof buffer, year < 0 ? "-%04lld" : "%04lld", year < 0 ? -year : year);
  return buffer;
}

std::string formatTime(const std::tm& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%s %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1,
                formatYear(t.tm_year + 1900LL).c_str(), t.tm_hour, t.tm_min, t.tm_sec);
  return buffer;
}

double GregorianToJD(const std::tm& t) {
  int year = t.tm_year + 1900;
  int month = t.tm_mon + 1;
  const int day = t.tm_mday;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the year's end. For 1 January 2000, 12:00, year is 1999, month 13 and b -13: 2452653 + 428 + 1
  // - 13 - 1524.5 + 0.5 = 2451545.0.
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int a = year / 100;
  const int b = 2 - a + a / 4;
  const double dayFraction = (t.tm_hour / 24.0 + t.tm_min / 1440.0) + t.tm_sec / 86400.0;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5 + dayFraction;
}

std::tuple<int, int, int, int, int, int> JDToGregorian(double jd) {
  // Julian Days begin at noon; the added half makes the whole part change at midnight. 2451545.0
  // gives z 2451545 and fraction 0.5, hence 12:00.
  const double j = jd + 0.5;
  const int z = static_cast<int>(std::floor(j));
  const double fraction = j - z;
  // The Gregorian correction applied at every date: the proleptic Gregorian calendar, as the
  // date reader uses.
  const int alpha = static_cast<int>(std::floor((z - 1867216.25) / 36524.25));
  const int a = z + 1 + alpha - static_cast<int>(std::floor(alpha / 4.0));
  const int b = a + 1524;
  const int c = static_cast<int>((b - 122.1) / 365.25);
  const int d = static_cast<int>(365.25 * c);
  const int e = static_cast<int>((b - d) / 30.6001);
  const int day = b - d - static_cast<int>(30.6001 * e);
  // e numbers the months from March as 4, so 14 and 15 are January and February, which belong to
  // the next calendar year.
  const int month = e <= 13 ? e - 1 : e - 13;
  const int year = month > 2 ? c - 4716 : c - 4715;
  const double h = fraction * 24;
  const int hour = static_cast<int>(h);
  const double m = (h - hour) * 60;
  const int minute = static_cast<int>(m);
  const int second = static_cast<int>((m - minute) * 60);
  return {year, month, day, hour, minute, second};
}

std::tm ConvertLocalTimeToUTC(const std::tm& local, int offsetSeconds) {
  std::tm utc = local;
  utc.tm_hour -= offsetSeconds / 3600;
  // Division and remainder truncate towards zero, so each part carries the offset's sign: -12600
  // adds 3 hours and 30 minutes.
  utc.tm_min -= offsetSeconds / 60 % 60;
  utc.tm_sec -= offsetSeconds % 60;
  return utc;
}

bool isDaytime(const std::tm& t) { return t.tm_hour >= 6 && t.tm_hour < 18; }

// Proleptic Gregorian day count (the era-based method of H. Hinnant, "chrono-Compatible Low-Level
// Date Algorithms"): whole 400-year eras, then the day of the era counted from March 1.
std::int64_t daysFromCivil(std::int64_t year, int month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too, keeping yearOfEra in 0..399: year -1 gives era -1 and
  // yearOfEra 399.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::int64_t momentFromUtcRecord(const std::tm& utc) {
  // Months outside 0..11 carry into the year first; every other field is linear.
  std::int64_t year = utc.tm_year + 1900LL;
  std::int64_t month = utc.tm_mon;
  // Rounds down, so month -1 becomes December of the year before.
  year += month >= 0 ? month / 12 : (month - 11) / 12;
  month = ((month % 12) + 12) % 12;
  const std::int64_t days = daysFromCivil(year, static_cast<int>(month) + 1, utc.tm_mday);
  return days * 86400 + utc.tm_hour * 3600LL + utc.tm_min * 60LL + utc.tm_sec;
}

std::tm utcRecordFromMoment(std::int64_t moment) {
  // Rounds down, so moment -1 falls on day -1 with secondOfDay 86399, 23:59:59 on 31 December
  // 1969.
  std::int64_t days = moment >= 0 ? moment / 86400 : (moment - 86399) / 86400;
  const std::int64_t secondOfDay = moment - days * 86400;
  // Inverse of daysFromCivil.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Taking out the leap days first keeps a leap day in its own year: day 1460 gives 1459 / 365 =
  // 3, not 4.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  std::tm t{};
  t.tm_year = static_cast<int>(year - 1900);
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = static_cast<int>(secondOfDay / 3600);
  t.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  t.tm_sec = static_cast<int>(secondOfDay % 60);
  // The remainder lies in -6..6; 11 is Thursday's 4 plus a week to keep the sum positive.
  t.tm_wday = static_cast<int>(((days - 719468) % 7 + 11) % 7);  // 1970-01-01 was a Thursday
  t.tm_yday = static_cast<int>(days - 719468 - daysFromCivil(year, 1, 1));
  t.tm_isdst = 0;
  return t;
}
