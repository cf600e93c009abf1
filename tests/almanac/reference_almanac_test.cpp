// The table of days against an independent ephemeris: every event of 2026 at 24 places from the
// equator to 70 degrees, both hemispheres, from data/reference_almanac.csv (PyEphem 4.1.4 set to
// the same definitions; written by tools/reference_almanac.py, provenance in the file's header).
//
// Each place's days run from local midnight at its standard offset. Events are matched kind by
// kind to the nearest reference event; the suite prints, per kind, the count and the largest and
// RMS error. Moon events where the Moon grazes the horizon are listed apart: those through which
// its altitude moves slower than kGrazeRate, where the two ephemerides' few arcseconds of
// disagreement in the Moon's place (Meeus chapter 47 is good to about 10") become many seconds
// of time. Sun events are held to their tolerance everywhere, grazes included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "location/civil_time.h"
#include "almanac/reference_matching.h"
#include "csv_rows.h"

namespace {

using namespace reference_matching;
using almanac::AlmanacDay;
using almanac::DayEvents;

constexpr double kSunTolerance = 5.0;       // seconds
constexpr double kTwilightTolerance = 10.0;
constexpr double kMoonTolerance = 10.0;
constexpr double kGrazeTolerance = 120.0;   // grazes: listed, and held to this to catch faults
constexpr double kTransitAltitudeTolerance = 0.001;  // degrees
// Azimuths, degrees: the Moon's moves up to 0.004 degrees a second near the horizon at high
// latitude, a few seconds of disagreement in time.
constexpr double kSunAzimuthTolerance = 0.01;
constexpr double kMoonAzimuthTolerance = 0.03;
constexpr double kIlluminationTolerance = 0.0001;
// Principal phases, seconds of TT: Meeus chapter 47 is good to about 10" in longitude, which the
// Moon covers relative to the Sun in 20 s.
constexpr double kPhaseTolerance = 30.0;

struct Place {
  std::string name;
  double latitude;
  double longitude;
  double zoneHours;
};

struct Reference {
  std::vector<Place> places;
  std::map<std::pair<int, std::string>, std::vector<ReferenceEvent>> events;  // (place, kind); place -1: phases
};

Reference readReference() {
  Reference reference;
  for (const CsvRow& fields : csvRows(VELKARIS_REFERENCE_ALMANAC_CSV, ColumnNames::None)) {
    if (fields.size() == 6 && fields[0] == "place") {
      reference.places.push_back({fields[2], std::stod(fields[3]), std::stod(fields[4]), std::stod(fields[5])});
    } else if (fields.size() >= 4) {
      const int place = fields[0] == "-" ? -1 : std::stoi(fields[0]);
      const double rate = fields.size() > 4 && !fields[4].empty() ? std::stod(fields[4]) : 0.0;
      reference.events[{place, fields[1]}].push_back({std::stod(fields[2]), std::stod(fields[3]), rate});
    }
  }
  return reference;
}

// One kind of horizon event: its code in the file, its list in a day and its tolerances.
struct HorizonKind {
  const char* code;
  DayEvents AlmanacDay::*member;
  double tolerance;         // seconds
  double azimuthTolerance;  // degrees
  bool grazesApart;
};

const HorizonKind kHorizonKinds[] = {
    {"AD", &AlmanacDay::astronomicalDawn, kTwilightTolerance, kSunAzimuthTolerance, false},
    {"ND", &AlmanacDay::nauticalDawn, kTwilightTolerance, kSunAzimuthTolerance, false},
    {"CD", &AlmanacDay::civilDawn, kTwilightTolerance, kSunAzimuthTolerance, false},
    {"SR", &AlmanacDay::sunrise, kSunTolerance, kSunAzimuthTolerance, false},
    {"SS", &AlmanacDay::sunset, kSunTolerance, kSunAzimuthTolerance, false},
    {"CK", &AlmanacDay::civilDusk, kTwilightTolerance, kSunAzimuthTolerance, false},
    {"NK", &AlmanacDay::nauticalDusk, kTwilightTolerance, kSunAzimuthTolerance, false},
    {"AK", &AlmanacDay::astronomicalDusk, kTwilightTolerance, kSunAzimuthTolerance, false},
    {"MR", &AlmanacDay::moonrise, kMoonTolerance, kMoonAzimuthTolerance, true},
    {"MS", &AlmanacDay::moonset, kMoonTolerance, kMoonAzimuthTolerance, true},
};

Comparison compareAll(const Reference& reference) {
  Comparison out;
  for (std::size_t p = 0; p < reference.places.size(); ++p) {
    const Place& place = reference.places[p];
    const std::vector<std::int64_t> boundaries = dayBoundaries2026(place.zoneHours);
    const std::vector<AlmanacDay> days =
        almanac::computeAlmanac({place.latitude, place.longitude}, boundaries);
    const auto first = static_cast<double>(boundaries.front());
    const auto last = static_cast<double>(boundaries.back());
    const auto referenceOf = [&](const char* kind) -> const std::vector<ReferenceEvent>& {
      static const std::vector<ReferenceEvent> none;
      const auto found = reference.events.find({static_cast<int>(p), kind});
      return found == reference.events.end() ? none : found->second;
    };

    for (const HorizonKind& kind : kHorizonKinds) {
      Computed computed;
      for (const AlmanacDay& day : days) {
        for (const almanac::Event& e : (day.*kind.member).events) {
          computed.push_back({e.at.unixSecondsReal(), e.azimuthDeg.value(), 0.0});
        }
      }
      compareKind(place.name, kind.code, referenceOf(kind.code), computed, first, last, kind.tolerance,
                  kind.grazesApart, out);
    }

    Computed noons;
    Computed illumination;
    for (const AlmanacDay& day : days) {
      if (day.solarNoon) noons.push_back({day.solarNoon->at.unixSecondsReal(), day.solarNoon->altitudeDeg.value(), 0.0});
      illumination.push_back({day.moonIlluminationTime.unixSecondsReal(), day.moonIlluminatedFraction, 0.0});
    }
    compareKind(place.name, "SN", referenceOf("SN"), noons, first, last, kSunTolerance, false, out);
    if (p == 0) compareKind(place.name, "IL", referenceOf("IL"), illumination, first, last, kSunTolerance, false, out);
    if (p == 0) {
      // The phases compared in TT, each side's instant plus its own Delta T (the reference rows
      // carry PyEphem's, 74.0 s in 2026 against the program's 69.1 s), which leaves the
      // difference of the two Moon theories.
      Computed phases;
      for (const AlmanacDay& day : days) {
        for (const almanac::Event& e : day.phases) {
          const double quarter = almanac::phaseQuarter(e.kind).value();
          phases.push_back({e.at.unixSecondsReal() + e.at.ttMinusUtcSeconds(), quarter, 0.0});
        }
      }
      std::vector<ReferenceEvent> referencePhases = reference.events.at({-1, "PH"});
      for (ReferenceEvent& r : referencePhases) r.utc += r.rate;
      compareKind("(geocentric)", "PH", referencePhases, phases, first + 120.0, last - 120.0, kPhaseTolerance, false,
                  out);
    }
  }
  return out;
}

class ReferenceAlmanac : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const Reference reference = readReference();
    placeCount_ = reference.places.size();
    comparison_ = new Comparison(compareAll(reference));
    std::printf("Against PyEphem, %zu places, 2026 (errors in seconds, PH in TT; value: azimuth, or\n"
                "altitude for SN, fraction for IL, phase number for PH):\n", placeCount_);
    std::printf("  kind  count     max      RMS   tolerance  max value error\n");
    printStatistics(*comparison_, 4);
    printGrazes(*comparison_);
    for (const Mismatch& m : comparison_->mismatches) {
      std::printf("  %s %s %s: %s\n", m.place.c_str(), m.kind.c_str(), dateText(m.utc).c_str(), m.what);
    }
  }
  static void TearDownTestSuite() {
    delete comparison_;
    comparison_ = nullptr;
  }

  static void expectKindsWithin(std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds) {
      const KindStatistics& s = comparison_->statistics.at(kind);
      EXPECT_GT(s.count, 0) << kind;
      EXPECT_LE(s.maxError, comparison_->tolerances.at(kind)) << kind;
    }
  }

  static inline std::size_t placeCount_ = 0;
  static inline Comparison* comparison_ = nullptr;
};

TEST_F(ReferenceAlmanac, CoversTwentyPlacesOrMore) { EXPECT_GE(placeCount_, 20u); }

TEST_F(ReferenceAlmanac, SunriseSunsetAndTransitWithinFiveSeconds) { expectKindsWithin({"SR", "SS", "SN"}); }

TEST_F(ReferenceAlmanac, TwilightsWithinTenSeconds) { expectKindsWithin({"AD", "ND", "CD", "CK", "NK", "AK"}); }

TEST_F(ReferenceAlmanac, MoonriseMoonsetWithinTenSecondsExceptGrazes) { expectKindsWithin({"MR", "MS"}); }

TEST_F(ReferenceAlmanac, GrazesWithinTwoMinutes) {
  expectGrazesWithin(*comparison_, kGrazeTolerance);
}

TEST_F(ReferenceAlmanac, NoMissingOrExtraEvents) {
  expectNoMismatches(*comparison_);
}

TEST_F(ReferenceAlmanac, AzimuthsAndNoonAltitudes) {
  for (const HorizonKind& kind : kHorizonKinds) {
    EXPECT_LE(comparison_->statistics.at(kind.code).maxValueError, kind.azimuthTolerance) << kind.code;
  }
  EXPECT_LE(comparison_->statistics.at("SN").maxValueError, kTransitAltitudeTolerance);
}

TEST_F(ReferenceAlmanac, IlluminatedFractionAtSolarNoon) {
  EXPECT_GE(comparison_->statistics.at("IL").count, kDays - 1);
  EXPECT_LE(comparison_->statistics.at("IL").maxValueError, kIlluminationTolerance);
}

TEST_F(ReferenceAlmanac, PrincipalPhasesWithinHalfAMinute) {
  const KindStatistics& s = comparison_->statistics.at("PH");
  EXPECT_GE(s.count, 49);
  EXPECT_LE(s.maxError, kPhaseTolerance);
  EXPECT_EQ(s.maxValueError, 0.0);  // the same kind of phase
}

}  // namespace
