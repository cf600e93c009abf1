// Eclipse contacts against those found from swetest's places (Swiss Ephemeris, DE431) by the
// same conventions (data/reference_swetest_eclipses.csv, tools/reference_swetest.py, which says
// how): the lunar eclipses of 2000-2030 and solar eclipses seen from eight places. Times in TT;
// the suite prints count, largest and RMS error. Contacts of a grazing phase (magnitude within
// 0.02 of its limit, where a hundredth of an arcsecond is seconds of time) are listed apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "almanac/eclipses.h"
#include "csv_rows.h"
#include "error_spread.h"

namespace {

struct ReferenceContact {
  std::string eclipse;  // "lunar", "solar"
  std::string place;
  double latitude = 0.0;
  double longitude = 0.0;
  std::string contact;  // "partial_begin", ..., "begin", "kind_total", ...
  double jdTt = 0.0;
};

std::vector<ReferenceContact> readReferenceContacts() {
  std::vector<ReferenceContact> contacts;
  for (const CsvRow& f : csvRows(VELKARIS_SOURCE_DIR "/data/reference_swetest_eclipses.csv", ColumnNames::FirstRow)) {
    contacts.push_back({f[0], f[1], f[2].empty() ? 0.0 : std::stod(f[2]), f[3].empty() ? 0.0 : std::stod(f[3]), f[4],
                        std::stod(f[5])});
  }
  return contacts;
}

double jdTtOf(const std::optional<Instant>& at) { return at ? at->jdTt() : 0.0; }

TEST(SwetestEclipses, LunarContacts2000To2030WithinFiveSeconds) {
  std::vector<ReferenceContact> reference;
  for (const ReferenceContact& c : readReferenceContacts()) {
    if (c.eclipse == "lunar") reference.push_back(c);
  }
  const auto eclipses = almanac::lunarEclipses({0.0, 0.0}, Instant::fromJdTt(2451544.5), Instant::fromJdTt(2462867.5));
  ErrorSpread spread, grazing;
  int matched = 0;
  for (const almanac::LunarEclipse& e : eclipses) {
    // Grazes: the umbral magnitude within 0.02 of 0 (partial contacts) or of 1 (total ones),
    // the penumbral one within 0.02 of 0.
    const std::map<std::string, std::pair<double, bool>> computed = {
        {"penumbral_begin", {jdTtOf(e.penumbralBegin), e.penumbralMagnitude < 0.02}},
        {"penumbral_end", {jdTtOf(e.penumbralEnd), e.penumbralMagnitude < 0.02}},
        {"partial_begin", {jdTtOf(e.partialBegin), std::fabs(e.umbralMagnitude) < 0.02}},
        {"partial_end", {jdTtOf(e.partialEnd), std::fabs(e.umbralMagnitude) < 0.02}},
        {"total_begin", {jdTtOf(e.totalBegin), std::fabs(e.umbralMagnitude - 1.0) < 0.02}},
        {"total_end", {jdTtOf(e.totalEnd), std::fabs(e.umbralMagnitude - 1.0) < 0.02}},
    };
    for (const auto& [name, value] : computed) {
      const auto [jd, graze] = value;
      const ReferenceContact* nearest = nullptr;
      for (const ReferenceContact& c : reference) {
        if (c.contact == name && std::fabs(c.jdTt - e.greatest.jdTt()) < 0.5 &&
            (!nearest || std::fabs(c.jdTt - jd) < std::fabs(nearest->jdTt - jd))) {
          nearest = &c;
        }
      }
      if (jd == 0.0) {
        EXPECT_TRUE(nearest == nullptr || graze) << name << " only in the reference, JD " << e.greatest.jdTt();
        continue;
      }
      if (nearest == nullptr) {
        EXPECT_TRUE(graze) << name << " not in the reference, JD " << jd;
        continue;
      }
      ++matched;
      (graze ? grazing : spread).add((jd - nearest->jdTt) * 86400.0);
    }
  }
  EXPECT_EQ(matched, static_cast<int>(reference.size()));
  std::printf("lunar eclipses 2000-2030: %zu\n", eclipses.size());
  spread.print("lunar contacts (TT)", "s");
  if (grazing.count) grazing.print("lunar contacts of grazing phases (TT)", "s");
  EXPECT_LT(spread.max, 5.0);
}

TEST(SwetestEclipses, LocalSolarContactsWithinFiveSecondsAndKindsEqual) {
  std::map<std::string, std::vector<ReferenceContact>> byPlace;
  for (const ReferenceContact& c : readReferenceContacts()) {
    if (c.eclipse == "solar") byPlace[c.place].push_back(c);
  }
  ErrorSpread spread;
  for (const auto& [place, contacts] : byPlace) {
    const Coordinates here{contacts.front().latitude, contacts.front().longitude};
    const double day = contacts.front().jdTt;
    const auto eclipses = almanac::solarEclipses(here, Instant::fromJdTt(day - 1.0), Instant::fromJdTt(day + 1.0));
    ASSERT_EQ(eclipses.size(), 1u) << place;
    const almanac::SolarEclipse& e = eclipses.front();
    const std::map<std::string, double> computed = {{"begin", e.begin.jdTt()},
                                                    {"central_begin", jdTtOf(e.centralBegin)},
                                                    {"central_end", jdTtOf(e.centralEnd)},
                                                    {"end", e.end.jdTt()}};
    for (const ReferenceContact& c : contacts) {
      if (c.contact.starts_with("kind_")) {
        EXPECT_EQ(std::string("kind_") + almanac::solarEclipseKindKey(e.kind), c.contact) << place;
        continue;
      }
      const double jd = computed.at(c.contact);
      ASSERT_NE(jd, 0.0) << place << " " << c.contact;
      const double error = (jd - c.jdTt) * 86400.0;
      std::printf("  %-12s %-14s %+7.3f s\n", place.c_str(), c.contact.c_str(), error);
      spread.add(error);
    }
    if (e.centralBegin) {
      std::printf("  %-12s %s, central phase %.1f s\n", place.c_str(), almanac::solarEclipseKindKey(e.kind),
                  e.centralDurationSeconds());
    }
  }
  spread.print("local solar contacts (TT)", "s");
  EXPECT_LT(spread.max, 5.0);
}

// The limits of four central paths found from swetest's places: the program's own limit (by
// bisection on the kind it gives) within 0.5 km of the reference's, and the kinds equal at 0.6,
// 1, 1.5 and 3 km either side.
TEST(SwetestEclipses, KindsEqualFartherThanHalfAKilometreFromAPathsLimit) {
  constexpr double kKmPerDegreeOfLatitude = 111.0;
  for (const ReferenceContact& limit : readReferenceContacts()) {
    if (limit.eclipse != "limit") continue;
    const double jd = limit.jdTt;
    const auto central = [&](double latitude) {
      const auto found = almanac::solarEclipses({latitude, limit.longitude}, Instant::fromJdTt(jd - 1.0),
                                                Instant::fromJdTt(jd + 1.0));
      return found.size() == 1 && found.front().kind != almanac::SolarEclipseKind::Partial;
    };
    // Inside lies south of a northern limit, north of a southern one.
    const double inward = limit.place.ends_with("_north") ? -1.0 : 1.0;
    for (const double km : {0.6, 1.0, 1.5, 3.0}) {
      const double delta = km / kKmPerDegreeOfLatitude;
      EXPECT_TRUE(central(limit.latitude + inward * delta)) << limit.place << " " << km << " km inside";
      EXPECT_FALSE(central(limit.latitude - inward * delta)) << limit.place << " " << km << " km outside";
    }
    double inside = limit.latitude + inward * 3.0 / kKmPerDegreeOfLatitude;
    double outside = limit.latitude - inward * 3.0 / kKmPerDegreeOfLatitude;
    for (int step = 0; step < 24; ++step) {
      const double middle = 0.5 * (inside + outside);
      (central(middle) ? inside : outside) = middle;
    }
    const double offsetKm = (0.5 * (inside + outside) - limit.latitude) * kKmPerDegreeOfLatitude;
    std::printf("  %-18s limit at latitude %.5f, the program's %+.3f km from it\n", limit.place.c_str(), limit.latitude,
                offsetKm);
    EXPECT_LT(std::fabs(offsetKm), 0.5) << limit.place;
  }
}

}  // namespace
