#!/bin/sh
# Whole runs that find their place or zone in the gazetteer (--place, --timezone auto) against the
# same run with the coordinates and the zone given (--coords ... --timezone Europe/Oslo --dst), side
# by side in one hyperfine run, output to /dev/null.
# Usage: bench/places_versus_coords.sh [build directory]   (needs Debian's hyperfine)
set -eu
. "$(dirname "$0")/sandbox.sh"
start="--start '21-06-2026 12:00:00'"
hyperfine -N --warmup 50 --runs 500 \
  "./velkaris --coords '69.6489 18.95508' --timezone Europe/Oslo --dst $start" \
  "./velkaris --place Tromsø $start" \
  "./velkaris --coords '69.6489 18.95508' --timezone auto $start"
