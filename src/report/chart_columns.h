#pragma once
// What the chart of days (year_chart_svg.h) draws for each day, as plain values: when the Sun
// stands above each twilight altitude and above the horizon, when the Moon is up, the day's
// sunrise, sunset and solar noon, its new and full moons, and the zone's offset; every time as a
// local clock time in hours from the day's 00:00.
//
// The spans come from the day's crossing events alone (almanac.h): above an altitude from each
// rising through it to the next setting through it. Whether the day begins above the altitude is
// the first crossing's direction (a setting first: it begins above); a day without a crossing
// takes its DayState (above or below all day). So a polar night, a midnight sun and the steady
// days of the equator come out of the same rule, without sampling the Sun's altitude again.
//
// Clock hours: the local clock reading of an instant (UTC + the zone's offset at that instant)
// minus the day's local 00:00, clamped to 0..24. On a day whose clocks go forward the skipped
// hour belongs to the span across it; on a day whose clocks go back a repeated hour could run
// backwards, so each span's times are kept in order (a later time never above an earlier one).
#include <array>
#include <ctime>
#include <optional>
#include <vector>

#include "almanac/almanac.h"
#include "location/zone.h"

// An interval of one day in local clock hours, 0 <= from <= to <= 24.
struct ClockSpan {
  double from = 0.0;
  double to = 0.0;
};

// The altitudes of the chart's shades, darkest boundary first: above -18, -12, -6 degrees and
// above the horizon (the Sun's centre at -50'). The number of them the Sun is above is its shade:
// 0 night, 1 astronomical, 2 nautical, 3 civil twilight, 4 day.
inline constexpr int kSunThresholdCount = 4;

// A new or full moon at a clock hour.
struct ChartPhase {
  almanac::EventKind kind = almanac::EventKind::NewMoon;
  double hour = 0.0;
};

struct ChartColumn {
  bool skipped = false;  // a day the zone's clocks jumped over: nothing else is set
  std::tm date{};        // the local date (tm_year, tm_mon, tm_mday)
  // sunAbove[k]: when the Sun is above threshold k (see above), in time order.
  std::array<std::vector<ClockSpan>, kSunThresholdCount> sunAbove;
  std::vector<ClockSpan> moonUp;      // the Moon's upper limb above the horizon
  std::optional<double> sunrise;      // the first sunrise of the day, clock hours
  std::optional<double> sunset;       // the last sunset of the day
  std::optional<double> solarNoon;    // the Sun's upper transit
  std::vector<ChartPhase> phases;     // the day's new and full moons
  int offsetSeconds = 0;              // the zone's offset at the day's end (the one it changes to)
};

// The column of each day (skipped days included), in order.
std::vector<ChartColumn> chartColumns(const std::vector<almanac::AlmanacDay>& days, const Zone& zone);

// The Sun's shade at a clock hour of a column (0 night .. 4 day): the number of thresholds it
// is above then. A skipped day gives 0.
int sunShadeAt(const ChartColumn& column, double hour);
