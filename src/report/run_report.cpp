/*
 * Computes a run's values in one step and writes them in another. The zone enters only in
 * writeReports, so one set of values can be written for different zones.
 */
#include "report/run_report.h"

#include <string>

#include "almanac/almanac.h"

RunValues computeRunValues(const Coordinates& observer, const Instant& instant, ExportedPhases exported) {
  const PhaseListRange range = phaseListRange(instant);
  // The values follow the member order of RunValues. The two event lists have the same type, so
  // swapping them would still compile.
  return {observer,
          instant,
          computePositionReport(observer, instant),
          computeMoonPhaseListMeeus49(instant),
          exported == ExportedPhases::Include ? almanac::principalPhases(range.start, range.end)
                                              : std::vector<almanac::Event>{},
          computeRiseSetPhase(observer, instant.unixSecondsFloor())};
}

void writeReports(std::ostream& out, const RunValues& values, const Zone& zone, ReportDetail detail) {
  const std::string rule(40, '-');
  out << rule << std::endl;
  writePositionReport(out, values.positions, values.instant, detail);
  out << rule << std::endl;
  writeMoonPhaseEvents(out, values.phaseList, values.instant, zone, detail);
  moonRiseSetPhase(values.riseSetPhase, values.observer, values.instant.unixSecondsFloor(), zone, out);
}
