/*
 * Accepts a run without a chart at once; otherwise the first conflict found is reported, and
 * standard output is checked only for the path "-".
 */
#include "app/chart_output.h"

Result<> checkChartRequest(const RunInputs& inputs) {
  if (!inputs.chartPath) return {};
  if (!inputs.days) return fail({"--svg needs --days: the chart draws a range of days (--days N)."});
  if (*inputs.chartPath != "-") return {};
  if (inputs.json) return fail({"--svg - cannot go with --json: standard output holds the JSON document."});
  if (inputs.calendarPath == "-") return fail({"--svg - and --ics - cannot both go to standard output."});
  return {};
}
