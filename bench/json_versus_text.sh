#!/bin/sh
# The two runs whose JSON should cost at most 1.2 times their text, as whole processes, each pair
# side by side, output thrown away: the Kuwait example with and without --json, and its 365-day
# table (--days 365) with and without --json. farm-bench, where it is on the PATH, prints the
# ratio of each pair (A/B wall, the median); hyperfine's summary gives it otherwise.
# Usage: bench/json_versus_text.sh [build directory]   (needs farm-bench or Debian's hyperfine)
set -eu
. "$(dirname "$0")/sandbox.sh"
run="./velkaris --coords '29.3 47.9' --timezone asia/kuwait --start '01-05-2024 21:30:00'"
sh -c "$run" >/dev/null  # saves the command line once, as in everyday use
for table in "" " --days 365"; do
  if command -v farm-bench >/dev/null; then
    eval "set -- $run$table --json"  # the words of the command, as a shell splits them
    farm-bench -n 100 --vs "$run$table" -- "$@"
  else
    hyperfine -N --warmup 20 --runs 300 "$run$table" "$run$table --json"
  fi
done
