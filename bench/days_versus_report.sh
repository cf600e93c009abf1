#!/bin/sh
# A whole run of a 365-day table (--days 365) against the single-moment report of the same place,
# side by side in one hyperfine run, output to /dev/null.
# Usage: bench/days_versus_report.sh [build directory]   (needs Debian's hyperfine)
set -eu
. "$(dirname "$0")/sandbox.sh"
place="--coords '48.86 2.35' --timezone europe/paris --dst --start 01-01-2026"
hyperfine -N --warmup 20 --runs 300 "./velkaris $place" "./velkaris $place --days 365"
