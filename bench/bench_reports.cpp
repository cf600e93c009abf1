// The renderings of one run side by side: the computation alone (with and without the phases it
// exports), the text reports, and the JSON document (with the Moon's illumination from the full
// theories that only the JSON shows), and the JSON and the text of a 365-day table from days
// already computed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <vector>

#include "almanac/almanac.h"
#include "day_boundaries.h"
#include "report/day_table_text.h"
#include "report/json_report.h"
#include "report/run_report.h"

namespace {

const Coordinates kKuwait{29.3, 47.9};
constexpr std::int64_t kMoment = 1714588200;  // 2024-05-01 18:30:00 UTC
const Zone kZone = Zone::table("asia/kuwait", 3 * 3600);
const JsonRunContext kContext{std::nullopt, false, "1.0.0"};

void BM_RunValues(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(computeRunValues(kKuwait, Instant::fromUnixSecondsUtc(kMoment)));
}
BENCHMARK(BM_RunValues);

// The values of a run that writes only its text: without the exported phases.
void BM_RunValuesForText(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        computeRunValues(kKuwait, Instant::fromUnixSecondsUtc(kMoment), ExportedPhases::Omit));
  }
}
BENCHMARK(BM_RunValuesForText);

void BM_RunAsText(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out;
    writeReports(out, computeRunValues(kKuwait, Instant::fromUnixSecondsUtc(kMoment), ExportedPhases::Omit), kZone,
                 ReportDetail::Normal);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_RunAsText);

void BM_RunAsJson(benchmark::State& state) {
  for (auto _ : state) {
    const RunValues values = computeRunValues(kKuwait, Instant::fromUnixSecondsUtc(kMoment));
    benchmark::DoNotOptimize(writeJson(runDocument(values, kZone, kContext)));
  }
}
BENCHMARK(BM_RunAsJson);

// A year of days computed once, for the writers of the table.
struct Year {
  std::vector<almanac::AlmanacDay> days;
  Instant instant;
};
const Year& kuwaitYear() {
  static const Year year = [] {
    const std::vector<std::int64_t> boundaries = dayBoundaries(1704056400, 365);  // 2024-01-01 00:00 at UTC+3
    return Year{almanac::computeAlmanac(kKuwait, boundaries), Instant::fromUnixSecondsUtc(boundaries.front())};
  }();
  return year;
}

// The JSON of the year as the program writes it, against the text table of the same days: the
// whole runs (bench/json_versus_text.sh) should differ by at most a fifth.
void BM_DaysAsJson365(benchmark::State& state) {
  const Year& year = kuwaitYear();
  for (auto _ : state) {
    benchmark::DoNotOptimize(daysDocumentText(kKuwait, year.instant, year.days, kZone, kContext));
  }
}
BENCHMARK(BM_DaysAsJson365)->Unit(benchmark::kMillisecond);

void BM_DaysAsText365(benchmark::State& state) {
  const Year& year = kuwaitYear();
  for (auto _ : state) {
    std::ostringstream out;
    writeDayTableText(out, year.days, kZone, false);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_DaysAsText365)->Unit(benchmark::kMillisecond);

// The document of the year built as a tree (daysDocument, what the tests read) and written by the
// general writer: what the program's own writing is measured against.
void BM_DaysAsJsonTree365(benchmark::State& state) {
  const Year& year = kuwaitYear();
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeJson(daysDocument(kKuwait, year.instant, year.days, kZone, kContext)));
  }
}
BENCHMARK(BM_DaysAsJsonTree365)->Unit(benchmark::kMillisecond);

}  // namespace
