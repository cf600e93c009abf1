#pragma once
// Matching computed events to reference events of an independent ephemeris, kind by kind: each
// reference event to the nearest computed one not yet taken, with the errors gathered per kind,
// the Moon's grazes listed apart, and every event that one side has and the other has not.
// Shared by the reference tests of the table of days and of the list of events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "location/civil_time.h"

namespace reference_matching {

// The reference files hold the events of 2026.
constexpr std::int64_t k2026January1 = 1767225600;  // 00:00 UTC
constexpr int kDays = 365;

// Events within this many seconds of the span's ends are left out (either side may hold them).
constexpr double kEdgeMargin = 60.0;
// Reference and computed events further apart than this are not the same event.
constexpr double kMatchWindow = 1800.0;
// The altitude's rate below which a Moon event is a graze, arcminutes per minute: there 1" of
// altitude is 2 s of time or more.
constexpr double kGrazeRate = 0.5;

struct ReferenceEvent {
  double utc;
  double value;  // azimuth, altitude, phase number or fraction
  double rate;   // arcminutes per minute; 0 when not given
};

// The computed events of one kind, from every day.
using Computed = std::vector<ReferenceEvent>;

// Errors of one kind over every place.
struct KindStatistics {
  int count = 0;
  double maxError = 0.0;
  double sumSquares = 0.0;
  double maxValueError = 0.0;  // azimuth or altitude, degrees
  void add(double error, double valueError) {
    ++count;
    maxError = std::max(maxError, std::fabs(error));
    sumSquares += error * error;
    maxValueError = std::max(maxValueError, std::fabs(valueError));
  }
  double rms() const { return count ? std::sqrt(sumSquares / count) : 0.0; }
};

struct Graze {
  std::string place;
  std::string kind;
  double utc;
  double rate;
  double error;
};

struct Mismatch {
  std::string place;
  std::string kind;
  double utc;
  const char* what;  // "missing" (in the reference only) or "extra" (computed only)
};

struct Comparison {
  std::map<std::string, KindStatistics> statistics;  // kind code -> errors (grazes apart)
  std::map<std::string, double> tolerances;
  std::vector<Graze> grazes;
  std::vector<Mismatch> mismatches;
};

inline bool inSpan(double utc, double first, double last) {
  return utc >= first + kEdgeMargin && utc < last - kEdgeMargin;
}

// Matches reference to computed events of one kind over [first, last): each reference event to
// the nearest computed one not yet taken, within kMatchWindow. With `grazesApart`, a reference
// event whose rate is below `grazeRate` is a graze.
inline void compareKind(const std::string& place, const std::string& kind, const std::vector<ReferenceEvent>& reference,
                 const Computed& computed, double first, double last, double tolerance, bool grazesApart,
                 Comparison& out, double grazeRate = kGrazeRate) {
  out.tolerances[kind] = tolerance;
  std::vector<bool> taken(computed.size(), false);
  for (const ReferenceEvent& r : reference) {
    if (!inSpan(r.utc, first, last)) continue;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < computed.size(); ++i) {
      if (taken[i] || std::fabs(computed[i].utc - r.utc) > kMatchWindow) continue;
      if (!best || std::fabs(computed[i].utc - r.utc) < std::fabs(computed[*best].utc - r.utc)) best = i;
    }
    if (!best) {
      out.mismatches.push_back({place, kind, r.utc, "missing"});
      continue;
    }
    taken[*best] = true;
    const double error = computed[*best].utc - r.utc;
    double valueError = computed[*best].value - r.value;
    valueError = std::remainder(valueError, 360.0);
    if (grazesApart && r.rate < grazeRate) {
      out.grazes.push_back({place, kind, r.utc, r.rate, error});
    } else {
      out.statistics[kind].add(error, valueError);
    }
  }
  for (std::size_t i = 0; i < computed.size(); ++i) {
    if (!taken[i] && inSpan(computed[i].utc, first, last)) {
      out.mismatches.push_back({place, kind, computed[i].utc, "extra"});
    }
  }
}

// The Unix seconds of the local midnights that bound the days of 2026, the first of January to
// the first of January 2027, at a place kept at a standard offset of `zoneHours` from UTC.
inline std::vector<std::int64_t> dayBoundaries2026(double zoneHours) {
  const auto zoneSeconds = static_cast<std::int64_t>(std::llround(zoneHours * 3600.0));
  std::vector<std::int64_t> boundaries;
  for (int day = 0; day <= kDays; ++day) boundaries.push_back(k2026January1 - zoneSeconds + day * 86400LL);
  return boundaries;
}

inline std::string dateText(double utc) {
  return formatTime(utcRecordFromMoment(static_cast<std::int64_t>(std::floor(utc)))) + " UTC";
}

// Prints each kind's figures, one a line: the count, the largest and the RMS error, the
// tolerance and the largest value error; the kind's name padded to `kindWidth`.
inline void printStatistics(const Comparison& comparison, int kindWidth) {
  for (const auto& [kind, s] : comparison.statistics) {
    std::printf("  %-*s %6d %8.3f %8.3f %8.1f    %.5f\n", kindWidth, kind.c_str(), s.count, s.maxError, s.rms(),
                comparison.tolerances.at(kind), s.maxValueError);
  }
}

// Prints the Moon's grazes of a comparison, which its figures leave out, one a line.
inline void printGrazes(const Comparison& comparison) {
  std::printf("Moon grazes (altitude rate below %.1f'/min), not in the figures above: %zu\n", kGrazeRate,
              comparison.grazes.size());
  for (const Graze& g : comparison.grazes) {
    std::printf("  %-15s %s %s rate %.2f'/min error %+.3f s\n", g.place.c_str(), g.kind.c_str(),
                dateText(g.utc).c_str(), g.rate, g.error);
  }
}

// Fails for every graze further than `tolerance` seconds from its reference event.
inline void expectGrazesWithin(const Comparison& comparison, double tolerance) {
  for (const Graze& g : comparison.grazes) {
    EXPECT_LE(std::fabs(g.error), tolerance) << g.place << " " << g.kind << " " << dateText(g.utc);
  }
}

// Fails for every event that one side has and the other has not.
inline void expectNoMismatches(const Comparison& comparison) {
  for (const Mismatch& m : comparison.mismatches) {
    ADD_FAILURE() << m.place << " " << m.kind << " " << dateText(m.utc) << ": " << m.what;
  }
}

}  // namespace reference_matching
