// The position report and the phase events report: compass sectors, azimuth re-orientation,
// the printed date of an event, and phase instants against published ones.
#include <gtest/gtest.h>

#include "civil_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "almanac/almanac.h"
#include "ephemeris/AACoordinateTransformation.h"
#include "report/moon_phase_events_report.h"
#include "report/position_report.h"
#include "location/civil_time.h"

namespace {

// Sectors are 45 degrees wide and centred on the compass points, so they change at 22.5 + 45k and
// North straddles 0, from 337.5 up to 22.5. Angles outside one turn are accepted: 725 is two turns
// plus 5, and -10 is the same direction as 350. NaN belongs to no sector and has a word of its
// own.
TEST(AzimuthToDirection, EightSectorsWithTheirLowerBoundsIncluded) {
  const std::pair<double, const char*> cases[] = {
      {0, "North"},        {22.4999, "North"},       {22.5, "North-East"},  {67.4999, "North-East"},
      {67.5, "East"},      {112.5, "South-East"},    {157.4999, "South-East"}, {157.5, "South"},
      {180, "South"},      {202.5, "South-West"},    {247.5, "West"},       {292.4999, "West"},
      {292.5, "North-West"}, {337.4999, "North-West"}, {337.5, "North"},   {359.9999, "North"},
      {360, "North"},      {725, "North"},           {-10, "North"},
      {std::numeric_limits<double>::quiet_NaN(), "Undefined"},
  };
  for (const auto& [azimuth, word] : cases) EXPECT_EQ(azimuthToDirection(azimuth), word) << azimuth;
}

TEST(AzimuthFromNorth, TurnsTheSouthBasedAzimuthHalfAround) {
  // Half a turn is added and the result stays in [0, 360): 270 becomes 450 and then 90, and 180
  // must give 0, not 360.
  const std::pair<double, double> cases[] = {{0, 180}, {90, 270}, {179.5, 359.5}, {180, 0}, {270, 90}, {359.75, 179.75}};
  for (const auto& [south, north] : cases) EXPECT_DOUBLE_EQ(azimuthFromNorth(south), north) << south;
}

TEST(PositionReport, BodiesOnTheMeridianLieSouthOrNorth) {
  // Hour angle 0 at latitude 29.3: a declination below the latitude culminates in the South, one
  // above it in the North, at altitude 90 - |latitude - declination|.
  struct Case {
    double declination;
    double azimuth;
    const char* word;
    double altitude;
  };
  // The altitudes follow from the formula: 90 - |29.3 - 10| = 70.7 and 90 - |29.3 - 50| = 69.3.
  for (const Case& c : {Case{10, 180, "South", 70.7}, Case{50, 0, "North", 69.3}}) {
    const CAA2DCoordinate horizontal = CAACoordinateTransformation::Equatorial2Horizontal(0, c.declination, 29.3);
    // The transformation counts azimuth from the South, hence the conversion before comparing. The
    // tolerance does not wrap: for declination 50 a result just under 360 would fail against 0,
    // although it is the same direction.
    EXPECT_NEAR(azimuthFromNorth(horizontal.X), c.azimuth, 1e-9);
    EXPECT_EQ(azimuthToDirection(azimuthFromNorth(horizontal.X)), c.word);
    EXPECT_NEAR(horizontal.Y, c.altitude, 1e-9);
  }
}

TEST(PositionReport, AnHourOfMinusOneIsTheLastHourOfThePreviousDay) {
  const std::tm shifted = civilRecord(2024, 5, 2, -1, 15);  // 00:15 local in a zone one hour east
  const std::tm plain = civilRecord(2024, 5, 1, 23, 15);
  // Hour -1 with minute 15 is -3600 + 900 = -2700 seconds from midnight of May 2, which is 23:15
  // on May 1. Both records must therefore reach the report as the same moment; clamping the hour
  // to 0 would move the bodies by an hour.
  const PositionReport a = computePositionReport({52.37, 4.89}, Instant::fromUnixSecondsUtc(momentFromUtcRecord(shifted)));
  const PositionReport b = computePositionReport({52.37, 4.89}, Instant::fromUnixSecondsUtc(momentFromUtcRecord(plain)));
  for (const auto& [x, y] : {std::pair{a.sun, b.sun}, std::pair{a.moon, b.moon}}) {
    EXPECT_NEAR(x.equatorial.rightAscension, y.equatorial.rightAscension, 1e-9);
    EXPECT_NEAR(x.equatorial.declination, y.equatorial.declination, 1e-9);
    EXPECT_NEAR(x.azimuth, y.azimuth, 1e-7);
    EXPECT_NEAR(x.altitude, y.altitude, 1e-7);
  }
  EXPECT_LT(a.sun.altitude, 0) << "bodies below the horizon keep their negative altitude";
}

TEST(ConvertJDToDate, PadsRoundsAndCarries) {
  const double jd2000 = 2451544.5;  // 2000-01-01 00:00:00 UTC
  // Rounding has to come before the split into fields. If only the seconds were rounded, 59.96
  // would print as 60.0 instead of carrying into the minute. A Julian Day begins at noon, which is
  // why 0.0 prints 12:00:00, and a year 0000 lies between -0001 and 0001.
  const std::pair<double, const char*> cases[] = {
      {jd2000, "2000-01-01 00:00:00.0"},
      {jd2000 + 5.34 / 86400, "2000-01-01 00:00:05.3"},
      {jd2000 + 5.35 / 86400 + 1e-11, "2000-01-01 00:00:05.4"},
      {jd2000 + (9 * 3600 + 7 * 60 + 59.94) / 86400, "2000-01-01 09:07:59.9"},
      {jd2000 + (9 * 3600 + 7 * 60 + 59.96) / 86400, "2000-01-01 09:08:00.0"},   // into the minute
      {jd2000 + (9 * 3600 + 59 * 60 + 59.97) / 86400, "2000-01-01 10:00:00.0"},  // and the hour
      {jd2000 + 31 - 0.03 / 86400, "2000-02-01 00:00:00.0"},                      // the day and month
      {jd2000 - 0.02 / 86400, "2000-01-01 00:00:00.0"},                           // and the year
      {0.0, "-4713-11-24 12:00:00.0"},       // Julian calendar -4712 January 1, years before 1 with a sign
      {2299160.5, "1582-10-15 00:00:00.0"},  // the proleptic Gregorian calendar at every date,
      {2299159.5, "1582-10-14 00:00:00.0"},  // as the run reads its own date
      {1721058.5, "-0001-12-31 00:00:00.0"},
      {1721059.5, "0000-01-01 00:00:00.0"},
      {1721425.5, "0001-01-01 00:00:00.0"},  // four-digit year
  };
  // Seventeen significant digits identify the double exactly, so a failing case can be reproduced
  // from its message.
  for (const auto& [jd, text] : cases) EXPECT_EQ(ConvertJDToDate(jd, 1), text) << std::setprecision(17) << jd;
  // Near this date adjacent doubles are about 40 microseconds apart, so storing the instant shifts
  // it by about 20 at most. 1.23456 lies 60 microseconds above the tie at 1.2345 and still rounds
  // up to 1.235.
  EXPECT_EQ(ConvertJDToDate(jd2000 + 1.23456 / 86400, 3), "2000-01-01 00:00:01.235");
  // With no decimals the point disappears too, and 1.6 rounds to 02 rather than being cut to 01.
  EXPECT_EQ(ConvertJDToDate(jd2000 + 1.6 / 86400, 0), "2000-01-01 00:00:02");
}

TEST(ConvertJDToDate, RejectsANegativeJulianDay) {
  try {
    ConvertJDToDate(-0.5, 1);
    // Reached only if nothing was thrown. FAIL records the failure and returns, so the handler
    // below cannot mistake it for the expected exception.
    FAIL() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid Julian Date");
  }
}

// The text's list (Meeus ch. 49, truncated theories) and the exported phases (ELP/MPP02 and
// VSOP87, within 0.2 s of DE431) name the same phases of the same range, at most 20 s apart (the
// truncated theories' error; 16.7 s at most over these years): every month of 2020 to 2030.
TEST(MoonPhaseEvents, TextListAndExportedPhasesAgreeWithinTheTextsAccuracy) {
  double largest = 0.0;
  for (int month = 0; month < 11 * 12; ++month) {
    const Instant instant =
        Instant::fromUnixSecondsUtc(momentFromUtcRecord(civilRecord(2020 + month / 12, 1 + month % 12, 9, 7, 30)));
    const std::vector<almanac::Event> text = computeMoonPhaseListMeeus49(instant);
    const PhaseListRange range = phaseListRange(instant);
    const std::vector<almanac::Event> exported = almanac::principalPhases(range.start, range.end);
    ASSERT_EQ(text.size(), exported.size()) << formatTime(utcRecordFromMoment(instant.unixSecondsFloor()));
    for (std::size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(text[i].kind, exported[i].kind);
      largest = std::max(largest, std::fabs(text[i].at.unixSecondsReal() - exported[i].at.unixSecondsReal()));
    }
  }
  EXPECT_LT(largest, 20.0);
  std::printf("Text list against exported phases, 2020 to 2030: largest difference %.3f s\n", largest);
}

// Published instants of principal phases (UTC, to the minute; python3-ephem gives the same
// minutes). The report, run ten days before each and shown in europe/london (+00:00 in the
// table), must print it within one minute.
TEST(MoonPhaseEvents, MatchPublishedInstantsWithinAMinute) {
  using Type = almanac::EventKind;
  struct Published {
    Type type;
    std::tm utc;
  };
  const Published cases[] = {
      {Type::NewMoon, civilRecord(1990, 3, 26, 19, 48)},      {Type::FirstQuarter, civilRecord(1994, 11, 10, 6, 14)},
      {Type::FullMoon, civilRecord(1997, 6, 20, 19, 9)},      {Type::LastQuarter, civilRecord(2000, 1, 28, 7, 57)},
      {Type::NewMoon, civilRecord(2003, 5, 31, 4, 20)},       {Type::FirstQuarter, civilRecord(2008, 2, 14, 3, 33)},
      {Type::FullMoon, civilRecord(2012, 7, 3, 18, 52)},      {Type::LastQuarter, civilRecord(2015, 10, 4, 21, 6)},
      {Type::NewMoon, civilRecord(2017, 8, 21, 18, 30)},      {Type::FirstQuarter, civilRecord(2020, 12, 21, 23, 41)},
      {Type::FullMoon, civilRecord(2024, 4, 23, 23, 49)},     {Type::LastQuarter, civilRecord(2026, 12, 30, 18, 59)},
      {Type::NewMoon, civilRecord(2030, 6, 1, 6, 21)},
  };
  for (const auto& c : cases) {
    const double published = GregorianToJD(c.utc);
    const Instant runTime = Instant::fromUnixSecondsUtc(momentFromUtcRecord(c.utc) - 10 * 86400);
    std::ostringstream out;
    writeMoonPhaseEvents(out, computeMoonPhaseListMeeus49(runTime), runTime, Zone::table("europe/london", 0),
                         ReportDetail::Normal);
    const std::string line = std::string(almanac::eventLabel(c.type)) + ": ";
    const auto at = out.str().find(line);
    ASSERT_NE(at, std::string::npos) << out.str();
    // Read the printed instant back: YYYY-MM-DD HH:MM:SS.s
    const std::string text = out.str().substr(at + line.size(), 21);
    std::tm printed = civilRecord(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)),
                                std::stoi(text.substr(11, 2)), std::stoi(text.substr(14, 2)));
    const double printedJD = GregorianToJD(printed) + std::stod(text.substr(17)) / 86400;
    EXPECT_NEAR(printedJD, published, 1.0 / 1440) << line << text << " against " << formatTime(c.utc);
  }
}

TEST(MoonPhaseEvents, ShiftByTheZoneOffsetAndKeepTheirOrder) {
  const Instant instant = Instant::fromUnixSecondsUtc(momentFromUtcRecord(civilRecord(2024, 5, 1, 18, 30)));
  const double jd = instant.jdUtc();
  const auto events = computeMoonPhaseListMeeus49(instant);
  const Zone utc = Zone::fixedOffset("utc", 0);
  const Zone kathmandu = Zone::table("asia/katmandu", 345 * 60);
  ASSERT_GE(events.size(), 4u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const double utcJD = *localJulianDay(events[i], utc);
    EXPECT_NEAR(*localJulianDay(events[i], kathmandu) - utcJD, 345.0 / 1440, 1e-9);
    if (i > 0) {
      EXPECT_LT(events[i - 1].at, events[i].at);
    }
    EXPECT_GE(utcJD, jd - 1 - 1e-3);
    EXPECT_LT(utcJD, jd + 29);
  }
}

TEST(ZoneOffsetDebugLine, TableZonesShowTheMagnitudeOfTheirOffset) {
  const std::pair<int, const char*> cases[] = {
      {-300, "(Debug) getTimeZoneOffsetInMinutes called 5"},     // america/new_york
      {345, "(Debug) getTimeZoneOffsetInMinutes called 5.75"},   // asia/katmandu
      {-210, "(Debug) getTimeZoneOffsetInMinutes called 3.5"},   // america/st_johns
  };
  for (const auto& [minutes, line] : cases) EXPECT_EQ(zoneOffsetDebugLine(Zone::table("z", minutes * 60), 0), line);
}

}  // namespace
