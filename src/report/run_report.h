#pragma once
// The three reports of one run as one value, computed with no output, and the writer that turns
// that value into the reports' text.
#include <ostream>
#include <vector>

#include "almanac/events.h"
#include "location/coordinates.h"
#include "location/instant.h"
#include "location/zone.h"
#include "report/moon_phase_events_report.h"
#include "report/position_report.h"
#include "report/report_detail.h"
#include "report/rise_set_phase_report.h"

struct RunValues {
  Coordinates observer;
  Instant instant;
  PositionReport positions;
  // The principal phases of the phase list's range (phaseListRange) twice: as the text lists them
  // (Meeus ch. 49, computeMoonPhaseListMeeus49), and as the run exports them (JSON, iCalendar:
  // almanac::principalPhases, the instants a table of days exports for the same phases; empty
  // when computed with ExportedPhases::Omit).
  std::vector<almanac::Event> phaseList;
  std::vector<almanac::Event> phases;
  RiseSetPhaseValues riseSetPhase;
};

// Whether a run's values include the phases it exports (JSON, iCalendar). Their search on the
// full theories costs several times the rest of the values together (bench/bench_reports.cpp), so
// a run that only writes its text leaves them out.
enum class ExportedPhases { Include, Omit };

// Everything the reports show for an observer at an instant.
RunValues computeRunValues(const Coordinates& observer, const Instant& instant,
                           ExportedPhases exported = ExportedPhases::Include);

// The reports' text: the position report and the phase events, each under a ruled line, then the
// rise, set and phase report; every time in the zone's civil time.
void writeReports(std::ostream& out, const RunValues& values, const Zone& zone, ReportDetail detail);
