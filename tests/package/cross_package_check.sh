#!/bin/sh
# The console package of a cross build (arm64, armhf) as a Raspberry Pi would receive it: its
# control fields and files, then the program unpacked from it, run under qemu-user, gives the
# same texts as the build machine's program. Everything happens in a temporary folder.
#   sh tests/package/cross_package_check.sh <velkaris_<version>_<arch>.deb> <arch> <qemu-user program> <native velkaris>
set -eu
deb=$1 arch=$2 qemu=$3 native=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "cross package $arch: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "the Architecture field is not $arch"
[ -z "$(dpkg-deb -f "$deb" Depends)" ] || fail "the statically linked program depends on packages"
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/velkaris usr/share/man/man1/velkaris.1.gz usr/share/bash-completion/completions/velkaris \
            usr/share/doc/velkaris/copyright; do
  printf '%s\n' "$contents" | grep -q " \./$file\$" || fail "$file is missing"
done
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/native"
cp "$native" "$work/native/velkaris"

# One run of both programs, each in its own folder (their parameter files stay there).
same() {
  expected=$(cd "$work/native" && TZ=UTC ./velkaris "$@" 2>&1) || fail "the native program failed: $*"
  actual=$(cd "$work/root/usr/bin" && TZ=UTC "$qemu" ./velkaris "$@" 2>&1) || fail "the $arch program failed: $*"
  [ "$actual" = "$expected" ] || fail "other output for: $*"
  echo "cross package $arch: same output: $*"
}
same --version
same --place Tromsø --start "21-06-2026 12:00:00"
same --coords "40.7 -74" --timezone auto --days 3 --start 15-12-2026
same --dst --timezone Australia/Sydney --coords "-33.87 151.21" --events --start "15-01-2026 12:00:00"
same --coords "29.3 47.9" --timezone asia/kuwait --start "01-05-2024 21:30:00"
