// The events only the list of events holds, against an independent ephemeris: the golden and the
// blue hour, the Sun through a chosen altitude, and the risings and settings of the Sun and the
// Moon at the horizon lowered by the dip of an elevation, for every day of 2026 at 12 places from
// the equator to 70 degrees, from data/reference_events.csv (PyEphem 4.1.4 set to the same
// definitions; written by tools/reference_events.py, provenance in the file's header). The other
// events are held to PyEphem by tests/almanac/reference_almanac_test.cpp.
//
// The table is asked for the events as --events asks for them (almanacSettings, eventsOfDays),
// with --altitude 20 and each place's --elevation; each kind is matched to the union of the
// reference crossings that define it (golden_hour_start: rising through -4 or setting through +6).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "almanac/event_list.h"
#include "almanac/reference_matching.h"
#include "almanac/event_queries.h"
#include "csv_rows.h"

namespace {

using namespace reference_matching;

constexpr double kChosenAltitude = 20.0;
constexpr double kSunTolerance = 5.0;   // seconds
constexpr double kBandTolerance = 10.0;  // golden, blue, chosen altitude
constexpr double kMoonTolerance = 10.0;
constexpr double kGrazeTolerance = 120.0;

struct Place {
  std::string name;
  double latitude;
  double longitude;
  double zoneHours;
  double elevationMetres;
};

struct Reference {
  std::vector<Place> places;
  std::map<std::pair<int, std::string>, std::vector<ReferenceEvent>> events;  // (place, code)
};

Reference readReference() {
  Reference reference;
  for (const CsvRow& fields : csvRows(VELKARIS_REFERENCE_EVENTS_CSV, ColumnNames::None)) {
    if (fields.size() == 7 && fields[0] == "place") {
      reference.places.push_back(
          {fields[2], std::stod(fields[3]), std::stod(fields[4]), std::stod(fields[5]), std::stod(fields[6])});
    } else if (fields.size() == 5) {
      reference.events[{std::stoi(fields[0]), fields[1]}].push_back(
          {std::stod(fields[2]), std::stod(fields[3]), std::stod(fields[4])});
    }
  }
  return reference;
}

// Each kind of the list, the reference codes whose crossings define it, and its tolerance.
struct KindDefinition {
  const char* key;
  std::vector<std::string> codes;
  double tolerance;
  bool grazesApart;
};

const std::vector<KindDefinition>& kindDefinitions() {
  static const std::vector<KindDefinition> kinds = {
      {"golden_hour_start", {"S-4R", "S6S"}, kBandTolerance, false},
      {"golden_hour_end", {"S6R", "S-4S"}, kBandTolerance, false},
      {"blue_hour_start", {"S-6R", "S-4S"}, kBandTolerance, false},
      {"blue_hour_end", {"S-4R", "S-6S"}, kBandTolerance, false},
      {"altitude_rising", {"S20R"}, kBandTolerance, false},
      {"altitude_setting", {"S20S"}, kBandTolerance, false},
      {"sunrise", {"SdR"}, kSunTolerance, false},
      {"sunset", {"SdS"}, kSunTolerance, false},
      {"moonrise", {"MdR"}, kMoonTolerance, true},
      {"moonset", {"MdS"}, kMoonTolerance, true},
  };
  return kinds;
}

Comparison compareAll(const Reference& reference) {
  Comparison out;
  for (std::size_t p = 0; p < reference.places.size(); ++p) {
    const Place& place = reference.places[p];
    const std::vector<std::int64_t> boundaries = dayBoundaries2026(place.zoneHours);
    almanac::EventDefinitions definitions;
    definitions.altitudesDeg = {kChosenAltitude};
    definitions.elevationMetres = place.elevationMetres;
    const auto days = almanac::computeAlmanac({place.latitude, place.longitude}, boundaries,
                                              almanac::almanacSettings(definitions, almanac::listedKinds({}, definitions)));
    const std::vector<almanac::Event> events = almanac::eventsOfDays(days);
    for (const KindDefinition& kind : kindDefinitions()) {
      std::vector<ReferenceEvent> expected;
      for (const std::string& code : kind.codes) {
        const auto found = reference.events.find({static_cast<int>(p), code});
        if (found != reference.events.end()) expected.insert(expected.end(), found->second.begin(), found->second.end());
      }
      Computed computed;
      for (const almanac::Event& event : events) {
        if (almanac::eventKey(event.kind) == std::string(kind.key)) {
          computed.push_back({event.at.unixSecondsReal(), event.azimuthDeg.value_or(-1.0), 0.0});
        }
      }
      compareKind(place.name, kind.key, expected, computed, static_cast<double>(boundaries.front()),
                  static_cast<double>(boundaries.back()), kind.tolerance, kind.grazesApart, out);
    }
  }
  return out;
}

class ReferenceEvents : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const Reference reference = readReference();
    placeCount_ = reference.places.size();
    comparison_ = new Comparison(compareAll(reference));
    std::printf("Against PyEphem, %zu places, 2026 (errors in seconds; azimuths in degrees):\n", placeCount_);
    std::printf("  %-18s  count     max      RMS  tolerance  max azimuth error\n", "event");
    printStatistics(*comparison_, 18);
    printGrazes(*comparison_);
  }
  static void TearDownTestSuite() {
    delete comparison_;
    comparison_ = nullptr;
  }

  static inline std::size_t placeCount_ = 0;
  static inline Comparison* comparison_ = nullptr;
};

TEST_F(ReferenceEvents, CoversTenPlacesOrMoreFromTheEquatorToSeventyDegrees) {
  EXPECT_GE(placeCount_, 10u);
}

TEST_F(ReferenceEvents, EveryKindWithinItsTolerance) {
  for (const KindDefinition& kind : kindDefinitions()) {
    const KindStatistics& s = comparison_->statistics[kind.key];
    EXPECT_GT(s.count, 1000) << kind.key;
    EXPECT_LE(s.maxError, kind.tolerance) << kind.key;
    EXPECT_LE(s.maxValueError, kind.grazesApart ? 0.03 : 0.01) << kind.key;
  }
}

TEST_F(ReferenceEvents, MoonGrazesWithinTwoMinutes) {
  expectGrazesWithin(*comparison_, kGrazeTolerance);
}

TEST_F(ReferenceEvents, NoMissingOrExtraEvents) {
  expectNoMismatches(*comparison_);
}

}  // namespace
