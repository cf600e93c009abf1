#pragma once
// The text of a run on standard output: the "Date-Time: " line, the reports or the table of days,
// and the closing lines ("Time Zone: ..", the local time between rules); in debug mode the lines
// of the offset, the Julian Days and the Gregorian date around them.
#include <ctime>
#include <ostream>
#include <vector>

#include "almanac/almanac.h"
#include "location/instant.h"
#include "location/zone.h"
#include "report/run_report.h"

// The run's moment as the text shows it: its local record and its instant.
struct RunTextMoment {
  const std::tm& local;
  const Instant& instant;
};

// Writes the text of a run: the reports of `values`, or with `days` the table of days instead.
// `debug` adds the "(Debug) " lines; `dst` the zone's abbreviation and season on the closing line.
void writeRunText(std::ostream& out, const Zone& zone, const RunTextMoment& moment, const RunValues* values,
                  const std::vector<almanac::AlmanacDay>* days, bool debug, bool dst);
