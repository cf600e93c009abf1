/*
 * Draws a series of days as an SVG chart, one column a day with midnight at the top, and returns
 * the document as one string. yearChartSvg turns the almanac days into columns, and ChartWriter
 * appends element after element to a single buffer. The order of those calls is the painting
 * order, since SVG draws later elements over earlier ones. Shades and Moon bars are written in
 * units of columns and hours inside a scaled group; grid, curves and discs take their coordinates
 * from columnX and hourY.
 */
#include "report/year_chart_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "location/time_zones.h"
#include "report/chart_columns.h"

namespace {

using namespace chart;

constexpr double kHourHeight = static_cast<double>(kPlotHeight) / 24.0;
constexpr int kPlotBottom = kPlotY + kPlotHeight;
constexpr int kPlotRight = kPlotX + kPlotWidth;
constexpr const char* kInk = "#222";
constexpr const char* kGrid = "stroke=\"#fff\" stroke-opacity=\".3\"";
// The start and the width add up to 1, so the bar ends exactly at the column's right edge. The
// legend's Moon swatch uses the same two fractions.
constexpr double kMoonBarFrom = 0.62;  // the Moon's bar: the right part of a column
constexpr double kMoonBarWidth = 0.38;
constexpr double kPhaseRadius = 5.0;

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Appends a number with at most `decimals` (0 to 5) decimals and no trailing zeros ("4.1", "12",
// "-0.5"), written by hand: the chart writes some ten thousand of them, and the library's
// formatting of a double would cost as much as the rest of the chart.
void appendNumber(std::string& out, double value, int decimals) {
  constexpr long long kScales[] = {1, 10, 100, 1000, 10000, 100000};
  const long long scale = kScales[std::clamp(decimals, 0, 5)];
  // Rounding once to whole units of the last decimal lets the rest work on integers. With two
  // decimals 4.05 becomes 405, that is 4 and a fraction of 5. A value that rounds to zero, such as
  // -0.004, gives 0 units and so no minus sign.
  const long long units = std::llround(value * static_cast<double>(scale));
  const long long magnitude = units < 0 ? -units : units;
  // A sign, at most 19 digits, the point and five decimals need 26 characters, so the conversion
  // cannot run out of room.
  char text[48];
  char* end = text;
  if (units < 0) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, magnitude / scale).ptr;
  long long fraction = magnitude % scale;
  if (fraction != 0) {
    *end++ = '.';
    // Writes the fraction from its highest digit and stops once nothing is left, which drops
    // trailing zeros but keeps inner ones: for 5 hundredths the digits are 0, then 5.
    for (long long digit = scale / 10; digit > 0 && fraction != 0; digit /= 10) {
      *end++ = static_cast<char>('0' + fraction / digit);
      fraction %= digit;
    }
  }
  out.append(text, end);
}

std::string number(double value, int decimals) {
  std::string text;
  appendNumber(text, value, decimals);
  return text;
}

// Text as XML character data or an attribute value; C0 controls, which XML 1.0 cannot hold, left out.
std::string xmlText(std::string_view text) {
  std::string result;
  for (const char c : text) {
    switch (c) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      case '\'': result += "&apos;"; break;
      default:
        // The cast matters where char is signed: the bytes of a UTF-8 sequence, as in the degree
        // sign, would otherwise be negative and be dropped as controls.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') result += c;
    }
  }
  return result;
}

std::string dateText(const std::tm& date) {
  // tm_mon indexes the name table directly, so it has to be within 0..11.
  return std::to_string(date.tm_mday) + ' ' + kMonthNames[date.tm_mon] + ' ' + std::to_string(date.tm_year + 1900);
}

// "69.65° N, 18.96° E"
std::string placeText(const ChartPlace& place) {
  // A given title replaces the coordinates and the country key altogether.
  if (place.title) return *place.title;
  const Coordinates& point = place.observer;
  // The sign becomes the letter, hence the absolute values: -33.8688 reads "33.8688° S". Zero
  // counts as North or East.
  std::string text = number(std::fabs(point.latitude), 4) + "° " + (point.latitude < 0 ? "S" : "N") + ", " +
                     number(std::fabs(point.longitude), 4) + "° " + (point.longitude < 0 ? "W" : "E");
  if (place.countryKey) text += " (" + *place.countryKey + ")";
  return text;
}

// Holds references to the columns, the zone and the place, which must outlive it, and one buffer
// that the write methods append to. Meant for a single call of write, which gives the buffer away.
class ChartWriter {
 public:
  // The column width divides by the number of columns, and write reads the first and the last of
  // them, so the list must not be empty.
  ChartWriter(const std::vector<ChartColumn>& columns, const Zone& zone, const ChartPlace& place)
      : columns_(columns), zone_(zone), place_(place),
        columnWidth_(static_cast<double>(kPlotWidth) / static_cast<double>(columns.size())) {}

  std::string write() {
    // An estimate that avoids most regrowth of the buffer: 365 columns reserve 65536 + 116800 =
    // 182336 bytes. A longer text still fits, at the cost of a reallocation.
    out_.reserve(64 * 1024 + columns_.size() * 320);
    const std::string first = dateText(columns_.front().date);
    const std::string last = dateText(columns_.back().date);
    const std::string title = "Day, twilight and night at " + placeText(place_) + ", " + zone_.name() + ": " + first +
                              (columns_.size() > 1 ? " to " + last : "");
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(kWidth) +
            "\" height=\"" + std::to_string(kHeight) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + ' ' +
            std::to_string(kHeight) + "\" font-family=\"sans-serif\" fill=\"" + kInk + "\">\n";
    out_ += "<title>" + xmlText(title) + "</title>\n";
    out_ += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    out_ += "<text x=\"" + std::to_string(kPlotX) + "\" y=\"28\" font-size=\"20\" font-weight=\"bold\">" +
            xmlText(title) + "</text>\n";
    writeLegend();
    // The whole plot starts in the colour of night, so writeShades paints just the lighter shades
    // over it.
    out_ += "<rect id=\"plot\" x=\"" + std::to_string(kPlotX) + "\" y=\"" + std::to_string(kPlotY) + "\" width=\"" +
            std::to_string(kPlotWidth) + "\" height=\"" + std::to_string(kPlotHeight) + "\" fill=\"" +
            kShadeColours[0] + "\"/>\n";
    writeShades();
    writeMoon();
    writeGrid();
    writeSunCurves();
    writePhases();
    writeClockChanges();
    writeHourAxis();
    writeDateAxis();
    writeFootnote();
    out_ += "</svg>\n";
    // out_ is a member, so without std::move the return would copy the whole document.
    return std::move(out_);
  }

 private:
  // The number of columns is a valid argument too and gives the right edge of the last one; steps
  // and writeDateAxis rely on that.
  double columnX(std::size_t column) const { return kPlotX + columnWidth_ * static_cast<double>(column); }
  static double hourY(double hour) { return kPlotY + kHourHeight * hour; }

  // The group whose units are one column across and one hour down, from the plot's corner.
  std::string columnUnits() const {
    // The tag is left open so that the caller can add attributes before closing it; the caller
    // also writes the group's end. crispEdges asks for edges without smoothing, so that
    // neighbouring rectangles do not show seams.
    return "<g transform=\"translate(" + std::to_string(kPlotX) + ' ' + std::to_string(kPlotY) + ") scale(" +
           number(columnWidth_, 5) + ' ' + number(kHourHeight, 5) + ")\" shape-rendering=\"crispEdges\"";
  }

  // Appends a rectangle of a path in column units: `width` columns from `x`, hours `from` to `to`.
  static void cell(std::string& d, double x, double width, double from, double to) {
    // Column 3 from 6.5 to 18 hours gives "M3 6.5h1v11.5h-1z". The width must not be negative,
    // since its minus sign is written as fixed text. Two decimals of an hour are steps of 36
    // seconds.
    d += 'M';
    appendNumber(d, x, 2);
    d += ' ';
    appendNumber(d, from, 2);
    d += 'h';
    appendNumber(d, width, 2);
    d += 'v';
    appendNumber(d, to - from, 2);
    d += "h-";
    appendNumber(d, width, 2);
    d += 'z';
  }

  // One path per shade above night, each span of the Sun above its threshold one rectangle; a
  // span of a whole day continuing the previous day's widens its rectangle instead.
  void writeShades() {
    out_ += columnUnits() + ">\n";
    // The thresholds run from the lowest Sun to the highest, so each later path lies on top of the
    // wider one before it. The colour index is k + 1 because colour 0 is the night already
    // painted.
    for (int k = 0; k < kSunThresholdCount; ++k) {
      std::string d;
      std::size_t runStart = 0;
      std::size_t runLength = 0;  // whole days in a row, not yet written
      // Has to run before a day that is not whole and once more after the loop; without the last
      // call a run reaching the final column would be lost.
      auto flushRun = [&] {
        if (runLength > 0) cell(d, static_cast<double>(runStart), static_cast<double>(runLength), 0.0, 24.0);
        runLength = 0;
      };
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        const auto& spans = columns_[i].sunAbove[static_cast<std::size_t>(k)];
        // The exact comparison is enough: a day that misses it by a rounding error is drawn as a
        // rectangle of its own, just not merged with its neighbours.
        const bool wholeDay = spans.size() == 1 && spans.front().from == 0.0 && spans.front().to == 24.0;
        if (wholeDay) {
          if (runLength == 0) runStart = i;
          ++runLength;
          continue;
        }
        flushRun();
        for (const ClockSpan& span : spans) cell(d, static_cast<double>(i), 1.0, span.from, span.to);
      }
      flushRun();
      if (!d.empty()) out_ += "<path fill=\"" + std::string(kShadeColours[static_cast<std::size_t>(k) + 1]) +
                              "\" d=\"" + d + "\"/>\n";
    }
    // Columns marked skipped are painted white over their full height, after the shades so that
    // they cover them.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (!columns_[i].skipped) continue;
      out_ += "<path fill=\"#fff\" d=\"";
      cell(out_, static_cast<double>(i), 1.0, 0.0, 24.0);
      out_ += "\"/>\n";
    }
    out_ += "</g>\n";
  }

  // The Moon's bar where it is up while the Sun is down (below -50'): its light on the night.
  void writeMoon() {
    std::string d;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      for (const ClockSpan& span : moonUpWithoutSun(columns_[i])) {
        cell(d, static_cast<double>(i) + kMoonBarFrom, kMoonBarWidth, span.from, span.to);
      }
    }
    // Returns before the group is opened, so a chart without such bars gets no empty group.
    if (d.empty()) return;
    out_ += columnUnits() + " fill=\"#fff\" fill-opacity=\".3\">\n<path d=\"" + d + "\"/>\n</g>\n";
  }

  // Subtracts the Sun's spans from each of the Moon's by moving `from` forward past each overlap.
  // Moon 2 to 20 with Sun 6 to 18 gives 2 to 6, then `from` becomes 18 and the rest is 18 to 20.
  // The Sun's spans must be in time order, or parts already passed would be missed.
  static std::vector<ClockSpan> moonUpWithoutSun(const ChartColumn& column) {
    std::vector<ClockSpan> result;
    // The last threshold is the highest, the one that counts the Sun as up.
    const std::vector<ClockSpan>& sunUp = column.sunAbove[kSunThresholdCount - 1];
    for (const ClockSpan& moon : column.moonUp) {
      double from = moon.from;
      for (const ClockSpan& sun : sunUp) {  // in time order
        // Leaves out spans of the Sun that end before the part still open or begin after the Moon
        // has set.
        if (sun.to <= from || sun.from >= moon.to) continue;
        if (sun.from > from) result.push_back({from, sun.from});
        from = std::max(from, sun.to);
      }
      // Nothing remains when the Sun stays up until the Moon's span ends or longer.
      if (from < moon.to) result.push_back({from, moon.to});
    }
    return result;
  }

  // Lines every three hours and at the first day of each month.
  void writeGrid() {
    out_ += "<g " + std::string(kGrid) + " shape-rendering=\"crispEdges\">\n";
    // Runs from 3 to 21, leaving out the plot's own top and bottom edges.
    for (int hour = 3; hour < 24; hour += 3) {
      const std::string y = number(hourY(hour), 1);
      out_ += "<line x1=\"" + std::to_string(kPlotX) + "\" y1=\"" + y + "\" x2=\"" + std::to_string(kPlotRight) +
              "\" y2=\"" + y + "\"/>\n";
    }
    // Starts at the second column, because a line at the first would lie on the plot's left edge.
    for (std::size_t i = 1; i < columns_.size(); ++i) {
      if (columns_[i].date.tm_mday != 1) continue;
      const std::string x = number(columnX(i), 1);
      out_ += "<line x1=\"" + x + "\" y1=\"" + std::to_string(kPlotY) + "\" x2=\"" + x + "\" y2=\"" +
              std::to_string(kPlotBottom) + "\"/>\n";
    }
    out_ += "</g>\n";
  }

  // A curve of one value per day as steps: level across each column, a riser between columns,
  // broken where a day has no value or the value jumps by more than any change of the clocks
  // (where a midnight sun begins or ends, sunset moves from just after midnight to just before).
  std::string steps(std::optional<double> ChartColumn::*value) const {
    // A clock change of one hour stays below this and is drawn as a riser, while a sunset moving
    // from 0.1 to 23.9 jumps 23.8 hours and starts a new piece.
    constexpr double kLargestRiser = 3.0;  // hours
    std::string d;
    std::optional<double> previous;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const std::optional<double>& hour = columns_[i].*value;
      // The pen already stands at this column's left edge after the previous H, so V alone draws
      // the riser. Two days at 6 and 6.5 hours give M to the first height, H, V to the second
      // height, H.
      if (hour && previous && std::fabs(*hour - *previous) <= kLargestRiser) {
        d += 'V';
      } else if (hour) {
        d += 'M';
        appendNumber(d, columnX(i), 1);
        d += ' ';
      }
      if (hour) {
        appendNumber(d, hourY(*hour), 1);
        d += 'H';
        appendNumber(d, columnX(i + 1), 1);
      }
      // Also stored when empty, so the day after a gap begins with a new M instead of a line
      // across the gap.
      previous = hour;
    }
    return d;
  }

  void writeSunCurves() {
    // Joining the two texts draws no line between the curves, because steps begins every non-empty
    // text with M.
    const std::string riseSet = steps(&ChartColumn::sunrise) + steps(&ChartColumn::sunset);
    const std::string noon = steps(&ChartColumn::solarNoon);
    out_ += "<g fill=\"none\" stroke=\"" + std::string(kSunCurveColour) + "\">\n";
    if (!riseSet.empty()) out_ += "<path stroke-width=\"2\" d=\"" + riseSet + "\"/>\n";
    if (!noon.empty()) out_ += "<path stroke-width=\"1.5\" stroke-dasharray=\"5 3\" d=\"" + noon + "\"/>\n";
    out_ += "</g>\n";
  }

  void writePhases() {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      for (const ChartPhase& phase : columns_[i].phases) {
        // Any kind other than FullMoon is drawn as the dark disc, which the legend calls new moon.
        const bool full = phase.kind == almanac::EventKind::FullMoon;
        out_ += phaseDisc(columnX(i) + columnWidth_ / 2.0, hourY(phase.hour), full);
      }
    }
  }

  // Shared with the legend, so the marks there match those in the plot.
  static std::string phaseDisc(double x, double y, bool full) {
    return "<circle cx=\"" + number(x, 1) + "\" cy=\"" + number(y, 1) + "\" r=\"" + number(kPhaseRadius, 1) +
           "\" fill=\"" + (full ? "#fff" : kInk) + "\" stroke=\"" + (full ? kInk : "#fff") +
           "\" stroke-width=\"1.2\"/>\n";
  }

  // Where the zone's offset differs from the day before: a mark above the plot with the change
  // ("clocks +1 h", left out where it would run into the one before); the curves' steps show it
  // in the plot.
  void writeClockChanges() {
    // Far enough to the left that the first label passes the spacing test below.
    double lastLabelX = -1000.0;
    for (std::size_t i = 1; i < columns_.size(); ++i) {
      // Skipped columns take no part in the comparison, neither as the day of a change nor as the
      // day before one.
      if (columns_[i].skipped || columns_[i - 1].skipped) continue;
      const int change = columns_[i].offsetSeconds - columns_[i - 1].offsetSeconds;
      if (change == 0) continue;
      const double x = columnX(i);
      // Keeps the centred label 40 units inside the plot's sides; the mark itself stays at the
      // true column edge.
      const double labelX = std::clamp(x, kPlotX + 40.0, kPlotRight - 40.0);
      out_ += "<path stroke=\"" + std::string(kInk) + "\" stroke-width=\"1.5\" d=\"M" + number(x, 1) + ' ' +
              std::to_string(kPlotY - 9) + "V" + std::to_string(kPlotY) + "\"/>\n";
      // The mark is already written here, so crowding drops just the label. The distance is
      // measured from the last label written, not from the last change.
      if (labelX - lastLabelX < 90.0) continue;
      lastLabelX = labelX;
      out_ += "<text x=\"" + number(labelX, 1) + "\" y=\"" + std::to_string(kPlotY - 12) +
              "\" font-size=\"12\" text-anchor=\"middle\">clocks " + changeText(change) + "</text>\n";
    }
  }

  // "+1 h", "-1 h", "+0:30"
  static std::string changeText(int seconds) {
    // The sign is taken before the division: -1800 seconds has 0 whole hours, and "-0:30" would
    // otherwise lose its minus.
    const char* sign = seconds < 0 ? "-" : "+";
    const int magnitude = std::abs(seconds);
    if (magnitude % 3600 == 0) return sign + std::to_string(magnitude / 3600) + " h";
    char text[16];
    std::snprintf(text, sizeof text, "%s%d:%02d", sign, magnitude / 3600, magnitude % 3600 / 60);
    return text;
  }

  void writeHourAxis() {
    std::string ticks;
    // Unlike the grid this includes 0 and 24, so both edges of the plot have ticks and labels.
    for (int hour = 0; hour <= 24; ++hour) {
      const std::string y = number(hourY(hour), 1);
      const int length = hour % 3 == 0 ? 7 : 4;
      // Both ticks lie outside the plot: the left one ends at its left edge and the right one
      // starts at its right edge.
      ticks += 'M' + std::to_string(kPlotX - length) + ' ' + y + 'h' + std::to_string(length) + 'M' +
               std::to_string(kPlotRight) + ' ' + y + 'h' + std::to_string(length);
      if (hour % 3 != 0) continue;
      char label[16];  // room for any int, which the compiler cannot rule out
      std::snprintf(label, sizeof label, "%02d:00", hour);
      // The 4 units lower the text's baseline so that the digits stand about level with the tick.
      out_ += "<text x=\"" + std::to_string(kPlotX - 10) + "\" y=\"" + number(hourY(hour) + 4.0, 1) +
              "\" font-size=\"12\" text-anchor=\"end\">" + label + "</text>\n";
    }
    out_ += "<path stroke=\"" + std::string(kInk) + "\" d=\"" + ticks + "\"/>\n";
  }

  void writeDateAxis();
  void writeLegend();
  void writeFootnote();

  const std::vector<ChartColumn>& columns_;
  const Zone& zone_;
  const ChartPlace& place_;
  double columnWidth_;
  std::string out_;
};

// Ticks at the months and their names below the plot; with wide columns every day's number, with
// narrow ones the 10th and the 20th.
void ChartWriter::writeDateAxis() {
  const bool everyDay = columnWidth_ >= 14.0;
  const bool someDays = columnWidth_ >= 2.5;
  std::string ticks;
  std::size_t monthStart = 0;
  bool yearShown = false;
  // Goes one step past the last column so that the last month is closed and named as well.
  for (std::size_t i = 0; i <= columns_.size(); ++i) {
    // The end test must come first, because columns_[i] does not exist at that step.
    const bool monthEnds = i == columns_.size() || (i > 0 && columns_[i].date.tm_mon != columns_[i - 1].date.tm_mon);
    if (monthEnds) {
      const double left = columnX(monthStart);
      const double width = columnX(i) - left;
      const std::tm& date = columns_[monthStart].date;
      std::string name = kMonthNames[date.tm_mon];
      // The shortest name, May, has three letters, so this only ever cuts: "September" becomes
      // "Sep".
      if (width < 80.0) name.resize(3);
      // The year joins the name only in a block at least 110 wide, and there only for the chart's
      // first month and for January.
      if (width >= 110.0 && (!yearShown || date.tm_mon == 0)) name += ' ' + std::to_string(date.tm_year + 1900);
      yearShown = true;
      if (width >= 24.0) {
        out_ += "<text x=\"" + number(left + width / 2.0, 1) + "\" y=\"" + std::to_string(kPlotBottom + 34) +
                "\" font-size=\"13\" text-anchor=\"middle\">" + name + "</text>\n";
      } else if (date.tm_mon == 0 && columnX(columns_.size()) - left >= 40.0) {  // years of months too narrow
        out_ += "<text x=\"" + number(left + 2.0, 1) + "\" y=\"" + std::to_string(kPlotBottom + 34) +
                "\" font-size=\"13\">" + std::to_string(date.tm_year + 1900) + "</text>\n";
      }
      // Marks the boundary at the right end of the month just closed, which for the last month is
      // the plot's right edge.
      ticks += 'M' + number(columnX(i), 1) + ' ' + std::to_string(kPlotBottom) + "v22";
      monthStart = i;
    }
    // Leaves before the day of a column past the end would be read.
    if (i == columns_.size()) break;
    const int day = columns_[i].date.tm_mday;
    if (everyDay || (someDays && (day == 10 || day == 20))) {
      ticks += 'M' + number(columnX(i) + columnWidth_ / 2.0, 1) + ' ' + std::to_string(kPlotBottom) + "v4";
      out_ += "<text x=\"" + number(columnX(i) + columnWidth_ / 2.0, 1) + "\" y=\"" +
              std::to_string(kPlotBottom + 15) + "\" font-size=\"10\" text-anchor=\"middle\">" +
              std::to_string(day) + "</text>\n";
    }
  }
  out_ += "<path stroke=\"" + std::string(kInk) + "\" d=\"M" + std::to_string(kPlotX) + ' ' +
          std::to_string(kPlotBottom) + ticks + "\"/>\n";
}

// One row above the plot: the five shades, then the marks over them.
void ChartWriter::writeLegend() {
  // The names follow the order of kShadeColours, night first. The loop below runs backwards, so
  // the legend begins with the day.
  const char* const kShadeNames[] = {"Night", "Astronomical twilight", "Nautical twilight", "Civil twilight", "Day"};
  constexpr double kTop = 40.0;
  constexpr double kSwatch = 14.0;
  double x = kPlotX;
  // Writes the text beside the swatch and moves x on, so the swatch has to be drawn before its
  // label. The text's width is estimated at 6.8 per byte: "Day" advances x by 14 + 5 + 20.4 + 18 =
  // 57.4.
  auto label = [&](std::string_view text) {
    out_ += "<text x=\"" + number(x + kSwatch + 5.0, 1) + "\" y=\"" + number(kTop + 11.5, 1) +
            "\" font-size=\"12\">" + std::string(text) + "</text>\n";
    x += kSwatch + 5.0 + 6.8 * static_cast<double>(text.size()) + 18.0;
  };
  auto box = [&](const char* fill) {
    out_ += "<rect x=\"" + number(x, 1) + "\" y=\"" + number(kTop, 1) + "\" width=\"14\" height=\"14\" fill=\"" +
            fill + "\" stroke=\"" + kInk + "\" stroke-width=\".5\"/>\n";
  };
  for (int shade = 4; shade >= 0; --shade) {
    box(kShadeColours[static_cast<std::size_t>(shade)]);
    label(kShadeNames[shade]);
  }
  const std::string y = number(kTop + 7.0, 1);
  out_ += "<path stroke=\"" + std::string(kSunCurveColour) + "\" stroke-width=\"2\" d=\"M" + number(x, 1) + ' ' + y +
          "h14\"/>\n";
  label("Sunrise, sunset");
  out_ += "<path stroke=\"" + std::string(kSunCurveColour) + "\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\" d=\"M" +
          number(x, 1) + ' ' + y + "h14\"/>\n";
  label("Solar noon");
  // The Moon's sample is a night swatch with the translucent white bar laid over its right part,
  // as in the plot.
  box(kShadeColours[0]);
  out_ += "<rect x=\"" + number(x + kSwatch * kMoonBarFrom, 1) + "\" y=\"" + number(kTop, 1) + "\" width=\"" +
          number(kSwatch * kMoonBarWidth, 1) + "\" height=\"14\" fill=\"#fff\" fill-opacity=\".3\"/>\n";
  label("Moon up, Sun down");
  // The centre 7 by 7 is the middle of a 14 by 14 swatch.
  out_ += phaseDisc(x + 7.0, kTop + 7.0, true);
  label("Full moon");
  out_ += phaseDisc(x + 7.0, kTop + 7.0, false);
  label("New moon");
}

// The definitions and the zone's offsets, below the date axis.
void ChartWriter::writeFootnote() {
  std::string offsets;
  std::vector<int> seen;
  for (const ChartColumn& column : columns_) {
    // Collects each offset once, in the order the days first show it. A linear search will do,
    // since a zone has few different offsets in such a chart.
    if (column.skipped || std::find(seen.begin(), seen.end(), column.offsetSeconds) != seen.end()) continue;
    seen.push_back(column.offsetSeconds);
    offsets += (offsets.empty() ? "" : ", ") + ("UTC" + formatOffsetClock(column.offsetSeconds));
  }
  const std::string text = "Local clock time (" + offsets +
                           "), 00:00 at the top. Sunrise and sunset: the Sun's centre 50′ below the horizon; "
                           "twilights: 6°, 12° and 18° below. Moon up: its upper limb above the horizon.";
  out_ += "<text x=\"" + std::to_string(kPlotX) + "\" y=\"" + std::to_string(kHeight - 14) +
          "\" font-size=\"12\">" + xmlText(text) + "</text>\n";
}

}  // namespace

std::string yearChartSvg(const std::vector<almanac::AlmanacDay>& days, const Zone& zone, const ChartPlace& place) {
  const std::vector<ChartColumn> columns = chartColumns(days, zone);
  // An empty text stands for no columns; ChartWriter must not be reached with an empty list.
  if (columns.empty()) return {};
  return ChartWriter(columns, zone, place).write();
}
