/*
 * Lays out a run of local days as a fixed-width almanac table, by overwriting lines of spaces at
 * column positions worked out at compile time. writeDayTableText makes a TableWriter for one call,
 * and its write method walks the days once, in order, putting month headings and offset changes
 * between the rows. A day's cells are filled one by one where a crossing occurs or falls on
 * another day, while neighbours in one steady state are merged into a single text. Times go
 * through clockText, whose rounding stops short of the next day.
 */
#include "report/day_table_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "location/civil_time.h"
#include "location/time_zones.h"
#include "report/event_lines.h"

namespace {

using almanac::AlmanacDay;
using almanac::DayEvents;
using almanac::DayState;
using almanac::Event;

// The columns, left to right.
enum Column : int {
  // The values index kLayout and are also compared as left-to-right positions, so a new column
  // needs its layout entry at the same place, and writeDay's cells must keep this order.
  kDay, kAstronomicalDawn, kNauticalDawn, kCivilDawn, kSunrise, kNoon, kSunset, kCivilDusk, kNauticalDusk,
  kAstronomicalDusk, kDaylight, kMoonrise, kMoonset, kIlluminated, kPhase, kColumnCount
};

// Both are counted in characters. The gap is the blank space to the column's left; the first
// column's gap is never added.
struct ColumnLayout {
  int width;
  int gapBefore;
};

// Widths: hhmm 4; hhmm and azimuth 8; hhmm and altitude 10; daylight "16h32" 5; fraction 4;
// phase "FM 1345" 7. Two spaces part the Sun from the Moon. 99 columns in all.
constexpr std::array<ColumnLayout, kColumnCount> kLayout = {{
    {2, 0}, {4, 1}, {4, 1}, {4, 1}, {8, 1}, {10, 1}, {8, 1}, {4, 1}, {4, 1}, {4, 1},
    {5, 1}, {8, 2}, {8, 1}, {4, 1}, {7, 1},
}};

// Adds the widths of the columns to the left and the gaps up to and including the column's own.
// Sunrise starts at 2+4+4+4 characters of width plus four gaps of 1, which is 18.
constexpr int columnStart(int column) {
  int start = 0;
  for (int c = 0; c < column; ++c) start += kLayout[c].width + kLayout[c + 1].gapBefore;
  return start;
}
// One past the column's last character, so start and end form a half-open range: Sunrise covers 18
// to 26.
constexpr int columnEnd(int column) { return columnStart(column) + kLayout[column].width; }
constexpr int kLineWidth = columnEnd(kPhase);
// The last column ends at 99, so widening a column or a gap by a single character already stops
// the build.
static_assert(kLineWidth < 100, "the table must fit a 100-column terminal");

enum class Align { Left, Right, Centre };

// Writes text into line[start, end), aligned.
void place(std::string& line, int start, int end, std::string_view text, Align align) {
  const int room = end - start;
  // Text longer than its field is cut on the right instead of spilling into the next column.
  const int length = std::min(static_cast<int>(text.size()), room);
  // When centring leaves an odd space, it goes to the right: "Moonset" in 8 characters starts at
  // offset 0.
  const int offset = align == Align::Left ? 0 : align == Align::Right ? room - length : (room - length) / 2;
  // As many characters are replaced as are written, so the line keeps its length and the positions
  // of the other columns stay valid.
  line.replace(static_cast<std::size_t>(start + offset), static_cast<std::size_t>(length), text.substr(0, length));
}

// Treats the columns first to last, with the gaps between them, as one field.
void placeInColumns(std::string& line, int first, int last, std::string_view text, Align align) {
  place(line, columnStart(first), columnEnd(last), text, align);
}

// On an all-blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
// erased.
std::string trimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// Indexed by tm_mon, which counts from 0.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Indexed by almanac::phaseQuarter, so the order is that of the quarters from new moon on.
const char* const kPhaseCodes[] = {"NM", "FQ", "FM", "LQ"};

// Written out as they stand with no wrapping, so the line breaks have to be kept within the
// table's width by hand.
const char* const kFooter[] = {
    "hhmm: local time, rounded to the minute. Az: azimuth, degrees from north through east. Alt: the",
    "Sun's altitude at solar noon (its transit), degrees. Sunrise and sunset: the Sun's centre 50' below",
    "the horizon (34' refraction, 16' semidiameter); dawn and dusk: the centre 6 (civil), 12 (nautical)",
    "and 18 degrees (astronomical) below it. Moonrise and moonset: the Moon's upper limb 34' below the",
    "horizon. Altitudes are topocentric and otherwise without refraction. Daylight: the time that day",
    "with the Sun's centre above -50'. Lit: the Moon's illuminated fraction at solar noon. Phase: NM new",
    "moon, FQ first quarter, FM full moon, LQ last quarter. up all day, down all day: the body stays",
    "above, below that altitude the whole day (never up: the Sun below -50'); all night, up: the Sun",
    "stays above that twilight's altitude, twilight lasts all night; none, no rise, no set: the",
    "crossing falls on the day before or after. Eclipse: an eclipse of the day seen from the place, its",
    "contacts and the length of its total, annular or umbral phase. Sun: VSOP87; Moon: ELP/MPP02.",
};

// The row of a day the zone's clocks jump over.
constexpr std::string_view kSkippedDay = "skipped: the zone's clocks jumped over this day";

// Holds references to the zone and the stream, so both must outlive the writer.
class TableWriter {
 public:
  TableWriter(const Zone& zone, bool showOffsets, std::ostream& out)
      : zone_(zone), showOffsets_(showOffsets), out_(out) {}

  void write(const std::vector<AlmanacDay>& days) {
    std::string heading = "Sun and Moon day by day, local times (hhmm) in " + zone_.name();
    if (showOffsets_ && !days.empty()) heading += ", " + offsetText(days.front());
    out_ << heading << '\n';
    // No month has this number, so the first day brings out a heading. Comparing the month without
    // the year is enough because the days are consecutive.
    int month = -1;
    for (std::size_t i = 0; i < days.size(); ++i) {
      const AlmanacDay& day = days[i];
      // No instant reads as a date the clocks jumped over, so a skipped day's date cannot come
      // from converting its start and is asked for separately.
      const std::tm date = day.skipped ? zone_.localDateOfDay(day.startUtc, true) : localRecord(day.startUtc);
      if (date.tm_mon != month) {
        month = date.tm_mon;
        writeMonthHeading(date);
      }
      // The first day's offset is already in the heading. This comes after the month heading, so a
      // change on the 1st is announced under the new month.
      if (showOffsets_ && i > 0) {
        const std::string offset = offsetText(day);
        if (offset != offsetText(days[i - 1])) {
          char from[32];
          std::snprintf(from, sizeof from, "%04d-%02d-%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
          out_ << "   " << offset << " from " << from << '\n';
        }
      }
      if (day.skipped) {
        writeSkippedDay(date);
      } else {
        writeDay(day, date);
      }
    }
    out_ << '\n';
    for (const char* line : kFooter) out_ << line << '\n';
  }

 private:
  // The local civil record of an instant (the record read as UTC when the zone cannot convert it).
  std::tm localRecord(std::int64_t utc) const { return zone_.civilRecord(utc).value_or(utcRecordFromMoment(utc)); }

  // The zone's offset for a day, the one in force at its end: on the day of a change, the one the
  // day changes to.
  std::string offsetText(const AlmanacDay& day) const {
    // endUtc is the first second after the day, so one second less is the last that still belongs
    // to it. An offset the zone cannot give counts as zero.
    return "UTC" + formatOffsetClock(zone_.offsetSecondsAt(day.endUtc - 1).value_or(0));
  }

  void writeSkippedDay(const std::tm& date) {
    std::string line(kLineWidth, ' ');
    char text[32];
    std::snprintf(text, sizeof text, "%2d", date.tm_mday);
    place(line, columnStart(kDay), columnEnd(kDay), text, Align::Right);
    // The message takes the whole row right of the day number as one field, since such a day has
    // no times to show.
    place(line, columnStart(kAstronomicalDawn), kLineWidth, kSkippedDay, Align::Left);
    out_ << trimmed(line) << '\n';
  }

  void writeMonthHeading(const std::tm& date) {
    std::string groups(kLineWidth, ' ');
    std::string heads(kLineWidth, ' ');
    placeInColumns(groups, kAstronomicalDawn, kCivilDawn, "Dawn", Align::Centre);
    placeInColumns(groups, kSunrise, kSunrise, "Sunrise", Align::Centre);
    placeInColumns(groups, kNoon, kNoon, "Solar noon", Align::Centre);
    placeInColumns(groups, kSunset, kSunset, "Sunset", Align::Centre);
    placeInColumns(groups, kCivilDusk, kAstronomicalDusk, "Dusk", Align::Centre);
    // Left-aligned like "light" in the row below, so that the two halves of the word line up.
    placeInColumns(groups, kDaylight, kDaylight, "Day-", Align::Left);
    placeInColumns(groups, kMoonrise, kMoonrise, "Moonrise", Align::Centre);
    placeInColumns(groups, kMoonset, kMoonset, "Moonset", Align::Centre);
    placeInColumns(groups, kIlluminated, kPhase, "Moon", Align::Centre);
    // Each head is laid out like the cells beneath it: "hhmm  Az" has the 8 characters of a time
    // and a three-digit azimuth, "hhmm   Alt" the 10 of a time and an altitude.
    const std::pair<Column, const char*> kHeads[] = {
        {kAstronomicalDawn, "Astr"}, {kNauticalDawn, "Naut"}, {kCivilDawn, "Civl"},   {kSunrise, "hhmm  Az"},
        {kNoon, "hhmm   Alt"},       {kSunset, "hhmm  Az"},   {kCivilDusk, "Civl"},   {kNauticalDusk, "Naut"},
        {kAstronomicalDusk, "Astr"}, {kDaylight, "light"},     {kMoonrise, "hhmm  Az"}, {kMoonset, "hhmm  Az"},
        {kIlluminated, "Lit"},       {kPhase, "Phase"}};
    for (const auto& [column, text] : kHeads) placeInColumns(heads, column, column, text, Align::Left);
    out_ << '\n' << kMonthNames[date.tm_mon] << ' ' << date.tm_year + 1900 << '\n';
    out_ << trimmed(groups) << '\n' << trimmed(heads) << '\n';
  }

  void writeDay(const AlmanacDay& day, const std::tm& date) {
    // Listed from left to right, because the merging below takes neighbours in this array for
    // neighbours on the line. Solar noon and daylight are left out, having no DayEvents, and are
    // written separately.
    const std::array<std::pair<Column, const DayEvents*>, 10> cells = {{
        {kAstronomicalDawn, &day.astronomicalDawn}, {kNauticalDawn, &day.nauticalDawn},
        {kCivilDawn, &day.civilDawn}, {kSunrise, &day.sunrise}, {kSunset, &day.sunset},
        {kCivilDusk, &day.civilDusk}, {kNauticalDusk, &day.nauticalDusk},
        {kAstronomicalDusk, &day.astronomicalDusk}, {kMoonrise, &day.moonrise}, {kMoonset, &day.moonset},
    }};
    std::string line(kLineWidth, ' ');
    char text[32];
    std::snprintf(text, sizeof text, "%2d", date.tm_mday);
    place(line, columnStart(kDay), columnEnd(kDay), text, Align::Right);
    // Neighbouring columns of one group (dawn, dusk, Moon) without events, in the same state,
    // share one text.
    const int groupEnds[] = {kSunrise, kAstronomicalDusk, kMoonset};
    for (std::size_t i = 0; i < cells.size();) {
      const auto [column, events] = cells[i];
      // These two states are not steady ones, so their cells are not merged: two twilights whose
      // crossings fall on another day each read "none".
      if (events->state == DayState::Occurs || events->state == DayState::OtherDay) {
        placeInColumns(line, column, column, eventOrAbsenceText(column, *events, day), Align::Centre);
        ++i;
        continue;
      }
      // Finds the last column of the cell's group. Without this limit a run could go from Sunrise
      // on to Sunset, which follow each other in the array, and its text would lie across the
      // solar noon column.
      const int groupEnd = *std::find_if(std::begin(groupEnds), std::end(groupEnds),
                                         [first = column](int end) { return first <= end; });
      std::size_t j = i;
      // Extends the run while the state stays the same. With a nautical dawn but the Sun below
      // both later altitudes, civil dawn and sunrise join into one field from 13 to 26, wide
      // enough for "down all day".
      while (j + 1 < cells.size() && cells[j + 1].first <= groupEnd &&
             cells[j + 1].second->state == events->state) {
        ++j;
      }
      placeInColumns(line, column, cells[j].first, allDayText(column, cells[j].first, events->state),
                     Align::Centre);
      i = j + 1;
    }
    // A local day can pass without a transit, for instance when one falls just before its start
    // and the next just after its end.
    if (day.solarNoon) {
      std::snprintf(text, sizeof text, "%s %5.1f", clockText(day.solarNoon->at, day).c_str(),
                    day.solarNoon->altitudeDeg.value_or(0.0));
      placeInColumns(line, kNoon, kNoon, text, Align::Left);
    } else {
      placeInColumns(line, kNoon, kNoon, "none", Align::Centre);
    }
    // Rounded to whole minutes before being split, so the minutes cannot read 60: 16h 59m 40s is
    // 61180 seconds, which rounds to 1020 minutes and prints as "17h00".
    const long long minutes = std::llround(day.daylightSeconds / 60.0);
    std::snprintf(text, sizeof text, "%2lldh%02lld", minutes / 60, minutes % 60);
    placeInColumns(line, kDaylight, kDaylight, text, Align::Right);
    std::snprintf(text, sizeof text, "%4.2f", day.moonIlluminatedFraction);
    placeInColumns(line, kIlluminated, kIlluminated, text, Align::Right);
    if (!day.phases.empty()) placeInColumns(line, kPhase, kPhase, phaseText(day.phases.front(), day), Align::Left);
    out_ << trimmed(line) << '\n';

    // Second and later events of a kind, each in its own column.
    std::size_t lineCount = day.phases.size();
    for (const auto& cell : cells) lineCount = std::max(lineCount, cell.second->events.size());
    for (std::size_t k = 1; k < lineCount; ++k) {
      std::string more(kLineWidth, ' ');
      for (const auto& [column, events] : cells) {
        if (events->events.size() > k) {
          placeInColumns(more, column, column, eventText(column, events->events[k], day), Align::Left);
        }
      }
      if (day.phases.size() > k) placeInColumns(more, kPhase, kPhase, phaseText(day.phases[k], day), Align::Left);
      out_ << trimmed(more) << '\n';
    }
    for (const almanac::LunarEclipse& eclipse : day.lunarEclipses) out_ << lunarEclipseLine(eclipse, day) << '\n';
    for (const almanac::SolarEclipse& eclipse : day.solarEclipses) out_ << solarEclipseLine(eclipse, day) << '\n';
  }

  // "1123-1402" of two instants.
  std::string spanText(const Instant& from, const Instant& to, const AlmanacDay& day) {
    return clockText(from, day) + "-" + clockText(to, day);
  }

  // "      Eclipse: total lunar, greatest 1233, umbral 1050-1417, total 1204-1302 (58m21s), Moon down"
  std::string lunarEclipseLine(const almanac::LunarEclipse& eclipse, const AlmanacDay& day) {
    std::string line = std::string("      Eclipse: ") + almanac::lunarEclipseKindKey(eclipse.kind) + " lunar, greatest " +
                       clockText(eclipse.greatest, day);
    // The penumbral span is given only when there is no umbral one, so a line has one or the
    // other.
    if (eclipse.partialBegin && eclipse.partialEnd) {
      line += ", umbral " + spanText(*eclipse.partialBegin, *eclipse.partialEnd, day);
    } else if (eclipse.penumbralBegin && eclipse.penumbralEnd) {
      line += ", penumbral " + spanText(*eclipse.penumbralBegin, *eclipse.penumbralEnd, day);
    }
    if (eclipse.totalBegin && eclipse.totalEnd) {
      line += ", total " + spanText(*eclipse.totalBegin, *eclipse.totalEnd, day) + " (" +
              durationText(eclipse.totalDurationSeconds()) + ")";
    }
    return line + (eclipse.visible ? "" : ", Moon down");
  }

  // "      Eclipse: total solar, 1123-1402, maximum 1242, magnitude 1.055, total 1241-1245 (3m51s)"
  std::string solarEclipseLine(const almanac::SolarEclipse& eclipse, const AlmanacDay& day) {
    char magnitude[32];
    // Cut to thousandths before printing, so that %.3f has nothing left to round up: 0.9996 reads
    // 0.999 and does not look like a magnitude of 1.
    std::snprintf(magnitude, sizeof magnitude, ", magnitude %.3f", almanac::truncatedToThousandths(eclipse.magnitude));
    std::string line = std::string("      Eclipse: ") + almanac::solarEclipseKindKey(eclipse.kind) + " solar, " +
                       spanText(eclipse.begin, eclipse.end, day) + ", maximum " + clockText(eclipse.maximum, day) +
                       magnitude;
    // Absent for a partial eclipse, whose line ends at the magnitude.
    if (eclipse.centralBegin && eclipse.centralEnd) {
      line += std::string(", ") + almanac::solarEclipseKindKey(eclipse.kind) + " " +
              spanText(*eclipse.centralBegin, *eclipse.centralEnd, day) + " (" +
              durationText(eclipse.centralDurationSeconds()) + ")";
    }
    return line;
  }

  // The text of a run of columns first..last whose body stays above or below their altitudes
  // all day. Below, the run always holds the Sun's (or the Moon's) rise or set column: the Sun
  // below -50' is below every twilight altitude too. Above, a run of twilight columns alone
  // means twilight all night.
  static std::string_view allDayText(int first, int last, DayState state) {
    // The limits below are the lengths of the longer texts: "down all day" needs 12 characters,
    // and "all night" needs 9, just what two twilight columns and their gap provide. A narrower
    // run takes the short form.
    const int width = columnEnd(last) - columnStart(first);
    // A dawn run holds the rise column only if it ends there, and a dusk run holds the set column
    // only if it starts there. From Moonrise on, both columns belong to the Moon itself.
    const bool bodyColumn = last == kSunrise || first == kSunset || first >= kMoonrise;
    if (state == DayState::BelowAllDay) return width >= 12 ? "down all day" : "never up";
    if (bodyColumn) return "up all day";
    return width >= 9 ? "all night" : "up";
  }

  // Called for the states Occurs and OtherDay only, so whatever is not Occurs is a crossing on
  // another day. Occurs must come with at least one event, since the first is read unchecked.
  std::string eventOrAbsenceText(Column column, const DayEvents& events, const AlmanacDay& day) {
    if (events.state == DayState::Occurs) return eventText(column, events.events.front(), day);
    if (column == kSunrise || column == kMoonrise) return "no rise";
    if (column == kSunset || column == kMoonset) return "no set";
    return "none";
  }

  // hhmm, with the azimuth in the columns that have one.
  std::string eventText(Column column, const Event& event, const AlmanacDay& day) {
    std::string text = clockText(event.at, day);
    if (column == kSunrise || column == kSunset || column == kMoonrise || column == kMoonset) {
      char azimuth[8];
      // The remainder is taken after rounding: 359.7 rounds to 360 and is shown as 0, the same
      // direction.
      std::snprintf(azimuth, sizeof azimuth, " %3ld", std::lround(event.azimuthDeg.value_or(0.0)) % 360);
      text += azimuth;
    }
    return text;
  }

  std::string phaseText(const Event& phase, const AlmanacDay& day) {
    return std::string(kPhaseCodes[almanac::phaseQuarter(phase.kind).value_or(0)]) + ' ' + clockText(phase.at, day);
  }

  // The local clock time hhmm of an instant of the day: the nearest whole minute, or the minute
  // it falls in when the nearest one belongs to the next day.
  std::string clockText(const Instant& instant, const AlmanacDay& day) {
    const double utc = instant.unixSecondsReal();
    // floor, unlike a plain cast, also rounds correctly before 1970: -100 seconds gives -120, the
    // nearest minute, where a cast would give -60.
    auto minute = static_cast<std::int64_t>(std::floor(utc / 60.0 + 0.5)) * 60;
    // An event at 23:59:40 would round to the next day's 00:00, which equals endUtc, and read
    // "0000" on the wrong row; it is cut to 2359 instead.
    if (minute >= day.endUtc) minute = static_cast<std::int64_t>(std::floor(utc / 60.0)) * 60;
    const std::tm local = localRecord(minute);
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d", local.tm_hour, local.tm_min);
    return text;
  }

  const Zone& zone_;
  bool showOffsets_;
  std::ostream& out_;
};

}  // namespace

// A zone without rules gets no offset lines even when they are asked for, as its offset has no
// changes to report.
void writeDayTableText(std::ostream& out, const std::vector<AlmanacDay>& days, const Zone& zone, bool dst) {
  TableWriter(zone, dst && zone.hasRules(), out).write(days);
}
