// Seasons, apsides and eclipses against independent programs, from the files of data/ written by
// tools/reference_seasons.py (PyEphem) and tools/reference_astronomy_engine.js (the npm package
// astronomy-engine); provenance in each file's header. Instants of geocentric events are compared
// in TT (each reference row carries its program's TT - UT), so that the two programs' Delta T
// does not count; local solar eclipses in UTC, as the observer sees them. The suite prints, per
// quantity, the count and the largest difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "almanac/eclipses.h"
#include "almanac/lunar_distance.h"
#include "almanac/seasons.h"
#include "csv_rows.h"

namespace {

using almanac::EventKind;

// The data rows of a reference file of data/, split at commas.
std::vector<CsvRow> readRows(const std::string& file, ColumnNames names = ColumnNames::FirstRow) {
  return csvRows(VELKARIS_SOURCE_DIR "/data/" + file, names);
}

double number(const std::string& text) { return std::stod(text); }

// TT as seconds on the Unix count: ours, and a reference's UT plus its TT - UT.
double ttSeconds(const Instant& at) { return at.unixSecondsReal() + at.ttMinusUtcSeconds(); }
double referenceTt(const std::string& utc, const std::string& deltaT) { return number(utc) + number(deltaT); }

// 00:00 UTC of a Gregorian date (days from 1970 by H. Hinnant's days_from_civil).
Instant utcInstant(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return Instant::fromUnixSecondsUtc(std::int64_t{era * 146097 + dayOfEra - 719468} * kSecondsPerDay);
}

// The largest difference of one quantity over a suite, printed at the end.
class Largest {
 public:
  explicit Largest(std::string name) : name_(std::move(name)) {}
  ~Largest() { std::printf("%-46s n=%4d largest %.4f\n", name_.c_str(), count_, largest_); }
  void add(double difference) {
    ++count_;
    largest_ = std::max(largest_, std::fabs(difference));
  }

 private:
  std::string name_;
  int count_ = 0;
  double largest_ = 0.0;
};

TEST(SkyEventReferences, SeasonsFrom1900To2100MatchPyEphemWithinAMinute) {
  const std::vector<std::vector<std::string>> rows = readRows("reference_seasons.csv");
  ASSERT_EQ(rows.size(), 804u);
  const std::vector<almanac::Event> seasons =
      almanac::equinoxesAndSolstices(utcInstant(1900, 1, 1), utcInstant(2101, 1, 1));
  ASSERT_EQ(seasons.size(), rows.size());
  Largest tt("seasons: TT difference, s");
  Largest utc("seasons: UTC difference (Delta T apart), s");
  const EventKind kinds[] = {EventKind::MarchEquinox, EventKind::JuneSolstice, EventKind::SeptemberEquinox,
                             EventKind::DecemberSolstice};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(seasons[i].kind, kinds[std::stoi(rows[i][0])]) << i;
    const double difference = ttSeconds(seasons[i].at) - referenceTt(rows[i][1], rows[i][2]);
    EXPECT_LT(std::fabs(difference), 60.0) << "row " << i << " at " << rows[i][1];
    tt.add(difference);
    utc.add(seasons[i].at.unixSecondsReal() - number(rows[i][1]));
  }
}

TEST(SkyEventReferences, PerigeesAndApogeesOfTenYearsMatchAstronomyEngine) {
  const std::vector<std::vector<std::string>> rows = readRows("reference_apsides.csv");
  ASSERT_GT(rows.size(), 260u);
  const std::vector<almanac::LunarApsis> apsides =
      almanac::lunarApsides(utcInstant(2026, 1, 1), utcInstant(2036, 1, 1));
  ASSERT_EQ(apsides.size(), rows.size());
  Largest time("apsides: TT difference, s");
  Largest distance("apsides: distance difference, km");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(apsides[i].event.kind, rows[i][0] == "0" ? EventKind::MoonPerigee : EventKind::MoonApogee) << i;
    const double dt = ttSeconds(apsides[i].event.at) - referenceTt(rows[i][1], rows[i][2]);
    const double dd = apsides[i].distanceKm - number(rows[i][3]);
    EXPECT_LT(std::fabs(dt), 600.0) << "row " << i;
    EXPECT_LT(std::fabs(dd), 20.0) << "row " << i;
    time.add(dt);
    distance.add(dd);
  }
}

constexpr double kGrazeDepth = 0.02;
constexpr double kGrazeTolerance = 300.0;

// The reference's shadow: Earth 6459 km (6371 km plus 88 km of atmosphere) on the parallax's
// radius a, Sun 695700 km, Moon 1737.4 km.
almanac::EarthShadowModel referenceShadow() { return {6459.0 / 6378.14, 695700.0, 1737.4}; }

const char* kindKey(almanac::LunarEclipseKind kind) { return almanac::lunarEclipseKindKey(kind); }

TEST(SkyEventReferences, LunarEclipsesFrom2000To2050MatchAstronomyEngineWithItsShadow) {
  const std::vector<std::vector<std::string>> rows = readRows("reference_lunar_eclipses.csv");
  ASSERT_GT(rows.size(), 110u);
  const std::vector<almanac::LunarEclipse> eclipses =
      almanac::lunarEclipses({0.0, 0.0}, utcInstant(2000, 1, 1), utcInstant(2051, 1, 1), referenceShadow());
  ASSERT_EQ(eclipses.size(), rows.size());
  Largest greatest("lunar: greatest eclipse, TT difference, s");
  Largest umbral("lunar: umbral and total contacts, s");
  Largest penumbral("lunar: penumbral contacts, s");
  Largest magnitude("lunar: magnitudes");
  Largest grazes("lunar: contacts of grazing phases, s");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const almanac::LunarEclipse& e = eclipses[i];
    const std::vector<std::string>& r = rows[i];
    EXPECT_EQ(kindKey(e.kind), r[0]) << "row " << i;
    const double peak = referenceTt(r[1], r[2]);
    const double dt = ttSeconds(e.greatest) - peak;
    EXPECT_LT(std::fabs(dt), 60.0) << "row " << i;
    greatest.add(dt);
    // The reference's contacts: the peak plus and minus each phase's semi-duration.
    // A phase whose depth (its magnitude at the greatest eclipse) is under kGrazeDepth is a
    // graze: there an arcsecond of the shadow's size or of the Moon's place moves the contacts by
    // half a minute or more, and they are held to kGrazeTolerance.
    const auto contact = [&](const std::optional<Instant>& ours, const std::string& minutes, double sign,
                             double tolerance, double depth, Largest& largest) {
      const double semi = number(minutes) * 60.0;
      ASSERT_EQ(ours.has_value(), semi > 0.0) << "row " << i;
      if (!ours) return;
      const double d = ttSeconds(*ours) - (peak + sign * semi);
      const bool graze = depth < kGrazeDepth;
      EXPECT_LT(std::fabs(d), graze ? kGrazeTolerance : tolerance) << "row " << i;
      (graze ? grazes : largest).add(d);
    };
    const double umbralDepth = number(r[6]);
    contact(e.penumbralBegin, r[3], -1.0, 90.0, number(r[7]), penumbral);
    contact(e.penumbralEnd, r[3], 1.0, 90.0, number(r[7]), penumbral);
    contact(e.partialBegin, r[4], -1.0, 60.0, umbralDepth, umbral);
    contact(e.partialEnd, r[4], 1.0, 60.0, umbralDepth, umbral);
    contact(e.totalBegin, r[5], -1.0, 60.0, umbralDepth - 1.0, umbral);
    contact(e.totalEnd, r[5], 1.0, 60.0, umbralDepth - 1.0, umbral);
    EXPECT_NEAR(e.umbralMagnitude, number(r[6]), 0.01) << "row " << i;
    EXPECT_NEAR(e.penumbralMagnitude, number(r[7]), 0.01) << "row " << i;
    magnitude.add(e.umbralMagnitude - number(r[6]));
    magnitude.add(e.penumbralMagnitude - number(r[7]));
  }
}

// Danjon's shadow against the reference's larger one (Earth 6459 km against 1.0101 x 6378.14 =
// 6442 km, and a Sun of 696000 km against 695700 km): the same eclipses (the faintest penumbral
// ones could vanish), with magnitudes smaller by up to 0.007 and partial phases shorter by up to
// 4.5 minutes. The suite prints the differences; the test holds their signs and sizes.
TEST(SkyEventReferences, DanjonShadowDiffersFromTheReferenceShadowAsItsSizeSays) {
  const std::vector<std::vector<std::string>> rows = readRows("reference_lunar_eclipses.csv");
  const std::vector<almanac::LunarEclipse> danjon =
      almanac::lunarEclipses({0.0, 0.0}, utcInstant(2000, 1, 1), utcInstant(2051, 1, 1));
  Largest umbral("lunar, Danjon: umbral magnitude - reference");
  Largest penumbral("lunar, Danjon: penumbral magnitude - reference");
  Largest partial("lunar, Danjon: partial phase duration - reference, s");
  std::size_t matched = 0;
  for (const std::vector<std::string>& r : rows) {
    const double peak = referenceTt(r[1], r[2]);
    const auto same = std::find_if(danjon.begin(), danjon.end(),
                                   [&](const almanac::LunarEclipse& e) { return std::fabs(ttSeconds(e.greatest) - peak) < 600.0; });
    if (same == danjon.end()) {
      EXPECT_LT(number(r[7]), 0.02) << "only the faintest penumbral eclipses may vanish in the smaller shadow";
      continue;
    }
    ++matched;
    const double du = same->umbralMagnitude - number(r[6]);
    const double dp = same->penumbralMagnitude - number(r[7]);
    EXPECT_LT(du, 0.0);
    EXPECT_GT(du, -0.02);
    EXPECT_LT(dp, 0.0);
    EXPECT_GT(dp, -0.01);
    umbral.add(du);
    penumbral.add(dp);
    if (same->partialBegin && number(r[4]) > 0.0) {
      partial.add((same->partialEnd->unixSecondsReal() - same->partialBegin->unixSecondsReal()) - number(r[4]) * 120.0);
    }
  }
  EXPECT_GE(matched + 2, rows.size());
  EXPECT_EQ(matched, danjon.size());
}

struct SolarReference {
  std::string kind;
  double peak;
  double begin;
  double end;
  std::optional<double> centralBegin;
  std::optional<double> centralEnd;
  double obscuration;
  double altitudeBegin;
  double altitudeEnd;
};

TEST(SkyEventReferences, LocalSolarEclipsesOf2026To2030MatchAstronomyEngine) {
  std::map<int, Coordinates> places;
  std::map<int, std::string> names;
  std::map<int, std::vector<SolarReference>> references;
  for (const std::vector<std::string>& r : readRows("reference_solar_eclipses.csv", ColumnNames::None)) {
    if (r[0] == "place") {
      places[std::stoi(r[1])] = {number(r[3]), number(r[4])};
      names[std::stoi(r[1])] = r[2];
      continue;
    }
    const auto optionalNumber = [](const std::string& s) { return s.empty() ? std::nullopt : std::optional<double>(std::stod(s)); };
    references[std::stoi(r[1])].push_back({r[2], number(r[3]), number(r[5]), number(r[6]), optionalNumber(r[7]),
                                           optionalNumber(r[8]), number(r[9]), number(r[10]), number(r[12])});
  }
  ASSERT_GE(places.size(), 16u);
  Largest times("solar: maximum and contacts, UTC, s");
  Largest obscuration("solar: obscuration");
  int central = 0;
  for (const auto& [index, place] : places) {
    const std::vector<almanac::SolarEclipse> ours =
        almanac::solarEclipses(place, utcInstant(2026, 1, 1), utcInstant(2031, 1, 1));
    std::vector<bool> used(ours.size(), false);
    for (const SolarReference& ref : references[index]) {
      const auto same = std::find_if(ours.begin(), ours.end(), [&](const almanac::SolarEclipse& e) {
        return std::fabs(e.maximum.unixSecondsReal() - ref.peak) < 3600.0;
      });
      if (same == ours.end()) {
        // Only at the horizon may the two rules of visibility part (the reference: the refracted
        // centre above the horizon at first or last contact).
        EXPECT_LT(std::max(ref.altitudeBegin, ref.altitudeEnd), 1.0) << names[index] << " " << ref.peak;
        continue;
      }
      used[static_cast<std::size_t>(same - ours.begin())] = true;
      const std::string where = names[index] + " " + std::to_string(ref.peak);
      EXPECT_EQ(almanac::solarEclipseKindKey(same->kind), ref.kind) << where;
      const auto compare = [&](const Instant& at, double reference) {
        const double d = at.unixSecondsReal() - reference;
        EXPECT_LT(std::fabs(d), 60.0) << where;
        times.add(d);
      };
      compare(same->maximum, ref.peak);
      compare(same->begin, ref.begin);
      compare(same->end, ref.end);
      ASSERT_EQ(same->centralBegin.has_value(), ref.centralBegin.has_value()) << where;
      if (ref.centralBegin) {
        ++central;
        compare(*same->centralBegin, *ref.centralBegin);
        compare(*same->centralEnd, *ref.centralEnd);
      }
      EXPECT_NEAR(same->obscuration, ref.obscuration, 0.02) << where;
      obscuration.add(same->obscuration - ref.obscuration);
    }
    for (std::size_t j = 0; j < ours.size(); ++j) {
      // One of ours the reference leaves out: the Sun at the horizon.
      if (!used[j]) {
        EXPECT_LT(ours[j].sunAltitudeDeg, 3.0) << names[index] << " " << ours[j].maximum.unixSecondsReal();
      }
    }
  }
  EXPECT_GE(central, 8);
}

}  // namespace
