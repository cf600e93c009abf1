#!/bin/sh
# A whole run with a zone of the system's time zone database (--dst) against the same run with
# the table's fixed-offset zone, side by side in one hyperfine run, output to /dev/null.
# Usage: bench/dst_versus_table.sh [build directory]   (needs Debian's hyperfine)
set -eu
. "$(dirname "$0")/sandbox.sh"
run="./velkaris --coords '51.5 -0.13' --timezone europe/london --start '01-07-2026 12:00:00'"
hyperfine -N --warmup 50 --runs 1000 "$run" "$run --dst"
