#!/bin/bash
# The program's help text, made from its table of options, is the list of options: every option it
# names has an entry in the man page's OPTIONS and is named in its SYNOPSIS, every long option is
# named in the user's guides (the README and doc/*.md), and the bash completion offers it when run
# against the program; and the man page describes no option that the program does not have.
#   options_documented_test.sh <velkaris> <man page .scd> <completion script> <guide.md>...
set -u
program=$(realpath "$1") man_source=$2 completion=$3
shift 3
guides=$(cat "$@") || { echo "FAIL: the guides $*"; exit 1; }
help=$("$program" --help) || { echo "FAIL: $program --help"; exit 1; }
# The option column of each help line (before the first tab): the option and its alias.
options=$(cut -f1 <<<"$help" | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[[ -n $options ]] || { echo "FAIL: no options found in the help text"; exit 1; }
# Where an option is defined: the head line of an entry of the man page's OPTIONS section
# ("*-d*, *--debug*"); where it is named: the man page's SYNOPSIS ("[*-d*]"), and for a long
# option the guides, as a word of their text ("`--days 7`", "velkaris --days 7").
man_heads=$(sed -n '/^# OPTIONS/,/^# [A-Z]/p' "$man_source" | grep '^\*-')
synopsis=$(sed -n '/^# SYNOPSIS/,/^# DESCRIPTION/p' "$man_source")
# What the completion offers after "-", asked the way bash asks it.
# shellcheck source=/dev/null
source "$completion"
COMP_WORDS=("$program" -) COMP_CWORD=1
_velkaris "$program" - "$program"
offered=" ${COMPREPLY[*]} "
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
for option in $options; do
  grep -qE -- "(^|, )\\*$option\\*" <<<"$man_heads" || fail "$option is not in the man page's options"
  [[ $option != --* ]] || grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$guides" || fail "$option is named in no guide"
  [[ $offered == *" $option "* ]] || fail "$option is not completed"
done
# The SYNOPSIS names each option of the help text by one of its names ("*-d*" for "--debug, -d").
while IFS= read -r names; do
  named=no
  for option in $(grep -oE -- '--?[a-z][a-z-]*' <<<"$names"); do
    grep -qF -- "*$option*" <<<"$synopsis" && named=yes
  done
  [[ $named == yes ]] || fail "$names is not in the man page's SYNOPSIS"
done < <(cut -f1 <<<"$help" | grep -E -- '^ *-' | sed -E 's/ +[<"].*//; s/^ +//; s/ +$//')
# The other way: each option that the man page's OPTIONS section describes.
described=$(grep -oE -- '\*--?[a-z][a-z-]*\*' <<<"$man_heads" | tr -d '*' | sort -u)
for option in $described; do
  grep -qxF -- "$option" <<<"$options" || fail "$option is documented but not in the help text"
done
((failures == 0)) && echo "documented and completed: ${options//$'\n'/ }"
((failures == 0))
