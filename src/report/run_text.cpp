/*
 * Writes the whole text of a run in a fixed order: the moment, the reports or the table of days,
 * then the closing lines. Debug lines are inserted around these parts. The opening line shows the
 * caller's local record, while the closing time is worked out again from the instant and the zone.
 */
#include "report/run_text.h"

#include <optional>
#include <sstream>
#include <string>

#include "location/civil_time.h"
#include "location/time_zones.h"
#include "report/day_table_text.h"
#include "report/moon_phase_events_report.h"
#include "report/rise_set_phase_report.h"
#include "report/zone_texts.h"

namespace {

const std::string kRule(40, '-');

// The lines of debug mode between the "Date-Time: " line and the reports. The UTC record is the
// local record shifted by the offset without normalisation, so an hour before the offset shows as
// a negative hour of the local day.
void writeDebugMoment(std::ostream& out, const RunTextMoment& moment, int offsetSeconds) {
  const std::tm utc = ConvertLocalTimeToUTC(moment.local, offsetSeconds);
  const double jd = moment.instant.jdUtc();
  std::ostringstream text;
  text << std::fixed;
  text << "(Debug) Time Zone Offset: " << formatOffsetHours(offsetSeconds) << '\n'
       << "(Debug) Julian (usrJD) " << jd << '\n'
       << "Year: " << utc.tm_year + 1900 << "\nMonth: " << utc.tm_mon + 1 << "\nDay: " << utc.tm_mday
       << "\nHour: " << utc.tm_hour << "\nMinute: " << utc.tm_min << "\nSecond: " << utc.tm_sec << '\n'
       << "(Debug) Julian Date: " << jd << '\n'
       << "(Debug) Julian Date: " << jd + 1.0 << '\n';  // the next day
  out << text.str() << std::flush;
}

}  // namespace

void writeRunText(std::ostream& out, const Zone& zone, const RunTextMoment& moment, const RunValues* values,
                  const std::vector<almanac::AlmanacDay>* days, bool debug, bool dst) {
  const Instant& instant = moment.instant;
  // A zone that cannot give an offset counts as zero here; the value is used only by the debug
  // lines of the moment.
  const int offsetSeconds = zone.offsetSecondsAt(instant.unixSecondsFloor()).value_or(0);
  if (debug) out << zoneOffsetDebugLine(zone, instant.unixSecondsFloor()) << std::endl;
  out << "Date-Time: " << formatTime(moment.local) << " (" << zone.name() << ")" << std::endl;
  if (debug) writeDebugMoment(out, moment, offsetSeconds);
  // Both pointers may be null and are tested separately, so a run without reports or without a
  // table skips that part.
  if (values != nullptr) writeReports(out, *values, zone, debug ? ReportDetail::Debug : ReportDetail::Normal);
  if (days != nullptr) {
    out << kRule << std::endl;
    writeDayTableText(out, *days, zone, dst);
  }
  if (debug) {
    // The fields are written as plain numbers without leading zeros, unlike the formatted times
    // around them.
    const auto [year, month, day, hour, minute, second] = JDToGregorian(instant.jdUtc());
    out << kRule << std::endl;
    out << "(Debug) Gregorian Date: " << year << "-" << month << "-" << day << " " << hour << ":" << minute << ":"
        << second << std::endl;
  }
  // Empty when the zone cannot express the moment; the masked text of the same width then keeps
  // the closing line's layout.
  const std::optional<std::tm> local = zone.civilRecord(instant.unixSecondsFloor());
  out << "Time Zone: " << zone.name() << " TZ Offset: " << zoneOffsetText(zone, instant.unixSecondsFloor(), dst)
      << std::endl;
  out << "--------------------" << (local ? formatTime(*local) : kUnknownTimeText) << "--------------------" << std::endl;
}
