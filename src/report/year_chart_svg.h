#pragma once
// The table of days as a picture: an SVG 1.1 document (one self-contained file: no scripts, no
// external resources, fonts by generic family) of the Sun's state over the local hours of each
// day. Days run left to right in equal columns from the first day; each column runs from the
// local 00:00 at the top to 24:00 at the bottom and is shaded by the Sun's state (chart_columns.h):
// day, civil, nautical and astronomical twilight, night, a ramp from light to dark that keeps its
// order in grey (print) and for colour-blind readers. Over the shades: the sunrise and sunset
// curves and solar noon as steps of one column per day (so a change of the clocks is a step of an
// hour, labelled above the plot), the hours the Moon is up as a light bar beside each column, the
// new and full moons as dark and light discs at their time, a grid every three hours and at the
// months, hour and date ticks, month names, the title (place, zone, range) and a legend.
//
// The plot area is one element, <rect id="plot">, whose x, y, width and height are the area: a
// reader of the picture maps a day and a clock hour to a point with them. The shades are drawn in
// column units (one path per shade, one rectangle per column and span, merged across days that
// are alike), so a year stays near 100 KiB.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "location/coordinates.h"
#include "location/zone.h"

namespace chart {

// The picture's size in pixels and its plot area (24 hours of 31 pixels).
inline constexpr int kWidth = 1600;
inline constexpr int kHeight = 900;
inline constexpr int kPlotX = 64;
inline constexpr int kPlotY = 84;
inline constexpr int kPlotWidth = 1504;
inline constexpr int kPlotHeight = 744;

// The shades' colours, from night (0) to day (4): lightness about 8, 30, 50, 73 and 90 (CIE L*).
inline constexpr std::array<const char*, 5> kShadeColours = {"#0e1528", "#33476e", "#60789f", "#a3b4c9", "#fbe38a"};
inline constexpr const char* kSunCurveColour = "#d55e00";

}  // namespace chart

// The place of the title.
struct ChartPlace {
  Coordinates observer;
  std::optional<std::string> countryKey;  // the country the place was named by, if any
  std::optional<std::string> title = std::nullopt;  // the named place's title ("Tromsø, NO (69.65 N, 18.96 E)"), if any
};

// The chart of `days` (consecutive local days of `zone`, skipped days included, at least one).
std::string yearChartSvg(const std::vector<almanac::AlmanacDay>& days, const Zone& zone, const ChartPlace& place);
