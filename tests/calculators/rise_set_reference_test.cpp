// Rise and set instants of the Sun and the Moon over a grid of places and months, against
// data/reference_rise_set.csv (python3-ephem, written by tools/reference_rise_set_grid.py with the
// calculators' definitions). Prints per body the number of events compared and the largest and
// root-mean-square errors of their instants and azimuths.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculators/moon_rise.h"
#include "calculators/sun_rise.h"
#include "error_spread.h"

namespace {

constexpr std::int64_t kHalfWindowSeconds = kRiseSetHalfWindowHours * 3600;

struct ReferenceEvent {
  std::int64_t moment;  // UTC seconds since 1970
  double azimuth;       // degrees
};

// One row of the file: previous and next rise and set around the moment; empty where
// python3-ephem finds the body always up or always down.
struct ReferenceRow {
  std::string body;
  std::string place;
  double latitude = 0;
  double longitude = 0;
  std::string momentUtc;
  std::int64_t moment = 0;
  std::optional<ReferenceEvent> previousRise, previousSet, nextRise, nextSet;
};

constexpr const char* kColumns =
    "body,place,latitude,longitude,moment_utc,moment,previous_rise,previous_rise_azimuth,previous_set,"
    "previous_set_azimuth,next_rise,next_rise_azimuth,next_set,next_set_azimuth";

template <class Number>
Number parseNumber(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) throw std::runtime_error("bad number '" + text + "'");
  return value;
}

std::optional<ReferenceEvent> parseEvent(const std::string& moment, const std::string& azimuth) {
  if (moment == "none:always_up" || moment == "none:never_up") {
    if (!azimuth.empty()) throw std::runtime_error("azimuth of a missing event");
    return std::nullopt;
  }
  return ReferenceEvent{parseNumber<std::int64_t>(moment), parseNumber<double>(azimuth)};
}

// Reads the file; lines starting with '#' are its provenance.
std::vector<ReferenceRow> readReference() {
  const std::string path = std::string(VELKARIS_SOURCE_DIR) + "/data/reference_rise_set.csv";
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<ReferenceRow> rows;
  bool columnsSeen = false;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!columnsSeen) {
      if (line != kColumns) throw std::runtime_error("unexpected columns: " + line);
      columnsSeen = true;
      continue;
    }
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (!line.empty() && line.back() == ',') f.emplace_back();
    if (f.size() != 14) throw std::runtime_error("row without 14 fields: " + line);
    rows.push_back({f[0], f[1], parseNumber<double>(f[2]), parseNumber<double>(f[3]), f[4],
                    parseNumber<std::int64_t>(f[5]), parseEvent(f[6], f[7]), parseEvent(f[8], f[9]),
                    parseEvent(f[10], f[11]), parseEvent(f[12], f[13])});
  }
  return rows;
}

const std::vector<ReferenceRow>& reference() {
  static const std::vector<ReferenceRow> rows = readReference();
  return rows;
}

// The rise and set a search centred on the row's moment should record, taken from the reference
// events by the search's rule: of the events within 24 hours either side, the nearest rise and
// set before the moment, else after it; when both lie before, the first event after the moment
// takes the place of the recorded one of its kind. The file's moments keep every event at least
// 20 minutes from the moment and the window's edges, so the program's errors cannot move one.
struct ExpectedRecord {
  std::optional<ReferenceEvent> rise, set;
};

ExpectedRecord expectedRecord(const ReferenceRow& row) {
  const auto inWindow = [&row](const std::optional<ReferenceEvent>& event) {
    return event && std::llabs(event->moment - row.moment) <= kHalfWindowSeconds ? event : std::nullopt;
  };
  const auto previousRise = inWindow(row.previousRise), previousSet = inWindow(row.previousSet);
  const auto nextRise = inWindow(row.nextRise), nextSet = inWindow(row.nextSet);
  ExpectedRecord expected{previousRise ? previousRise : nextRise, previousSet ? previousSet : nextSet};
  if (previousRise && previousSet) {
    if (nextRise && (!nextSet || nextRise->moment < nextSet->moment))
      expected.rise = nextRise;
    else if (nextSet)
      expected.set = nextSet;
  }
  return expected;
}

// Difference of two azimuths, degrees, -180 to 180.
double azimuthDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// Largest errors allowed in a rise or set instant (seconds) and azimuth (degrees).
struct Tolerance {
  double seconds;
  double degrees;
};

// A time error is an altitude error divided by the rate at which the body's altitude changes
// at the horizon, 15 deg/h x cos(latitude) x sin(azimuth): the same error in the theory's place
// costs more time where the body crosses the horizon at a shallow slant, so places at 60 degrees
// and above have their own bounds.
constexpr double kHighLatitude = 60.0;

struct BodyCase {
  const char* body;
  RiseSetRecord (*search)(double latitude, double longitude, std::int64_t moment);
  Tolerance belowHighLatitude;
  Tolerance highLatitude;
};

void PrintTo(const BodyCase& c, std::ostream* out) { *out << c.body; }

RiseSetRecord sunSearch(double latitude, double longitude, std::int64_t moment) {
  SunRise sun;
  sun.calculate(latitude, longitude, moment);
  return sun;
}

RiseSetRecord moonSearch(double latitude, double longitude, std::int64_t moment) {
  MoonRise moon;
  moon.calculate(latitude, longitude, moment);
  return moon;
}

// Searches where the body only grazes its threshold: its rise or set may be missing or extra,
// and a found one is not held to the bounds (a change of altitude smaller than the theory's error
// moves it by many minutes, or makes it vanish).
struct Graze {
  const char* body;
  const char* place;
  const char* momentUtc;
};
constexpr Graze kGrazes[] = {
    // The Sun is up for 14 minutes and its centre climbs 0.55' above its threshold, less than
    // the error of the solar series; the program's set falls 215 s late.
    {"sun", "Tromso", "2024-01-15T12:00:00Z"},
};

bool isGraze(const ReferenceRow& row) {
  for (const Graze& graze : kGrazes)
    if (row.body == graze.body && row.place == graze.place && row.momentUtc == graze.momentUtc) return true;
  return false;
}

struct Comparison {
  ErrorSpread seconds, degrees;
};

// Compares one kind of event (rise or set) of a record with the reference.
void compareEvent(const char* kind, const ReferenceRow& row, bool found, std::int64_t moment, float azimuth,
                  const std::optional<ReferenceEvent>& expected, const Tolerance& tolerance, Comparison& comparison) {
  const std::string where = row.body + " " + kind + " at " + row.place + ", " + row.momentUtc;
  if (isGraze(row)) {
    if (found && expected)
      std::printf("listed graze, %s: %+lld s, %+.3f deg\n", where.c_str(),
                  static_cast<long long>(moment - expected->moment), azimuthDifference(azimuth, expected->azimuth));
    return;
  }
  if (found != expected.has_value()) {
    ADD_FAILURE() << where << (found ? ": extra event at " + std::to_string(moment) : ": missing");
    return;
  }
  if (!found) return;
  const double timeError = static_cast<double>(moment - expected->moment);
  const double azimuthError = azimuthDifference(azimuth, expected->azimuth);
  comparison.seconds.add(timeError);
  comparison.degrees.add(azimuthError);
  EXPECT_LE(std::fabs(timeError), tolerance.seconds) << where << ": " << moment << " for " << expected->moment;
  EXPECT_LE(std::fabs(azimuthError), tolerance.degrees) << where << ": " << azimuth << " for " << expected->azimuth;
}

void printComparison(const char* body, const char* places, const Comparison& comparison) {
  std::printf("%s, %s: %d events; time error max %.0f s, RMS %.1f s; azimuth error max %.3f deg, RMS %.3f deg\n",
              body, places, comparison.seconds.count, comparison.seconds.max, comparison.seconds.rms(),
              comparison.degrees.max, comparison.degrees.rms());
}

class RiseSetReference : public testing::TestWithParam<BodyCase> {};

TEST_P(RiseSetReference, EventsAgreeWithTheReferenceEphemeris) {
  const BodyCase& c = GetParam();
  Comparison low, high;
  int searches = 0;
  for (const ReferenceRow& row : reference()) {
    if (row.body != c.body) continue;
    ++searches;
    const bool isHigh = std::fabs(row.latitude) >= kHighLatitude;
    const Tolerance& tolerance = isHigh ? c.highLatitude : c.belowHighLatitude;
    Comparison& comparison = isHigh ? high : low;
    const RiseSetRecord record = c.search(row.latitude, row.longitude, row.moment);
    const ExpectedRecord expected = expectedRecord(row);
    compareEvent("rise", row, record.riseFound, record.riseMoment, record.riseAzimuth, expected.rise, tolerance,
                 comparison);
    compareEvent("set", row, record.setFound, record.setMoment, record.setAzimuth, expected.set, tolerance,
                 comparison);
  }
  Comparison all = low;
  all.seconds.add(high.seconds);
  all.degrees.add(high.degrees);
  printComparison(c.body, "latitude below 60 degrees", low);
  printComparison(c.body, "latitude 60 degrees and above", high);
  printComparison(c.body, "all places", all);
  EXPECT_EQ(searches, 26 * 12);  // places x months
}

// Each bound is set a little above the largest error seen over the grid (python3-ephem 4.1.4).
INSTANTIATE_TEST_SUITE_P(
    Bodies, RiseSetReference,
    testing::Values(
        // The solar series is good to about an arcminute, 4 s of time where the Sun rises
        // steeply. Largest errors: 7 s and 0.025 deg below 60 degrees, 25 s and 0.096 deg above
        // (Rothera in January, where the Sun rises at azimuth 170).
        BodyCase{"sun", &sunSearch, {10, 0.04}, {30, 0.12}},
        // The truncated lunar series errs by up to a quarter of a degree in its place (one
        // minute of time where the Moon rises steeply), and the search ignores the Moon's motion
        // of 35" in the 69 s between UTC and dynamical time and takes the parallax of the
        // window's end for every hour. Largest errors: 93 s and 0.27 deg below 60 degrees,
        // 224 s and 0.80 deg above (Tromso, the Moon setting at azimuth 211).
        BodyCase{"moon", &moonSearch, {100, 0.3}, {240, 0.9}}),
    [](const testing::TestParamInfo<BodyCase>& testCase) { return std::string(testCase.param.body); });

}  // namespace
