#!/bin/sh
# A whole console run of the Kuwait example against the start-up of a trivial static C++ program
# (iostream, linked with -static), side by side in one hyperfine run, output to /dev/null. The
# parameter file already holds the command line, as in everyday use (a run that repeats it leaves
# the file untouched), so the run costs its computation and one write of its text. The aim: at
# most 1.5 times the trivial program (hyperfine's summary gives the ratio).
# Usage: bench/startup_versus_trivial.sh [build directory]   (needs Debian's hyperfine)
set -eu
. "$(dirname "$0")/sandbox.sh"
printf '#include <iostream>\nint main() { std::cout << "x" << std::endl; }\n' > "$work/trivial.cpp"
g++ -O2 -static "$work/trivial.cpp" -o "$work/trivial"
run="./velkaris --coords '29.3 47.9' --timezone asia/kuwait --start '01-05-2024 21:30:00'"
sh -c "$run" >/dev/null  # saves the command line
hyperfine -N --warmup 50 --runs 1000 ./trivial "$run"
