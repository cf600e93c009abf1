# Sourced by the whole-process benchmarks of this folder: the program of the build directory ($1,
# by default build) copied into a fresh temporary folder, which becomes the current one and is
# removed at the end ($work), so that its parameter file is written there, not beside the build.
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/velkaris" "$work/"
cd "$work"
