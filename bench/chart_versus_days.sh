#!/bin/sh
# A whole run of a 365-day table with its chart (--days 365 --svg) against the same table without
# it, side by side in one hyperfine run; the chart goes to a file of a temporary folder, the text
# to /dev/null. The chart should cost at most half as much again as the table.
# Usage: bench/chart_versus_days.sh [build directory]   (needs Debian's hyperfine)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/velkaris" "$work/"  # its parameter file is written there, not beside the build
cd "$work"
place="--coords '69.65 18.96' --timezone europe/oslo --dst --start 01-01-2026 --days 365"
hyperfine -N --warmup 20 --runs 300 --export-json "$work/times.json" "./velkaris $place" "./velkaris $place --svg chart.svg"
python3 - "$work/times.json" <<'PY'
import json, sys
table, chart = (r["mean"] for r in json.load(open(sys.argv[1]))["results"])
print(f"--svg costs {chart / table:.2f} times the table alone ({table * 1000:.1f} ms, {chart * 1000:.1f} ms)")
PY
