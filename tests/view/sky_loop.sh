#!/bin/sh
# Opens the sky view window with `velkaris -g` many times in a row on a private Xvfb while every
# processor is kept busy, and fails unless every run opened its window and ended cleanly.
#   sh tests/view/sky_loop.sh <build directory> [runs, default 100]
# The build directory must hold view_sky_window_test (make sky-loop builds it). SKY_LOOP_IDLE=1
# leaves the processors alone.
set -eu
build=${1:?usage: sky_loop.sh <build directory> [runs]}
runs=${2:-100}
test_program="$build/tests/view/view_sky_window_test"
[ -x "$test_program" ] || { echo "sky_loop.sh: $test_program is missing" >&2; exit 1; }

hogs=""
stop_hogs() {
  for pid in $hogs; do kill "$pid" 2>/dev/null || true; done
}
trap stop_hogs EXIT
trap 'exit 130' INT TERM
if [ "${SKY_LOOP_IDLE:-0}" != 1 ]; then
  cpus=$(nproc 2>/dev/null || echo 2)
  i=0
  while [ "$i" -lt "$cpus" ]; do
    sh -c 'while :; do :; done' &
    hogs="$hogs $!"
    i=$((i + 1))
  done
  echo "sky_loop.sh: $runs runs with $cpus busy-loop processes"
fi
VELKARIS_SKY_RUNS=$runs "$test_program" --gtest_filter='SkyWindowRuns.*'
