#!/bin/bash
# The bash completion of velkaris, driven the way bash drives it (COMP_WORDS, COMP_CWORD), with a
# stub program in place of velkaris that prints the program's help text (the golden copy, which
# the program's own tests keep byte-identical to `velkaris --help`), lists a few zones and records
# how it was called.
#   completion_test.sh <completion script> [<help text>]
set -u
script=$(realpath "${1:?usage: completion_test.sh <completion script> [<help text>]}")
help_text=$(realpath "${2:-$(dirname "$0")/../golden/help.txt}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stub prints the help text, and lists the table's zones, or with --dst the database's, in
# the program's format: the name, then a tab and further columns.
cp "$help_text" "$work/help.txt"
cat >"$work/velkaris" <<'EOF'
#!/bin/sh
echo "$*" >>"$(dirname "$0")/calls"
case "$*" in
  "--help") cat "$(dirname "$0")/help.txt" ;;
  "--list-zones") printf 'europe/amsterdam\t+1\neurope/london\t+0\nasia/kuwait\t+3\n' ;;
  "--dst --list-zones") printf 'Europe/London\t+00:00\tGMT\nEurope/Lisbon\t+00:00\tWET\n' ;;
  *) exit 1 ;;
esac
EOF
chmod +x "$work/velkaris"
mkdir "$work/cwd"
touch "$work/cwd/phases.ics" "$work/cwd/photo.png" "$work/cwd/notes.txt"
cd "$work/cwd" || exit 1

# shellcheck source=/dev/null
source "$script"
failures=0

# completes "<words...>": prints the candidates for the word numbered $cursor (default: the
# last), one per line, sorted.
completes() {
  COMP_WORDS=("$work/velkaris" "$@")
  COMP_CWORD=${cursor:-$#}
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  _velkaris "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

# expect "<expected candidates, blank-separated or empty>" <words...>
expect() {
  local expected=$1
  shift
  local got
  got=$(completes "$@" | paste -sd' ')
  if [[ $got != "$expected" ]]; then
    echo "FAIL: velkaris $* -> [$got], expected [$expected]"
    failures=$((failures + 1))
  fi
}

# Options.
expect "--timezone" --time
expect "--dark-moon --days --debug --dst" --d
expect "--about --altitude --azimuth --blue-hour --coords --country --dark-moon --days --debug --dst --elevation --events --golden-hour --graphics --help --ics --is --json --late --list-places --list-zones --moon-altitude --moon-azimuth --offset --only --place --shadow --start --svg --timezone --version --wait -a -d -g -h" -
expect "--ics --is" --coords "29.3 47.9" --i
expect "--ics" --coords "29.3 47.9" --ic
expect "--about" -d --ab

# Zones from the program's own list.
expect "europe/london" --timezone europe/lon
expect "europe/amsterdam europe/london" --timezone europe/
expect "asia/kuwait auto europe/amsterdam europe/london" --timezone ""
expect "auto" --timezone au
# Place names are not completed.
expect "" --place Tro
expect "" --list-places ""
expect "" --timezone Europe/Lon
expect "" --timezone nowhere/
# With --dst anywhere on the line, the database's zones.
expect "Europe/London" --dst --timezone Europe/Lon
cursor=2 expect "Europe/Lisbon Europe/London" --timezone Europe/L --dst
expect "" --dst --timezone europe/lon
: >"$work/calls"
completes --timezone e >/dev/null
completes --dst --timezone e >/dev/null
completes --d >/dev/null
if [[ $(paste -sd'|' "$work/calls") != "--list-zones|--dst --list-zones|--help" ]]; then
  echo "FAIL: the program was called as [$(paste -sd'|' "$work/calls")]"
  failures=$((failures + 1))
fi

# Values without completion: --start shows its forms only while nothing is typed.
expect '"DD-MM-YYYY HH:MM:SS" DD-MM-YYYY' --start ""
expect "" --start 01-05
expect "" --coords ""
expect "" --days ""
expect "" --days -
expect "--json" --days 3 --js
# Files after --ics and --svg.
expect "phases.ics photo.png" --ics ph
expect "phases.ics photo.png" --days 365 --svg ph
expect "notes.txt phases.ics photo.png" --ics ""
cursor=1 expect "--ics --is" --i phases.ics

# Event names after --wait, states after --is, names and groups after --only (item by item).
expect "sun_azimuth sunrise sunset" --wait sun
expect "golden_hour_end golden_hour_start" --wait gold
expect "moon_above moon_down moon_in_azimuth moon_up" --is moon
expect "dark day" --is d
expect "civil_twilight" --is civ
expect "sun sun_azimuth sunrise sunset" --only su
expect "shadow shadow_ratio_afternoon shadow_ratio_morning" --only sh
expect "solar_eclipse solar_midnight solar_noon" --wait sol
expect "sunrise,golden sunrise,golden_hour_end sunrise,golden_hour_start" --only sunrise,gold
expect "eclipses" --only ecl
expect "sunrise,moon_altitude sunrise,moon_altitude_rising sunrise,moon_altitude_setting sunrise,moon_apogee sunrise,moon_azimuth sunrise,moon_lower_transit sunrise,moon_perigee sunrise,moon_transit" --only sunrise,moon_
expect "" --elevation ""
expect "" --moon-azimuth ""
expect "" --dark-moon ""

if ((failures > 0)); then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "all completion cases passed"
