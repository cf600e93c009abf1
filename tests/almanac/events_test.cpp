// The event vocabulary and the principal phases that every export takes: one table of kinds, and
// one instant per phase whatever range the search covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/events.h"
#include "almanac/moon_illumination.h"
#include "civil_record.h"
#include "location/civil_time.h"

namespace {

using almanac::Event;
using almanac::EventKind;

// The loop casts each integer from 0 through Moonset to a kind, so it needs the enumerators in
// that range to be contiguous. A kind numbered after Moonset is not reached here; the next test
// checks keys over allEventKinds() instead.
TEST(EventKinds, EveryKindHasItsOwnLabelKeyAndSummary) {
  std::set<std::string> labels, keys;
  for (int k = 0; k <= static_cast<int>(EventKind::Moonset); ++k) {
    const auto kind = static_cast<EventKind>(k);
    // insert() returns false in second when the text is already in the set, so a duplicate fails
    // at the later of the two kinds and prints its number.
    EXPECT_TRUE(labels.insert(almanac::eventLabel(kind)).second) << k;
    EXPECT_TRUE(keys.insert(almanac::eventKey(kind)).second) << k;
    EXPECT_STRNE(almanac::eventCalendarSummary(kind), "") << k;
  }
  struct Case {
    EventKind kind;
    const char* label;
    const char* key;
  };
  const Case cases[] = {{EventKind::NewMoon, "New Moon", "new_moon"},
                        {EventKind::FirstQuarter, "First Quarter", "first_quarter"},
                        {EventKind::FullMoon, "Full Moon", "full_moon"},
                        {EventKind::LastQuarter, "Last Quarter", "last_quarter"},
                        {EventKind::CivilDawn, "Civil Dawn", "civil_dawn"},
                        {EventKind::SolarNoon, "Solar Noon", "solar_noon"},
                        {EventKind::Moonset, "Moonset", "moonset"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(almanac::eventLabel(c.kind), c.label);
    EXPECT_STREQ(almanac::eventKey(c.kind), c.key);
  }
  EXPECT_STREQ(almanac::eventCalendarSummary(EventKind::FullMoon), "Full Moon");
}

// Key and kind must round-trip: the key of each listed kind is looked up again and has to give
// back that same kind, which two kinds sharing a key could not do.
TEST(EventKinds, EveryKindOfTheListHasAGroupAndIsFoundByItsKey) {
  std::set<std::string> keys;
  for (const EventKind kind : almanac::allEventKinds()) {
    EXPECT_TRUE(keys.insert(almanac::eventKey(kind)).second);
    EXPECT_EQ(almanac::eventKindOfKey(almanac::eventKey(kind)), kind);
  }
  EXPECT_EQ(almanac::eventKindOfKey("dusk"), std::nullopt);
  // Vector equality fixes the order of the groups as well as their names, so adding or moving a
  // group means editing this list.
  EXPECT_EQ(almanac::eventGroups(),
            (std::vector<std::string_view>{"phases", "twilight", "sun", "moon", "golden", "blue", "altitude", "seasons",
                                           "apsides", "eclipses", "transits", "azimuth", "moon_altitude", "shadow",
                                           "dark"}));
  std::size_t grouped = 0;
  for (const std::string_view group : almanac::eventGroups()) grouped += almanac::eventKindsOfGroup(group).size();
  EXPECT_EQ(grouped, almanac::allEventKinds().size());  // every kind in one group
  EXPECT_EQ(almanac::eventKindsOfGroup("eclipses"), (std::vector{EventKind::LunarEclipse, EventKind::SolarEclipse}));
  EXPECT_EQ(almanac::eventKindsOfGroup("apsides"), (std::vector{EventKind::MoonPerigee, EventKind::MoonApogee}));
  EXPECT_EQ(almanac::eventKindsOfGroup("seasons").size(), 4u);
  // The kinds seasonAndEclipseEvents finds are those of these three groups.
  for (const EventKind kind : almanac::allEventKinds()) {
    const std::string_view group = almanac::eventKindTexts(kind).group;
    EXPECT_EQ(almanac::seasonOrEclipseKind(kind), group == "seasons" || group == "apsides" || group == "eclipses")
        << almanac::eventKey(kind);
  }
  EXPECT_EQ(almanac::eventKindsOfGroup("golden"), (std::vector{EventKind::GoldenHourStart, EventKind::GoldenHourEnd}));
  // An unknown group name gives an empty list, not an exception, just as an unknown key gives
  // nullopt above.
  EXPECT_TRUE(almanac::eventKindsOfGroup("dawn").empty());
  EXPECT_TRUE(almanac::listedEvent(EventKind::AltitudeSetting));
  EXPECT_STREQ(almanac::eventKey(EventKind::BlueHourEnd), "blue_hour_end");
}

// Both bounds carry both kinds, swapped between them. A Sun climbing from -10 to 20 degrees meets
// -4 (start) and then 6 (end); coming down it meets 6 (start) and then -4 (end), so each pass
// gives one start followed by one end.
TEST(EventKinds, ABandStartsOnEnteringAndEndsOnLeaving) {
  const auto levels = almanac::sunBandLevels(-4.0, 6.0, EventKind::GoldenHourStart, EventKind::GoldenHourEnd);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].altitudeDeg, -4.0);
  EXPECT_EQ(levels[0].rising, EventKind::GoldenHourStart);  // morning: rising through the lower bound
  EXPECT_EQ(levels[0].setting, EventKind::GoldenHourEnd);   // evening: setting through it
  EXPECT_EQ(levels[1].altitudeDeg, 6.0);
  EXPECT_EQ(levels[1].rising, EventKind::GoldenHourEnd);
  EXPECT_EQ(levels[1].setting, EventKind::GoldenHourStart);
  // The dip: 1.76' x sqrt(metres).
  EXPECT_EQ(almanac::horizonDipDeg(0.0), 0.0);
  // The square root of 100 is 10, so the dip is 17.6 arcminutes, divided by 60 to give about 0.293
  // degrees.
  EXPECT_NEAR(almanac::horizonDipDeg(100.0), 17.6 / 60.0, 1e-12);
  EXPECT_NEAR(almanac::horizonDipDeg(9000.0), 1.76 * std::sqrt(9000.0) / 60.0, 1e-12);
}

TEST(EventKinds, QuartersOfThePrincipalPhases) {
  for (int quarter = -5; quarter <= 8; ++quarter) {
    const EventKind kind = almanac::principalPhaseOfQuarter(quarter);
    // The remainder in C++ takes the sign of the dividend, hence the added 4: for quarter -5, -5 %
    // 4 is -1, plus 4 is 3, and 3 % 4 stays 3. Negative quarters must wrap onto the same four
    // phases as positive ones.
    EXPECT_EQ(almanac::phaseQuarter(kind), ((quarter % 4) + 4) % 4) << quarter;
  }
  EXPECT_EQ(almanac::phaseQuarter(EventKind::Sunrise), std::nullopt);
  EXPECT_EQ(almanac::phaseQuarter(EventKind::Moonrise), std::nullopt);
}

// The day may run past the end of the month: the table of days below passes January days up to 366
// and relies on the excess carrying into later months.
Instant utc(int year, int month, int day, int hour = 0) {
  return Instant::fromUnixSecondsUtc(momentFromUtcRecord(civilRecord(year, month, day, hour)));
}

// The phases of 2026 from one search over the year, from searches over ranges that start at odd
// instants, and from a table of days at UTC+5:45 give every phase the same millisecond.
TEST(PrincipalPhases, OneInstantWhateverTheRange) {
  const std::vector<Event> year = almanac::principalPhases(utc(2026, 1, 1), utc(2027, 1, 1));
  // A lunation lasts about 29.53 days, so 365 days hold about 12.4 of them, or 49 to 50 phases.
  ASSERT_EQ(year.size(), 50u);  // 12 or 13 of each kind
  for (std::size_t i = 1; i < year.size(); ++i) {
    // Each phase must be the quarter after the one before it, with last quarter (3) wrapping to
    // new moon (0); a skipped or repeated phase breaks the chain.
    EXPECT_EQ(almanac::phaseQuarter(year[i].kind), (*almanac::phaseQuarter(year[i - 1].kind) + 1) % 4);
    EXPECT_LT(year[i - 1].at, year[i].at);
  }
  std::vector<Event> pieces;
  for (Instant start = utc(2026, 1, 1); start < utc(2027, 1, 1);) {
    // The odd 12345.678 s moves each piece's start to a different time of day. The minimum clips
    // the last piece to the year's end, which also ends the loop.
    const Instant end = std::min(start.plusSeconds(30.0 * 86400.0 + 12345.678), utc(2027, 1, 1));
    for (const Event& e : almanac::principalPhases(start, end)) pieces.push_back(e);
    start = end;
  }
  std::vector<std::int64_t> boundaries;
  // 20700 s is 5 h 45 min, so each boundary is local midnight at UTC+5:45, or 18:15 UTC the day
  // before. The 366 boundaries enclose 365 days.
  for (int day = 0; day <= 365; ++day) boundaries.push_back(utc(2026, 1, 1 + day).unixSecondsFloor() - 20700);
  std::vector<Event> table;
  for (const almanac::AlmanacDay& day : almanac::computeAlmanac({27.7, 85.3}, boundaries)) {
    table.insert(table.end(), day.phases.begin(), day.phases.end());
  }
  // Adjoining pieces share an instant, so equal counts mean no phase was lost or doubled at a
  // join. This has to stop the test on failure, because the loop below indexes both lists by
  // year's size.
  ASSERT_EQ(pieces.size(), year.size());
  for (std::size_t i = 0; i < year.size(); ++i) {
    EXPECT_EQ(pieces[i].kind, year[i].kind);
    EXPECT_EQ(pieces[i].at.unixMillisecondsRounded(), year[i].at.unixMillisecondsRounded()) << i;
  }
  // The table's range starts 5 h 45 min earlier and ends as much before the year's end.
  for (const Event& e : table) {
    // Phases are matched by kind and nearness, not by index, since the two ranges differ. The same
    // kind returns only after about 29.5 days, so a window of one day can hold just one candidate.
    const auto same = std::find_if(year.begin(), year.end(), [&](const Event& y) {
      return y.kind == e.kind && std::fabs(y.at.unixSecondsReal() - e.at.unixSecondsReal()) < 86400.0;
    });
    ASSERT_NE(same, year.end());
    EXPECT_EQ(same->at.unixMillisecondsRounded(), e.at.unixMillisecondsRounded());
  }
  EXPECT_THROW(almanac::principalPhases(utc(2026, 2, 1), utc(2026, 1, 1)), std::invalid_argument);
}

// Meeus 48 from vectors of any unit of length: example 48.a from the places Meeus gives, and the
// two ends, the Moon in line with the Sun and opposite it.
TEST(MoonIlluminationMeeus48, FromVectorsOfAnyUnit) {
  // Turns right ascension and declination in degrees into a rectangular vector whose length keeps
  // the unit of the distance given.
  const auto vector = [](double raDeg, double decDeg, double distance) {
    const double ra = raDeg * std::numbers::pi / 180.0;
    const double dec = decDeg * std::numbers::pi / 180.0;
    return almanac::Vector3{distance * std::cos(dec) * std::cos(ra), distance * std::cos(dec) * std::sin(ra),
                            distance * std::sin(dec)};
  };
  // Meeus example 48.a: Sun alpha0 = 20.6579 deg, delta0 = 8.6964 deg, R = 149971520 km; Moon
  // alpha = 134.6885 deg, delta = 13.7684 deg, Delta = 368410 km: psi 110.7929, i 69.0756, k 0.6786.
  const almanac::MoonIllumination km =
      almanac::moonIlluminationMeeus48(vector(20.6579, 8.6964, 149971520.0), vector(134.6885, 13.7684, 368410.0));
  // Elongation and phase angle add up to 179.8685 degrees; the missing 0.1315 is the angle at the
  // Sun. The fraction is (1 + cos 69.0756°) / 2 = 0.6786.
  EXPECT_NEAR(km.elongationDeg, 110.7929, 1e-3);
  EXPECT_NEAR(km.phaseAngleDeg, 69.0756, 1e-3);
  EXPECT_NEAR(km.illuminatedFraction, 0.6786, 1e-4);
  // Both distances are divided by the same number, which leaves their ratio, and so the triangle's
  // angles, unchanged.
  const almanac::MoonIllumination radii = almanac::moonIlluminationMeeus48(
      vector(20.6579, 8.6964, 149971520.0 / 6378.14), vector(134.6885, 13.7684, 368410.0 / 6378.14));
  EXPECT_NEAR(radii.illuminatedFraction, km.illuminatedFraction, 1e-12);
  // Adding 180 degrees to the right ascension and negating the declination gives the exactly
  // opposite direction, so the phase angle is 0 and the fraction (1 + 1) / 2 = 1.
  const almanac::MoonIllumination full =
      almanac::moonIlluminationMeeus48(vector(10.0, 5.0, 1.5e8), vector(190.0, -5.0, 3.8e5));
  EXPECT_DOUBLE_EQ(full.illuminatedFraction, 1.0);
  EXPECT_NEAR(full.elongationDeg, 180.0, 1e-9);
  // Same direction but a far shorter distance puts the Moon between Earth and Sun: the phase angle
  // is 180 degrees and the fraction (1 - 1) / 2 = 0.
  const almanac::MoonIllumination fresh =
      almanac::moonIlluminationMeeus48(vector(10.0, 5.0, 1.5e8), vector(10.0, 5.0, 3.8e5));
  EXPECT_NEAR(fresh.illuminatedFraction, 0.0, 1e-15);
  EXPECT_NEAR(fresh.phaseAngleDeg, 180.0, 1e-9);
}

}  // namespace
