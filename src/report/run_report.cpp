/*
 * Gathers the three reports' values for one observer and instant, then prints them in fixed order.
 * The zone enters only at writing, so the same values can be printed for another zone without
 * computing them again.
 */
#include "report/run_report.h"

#include <string>

RunValues computeRunValues(const Coordinates& observer, const Instant& instant) {
  return {observer, instant, computePositionReport(observer, instant), computeMoonPhaseEvents(instant),
          computeRiseSetPhase(observer, instant.unixSecondsUtc)};
}

void writeReports(std::ostream& out, const RunValues& values, const Zone& zone, ReportDetail detail) {
  const std::string rule(40, '-');
  out << rule << std::endl;
  writePositionReport(out, values.positions, values.instant, detail);
  out << rule << std::endl;
  writeMoonPhaseEvents(out, values.phaseEvents, values.instant, zone, detail);
  // Brings its own titled rules, so none is written before it.
  moonRiseSetPhase(values.riseSetPhase, values.observer, values.instant.unixSecondsUtc, zone, out);
}
