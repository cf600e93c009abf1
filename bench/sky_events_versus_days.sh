#!/bin/sh
# Ten years of the list of events as JSON (--events --days 3660 --json: every kind of the day's
# events and the seasons, apsides and eclipses of the range) against the table of days of the same
# ten years as JSON (--days 3660 --json), side by side in one hyperfine run, output to /dev/null;
# and the seasons, apsides and eclipses alone (--only seasons,apsides,eclipses). The list should
# cost at most twice the table.
# Usage: bench/sky_events_versus_days.sh [build directory]   (needs Debian's hyperfine)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/velkaris" "$work/"  # its parameter file is written there, not beside the build
cd "$work"
place="--coords '40.42 -3.70' --timezone europe/madrid --dst --start 01-01-2026"
hyperfine -N --warmup 2 --runs 10 "./velkaris $place --days 3660 --json" \
  "./velkaris $place --events --days 3660 --json" \
  "./velkaris $place --events --days 3660 --json --only seasons,apsides,eclipses"
