#!/bin/sh
# A whole console run of the Kuwait example against the start-up of a trivial static C++ program
# (iostream, linked with -static), side by side in one hyperfine run, output to /dev/null.
# Usage: bench/startup_versus_trivial.sh [build directory]   (needs Debian's hyperfine)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#include <iostream>\nint main() { std::cout << "x" << std::endl; }\n' > "$work/trivial.cpp"
g++ -O2 -static "$work/trivial.cpp" -o "$work/trivial"
cp "$build/velkaris" "$work/"  # its parameter file is written there, not beside the build
cd "$work"
hyperfine -N --warmup 50 --runs 1000 ./trivial \
  "./velkaris --coords '29.3 47.9' --timezone asia/kuwait --start '01-05-2024 21:30:00'"
