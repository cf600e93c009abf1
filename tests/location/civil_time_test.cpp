/*
 * Checks the conversions between typed date texts, std::tm records, Julian days and seconds since
 * 1970, mostly by tables of cases. The tests lean on each other's functions: formatTime also
 * compares records in the parsing test, GregorianToJD supplies inputs for its own inverse, and the
 * moment functions give the reference for the local-to-UTC conversion. One broken helper can
 * therefore fail several tests. Everything runs on the proleptic Gregorian calendar, with a year 0
 * and negative years before it.
 */
#include "location/civil_time.h"

#include <gtest/gtest.h>

#include "civil_record.h"

#include <tuple>

namespace {

struct ParseCase {
  const char* text;
  DateTimeText kind;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;  // expected fields when accepted
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase; failures then show the quoted input text.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ParseDateTime : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTime, ReadsOnlyValidDateTimes) {
  const ParseCase& c = GetParam();
  // No accepted case has this date, so a field left unwritten shows up. Date-only cases rely on
  // the time: "01-05-2024" must keep 07:08:09, which is why their rows expect 7, 8, 9.
  std::tm t = civilRecord(1999, 9, 9, 7, 8, 9);  // stands for "the current time"
  t.tm_isdst = 1;
  const std::tm before = t;
  // An assertion that ends the test here, because the field checks below mean nothing once the
  // kind is wrong.
  ASSERT_EQ(readDateTime(c.text, t), c.kind) << c.text;
  // Parses into the record already filled above, so the field checks also show that a second
  // reading of the same text changes nothing.
  EXPECT_EQ(parseDateTime(c.text, t), c.kind != DateTimeText::Invalid);
  if (c.kind == DateTimeText::Invalid) {
    EXPECT_EQ(formatTime(t), formatTime(before)) << "a rejected text leaves the record alone";
    return;
  }
  EXPECT_EQ(t.tm_year + 1900, c.year);
  EXPECT_EQ(t.tm_mon + 1, c.month);
  EXPECT_EQ(t.tm_mday, c.day);
  EXPECT_EQ(t.tm_hour, c.hour);
  EXPECT_EQ(t.tm_min, c.minute);
  EXPECT_EQ(t.tm_sec, c.second);
  EXPECT_EQ(t.tm_isdst, 1) << "the daylight-saving field is not touched";
}

constexpr auto kInvalid = DateTimeText::Invalid;
constexpr auto kWhole = DateTimeText::DateAndTime;
constexpr auto kDate = DateTimeText::DateOnly;

// The order is day-month-year. Words may follow a complete time, but only blanks may follow a lone
// date: "01-05-2024 21:30" is refused, not cut down to its date. 29 February passes in 2000,
// divisible by 400, and fails in 1900.
INSTANTIATE_TEST_SUITE_P(Cases, ParseDateTime,
                         testing::Values(ParseCase{"10-11-1966 17:00:00", kWhole, 1966, 11, 10, 17, 0, 0},
                                         ParseCase{"13-03-2024 10:00:00 and more words", kWhole, 2024, 3, 13, 10, 0, 0},
                                         ParseCase{"1-5-2024 9:05:07", kWhole, 2024, 5, 1, 9, 5, 7},
                                         ParseCase{"29-02-2024 23:59:59", kWhole, 2024, 2, 29, 23, 59, 59},
                                         ParseCase{"29-02-2000 00:00:00", kWhole, 2000, 2, 29, 0, 0, 0},
                                         ParseCase{"01-05-2024", kDate, 2024, 5, 1, 7, 8, 9},
                                         ParseCase{"01-05-2024  ", kDate, 2024, 5, 1, 7, 8, 9},
                                         ParseCase{"2024-03-13 10:00:00", kInvalid},
                                         ParseCase{"31-02-2024 10:00:00", kInvalid},
                                         ParseCase{"29-02-2023 10:00:00", kInvalid},
                                         ParseCase{"29-02-1900 10:00:00", kInvalid},
                                         ParseCase{"31-04-2024 10:00:00", kInvalid},
                                         ParseCase{"32-01-2024 10:00:00", kInvalid},
                                         ParseCase{"00-01-2024 10:00:00", kInvalid},
                                         ParseCase{"01-13-2024 10:00:00", kInvalid},
                                         ParseCase{"01-01-2024 24:00:00", kInvalid},
                                         ParseCase{"01-01-2024 10:60:00", kInvalid},
                                         ParseCase{"01-05-2024 21:30", kInvalid},
                                         ParseCase{"01-05-2024 garbage", kInvalid},
                                         ParseCase{"", kInvalid},
                                         ParseCase{"abc", kInvalid}));

TEST(FormatTime, PadsEveryField) {
  EXPECT_EQ(formatTime(civilRecord(2024, 5, 1, 21, 30, 0)), "01-05-2024 21:30:00");
  EXPECT_EQ(formatTime(civilRecord(966, 1, 2, 3, 4, 5)), "02-01-0966 03:04:05");
}

struct JulianDayCase {
  std::tm t;
  double jd;
};

// Hours and days outside their range must carry over: hour -3 on 13 March is 21:00 on 12 March,
// and 31 February 2024 is 2 March. ConvertLocalTimeToUTC returns such records. The tolerance of
// 1e-9 day is about two steps of a double at this size.
TEST(GregorianToJD, MatchesMeeusChapter7) {
  const JulianDayCase cases[] = {
      {civilRecord(2000, 1, 1, 12), 2451545.0},
      {civilRecord(1957, 10, 4, 19, 26, 24), 2436116.31},   // Meeus example 7.a: 1957 October 4.81
      {civilRecord(1582, 10, 15), 2299160.5},               // first day of the Gregorian calendar
      {civilRecord(1582, 10, 4), 2299160.5 - 11},           // proleptic Gregorian before the reform
      {civilRecord(2024, 3, 13, -3), GregorianToJD(civilRecord(2024, 3, 12, 21))},  // hours are linear
      {civilRecord(2024, 2, 31), GregorianToJD(civilRecord(2024, 3, 2))},           // so are days
  };
  for (const auto& c : cases) EXPECT_NEAR(GregorianToJD(c.t), c.jd, 1e-9) << formatTime(c.t);
}

// The tuples are compared exactly, so rounding in the day fraction is visible: 10:00 on 13 March
// 2024 is 2460382.91666..., which no double holds exactly, and it comes back as 09:59:59.
TEST(JDToGregorian, InvertsChapter7InTheProlepticGregorianCalendar) {
  using Date = std::tuple<int, int, int, int, int, int>;
  const std::pair<double, Date> cases[] = {
      {2451545.0, {2000, 1, 1, 12, 0, 0}},
      {0.0, {-4713, 11, 24, 12, 0, 0}},  // Julian calendar -4712 January 1
      {2299160.5, {1582, 10, 15, 0, 0, 0}},
      {2299159.5, {1582, 10, 14, 0, 0, 0}},  // the day before the reform, as the date reader reads it
      {GregorianToJD(civilRecord(1500, 5, 1, 6)), {1500, 5, 1, 6, 0, 0}},
      {GregorianToJD(civilRecord(0, 1, 1)), {0, 1, 1, 0, 0, 0}},
      {2436116.31, {1957, 10, 4, 19, 26, 24}},  // Meeus example 7.c direction: 1957 October 4.81
      {GregorianToJD(civilRecord(2024, 3, 13, 10)), {2024, 3, 13, 9, 59, 59}},
  };
  for (const auto& [jd, date] : cases) EXPECT_EQ(JDToGregorian(jd), date) << jd;
}

// The offset is split into hours, minutes and seconds, each subtracted from its own field without
// a carry. For 10:00 at 1172 s, which is 19 min 32 s, the result is 10, -19, -32, and the day
// stays the local one even when the hour is -2 or 27.
TEST(ConvertLocalTimeToUTC, SubtractsWithoutNormalising) {
  struct Case {
    std::tm local;
    int offsetSeconds;
    int hour, minute, second;
  };
  const Case cases[] = {
      {civilRecord(2024, 5, 1, 1), 10800, -2, 0, 0},
      {civilRecord(2024, 5, 1, 22), -18000, 27, 0, 0},
      {civilRecord(2024, 5, 1, 10), 20700, 5, -45, 0},   // +05:45
      {civilRecord(2024, 5, 1, 10), -12600, 13, 30, 0},  // -03:30
      {civilRecord(1930, 5, 1, 10), 1172, 10, -19, -32},  // Amsterdam mean time, +00:19:32
  };
  for (const auto& c : cases) {
    const std::tm utc = ConvertLocalTimeToUTC(c.local, c.offsetSeconds);
    EXPECT_EQ(utc.tm_hour, c.hour);
    EXPECT_EQ(utc.tm_min, c.minute);
    EXPECT_EQ(utc.tm_sec, c.second);
    EXPECT_EQ(utc.tm_mday, c.local.tm_mday);
    // Reads the local fields as if they were UTC and then takes off the offset. This path
    // normalises, giving 22:00 on 30 April for the first case, so equal Julian days prove that the
    // unnormalised record names the same instant.
    const std::int64_t expected = momentFromUtcRecord(c.local) - c.offsetSeconds;
    EXPECT_NEAR(GregorianToJD(utc), GregorianToJD(utcRecordFromMoment(expected)), 1e-9);
  }
}

TEST(IsDaytime, SixUpToEighteen) {
  EXPECT_FALSE(isDaytime(civilRecord(2024, 1, 1, 5, 59)));
  EXPECT_TRUE(isDaytime(civilRecord(2024, 1, 1, 6, 0)));
  EXPECT_TRUE(isDaytime(civilRecord(2024, 1, 1, 17, 59)));
  EXPECT_FALSE(isDaytime(civilRecord(2024, 1, 1, 18, 0)));
}

// Moment -1 must fall on the previous day, so the split into days has to round down, not toward
// zero. 4102444799 does not fit in 32 signed bits. In "31-12--0001" the second hyphen is the
// year's minus sign.
TEST(Moments, ConvertBothWaysOnTheProlepticGregorianCalendar) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "01-01-1970 00:00:00"},          {-1, "31-12-1969 23:59:59"},
      {951782400, "29-02-2000 00:00:00"},  {1714599000, "01-05-2024 21:30:00"},
      {-12219292800, "15-10-1582 00:00:00"}, {4102444799, "31-12-2099 23:59:59"},
      {-62167219200, "01-01-0000 00:00:00"},  {-62167219200 - 1, "31-12--0001 23:59:59"},  // years before 1
  };
  for (const auto& [moment, text] : cases) {
    const std::tm t = utcRecordFromMoment(moment);
    EXPECT_EQ(formatTime(t), text);
    EXPECT_EQ(momentFromUtcRecord(t), moment);
  }
  EXPECT_EQ(utcRecordFromMoment(0).tm_wday, 4);  // a Thursday
  EXPECT_EQ(momentFromUtcRecord(civilRecord(2024, 5, 1, -2)), momentFromUtcRecord(civilRecord(2024, 4, 30, 22)));
}

}  // namespace
