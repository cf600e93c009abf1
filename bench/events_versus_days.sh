#!/bin/sh
# A whole run of the list of events of a year as JSON (--events --days 365 --json, every kind:
# the golden and blue hour's levels searched besides the table's) against the table of days of
# the same year as JSON (--days 365 --json), side by side in one hyperfine run, output to
# /dev/null. The list should cost at most 1.5 times the table.
# Usage: bench/events_versus_days.sh [build directory]   (needs Debian's hyperfine)
set -eu
. "$(dirname "$0")/sandbox.sh"
place="--coords '48.86 2.35' --timezone europe/paris --dst --start 01-01-2026"
hyperfine -N --warmup 20 --runs 200 "./velkaris $place --days 365 --json" \
  "./velkaris $place --events --days 365 --json" "./velkaris $place --events --days 365 --json --altitude 20"
