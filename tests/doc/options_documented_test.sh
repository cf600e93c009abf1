#!/bin/bash
# Every option that the program's help text names is in the man page's source and is offered by
# the bash completion.
#   options_documented_test.sh <velkaris> <man page .scd> <completion script>
set -u
program=$1 man_source=$2 completion=$3
help=$("$program" --help) || { echo "FAIL: $program --help"; exit 1; }
options=$(grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,' | sort -u)
[[ -n $options ]] || { echo "FAIL: no options found in the help text"; exit 1; }
offered=$(sed -n "/local options=/,/'$/p" "$completion")
failures=0
for option in $options; do
  grep -qF -- "*$option*" "$man_source" || { echo "FAIL: $option is not in the man page"; failures=$((failures + 1)); }
  grep -qE -- "(^|[ '])$option( |'|$)" <<<"$offered" || { echo "FAIL: $option is not completed"; failures=$((failures + 1)); }
done
((failures == 0)) && echo "documented and completed: ${options//$'\n'/ }"
((failures == 0))
