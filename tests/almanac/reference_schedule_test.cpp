// The schedule's events and the Moon's look against independent ephemerides, for every day of
// 2026 at 12 places from the equator to 70 degrees: data/reference_schedule.csv (PyEphem 4.1.4
// set to the same definitions, written by tools/reference_schedule.py) and
// data/reference_moon_look.csv (astronomy-engine, written by tools/reference_astronomy_engine.js);
// provenance in the files' headers.
//
// The table is asked for the events with the reference's values: Sun altitudes -8.5, -3, +10,
// shadow ratios 1 and 2, Moon altitudes 5 and 20, Sun azimuths 100, 180, 250, Moon azimuths 120
// and 270. The dark windows are made from the reference's crossings of -18 degrees, of the
// moonrise altitude and (with the fraction 0.25) of the illuminated fraction, each condition's
// state at the start read from its first change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "almanac/event_list.h"
#include "almanac/event_queries.h"
#include "almanac/moon_look.h"
#include "almanac/reference_matching.h"
#include "almanac/schedule_events.h"
#include "csv_rows.h"

namespace {

using namespace reference_matching;
using almanac::EventKind;

constexpr double kSunTolerance = 1.0;   // seconds
constexpr double kMoonTolerance = 5.0;
constexpr double kDarkFraction = 0.25;
// An azimuth passed slowly (the Moon near the equator moving almost along the vertical of the
// west point): below 1'/min of the crossed quantity a second is less than 1" of the sky, and the
// Moon's theory is good to a few arcseconds.
constexpr double kAzimuthGrazeRate = 1.0;
// A window bounded by the illuminated fraction's crossing: the fraction moves about 1e-6 a
// second there, and the two programs' fractions agree to about 2e-5.
constexpr double kFractionTolerance = 30.0;
const std::vector<double> kSunAltitudes = {-8.5, -3.0, 10.0};
const std::vector<double> kShadowRatios = {1.0, 2.0};
const std::vector<double> kMoonAltitudes = {5.0, 20.0};
const std::vector<double> kSunAzimuths = {100.0, 180.0, 250.0};
const std::vector<double> kMoonAzimuths = {120.0, 270.0};

struct Place {
  std::string name;
  double latitude;
  double longitude;
  double zoneHours;
};

struct LookRow {
  double utc;
  int place;
  std::vector<double> values;
};

struct Reference {
  std::vector<Place> places;
  std::map<std::pair<std::string, std::string>, std::vector<ReferenceEvent>> events;  // (place, code)
  std::vector<LookRow> pyephemLook;  // bright limb, parallactic, libration lon, lat
  std::vector<LookRow> engineLook;   // bright limb, parallactic, libration lon, lat, axis
};

double numberOr(const std::string& text, double otherwise) { return text.empty() ? otherwise : std::stod(text); }

const Reference& reference() {
  static const Reference loaded = [] {
    Reference r;
    for (const CsvRow& f : csvRows(VELKARIS_REFERENCE_SCHEDULE_CSV, ColumnNames::None)) {
      if (f[0] == "place") {
        r.places.push_back({f[2], std::stod(f[3]), std::stod(f[4]), std::stod(f[5])});
      } else if (f[0] == "look") {
        r.pyephemLook.push_back({std::stod(f[3]), std::stoi(f[2]),
                                 {std::stod(f[4]), std::stod(f[5]), std::stod(f[6]), std::stod(f[7])}});
      } else if (f.size() == 5) {
        // A rate left empty (transits) is no graze.
        r.events[{f[0], f[1]}].push_back({std::stod(f[2]), std::stod(f[3]), numberOr(f[4], 100.0)});
      }
    }
    for (const CsvRow& f : csvRows(VELKARIS_REFERENCE_MOON_LOOK_CSV, ColumnNames::FirstRow)) {
      r.engineLook.push_back({std::stod(f[1]), std::stoi(f[2]),
                              {std::stod(f[3]), std::stod(f[4]), std::stod(f[5]), std::stod(f[6]), std::stod(f[7])}});
    }
    return r;
  }();
  return loaded;
}

std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// What the table computes for the schedule's kinds with the reference's values, as a run works
// it out (almanacSettings).
almanac::AlmanacSettings scheduleSettings() {
  almanac::EventDefinitions definitions;
  definitions.altitudesDeg = kSunAltitudes;
  definitions.shadowRatios = kShadowRatios;
  definitions.moonAltitudesDeg = kMoonAltitudes;
  definitions.sunAzimuthsDeg = kSunAzimuths;
  definitions.moonAzimuthsDeg = kMoonAzimuths;
  const EventKind kinds[] = {EventKind::SolarMidnight, EventKind::MoonTransit, EventKind::MoonLowerTransit,
                             EventKind::AltitudeRising, EventKind::AltitudeSetting, EventKind::ShadowRatioMorning,
                             EventKind::ShadowRatioAfternoon, EventKind::MoonAltitudeRising,
                             EventKind::MoonAltitudeSetting, EventKind::SunAzimuth, EventKind::MoonAzimuth,
                             EventKind::DarkBegin, EventKind::DarkEnd};
  return almanac::almanacSettings(definitions, kinds);
}

// One computed kind against the reference codes that define it.
struct KindCheck {
  std::string name;  // the statistics' name
  std::vector<std::string> codes;
  double tolerance;
  bool grazesApart;
  std::function<bool(const almanac::Event&)> matches;
  std::function<double(const almanac::Event&)> value;  // compared with the reference's value
  double grazeRate = kGrazeRate;
};

double altitudeOf(const almanac::Event& e) { return e.altitudeDeg.value_or(-999.0); }
double azimuthOf(const almanac::Event& e) { return e.azimuthDeg.value_or(-999.0); }
bool near(std::optional<double> value, double wanted) { return value && std::fabs(*value - wanted) < 1e-9; }

std::vector<KindCheck> kindChecks() {
  const auto kindIs = [](EventKind kind) { return [kind](const almanac::Event& e) { return e.kind == kind; }; };
  std::vector<KindCheck> checks = {
      {"solar_midnight", {"SL"}, kSunTolerance, false, kindIs(EventKind::SolarMidnight), altitudeOf},
      {"moon_transit", {"MT"}, kMoonTolerance, false, kindIs(EventKind::MoonTransit), altitudeOf},
      {"moon_lower_transit", {"ML"}, kMoonTolerance, false, kindIs(EventKind::MoonLowerTransit), altitudeOf},
  };
  for (const double level : kSunAltitudes) {
    for (const bool rising : {true, false}) {
      const EventKind kind = rising ? EventKind::AltitudeRising : EventKind::AltitudeSetting;
      checks.push_back({std::string(almanac::eventKey(kind)) + " " + numberText(level),
                        {"S" + numberText(level) + (rising ? "R" : "S")}, kSunTolerance, true,
                        [kind, level](const almanac::Event& e) { return e.kind == kind && near(e.altitudeDeg, level); },
                        azimuthOf});
    }
  }
  for (const double k : kShadowRatios) {
    for (const bool morning : {true, false}) {
      const EventKind kind = morning ? EventKind::ShadowRatioMorning : EventKind::ShadowRatioAfternoon;
      checks.push_back({std::string(almanac::eventKey(kind)) + " " + numberText(k),
                        {"K" + numberText(k) + (morning ? "R" : "S")}, kSunTolerance, true,
                        [kind, k](const almanac::Event& e) { return e.kind == kind && near(e.shadowRatio, k); },
                        azimuthOf});
    }
  }
  for (const double level : kMoonAltitudes) {
    for (const bool rising : {true, false}) {
      const EventKind kind = rising ? EventKind::MoonAltitudeRising : EventKind::MoonAltitudeSetting;
      checks.push_back({std::string(almanac::eventKey(kind)) + " " + numberText(level),
                        {"M" + numberText(level) + (rising ? "R" : "S")}, kMoonTolerance, true,
                        [kind, level](const almanac::Event& e) { return e.kind == kind && near(e.altitudeDeg, level); },
                        azimuthOf});
    }
  }
  const auto azimuthChecks = [&](const std::vector<double>& azimuths, EventKind kind, const char* code, double tolerance) {
    for (const double azimuth : azimuths) {
      checks.push_back({std::string(almanac::eventKey(kind)) + " " + numberText(azimuth), {code + numberText(azimuth)},
                        tolerance, true,
                        [kind, azimuth](const almanac::Event& e) {
                          return e.kind == kind && std::fabs(std::remainder(azimuthOf(e) - azimuth, 360.0)) < 1e-6;
                        },
                        altitudeOf, kAzimuthGrazeRate});
    }
  };
  azimuthChecks(kSunAzimuths, EventKind::SunAzimuth, "A", kSunTolerance);
  azimuthChecks(kMoonAzimuths, EventKind::MoonAzimuth, "B", kMoonTolerance);
  return checks;
}

// The reference's dark window events of a place, from its crossings.
std::vector<ReferenceEvent> referenceDarkEvents(const std::string& place, bool withFraction, EventKind kind) {
  const Reference& r = reference();
  std::vector<almanac::DarkChange> changes;
  almanac::DarkConditions atStart;
  const auto add = [&](const std::string& where, const std::string& code, almanac::DarkCondition condition, bool holds,
                       bool& firstHolds, double& firstTime) {
    const auto found = r.events.find({where, code});
    if (found == r.events.end()) return;
    for (const ReferenceEvent& e : found->second) {
      changes.push_back({e.utc, condition, holds});
      if (e.utc < firstTime) {
        firstTime = e.utc;
        firstHolds = holds;
      }
    }
  };
  struct First {
    bool holds = false;
    double time = 1e300;
  } sun, moon, dim;
  add(place, "S-18S", almanac::DarkCondition::SunLow, true, sun.holds, sun.time);
  add(place, "S-18R", almanac::DarkCondition::SunLow, false, sun.holds, sun.time);
  add(place, "MdS", almanac::DarkCondition::MoonDown, true, moon.holds, moon.time);
  add(place, "MdR", almanac::DarkCondition::MoonDown, false, moon.holds, moon.time);
  if (withFraction) {
    add("-", "FS", almanac::DarkCondition::MoonDim, true, dim.holds, dim.time);
    add("-", "FR", almanac::DarkCondition::MoonDim, false, dim.holds, dim.time);
  }
  // Before its first change a condition stands the other way (polar summer: the Sun never low).
  atStart.sunLow = sun.time < 1e300 ? !sun.holds : false;
  atStart.moonDown = !moon.holds;
  atStart.moonDim = withFraction && !dim.holds;
  std::stable_sort(changes.begin(), changes.end(),
                   [](const almanac::DarkChange& a, const almanac::DarkChange& b) { return a.time < b.time; });
  std::vector<ReferenceEvent> events;
  for (const almanac::Event& e : almanac::darkWindowEvents(atStart, changes)) {
    if (e.kind == kind) events.push_back({e.at.unixSecondsReal(), 0.0, 100.0});
  }
  return events;
}

Comparison compareAll() {
  const Reference& r = reference();
  Comparison out;
  const std::vector<KindCheck> checks = kindChecks();
  for (std::size_t p = 0; p < r.places.size(); ++p) {
    const Place& place = r.places[p];
    const std::string index = std::to_string(p);
    const std::vector<std::int64_t> boundaries = dayBoundaries2026(place.zoneHours);
    const double first = static_cast<double>(boundaries.front());
    const double last = static_cast<double>(boundaries.back());
    almanac::AlmanacSettings settings = scheduleSettings();
    const auto events = almanac::eventsOfDays(almanac::computeAlmanac({place.latitude, place.longitude}, boundaries, settings));
    for (const KindCheck& check : checks) {
      std::vector<ReferenceEvent> expected;
      for (const std::string& code : check.codes) {
        const auto found = r.events.find({index, code});
        if (found != r.events.end()) expected.insert(expected.end(), found->second.begin(), found->second.end());
      }
      Computed computed;
      for (const almanac::Event& e : events) {
        if (check.matches(e)) computed.push_back({e.at.unixSecondsReal(), check.value(e), 0.0});
      }
      compareKind(place.name, check.name, expected, computed, first, last, check.tolerance, check.grazesApart, out,
                  check.grazeRate);
    }
    // The dark windows, with the Moon down alone and with the fraction.
    for (const bool withFraction : {false, true}) {
      settings.schedule.darkMoonFraction = withFraction ? std::optional(kDarkFraction) : std::nullopt;
      const auto dark = almanac::eventsOfDays(almanac::computeAlmanac({place.latitude, place.longitude}, boundaries, settings));
      for (const EventKind kind : {EventKind::DarkBegin, EventKind::DarkEnd}) {
        Computed computed;
        for (const almanac::Event& e : dark) {
          if (e.kind == kind) computed.push_back({e.at.unixSecondsReal(), 0.0, 0.0});
        }
        compareKind(place.name, std::string(almanac::eventKey(kind)) + (withFraction ? " fraction" : ""),
                    referenceDarkEvents(index, withFraction, kind), computed, first, last,
                    withFraction ? kFractionTolerance : kMoonTolerance, false, out);
      }
    }
  }
  return out;
}

class ReferenceSchedule : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    comparison_ = new Comparison(compareAll());
    std::printf("Against PyEphem, %zu places, 2026 (errors in seconds; values in degrees):\n", reference().places.size());
    std::printf("  %-28s  count     max      RMS  tolerance  max value error\n", "event");
    printStatistics(*comparison_, 28);
    std::printf("Grazes (the crossed quantity's rate below %.1f'/min for an altitude, %.1f'/min for an azimuth: an "
                "altitude barely reached, an azimuth passed slowly or turning back), not in the figures above:\n",
                kGrazeRate, kAzimuthGrazeRate);
    printGrazes(*comparison_);
  }
  static void TearDownTestSuite() {
    delete comparison_;
    comparison_ = nullptr;
  }
  static inline Comparison* comparison_ = nullptr;
};

TEST_F(ReferenceSchedule, CoversTwelvePlacesFromTheEquatorToSeventyDegrees) {
  ASSERT_EQ(reference().places.size(), 12u);
  EXPECT_LT(std::fabs(reference().places.front().latitude), 1.0);
  EXPECT_GT(std::fabs(reference().places.back().latitude), 69.0);
}

TEST_F(ReferenceSchedule, EveryKindWithinItsTolerance) {
  for (const KindCheck& check : kindChecks()) {
    const KindStatistics& s = comparison_->statistics[check.name];
    EXPECT_GT(s.count, 100) << check.name;
    EXPECT_LE(s.maxError, check.tolerance) << check.name;
    EXPECT_LE(s.maxValueError, check.tolerance == kSunTolerance ? 0.01 : 0.03) << check.name;
  }
  for (const char* dark : {"dark_begin", "dark_end", "dark_begin fraction", "dark_end fraction"}) {
    const KindStatistics& s = comparison_->statistics[dark];
    EXPECT_GT(s.count, 500) << dark;
    EXPECT_LE(s.maxError, comparison_->tolerances[dark]) << dark;
  }
}

TEST_F(ReferenceSchedule, MoonGrazesWithinTwoMinutes) {
  expectGrazesWithin(*comparison_, 120.0);
}

TEST_F(ReferenceSchedule, NoMissingOrExtraEvents) {
  expectNoMismatches(*comparison_);
}

// The Moon's look at 100 instants: the bright limb against both references; the parallactic
// angle, the libration and the axis against astronomy-engine (PyEphem's parallactic angle, and
// its libration, are printed beside them: its parallactic angle is not reckoned from the
// topocentric place).
TEST(ReferenceMoonLook, WithinATenthOfADegreeAndLibrationWithinFiveHundredths) {
  const Reference& r = reference();
  ASSERT_EQ(r.pyephemLook.size(), 100u);
  ASSERT_EQ(r.engineLook.size(), 100u);
  const auto lookAt = [&](const LookRow& row) {
    const Place& place = r.places.at(static_cast<std::size_t>(row.place));
    return almanac::moonLookAt({place.latitude, place.longitude}, Instant::fromUnixSecondsUtc(row.utc));
  };
  const auto angleError = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
  double worst[2][5] = {};
  for (int source = 0; source < 2; ++source) {
    const std::vector<LookRow>& rows = source == 0 ? r.pyephemLook : r.engineLook;
    for (const LookRow& row : rows) {
      const almanac::MoonLook look = lookAt(row);
      const double computed[5] = {look.brightLimbAngleDeg, look.parallacticAngleDeg, look.librationLongitudeDeg,
                                  look.librationLatitudeDeg, look.axisAngleDeg};
      for (std::size_t i = 0; i < row.values.size(); ++i) {
        worst[source][i] = std::max(worst[source][i], angleError(computed[i], row.values[i]));
      }
    }
  }
  std::printf("Moon look, largest errors, degrees: bright limb %.4f (PyEphem) %.4f (astronomy-engine); parallactic "
              "%.4f / %.4f; libration longitude %.4f / %.4f, latitude %.4f / %.4f; axis %.4f (astronomy-engine)\n",
              worst[0][0], worst[1][0], worst[0][1], worst[1][1], worst[0][2], worst[1][2], worst[0][3], worst[1][3],
              worst[1][4]);
  EXPECT_LE(worst[0][0], 0.1);
  EXPECT_LE(worst[1][0], 0.1);
  EXPECT_LE(worst[1][1], 0.1);
  EXPECT_LE(worst[1][2], 0.05);
  EXPECT_LE(worst[1][3], 0.05);
  EXPECT_LE(worst[1][4], 0.1);
}

}  // namespace
