#!/bin/bash
# The program's help text, made from its table of options, is the list of options: every option it
# names is in the man page's source and in the README's table of options, and the bash completion
# offers it when run against the program; and the man page and the README describe no option that
# the program does not have.
#   options_documented_test.sh <velkaris> <man page .scd> <completion script> <README.md>
set -u
program=$(realpath "$1") man_source=$2 completion=$3 readme=$4
help=$("$program" --help) || { echo "FAIL: $program --help"; exit 1; }
# The option column of each help line (before the first tab): the option and its alias.
options=$(cut -f1 <<<"$help" | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[[ -n $options ]] || { echo "FAIL: no options found in the help text"; exit 1; }
# Where an option is defined: the first cell of a row of the README's table of options ("| `--debug`,
# `-d` |"), and the head line of an entry of the man page's OPTIONS section ("*-d*, *--debug*").
readme_cells=$(sed -n '/^## Options/,/^## /p' "$readme" | grep '^| `' | cut -d'|' -f2)
man_heads=$(sed -n '/^# OPTIONS/,/^# [A-Z]/p' "$man_source" | grep '^\*-')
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
  grep -qE -- "(^ |, )\`$option[\` ]" <<<"$readme_cells" || fail "$option is not in the README's table of options"
  [[ $offered == *" $option "* ]] || fail "$option is not completed"
done
# The other way: each option that the man page's OPTIONS section or the README's table describes.
described=$( (grep -oE -- '\*--?[a-z][a-z-]*\*' <<<"$man_heads" | tr -d '*'
  grep -oE -- '`--?[a-z][a-z-]*' <<<"$readme_cells" | tr -d '`') | sort -u)
for option in $described; do
  grep -qxF -- "$option" <<<"$options" || fail "$option is documented but not in the help text"
done
((failures == 0)) && echo "documented and completed: ${options//$'\n'/ }"
((failures == 0))
