// Seasons, apsides and eclipses: the event kinds' texts, the geometry of covered discs, the
// places interpolated over an eclipse's span, the supermoon rule, visibility from a place, and
// the combined list's order, range and errors. The comparisons with other programs are in
// sky_events_reference_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <variant>

#include "almanac/almanac.h"
#include "almanac/event_list.h"
#include "almanac/seasons.h"
#include "almanac/sky_events.h"
#include "almanac/span_places.h"

namespace {

using almanac::EventKind;

constexpr std::int64_t k2026January1 = 1767225600;  // 00:00 UTC
Instant utc(std::int64_t seconds) { return Instant::fromUnixSecondsUtc(seconds); }

TEST(SkyEvents, NewKindsHaveTheirLabelsKeysAndSummaries) {
  struct Case {
    EventKind kind;
    const char* label;
    const char* key;
  };
  const Case cases[] = {{EventKind::MarchEquinox, "March Equinox", "march_equinox"},
                        {EventKind::JuneSolstice, "June Solstice", "june_solstice"},
                        {EventKind::SeptemberEquinox, "September Equinox", "september_equinox"},
                        {EventKind::DecemberSolstice, "December Solstice", "december_solstice"},
                        {EventKind::MoonPerigee, "Moon Perigee", "moon_perigee"},
                        {EventKind::MoonApogee, "Moon Apogee", "moon_apogee"},
                        {EventKind::LunarEclipse, "Lunar Eclipse", "lunar_eclipse"},
                        {EventKind::SolarEclipse, "Solar Eclipse", "solar_eclipse"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(almanac::eventLabel(c.kind), c.label);
    EXPECT_STREQ(almanac::eventKey(c.kind), c.key);
    EXPECT_NE(std::string(almanac::eventCalendarSummary(c.kind)), "");
    EXPECT_FALSE(almanac::phaseQuarter(c.kind).has_value());
  }
}

TEST(SkyEvents, DiscObscurationIsTheCoveredShareOfTheSunsArea) {
  struct Case {
    double sun, moon, distance, expected;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {1.0, 1.0, 2.0, 0.0},                                   // discs touching
      {1.0, 1.0, 3.0, 0.0},                                   // apart
      {1.0, 1.05, 0.0, 1.0},                                  // total
      {1.0, 0.9, 0.05, 0.81},                                 // annular: (0.9 / 1)^2
      {1.0, 1.0, 1.0, (2.0 * pi / 3.0 - std::sqrt(3.0) / 2.0) / pi},  // equal discs a radius apart
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(almanac::discObscuration(c.sun, c.moon, c.distance), c.expected, 1e-12)
        << c.sun << " " << c.moon << " " << c.distance;
  }
  // Continuous at first contact and at the edge of the central phase.
  EXPECT_NEAR(almanac::discObscuration(1.0, 1.03, 1.0 * 2.03 - 1e-9), 0.0, 1e-6);
  EXPECT_NEAR(almanac::discObscuration(1.0, 0.97, 0.03 + 1e-9), 0.97 * 0.97, 1e-6);
}

// The Sun's place interpolated over two days against the theory evaluated directly: 0.1" is
// 0.2 s of an eclipse's times (the Moon moves 0.5" a second against the Sun).
TEST(SkyEvents, SpanPlacesFollowTheTheoriesWithinATenthOfAnArcsecond) {
  const double centre = static_cast<double>(k2026January1) + 61.5 * 86400.0;
  const almanac::SpanPlaces span(centre);
  double sunLargest = 0.0;
  double moonLargest = 0.0;
  for (double t = centre - 86400.0; t <= centre + 86400.0; t += 3600.0 * 1.37) {
    const almanac::ApparentPlaces direct = almanac::ApparentPlaceTable::direct(t);
    const almanac::ApparentPlaces interpolated = span.at(t);
    sunLargest = std::max(sunLargest, almanac::angleBetween(direct.sun, interpolated.sun));
    moonLargest = std::max(moonLargest, almanac::angleBetween(direct.moon, interpolated.moon));
  }
  const double arcsecond = std::numbers::pi / 648000.0;
  EXPECT_LT(sunLargest, 0.1 * arcsecond);
  EXPECT_LT(moonLargest, 0.01 * arcsecond);  // the nutation interpolated
}

// The perigee of 2026-12-24 08:34 UTC with the full moon 7 hours before it, and that of
// 2026-01-01 21:45 with the full moon two days later; the phase named is the one, at the instant,
// that the principal phases give.
TEST(SkyEvents, APerigeeNamesTheNewOrFullMoonWithinADay) {
  const std::vector<almanac::LunarApsis> apsides = almanac::lunarApsides(utc(k2026January1), utc(k2026January1 + 366 * 86400));
  const std::vector<almanac::Event> phases = almanac::principalPhases(utc(k2026January1 - 86400), utc(k2026January1 + 367 * 86400));
  int supermoons = 0;
  for (const almanac::LunarApsis& apsis : apsides) {
    if (apsis.event.kind == EventKind::MoonApogee) {
      EXPECT_FALSE(apsis.supermoonPhase.has_value());
      continue;
    }
    // The rule, checked against the table's phases.
    const double perigee = apsis.event.at.unixSecondsReal();
    std::optional<almanac::Event> near;
    for (const almanac::Event& phase : phases) {
      const bool syzygy = phase.kind == EventKind::NewMoon || phase.kind == EventKind::FullMoon;
      if (syzygy && std::fabs(phase.at.unixSecondsReal() - perigee) <= 24.0 * 3600.0) near = phase;
    }
    ASSERT_EQ(apsis.supermoonPhase.has_value(), near.has_value()) << perigee;
    if (!near) continue;
    ++supermoons;
    EXPECT_EQ(apsis.supermoonPhase->kind, near->kind);
    EXPECT_EQ(apsis.supermoonPhase->at, near->at);  // the very instant the lists of phases show
  }
  EXPECT_EQ(supermoons, 3);  // 2026-05-16 new, 06-15 new, 12-24 full
}

// The total lunar eclipse of 2026-03-03 (greatest 11:34 UTC): the Moon is down in Madrid (it is
// day there), up in Honolulu and Tokyo; seen from anywhere, the same circumstances.
TEST(SkyEvents, ALunarEclipseIsVisibleWhereTheMoonIsUpDuringItsUmbralPhase) {
  struct Case {
    Coordinates place;
    bool visible;
  };
  const Case cases[] = {{{40.42, -3.70}, false}, {{21.31, -157.86}, true}, {{35.68, 139.69}, true}};
  for (const Case& c : cases) {
    const std::vector<almanac::LunarEclipse> eclipses =
        almanac::lunarEclipses(c.place, utc(k2026January1 + 60 * 86400), utc(k2026January1 + 63 * 86400));
    ASSERT_EQ(eclipses.size(), 1u);
    const almanac::LunarEclipse& e = eclipses[0];
    EXPECT_EQ(e.kind, almanac::LunarEclipseKind::Total);
    EXPECT_EQ(e.visible, c.visible) << c.place.latitude;
    EXPECT_NEAR(e.greatest.unixSecondsReal(), 1772537628.0, 60.0);
    ASSERT_TRUE(e.penumbralBegin && e.partialBegin && e.totalBegin && e.totalEnd && e.partialEnd && e.penumbralEnd);
    EXPECT_LT(*e.penumbralBegin, *e.partialBegin);
    EXPECT_LT(*e.partialBegin, *e.totalBegin);
    EXPECT_LT(*e.totalBegin, e.greatest);
    EXPECT_LT(e.greatest, *e.totalEnd);
    EXPECT_LT(*e.totalEnd, *e.partialEnd);
    EXPECT_LT(*e.partialEnd, *e.penumbralEnd);
    EXPECT_GT(e.umbralMagnitude, 1.0);
    EXPECT_GT(e.penumbralMagnitude, e.umbralMagnitude);
  }
}

// Ten years at one place: every kind present, in time order, within the range; seasons,
// apsides and eclipses each with their details.
TEST(SkyEvents, TheCombinedListIsInTimeOrderWithinTheRangeWithItsDetails) {
  const Instant start = utc(k2026January1);
  const Instant end = utc(k2026January1 + 3660 * std::int64_t{86400});
  const std::vector<almanac::SkyEvent> events = almanac::seasonAndEclipseEvents({40.42, -3.70}, start, end);
  std::map<EventKind, int> counts;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const almanac::SkyEvent& e = events[i];
    ++counts[e.event.kind];
    EXPECT_TRUE(start <= e.event.at && e.event.at < end);
    if (i > 0) {
      EXPECT_LE(events[i - 1].event.at, e.event.at);
    }
    switch (e.event.kind) {
      case EventKind::MoonPerigee:
      case EventKind::MoonApogee: EXPECT_TRUE(std::holds_alternative<almanac::LunarApsis>(e.details)); break;
      case EventKind::LunarEclipse: EXPECT_TRUE(std::holds_alternative<almanac::LunarEclipse>(e.details)); break;
      case EventKind::SolarEclipse: {
        const auto* solar = std::get_if<almanac::SolarEclipse>(&e.details);
        ASSERT_NE(solar, nullptr);
        EXPECT_TRUE(solar->begin < solar->maximum && solar->maximum < solar->end);
        EXPECT_GT(solar->obscuration, 0.0);
        break;
      }
      default: EXPECT_TRUE(std::holds_alternative<std::monostate>(e.details));
    }
  }
  EXPECT_EQ(counts[EventKind::MarchEquinox], 10);
  EXPECT_EQ(counts[EventKind::DecemberSolstice], 10);
  EXPECT_GT(counts[EventKind::MoonPerigee], 130);
  EXPECT_GT(counts[EventKind::LunarEclipse], 20);
  EXPECT_GT(counts[EventKind::SolarEclipse], 3);
}

// The list of events of a table of days with the seasons, apsides and eclipses among them: one
// time order, the days' events first at one instant, each event with its own record.
TEST(SkyEvents, TheListOfTheDaysHoldsThemInTimeOrderWithTheirRecords) {
  const std::int64_t march1 = k2026January1 + 59 * std::int64_t{86400};
  const std::vector<std::int64_t> boundaries{march1, march1 + 86400 * 3, march1 + 86400 * 6};
  const auto days = almanac::computeAlmanac({40.42, -3.70}, boundaries);
  const auto sky = almanac::seasonAndEclipseEvents({40.42, -3.70}, utc(boundaries.front()), utc(boundaries.back()));
  ASSERT_EQ(sky.size(), 1u);  // the total lunar eclipse of 2026-03-03
  const std::vector<almanac::SkyEvent> list = almanac::eventsOfDays(days, sky);
  EXPECT_EQ(list.size(), almanac::eventsOfDays(days).size() + 1);
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.event.at < b.event.at; }));
  const auto eclipse =
      std::find_if(list.begin(), list.end(), [](const auto& e) { return e.event.kind == EventKind::LunarEclipse; });
  ASSERT_NE(eclipse, list.end());
  ASSERT_TRUE(std::holds_alternative<almanac::LunarEclipse>(eclipse->details));
  EXPECT_EQ(std::get<almanac::LunarEclipse>(eclipse->details).kind, almanac::LunarEclipseKind::Total);
  EXPECT_EQ(eclipse->event.at, sky.front().event.at);
  // The days' events carry no record beside their own fields.
  for (const almanac::SkyEvent& event : list) {
    if (event.event.kind == EventKind::LunarEclipse) continue;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(event.details));
  }
}

TEST(SkyEvents, RangesIncludeTheirStartAndNotTheirEnd) {
  const std::vector<almanac::Event> year = almanac::equinoxesAndSolstices(utc(k2026January1), utc(k2026January1 + 365 * 86400));
  ASSERT_EQ(year.size(), 4u);
  const Instant equinox = year[0].at;
  EXPECT_EQ(almanac::equinoxesAndSolstices(equinox, equinox.plusSeconds(1.0)).size(), 1u);
  EXPECT_TRUE(almanac::equinoxesAndSolstices(equinox.plusSeconds(-1.0), equinox).empty());
  EXPECT_TRUE(almanac::seasonAndEclipseEvents({0.0, 0.0}, equinox.plusSeconds(1.0), equinox.plusSeconds(1.0)).empty());
}

TEST(SkyEvents, InvalidRangesAndPlacesAreRefused) {
  const Instant a = utc(k2026January1);
  const Instant b = utc(k2026January1 + 86400);
  EXPECT_THROW(almanac::seasonAndEclipseEvents({0.0, 0.0}, b, a), std::invalid_argument);
  EXPECT_THROW(almanac::seasonAndEclipseEvents({91.0, 0.0}, a, b), std::invalid_argument);
  EXPECT_THROW(almanac::seasonAndEclipseEvents({0.0, std::nan("")}, a, b), std::invalid_argument);
  EXPECT_THROW(almanac::lunarApsides(b, a), std::invalid_argument);
}

}  // namespace
