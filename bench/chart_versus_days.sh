#!/bin/sh
# A whole run of a 365-day table with its chart (--days 365 --svg) against the same table without
# it, side by side in one hyperfine run, the text to /dev/null: the chart written to /dev/null (its
# computation and writing alone) and to a file (with the two flushes to the disk of the program's
# rule for files), and for comparison the table's calendar (--ics) to a file by the same rule.
# Usage: bench/chart_versus_days.sh [build directory]   (needs Debian's hyperfine)
set -eu
. "$(dirname "$0")/sandbox.sh"
place="--coords '69.65 18.96' --timezone europe/oslo --dst --start 01-01-2026 --days 365"
hyperfine -N --warmup 20 --runs 300 --export-json "$work/times.json" "./velkaris $place" \
  "./velkaris $place --svg /dev/null" "./velkaris $place --svg chart.svg" "./velkaris $place --ics year.ics"
python3 - "$work/times.json" <<'PY'
import json, sys
table, *others = json.load(open(sys.argv[1]))["results"]
for result in others:
    print(f"{result['command'].split(' 01-01-2026 --days 365 ')[1]}: {result['mean'] / table['mean']:.2f} times the "
          f"table alone in wall-clock time, {(result['user'] + result['system']) / (table['user'] + table['system']):.2f} "
          "in CPU time")
PY
