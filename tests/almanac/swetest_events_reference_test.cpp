// The principal phases and the seasons 1900-2100 and the perigees and apogees 1990-2030 against
// the instants found from swetest's places (Swiss Ephemeris with its files compressed from JPL
// DE431; data/reference_swetest_events.csv, written by tools/reference_swetest.py, which says how).
// Times compared in TT; the suite prints count, largest and RMS error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "almanac/lunar_distance.h"
#include "almanac/seasons.h"
#include "csv_rows.h"
#include "error_spread.h"

namespace {

struct SwetestEvent {
  std::string event;  // "phase", "season", "apsis"
  int kind;           // quarter, season, 0 perigee 1 apogee
  double jdTt;
  double distanceKm;  // apsides
};

std::vector<SwetestEvent> readSwetestEvents() {
  std::vector<SwetestEvent> events;
  for (const CsvRow& f : csvRows(VELKARIS_SOURCE_DIR "/data/reference_swetest_events.csv", ColumnNames::FirstRow)) {
    events.push_back({f[0], std::stoi(f[1]), std::stod(f[2]), f[3].empty() ? 0.0 : std::stod(f[3])});
  }
  return events;
}

// The references of one event, and the computed instants (JD, TT) with their values, matched
// one to one in time order.
void compare(const std::string& what, const std::vector<SwetestEvent>& reference,
             const std::vector<std::pair<double, double>>& computed, double toleranceSeconds,
             double toleranceValue) {
  ASSERT_EQ(reference.size(), computed.size()) << what;
  ErrorSpread time, value;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const double error = (computed[i].first - reference[i].jdTt) * 86400.0;
    if (std::fabs(error) > 0.8) std::printf("  %s at JD %.5f TT: %+.3f s\n", what.c_str(), reference[i].jdTt, error);
    time.add(error);
    value.add(computed[i].second - reference[i].distanceKm);
  }
  time.print((what + " (TT)").c_str(), "s");
  EXPECT_LT(time.max, toleranceSeconds) << what;
  if (toleranceValue > 0.0) {
    value.print((what + " distance").c_str(), "km");
    EXPECT_LT(value.max, toleranceValue) << what;
  }
}

std::vector<SwetestEvent> referenceOf(const std::string& event, int kind) {
  std::vector<SwetestEvent> selected;
  for (const SwetestEvent& e : readSwetestEvents()) {
    if (e.event == event && e.kind == kind) selected.push_back(e);
  }
  return selected;
}

// The instants' span from the first reference to the last, a day either side.
std::pair<Instant, Instant> spanOf(const std::vector<SwetestEvent>& events) {
  return {Instant::fromJdTt(events.front().jdTt - 1.0), Instant::fromJdTt(events.back().jdTt + 1.0)};
}

TEST(SwetestEvents, PrincipalPhases1900To2100WithinOneSecond) {
  const char* names[] = {"new moon", "first quarter", "full moon", "last quarter"};
  const std::vector<SwetestEvent> first = referenceOf("phase", 0);
  const auto [start, end] = spanOf(first);
  std::map<int, std::vector<std::pair<double, double>>> computed;
  for (const almanac::Event& e : almanac::principalPhases(start, end)) {
    computed[static_cast<int>(e.kind)].push_back({e.at.jdTt(), 0.0});
  }
  for (int quarter = 0; quarter < 4; ++quarter) {
    std::vector<SwetestEvent> reference;
    for (const SwetestEvent& e : referenceOf("phase", quarter)) {
      if (e.jdTt > start.jdTt() && e.jdTt < end.jdTt()) reference.push_back(e);
    }
    compare(names[quarter], reference, computed[quarter], 1.0, 0.0);
  }
}

TEST(SwetestEvents, Seasons1900To2100WithinOneSecond) {
  const char* names[] = {"March equinox", "June solstice", "September equinox", "December solstice"};
  const auto [start, end] =
      std::pair{spanOf(referenceOf("season", 0)).first, spanOf(referenceOf("season", 3)).second};
  std::map<int, std::vector<std::pair<double, double>>> computed;
  for (const almanac::Event& e : almanac::equinoxesAndSolstices(start, end)) {
    computed[static_cast<int>(e.kind) - static_cast<int>(almanac::EventKind::MarchEquinox)].push_back(
        {e.at.jdTt(), 0.0});
  }
  for (int season = 0; season < 4; ++season) compare(names[season], referenceOf("season", season), computed[season], 1.0, 0.0);
}

TEST(SwetestEvents, PerigeesAndApogees1990To2030WithinAMinuteAnd100Metres) {
  const std::vector<SwetestEvent> perigees = referenceOf("apsis", 0);
  const std::vector<SwetestEvent> apogees = referenceOf("apsis", 1);
  const Instant start = Instant::fromJdTt(std::min(perigees.front().jdTt, apogees.front().jdTt) - 1.0);
  const Instant end = Instant::fromJdTt(std::max(perigees.back().jdTt, apogees.back().jdTt) + 1.0);
  std::vector<std::pair<double, double>> computedPerigees, computedApogees;
  for (const almanac::LunarApsis& a : almanac::lunarApsides(start, end)) {
    (a.event.kind == almanac::EventKind::MoonPerigee ? computedPerigees : computedApogees)
        .push_back({a.event.at.jdTt(), a.distanceKm});
  }
  compare("perigee", perigees, computedPerigees, 60.0, 0.1);
  compare("apogee", apogees, computedApogees, 60.0, 0.1);
}

}  // namespace
