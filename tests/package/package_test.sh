#!/bin/bash
# shellcheck disable=SC2015,SC2016  # pass/fail always succeed; the bash -c text expands in its own shell
# The Debian packages as a new user meets them. As root, this script builds the packages
# (make package), installs them with apt-get, creates a throw-away user and, as that user, runs the
# program with a place and a zone, then alone (replaying the saved command line from the user's
# configuration directory), runs it as root (which writes nothing under /usr), finds the man page,
# completes with the bash completion, and asks for the window without a display. Then it removes
# the packages and checks that nothing is left.
#   tests/package/package_test.sh [build directory]          (default: build)
#
# It installs into /usr, so it refuses to start when a velkaris package is installed already, and
# it removes the packages and the user whatever happens (trap on exit).
set -u
cd "$(dirname "$0")/../.." || exit 1
build=${1:-build}

if [[ $(id -u) -ne 0 ]]; then
  echo "package_test.sh must run as root: it installs packages and creates a user" >&2
  exit 1
fi
for package in velkaris velkaris-sky; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    echo "The package $package is installed already; remove it first (dpkg --purge $package)" >&2
    exit 1
  fi
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

user=""
installed=()
out=$(mktemp -d)
cleanup() {
  trap '' INT TERM
  rm -rf "$out"
  if ((${#installed[@]} > 0)); then
    # An interrupted apt-get can leave dpkg at work for a moment, and its work half done: wait
    # for dpkg's lock, finish that work, then remove the packages.
    local removed=false
    for _ in $(seq 60); do
      if dpkg --configure -a >/dev/null 2>&1 && dpkg --purge "${installed[@]}" >/dev/null 2>&1; then
        removed=true
        break
      fi
      sleep 2
    done
    $removed || echo "Could not remove the packages: run dpkg --configure -a; dpkg --purge ${installed[*]}" >&2
  fi
  if [[ -n $user ]]; then
    userdel --remove "$user" 2>/dev/null
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

make --no-print-directory package BUILD="$build" || exit 1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
debs=() packages=()
for package in velkaris velkaris-sky; do
  deb=$build/${package}_${version}_${arch}.deb
  if [[ -f $deb ]]; then
    debs+=("$PWD/$deb") packages+=("$package")
  elif [[ $package == velkaris ]]; then
    echo "make package did not write $deb" >&2
    exit 1
  fi
done

# Installing: apt-get brings in the window's libraries. Images that leave manual pages out of
# installed packages (path-exclude in dpkg.cfg.d) get this one back.
installed=("${packages[@]}")
installing=$out/installing
touch "$installing"
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=300 \
    -o Dpkg::Options::=--path-include=/usr/share/man/man1/velkaris.1.gz "${debs[@]}" >"$out/apt.log" 2>&1; then
  cat "$out/apt.log"
  echo "apt-get could not install ${debs[*]}" >&2
  exit 1
fi
pass "apt-get install ${debs[*]##*/}"
files=$(dpkg -L "${packages[@]}")
for file in /usr/bin/velkaris /usr/share/man/man1/velkaris.1.gz /usr/share/bash-completion/completions/velkaris \
            /usr/share/doc/velkaris/copyright; do
  [[ -f $file ]] && pass "installed $file" || fail "$file is not installed"
done
grep -q "GeoNames" /usr/share/doc/velkaris/copyright && grep -q "ODbL" /usr/share/doc/velkaris/copyright &&
  pass "the copyright file names the data's licences" || fail "the copyright file lacks the data's licences"
if [[ ${#packages[@]} -eq 2 ]]; then
  for file in /usr/bin/velkaris-sky /usr/share/velkaris/images/theSun.png /usr/share/velkaris/images/moonT25.png; do
    [[ -f $file ]] && pass "installed $file" || fail "$file is not installed"
  done
fi

# The user is deleted on exit only when this script created it.
useradd --create-home --shell /bin/bash "vk-pkgtest-$$" || exit 1
user=vk-pkgtest-$$
home=$(getent passwd "$user" | cut -d: -f6)
# as_user <command...>: runs as the throw-away user in a clean login-like environment (no DISPLAY).
as_user() {
  runuser -u "$user" -- env -i -C "$home" HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
    PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}
# A run with a place and a zone, then the program alone: it replays the saved command line.
place=(--coords "29.3759 47.9774" --timezone asia/kuwait)
if as_user velkaris "${place[@]}" >"$out/first" 2>"$out/first.err" &&
    grep -q '^Lat: 29.3759 Long: 47.9774' "$out/first" && grep -q '(asia/kuwait)' "$out/first"; then
  pass "velkaris ${place[*]}"
else
  fail "velkaris ${place[*]}: $(cat "$out/first.err")"
fi
saved=$home/.config/velkaris/velkaris.ini
if [[ -f $saved && $(stat -c %U "$saved") == "$user" && $(cat "$saved") == "$(printf '%s\n' "${place[@]}")" ]]; then
  pass "the command line is saved in $saved"
else
  fail "the command line is not saved in $saved"
fi
[[ -e /usr/bin/velkaris.ini ]] && fail "a parameter file was written to /usr/bin"
if as_user velkaris >"$out/second" 2>"$out/second.err" &&
    grep -q '^Lat: 29.3759 Long: 47.9774' "$out/second" && grep -q '(asia/kuwait)' "$out/second" &&
    grep -q 'Using values from' "$out/second"; then
  pass "velkaris alone replays the saved command line"
else
  fail "velkaris alone does not replay the saved command line: $(cat "$out/second.err")"
fi

# A run as root: the installed program's folder is a system folder, so the command line goes to
# root's configuration folder (here a HOME of the test's own), and nothing is written under /usr.
root_home=$out/root-home
mkdir -p "$root_home"
before_root_run=$out/before-root-run
touch "$before_root_run"
if env -i HOME="$root_home" PATH=/usr/bin:/bin LANG=C.UTF-8 velkaris "${place[@]}" >"$out/root" 2>"$out/root.err" &&
    [[ $(cat "$root_home/.config/velkaris/velkaris.ini" 2>/dev/null) == "$(printf '%s\n' "${place[@]}")" ]]; then
  pass "a run as root saves its command line in root's configuration folder"
else
  fail "a run as root does not save its command line in \$HOME/.config/velkaris: $(cat "$out/root.err")"
fi
written=$(find /usr -xdev -newer "$before_root_run" \( -name '*velkaris*' -o -name '.velkaris-*' \) -print 2>/dev/null)
[[ -z $written ]] && pass "a run as root leaves nothing under /usr" || fail "a run as root wrote under /usr: $written"

# The first line names the program and its version, the second the time zone database it reads.
version_text=$(as_user velkaris --version 2>/dev/null)
[[ $(head -n 1 <<<"$version_text") == "velkaris $version" && $(sed -n 2p <<<"$version_text") == "Time zone database: tz "* ]] &&
  pass "velkaris --version" ||
  fail "velkaris --version does not print \"velkaris $version\" and its time zone database"

# The man page, found and rendered.
[[ $(as_user man -w velkaris) == /usr/share/man/man1/velkaris.1.gz ]] && pass "man -w velkaris" ||
  fail "man -w velkaris does not find /usr/share/man/man1/velkaris.1.gz"
as_user env MANPAGER=cat MANWIDTH=80 man velkaris 2>/dev/null | grep -q '^EXIT STATUS' && pass "man velkaris" ||
  fail "man velkaris does not render"

# The completion, loaded the way bash-completion loads it on first use when that is installed.
completion() {
  as_user bash -c '
    if [[ -r /usr/share/bash-completion/bash_completion ]]; then
      source /usr/share/bash-completion/bash_completion
      _comp_load velkaris 2>/dev/null || _completion_loader velkaris
    else
      source /usr/share/bash-completion/completions/velkaris
    fi
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    $(complete -p velkaris | sed -n "s/.* -F \([^ ]*\) .*/\1/p") velkaris "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' completion velkaris "$@"
}
[[ $(completion --time) == --timezone ]] && pass "completion of --time" || fail "--time does not complete to --timezone"
[[ $(completion --timezone europe/lon) == europe/london ]] && pass "completion of europe/lon" ||
  fail "europe/lon does not complete to europe/london"

# The window without a display: its message (the run itself has done its work: status 0).
as_user velkaris -g "${place[@]}" >/dev/null 2>"$out/window.err"
status=$?
if grep -qi 'display' "$out/window.err"; then
  pass "velkaris -g without a display: status $status, $(head -1 "$out/window.err")"
else
  fail "velkaris -g without a display: status $status, message [$(cat "$out/window.err")]"
fi

# Removal leaves none of the packages' files behind.
if dpkg --purge "${packages[@]}" >/dev/null; then
  installed=()
  left=$(for file in $files; do [[ -f $file ]] && echo "$file"; done)
  [[ -z $left ]] && pass "dpkg --purge removes every file" || fail "left after dpkg --purge: $left"
  [[ -e /usr/share/velkaris ]] && fail "/usr/share/velkaris is left after dpkg --purge"
  left=$(find /usr /etc -xdev -newer "$installing" -name '*velkaris*' -print 2>/dev/null)
  [[ -z $left ]] && pass "dpkg --purge leaves nothing of the program under /usr and /etc" ||
    fail "left under /usr or /etc after dpkg --purge: $left"
else
  fail "dpkg --purge ${packages[*]}"
fi

if ((failures > 0)); then
  echo "$failures package check(s) failed"
  exit 1
fi
echo "all package checks passed"
