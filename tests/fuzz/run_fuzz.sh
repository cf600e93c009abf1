#!/bin/sh
# Runs every fuzz target (one per directory of seeds in corpus/) for a set time and prints the
# executions of each. Inputs the fuzzer finds interesting are kept in <build>/fuzz-corpus/<target>
# (the seeds in the repository are left alone), anything that crashes, trips a sanitizer or takes
# over 10 s in <build>/fuzz-findings/. Fails when any target has a finding.
#   sh tests/fuzz/run_fuzz.sh <fuzz build directory> [seconds per target, default 60]
set -eu
build=${1:?usage: run_fuzz.sh <fuzz build directory> [seconds per target]}
seconds=${2:-60}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
findings="$build/fuzz-findings"
mkdir -p "$findings"
status=0
for directory in "$seeds"/*/; do
  target=$(basename "$directory")
  program="$build/tests/fuzz/fuzz_$target"
  log="$build/fuzz-$target.log"
  mkdir -p "$build/fuzz-corpus/$target"
  if "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "$build/fuzz-corpus/$target" "$directory" >"$log" 2>&1; then
    result="no finding"
  else
    result="FINDING: see $log"
    status=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  printf '%-16s %12s executions in %s s  %s\n' "$target" "${executions:-?}" "$seconds" "$result"
done
exit $status
