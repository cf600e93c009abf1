// The chart of days: the Sun's shades of computed days at chosen hours (polar night, midnight
// sun, equinox, equator, a northern summer night), the spans against the almanac's own day length,
// a clock change, and the SVG itself: its structure, the plot rectangle, the colour drawn at
// chosen cells, the curves' steps, the escaping of names, a skipped day and the size of a year.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "civil_record.h"
#include "location/civil_time.h"
#include "location/zone.h"
#include "report/chart_columns.h"
#include "report/year_chart_svg.h"

namespace {

constexpr Coordinates kTromso{69.65, 18.96};
constexpr Coordinates kLondon{51.5, -0.13};
constexpr Coordinates kEquator{0.0, 0.0};

std::vector<almanac::AlmanacDay> computeDays(const Coordinates& place, const Zone& zone, int year, int month, int day,
                                             int count) {
  return almanac::computeAlmanac(place, zone.localDays(civilRecord(year, month, day), count));
}

// The days of 2026 at Tromsø on its standard time, shared by the tests that need a whole year.
const std::vector<almanac::AlmanacDay>& tromsoYear() {
  static const std::vector<almanac::AlmanacDay> days =
      computeDays(kTromso, Zone::fixedOffset("+01:00", 3600), 2026, 1, 1, 365);
  return days;
}

// Day of the year 2026 (1 January is 0).
std::size_t dayIndex(int month, int day) {
  std::tm first = civilRecord(2026, 1, 1);
  std::tm date = civilRecord(2026, month, day);
  return static_cast<std::size_t>((momentFromUtcRecord(date) - momentFromUtcRecord(first)) / 86400);
}

struct ShadeCase {
  const char* what;
  Coordinates place;
  int offsetSeconds;
  int month, day;
  double hour;
  int shade;  // 0 night .. 4 day
};

TEST(ChartColumns, ShadesAtChosenHours) {
  const ShadeCase cases[] = {
      {"midnight sun, night", kTromso, 3600, 6, 21, 0.5, 4},
      {"midnight sun, noon", kTromso, 3600, 6, 21, 12.5, 4},
      {"polar night, noon: civil twilight", kTromso, 3600, 12, 21, 12.5, 3},
      {"polar night, midnight", kTromso, 3600, 12, 21, 0.5, 0},
      {"equinox, noon", kTromso, 3600, 3, 20, 12.5, 4},
      {"equinox, midnight (-20 degrees)", kTromso, 3600, 3, 20, 0.5, 0},
      {"equator, noon", kEquator, 0, 3, 20, 12.0, 4},
      {"equator, midnight", kEquator, 0, 3, 20, 0.0, 0},
      {"equator, 06:00 just before sunrise: civil", kEquator, 0, 3, 20, 5.95, 3},
      {"London midsummer midnight (-15 degrees): astronomical twilight", kLondon, 0, 6, 21, 0.5, 1},
  };
  for (const ShadeCase& c : cases) {
    const Zone zone = Zone::fixedOffset("test", c.offsetSeconds);
    const auto columns = chartColumns(computeDays(c.place, zone, 2026, c.month, c.day, 1), zone);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(sunShadeAt(columns[0], c.hour), c.shade) << c.what;
  }
}

// Every day of a year far north: the shades nest (above -6 degrees means above -12 too), and the
// time above the horizon is the almanac's day length, which it computes by its own sum.
TEST(ChartColumns, SpansNestAndGiveTheDayLength) {
  const auto& days = tromsoYear();
  const auto columns = chartColumns(days, Zone::fixedOffset("+01:00", 3600));
  ASSERT_EQ(columns.size(), days.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    for (double hour = 0.0; hour < 24.0; hour += 0.05) {
      for (std::size_t k = 1; k < kSunThresholdCount; ++k) {
        const auto inside = [hour](const std::vector<ClockSpan>& spans) {
          return std::any_of(spans.begin(), spans.end(), [hour](const ClockSpan& s) { return s.from <= hour && hour < s.to; });
        };
        if (inside(columns[i].sunAbove[k])) {
          EXPECT_TRUE(inside(columns[i].sunAbove[k - 1])) << "day " << i << " hour " << hour;
        }
      }
    }
    double up = 0.0;
    for (const ClockSpan& span : columns[i].sunAbove[3]) up += span.to - span.from;
    EXPECT_NEAR(up * 3600.0, days[i].daylightSeconds, 2.0) << "day " << i;
  }
}

// A zone at UTC+0 that turns to UTC+1 at 01:00 UTC on 29 March 2026.
std::optional<platform::ZoneState> testlandFromMarch29(std::int64_t utc) {
  const std::int64_t change = momentFromUtcRecord(civilRecord(2026, 3, 29, 1));
  return utc >= change ? platform::ZoneState{3600, true, "TST"} : platform::ZoneState{0, false, "TT"};
}

TEST(ChartColumns, AClockChangeMovesTheDaysTimesByAnHour) {
  const Zone zone = Zone::withRules("Europe/Testland", testlandFromMarch29);
  const auto columns = chartColumns(computeDays(kLondon, zone, 2026, 3, 28, 2), zone);
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].offsetSeconds, 0);
  EXPECT_EQ(columns[1].offsetSeconds, 3600);
  // Sunrise comes about two minutes earlier each day, and an hour later on the clock.
  EXPECT_NEAR(*columns[1].sunrise - *columns[0].sunrise, 1.0 - 2.0 / 60.0, 1.0 / 60.0);
  EXPECT_NEAR(*columns[1].solarNoon - *columns[0].solarNoon, 1.0, 1.0 / 60.0);
}

// The SVG's attributes of the elements that match a pattern.
std::vector<std::smatch> all(const std::string& text, const std::regex& pattern) {
  return {std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()};
}

// The colour drawn at (column centre, hour) by the shade paths: the last path whose rectangles
// (M x y h w v h h-w z, in column units) cover the point; night (the plot's fill) when none does.
std::string shadeColourAt(const std::string& svg, std::size_t column, double hour) {
  const std::string group = svg.substr(svg.find("<g transform="), svg.find("</g>") - svg.find("<g transform="));
  std::string colour = chart::kShadeColours[0];
  const std::regex path("<path fill=\"(#[0-9a-f]+)\" d=\"([^\"]*)\"");
  const std::regex cell("M([0-9.]+) ([0-9.]+)h([0-9.]+)v([0-9.]+)h-[0-9.]+z");
  const double x = static_cast<double>(column) + 0.5;
  for (const std::smatch& p : all(group, path)) {
    const std::string d = p[2].str();
    for (const std::smatch& c : all(d, cell)) {
      const double x0 = std::stod(c[1]), y0 = std::stod(c[2]), w = std::stod(c[3]), h = std::stod(c[4]);
      if (x0 <= x && x < x0 + w && y0 <= hour && hour < y0 + h) colour = p[1].str();
    }
  }
  return colour;
}

TEST(YearChartSvg, IsOneSelfContainedSvgDocumentWithOnePlotRectangle) {
  const std::string svg = yearChartSvg(tromsoYear(), Zone::fixedOffset("europe/oslo", 3600), {kTromso, "NO"});
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "version=\"1.1\" width=\"1600\" height=\"900\" viewBox=\"0 0 1600 900\"", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  const auto plots = all(svg, std::regex("<rect id=\"plot\" x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\""));
  ASSERT_EQ(plots.size(), 1u);
  EXPECT_EQ(std::stoi(plots[0][1]), chart::kPlotX);
  EXPECT_EQ(std::stoi(plots[0][2]), chart::kPlotY);
  EXPECT_EQ(std::stoi(plots[0][3]), chart::kPlotWidth);
  EXPECT_EQ(std::stoi(plots[0][4]), chart::kPlotHeight);
  EXPECT_EQ(svg.find("id=", svg.find("id=\"plot\"") + 1), std::string::npos);
  // Nothing outside the file: no links, no images, no style sheets, no named fonts.
  for (const char* outside : {"href", "<image", "url(", "<style", "@import", "<script"}) {
    EXPECT_EQ(svg.find(outside), std::string::npos) << outside;
  }
  EXPECT_EQ(all(svg, std::regex("<g[ >]")).size(), all(svg, std::regex("</g>")).size());
  EXPECT_NE(svg.find("<title>Day, twilight and night at 69.65° N, 18.96° E (NO), europe/oslo: 1 January 2026 to "
                     "31 December 2026</title>"),
            std::string::npos);
  for (const char* month : {">January 2026<", ">February<", ">December<"}) EXPECT_NE(svg.find(month), std::string::npos);
}

TEST(YearChartSvg, ShadesDrawnAtChosenCells) {
  const std::string svg = yearChartSvg(tromsoYear(), Zone::fixedOffset("+01:00", 3600), {kTromso, {}});
  struct Cell {
    int month, day;
    double hour;
    int shade;
  };
  for (const Cell& c : {Cell{6, 21, 0.5, 4}, Cell{6, 21, 12.5, 4}, Cell{12, 21, 12.5, 3}, Cell{12, 21, 0.5, 0},
                        Cell{3, 20, 12.5, 4}, Cell{3, 20, 0.5, 0}}) {
    EXPECT_EQ(shadeColourAt(svg, dayIndex(c.month, c.day), c.hour), chart::kShadeColours[static_cast<std::size_t>(c.shade)])
        << c.month << "-" << c.day << " " << c.hour;
  }
}

// The sunrise, sunset and noon steps never rise or fall more than three hours between two days:
// where the midnight sun begins and ends, the sunset moves across midnight (on summer time, when
// the Sun is lowest at 00:44) and the curve breaks.
TEST(YearChartSvg, CurvesStepByLessThanThreeHours) {
  const Zone summerTime = Zone::fixedOffset("+02:00", 7200);
  const std::string svg = yearChartSvg(computeDays(kTromso, summerTime, 2026, 4, 1, 183), summerTime, {kTromso, {}});
  const std::regex curve("<path stroke-width=\"[0-9.]+\"(?: stroke-dasharray=\"5 3\")? d=\"([^\"]*)\"");
  const auto curves = all(svg, curve);
  ASSERT_EQ(curves.size(), 2u);
  for (const std::smatch& c : curves) {
    const std::string d = c[1].str();
    double y = 0.0;
    for (const std::smatch& step : all(d, std::regex("([MVH])([0-9.]+)(?: ([0-9.]+))?"))) {
      if (step[1] == "M") y = std::stod(step[3]);
      if (step[1] != "V") continue;
      EXPECT_LE(std::fabs(std::stod(step[2]) - y), 3.0 * chart::kPlotHeight / 24.0);
      y = std::stod(step[2]);
    }
  }
}

TEST(YearChartSvg, ClockChangesAreLabelled) {
  const Zone zone = Zone::withRules("Europe/Testland", testlandFromMarch29);
  const std::string svg = yearChartSvg(computeDays(kLondon, zone, 2026, 3, 15, 31), zone, {kLondon, {}});
  EXPECT_EQ(all(svg, std::regex(">clocks \\+1 h</text>")).size(), 1u);
  EXPECT_NE(svg.find("Local clock time (UTC+00:00, UTC+01:00)"), std::string::npos);
  // One column a day, 31 days: the day numbers under the columns.
  EXPECT_NE(svg.find(">29</text>"), std::string::npos);
}

TEST(YearChartSvg, NamesAreEscaped) {
  const Zone zone = Zone::fixedOffset("a&b<c>\"d\"", 0);
  const std::string svg = yearChartSvg(computeDays(kEquator, zone, 2026, 1, 1, 2), zone, {kEquator, "x'y"});
  EXPECT_NE(svg.find("(x&apos;y), a&amp;b&lt;c&gt;&quot;d&quot;:"), std::string::npos);
  EXPECT_EQ(svg.find("a&b"), std::string::npos);
}

// A day the zone's clocks jumped over keeps its column, drawn blank.
TEST(YearChartSvg, ASkippedDayKeepsItsColumn) {
  const Zone zone = Zone::fixedOffset("+00:00", 0);
  std::vector<almanac::AlmanacDay> days = computeDays(kEquator, zone, 2026, 1, 1, 2);
  almanac::AlmanacDay skipped;
  skipped.skipped = true;
  skipped.startUtc = skipped.endUtc = days[0].endUtc;
  days.insert(days.begin() + 1, skipped);
  const std::string svg = yearChartSvg(days, zone, {kEquator, {}});
  EXPECT_NE(svg.find("<path fill=\"#fff\" d=\"M1 0h1v24h-1z\"/>"), std::string::npos);
  EXPECT_EQ(shadeColourAt(svg, 2, 12.0), chart::kShadeColours[4]);
}

// A leap year's 366 days stay well under 400 KiB where the most happens: many moonrises, and
// twilights every day.
TEST(YearChartSvg, AYearIsSmall) {
  const Zone zone = Zone::withRules("Europe/Testland", testlandFromMarch29);
  for (const Coordinates& place : {kTromso, kLondon, kEquator}) {
    const auto days = almanac::computeAlmanac(place, zone.localDays(civilRecord(2028, 1, 1), 366));
    const std::string svg = yearChartSvg(days, zone, {place, {}});
    EXPECT_LT(svg.size(), 400u * 1024u) << place.latitude;
    std::cout << "366 days at latitude " << place.latitude << ": " << svg.size() << " bytes\n";
  }
}

}  // namespace
