// The table of days where it is hardest: polar day and night through a year at Svalbard, Tromso
// at the solstices, a day with two moonsets, days of 23 and 25 hours, and the inputs it refuses.
// Expected values from python3-ephem 4.1.4 with the same definitions (no refraction model,
// horizon -0:50 / -6 / -12 / -18 for the Sun's centre, -0:34 for the Moon's upper limb): the
// days' states from `tools/reference_almanac.py --day-states LAT LON 1 2026` (its altitudes
// sampled every 5 minutes, each day's extremes located), the instants from
// data/reference_almanac.csv (the same script).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "civil_record.h"
#include "location/civil_time.h"

namespace {

using almanac::AlmanacDay;
using almanac::DayEvents;
using almanac::DayState;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

// Local midnights from a date on, at a fixed offset from UTC (hours).
std::vector<std::int64_t> localMidnights(int year, int month, int day, int count, int offsetHours) {
  const std::int64_t first = momentFromUtcRecord(civilRecord(year, month, day)) - offsetHours * kHour;
  std::vector<std::int64_t> boundaries;
  for (int i = 0; i <= count; ++i) boundaries.push_back(first + i * kDay);
  return boundaries;
}

// The index of the day that starts at local midnight of a date, in days computed from Jan 1.
std::size_t dayIndex(int year, int month, int day) {
  return static_cast<std::size_t>(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1));
}

// ---------------------------------------------------------------------------------------------
// Svalbard, 78.2 N 15.6 E, days at UTC+1 through 2026. Each row starts a run of days that share
// the states of the four altitudes (-50', -6, -12, -18 degrees): U the Sun above it all day, D
// below it all day, x crossing it; with PyEphem's highest altitude of the run's first day.
struct SvalbardRun {
  int month;
  int day;
  const char* states;  // rise/set, civil, nautical, astronomical
  double highestAltitude;
};

const SvalbardRun kSvalbard2026[] = {
    {1, 1, "DDxx", -11.182},  {1, 30, "Dxxx", -5.789},  {2, 15, "xxxx", -0.791}, {3, 5, "xxxU", 5.843},
    {3, 21, "xxUU", 12.132},  {4, 5, "xUUU", 17.965},   {4, 19, "UUUU", 23.058}, {8, 24, "xUUU", 22.805},
    {9, 7, "xxUU", 17.766},   {9, 23, "xxxU", 11.624},  {10, 9, "xxxx", 5.441},  {10, 27, "Dxxx", -1.063},
    {11, 13, "DDxx", -6.226},
};

char stateLetter(const DayEvents& rising, const DayEvents& setting) {
  EXPECT_EQ(rising.state == DayState::AboveAllDay, setting.state == DayState::AboveAllDay);
  EXPECT_EQ(rising.state == DayState::BelowAllDay, setting.state == DayState::BelowAllDay);
  if (rising.state == DayState::AboveAllDay) return 'U';
  if (rising.state == DayState::BelowAllDay) return 'D';
  return 'x';
}

std::string sunStates(const AlmanacDay& d) {
  return {stateLetter(d.sunrise, d.sunset), stateLetter(d.civilDawn, d.civilDusk),
          stateLetter(d.nauticalDawn, d.nauticalDusk), stateLetter(d.astronomicalDawn, d.astronomicalDusk)};
}

TEST(PolarAlmanac, SvalbardThroughAYear) {
  const std::vector<AlmanacDay> days = almanac::computeAlmanac({78.2, 15.6}, localMidnights(2026, 1, 1, 365, 1));
  std::size_t run = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (run + 1 < std::size(kSvalbard2026) &&
        i == dayIndex(2026, kSvalbard2026[run + 1].month, kSvalbard2026[run + 1].day)) {
      ++run;
    }
    const SvalbardRun& expected = kSvalbard2026[run];
    const AlmanacDay& day = days[i];
    SCOPED_TRACE(formatTime(utcRecordFromMoment(day.startUtc + kHour)));
    EXPECT_EQ(sunStates(day), expected.states);
    const double length = static_cast<double>(day.endUtc - day.startUtc);
    if (expected.states[0] == 'U') {
      EXPECT_EQ(day.daylightSeconds, length);
    } else if (expected.states[0] == 'D') {
      EXPECT_EQ(day.daylightSeconds, 0.0);
    }
    ASSERT_TRUE(day.solarNoon.has_value());
    if (i == dayIndex(2026, expected.month, expected.day)) {
      EXPECT_NEAR(day.solarNoon->altitudeDeg.value(), expected.highestAltitude, 0.01);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Tromso, 69.65 N 18.96 E, days at UTC+1. The midnight sun lasts from 18 May to 24 July 2026,
// the polar night to 14 January and from 28 November (PyEphem as above).
constexpr Coordinates kTromso{69.65, 18.96};

TEST(PolarAlmanac, TromsoMidnightSunAndPolarNight) {
  const std::vector<AlmanacDay> days = almanac::computeAlmanac(kTromso, localMidnights(2026, 1, 1, 365, 1));
  for (std::size_t i = 0; i < days.size(); ++i) {
    const bool midnightSun = i >= dayIndex(2026, 5, 18) && i <= dayIndex(2026, 7, 24);
    const bool polarNight = i <= dayIndex(2026, 1, 14) || i >= dayIndex(2026, 11, 28);
    SCOPED_TRACE(i);
    EXPECT_EQ(days[i].sunrise.state == DayState::AboveAllDay, midnightSun);
    EXPECT_EQ(days[i].sunrise.state == DayState::BelowAllDay, polarNight);
  }
}

TEST(PolarAlmanac, TromsoAtTheSolstices) {
  const std::vector<AlmanacDay> june = almanac::computeAlmanac(kTromso, localMidnights(2026, 6, 21, 1, 1));
  for (const DayEvents* e : {&june[0].astronomicalDawn, &june[0].nauticalDawn, &june[0].civilDawn, &june[0].sunrise,
                             &june[0].sunset, &june[0].civilDusk, &june[0].nauticalDusk, &june[0].astronomicalDusk}) {
    EXPECT_EQ(e->state, DayState::AboveAllDay);
    EXPECT_TRUE(e->events.empty());
  }
  EXPECT_EQ(june[0].daylightSeconds, 86400.0);
  EXPECT_NEAR(june[0].solarNoon->altitudeDeg.value(), 43.7862, 0.001);

  const std::vector<AlmanacDay> december = almanac::computeAlmanac(kTromso, localMidnights(2026, 12, 21, 1, 1));
  const AlmanacDay& d = december[0];
  EXPECT_EQ(d.sunrise.state, DayState::BelowAllDay);
  EXPECT_EQ(d.sunset.state, DayState::BelowAllDay);
  EXPECT_EQ(d.daylightSeconds, 0.0);
  EXPECT_NEAR(d.solarNoon->at.unixSecondsReal(), 1797849731.911, 5.0);
  EXPECT_NEAR(d.solarNoon->altitudeDeg.value(), -3.0892, 0.001);
  // The twilights of the polar night (reference instants, UTC seconds).
  const std::pair<const DayEvents*, double> twilights[] = {
      {&d.astronomicalDawn, 1797830899.016}, {&d.nauticalDawn, 1797835602.316},
      {&d.civilDawn, 1797841875.187},        {&d.civilDusk, 1797857587.820},
      {&d.nauticalDusk, 1797863860.623},     {&d.astronomicalDusk, 1797868563.828}};
  for (const auto& [events, instant] : twilights) {
    ASSERT_EQ(events->state, DayState::Occurs);
    ASSERT_EQ(events->events.size(), 1u);
    EXPECT_NEAR(events->events[0].at.unixSecondsReal(), instant, 10.0);
  }
}

// The day before the midnight sun at Tromso, 17 May 2026 (UTC+1), has two sunrises: at 00:17,
// after a night of 75 minutes, and at 23:52 after one of 24 minutes (sunset 23:28). The
// daylight is the day less the two parts of night in it.
TEST(PolarAlmanac, TwoSunrisesBeforeTheMidnightSun) {
  const std::vector<AlmanacDay> days = almanac::computeAlmanac(kTromso, localMidnights(2026, 5, 17, 1, 1));
  const AlmanacDay& d = days[0];
  ASSERT_EQ(d.sunrise.events.size(), 2u);
  ASSERT_EQ(d.sunset.events.size(), 1u);
  const double firstRise = d.sunrise.events[0].at.unixSecondsReal();
  const double set = d.sunset.events[0].at.unixSecondsReal();
  const double secondRise = d.sunrise.events[1].at.unixSecondsReal();
  EXPECT_NEAR(firstRise, 1778973444.851, 5.0);
  EXPECT_NEAR(set, 1779056900.497, 5.0);
  EXPECT_NEAR(secondRise, 1779058315.411, 5.0);
  EXPECT_NEAR(d.daylightSeconds, (set - firstRise) + (static_cast<double>(d.endUtc) - secondRise), 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Reykjavik, 64.15 N 21.94 W, 26 June 2026 (UTC): the Moon sets at 00:17, rises at 22:27 low
// in the south and sets again at 23:31.
TEST(MoonAlmanac, TwoMoonsetsInOneDay) {
  const std::vector<AlmanacDay> days = almanac::computeAlmanac({64.15, -21.94}, localMidnights(2026, 6, 26, 1, 0));
  const AlmanacDay& d = days[0];
  ASSERT_EQ(d.moonset.state, DayState::Occurs);
  ASSERT_EQ(d.moonset.events.size(), 2u);
  EXPECT_NEAR(d.moonset.events[0].at.unixSecondsReal(), 1782433030.690, 10.0);
  EXPECT_NEAR(d.moonset.events[0].azimuthDeg.value(), 207.00, 0.05);
  EXPECT_NEAR(d.moonset.events[1].at.unixSecondsReal(), 1782516659.553, 10.0);
  EXPECT_NEAR(d.moonset.events[1].azimuthDeg.value(), 186.04, 0.05);
  ASSERT_EQ(d.moonrise.events.size(), 1u);
  EXPECT_NEAR(d.moonrise.events[0].at.unixSecondsReal(), 1782512831.401, 10.0);
}

// A year at Paris: on a day without a moonrise the list says why (the Moon sets that day; no day
// lacks both), and no day has two; the Moon's risings are 24 h 50 min apart on average, so about
// one day in 30 has none.
TEST(MoonAlmanac, DaysWithoutMoonrise) {
  const std::vector<AlmanacDay> days = almanac::computeAlmanac({48.86, 2.35}, localMidnights(2026, 1, 1, 365, 1));
  int withoutRise = 0;
  for (const AlmanacDay& d : days) {
    EXPECT_LE(d.moonrise.events.size(), 1u);
    if (d.moonrise.events.empty()) {
      ++withoutRise;
      EXPECT_EQ(d.moonrise.state, DayState::OtherDay);
      EXPECT_EQ(d.moonset.state, DayState::Occurs);
    }
  }
  EXPECT_GE(withoutRise, 12);
  EXPECT_LE(withoutRise, 14);
}

// ---------------------------------------------------------------------------------------------
// Days of 23 and 25 hours: Paris with the clocks of 2026 (UTC+1, UTC+2 from 29 March 01:00 UTC
// to 25 October 01:00 UTC). The same instants come out as with days of a fixed offset, each in
// the day that holds it.
std::vector<std::int64_t> parisMidnights2026(int firstMonth, int firstDay, int count) {
  std::vector<std::int64_t> boundaries;
  const std::int64_t summerStart = momentFromUtcRecord(civilRecord(2026, 3, 29, 1));
  const std::int64_t summerEnd = momentFromUtcRecord(civilRecord(2026, 10, 25, 1));
  for (int i = 0; i <= count; ++i) {
    const std::int64_t midnightUtc = momentFromUtcRecord(civilRecord(2026, firstMonth, firstDay + i));
    // Local midnight: 00:00 at UTC+2 if that instant lies in summer time, else at UTC+1.
    const std::int64_t summer = midnightUtc - 2 * kHour;
    boundaries.push_back(summer >= summerStart && summer < summerEnd ? summer : midnightUtc - kHour);
  }
  return boundaries;
}

std::vector<double> allInstants(const std::vector<AlmanacDay>& days, double from, double to) {
  std::vector<double> instants;
  for (const AlmanacDay& d : days) {
    for (const DayEvents* e : {&d.astronomicalDawn, &d.nauticalDawn, &d.civilDawn, &d.sunrise, &d.sunset,
                               &d.civilDusk, &d.nauticalDusk, &d.astronomicalDusk, &d.moonrise, &d.moonset}) {
      for (const almanac::Event& event : e->events) {
        const double t = event.at.unixSecondsReal();
        if (t >= from && t < to) instants.push_back(t);
      }
    }
    for (const almanac::Event& p : d.phases) {
      const double t = p.at.unixSecondsReal();
      if (t >= from && t < to) instants.push_back(t);
    }
  }
  std::sort(instants.begin(), instants.end());
  return instants;
}

TEST(DaylightSavingDays, TwentyThreeAndTwentyFiveHourDays) {
  const std::vector<std::int64_t> boundaries = parisMidnights2026(3, 20, 230);  // 20 March .. 5 November
  const std::vector<AlmanacDay> days = almanac::computeAlmanac({48.86, 2.35}, boundaries);
  const std::size_t spring = 9;   // 29 March
  const std::size_t autumn = 219;  // 25 October
  EXPECT_EQ(days[spring].endUtc - days[spring].startUtc, 23 * kHour);
  EXPECT_EQ(days[autumn].endUtc - days[autumn].startUtc, 25 * kHour);
  for (const AlmanacDay& d : days) {
    // Every event within its own day; the daylight from its own sunrise to its own sunset.
    for (double t : allInstants({d}, -1e300, 1e300)) {
      EXPECT_GE(t, d.startUtc);
      EXPECT_LT(t, d.endUtc);
    }
    ASSERT_EQ(d.sunrise.events.size(), 1u);
    ASSERT_EQ(d.sunset.events.size(), 1u);
    EXPECT_NEAR(d.daylightSeconds, d.sunset.events[0].at.unixSecondsReal() - d.sunrise.events[0].at.unixSecondsReal(), 1e-6);
  }
  // The same events as with plain days at UTC+1 over the span.
  const std::vector<AlmanacDay> plain =
      almanac::computeAlmanac({48.86, 2.35}, localMidnights(2026, 3, 19, 233, 1));
  const auto from = static_cast<double>(boundaries.front());
  const auto to = static_cast<double>(boundaries.back());
  const std::vector<double> a = allInstants(days, from, to);
  const std::vector<double> b = allInstants(plain, from, to);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 0.002);  // twice the refinement
}

// ---------------------------------------------------------------------------------------------
TEST(AlmanacInputs, RefusesWhatCannotBeADayOrAPlace) {
  const std::vector<std::int64_t> good = localMidnights(2026, 1, 1, 2, 0);
  EXPECT_NO_THROW(almanac::computeAlmanac({0.0, 0.0}, good));
  EXPECT_NO_THROW(almanac::computeAlmanac({90.0, 0.0}, good));
  EXPECT_NO_THROW(almanac::computeAlmanac({-90.0, 0.0}, good));
  const std::vector<std::int64_t> single = {good[0]};
  const std::vector<std::int64_t> backwards = {good[1], good[0]};
  const std::vector<std::int64_t> repeated = {good[0], good[1], good[1]};
  EXPECT_THROW(almanac::computeAlmanac({0.0, 0.0}, single), std::invalid_argument);
  EXPECT_THROW(almanac::computeAlmanac({0.0, 0.0}, backwards), std::invalid_argument);
  EXPECT_THROW(almanac::computeAlmanac({0.0, 0.0}, repeated), std::invalid_argument);
  EXPECT_THROW(almanac::computeAlmanac({90.5, 0.0}, good), std::invalid_argument);
  EXPECT_THROW(almanac::computeAlmanac({std::nan(""), 0.0}, good), std::invalid_argument);
  EXPECT_THROW(almanac::computeAlmanac({0.0, INFINITY}, good), std::invalid_argument);
}

// Local days of a zone with a day its clocks jump over (as Pacific/Apia's 30 December 2011): the
// real days are computed over their own boundaries, the skipped one comes back in its place
// without events, and a range of skipped days alone computes nothing.
TEST(AlmanacInputs, ComputesTheRealDaysAndKeepsTheSkippedOnesInPlace) {
  const std::vector<std::int64_t> midnights = localMidnights(2026, 1, 1, 2, 0);
  const std::vector<LocalDay> days = {
      {civilRecord(2026, 1, 1), midnights[0], midnights[1], false},
      {civilRecord(2026, 1, 2), midnights[1], midnights[1], true},
      {civilRecord(2026, 1, 3), midnights[1], midnights[2], false},
  };
  const std::vector<AlmanacDay> computed = almanac::computeAlmanac({0.0, 0.0}, days);
  const std::vector<AlmanacDay> real = almanac::computeAlmanac({0.0, 0.0}, midnights);
  ASSERT_EQ(computed.size(), 3u);
  EXPECT_FALSE(computed[0].skipped);
  EXPECT_TRUE(computed[1].skipped);
  EXPECT_EQ(computed[1].startUtc, midnights[1]);
  EXPECT_EQ(computed[1].endUtc, midnights[1]);
  EXPECT_TRUE(computed[1].sunrise.events.empty());
  EXPECT_FALSE(computed[2].skipped);
  EXPECT_EQ(computed[2].startUtc, real[1].startUtc);
  EXPECT_EQ(computed[2].sunrise.first()->at.unixSecondsReal(), real[1].sunrise.first()->at.unixSecondsReal());

  const std::vector<LocalDay> onlySkipped = {days[1]};
  const std::vector<AlmanacDay> none = almanac::computeAlmanac({0.0, 0.0}, onlySkipped);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(none[0].skipped);
}

}  // namespace
