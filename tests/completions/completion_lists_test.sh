#!/bin/bash
# The bash completion's lists of event names, groups and states against the program's own: the
# names the program's messages list when a value of --wait, --only or --is is refused, which come
# from its tables. Each list must hold the same names (in any order).
#   completion_lists_test.sh <velkaris> <completion script>
set -u
program=$(realpath "${1:?usage: completion_lists_test.sh <velkaris> <completion script>}")
completion=$(realpath "${2:?usage: completion_lists_test.sh <velkaris> <completion script>}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# shellcheck source=/dev/null
source "$completion"
failures=0

# The names of a comma-separated list, one a line, sorted.
names() { tr ',' '\n' | tr -d ' .' | grep -v '^$' | LC_ALL=C sort; }

# same <what> <the program's names> <the completion's names>
same() {
  local program_names completion_names
  program_names=$(names <<<"$2")
  completion_names=$(tr -s ' \n' '\n' <<<"$3" | grep -v '^$' | LC_ALL=C sort)
  if [[ -z $program_names || $program_names != "$completion_names" ]]; then
    echo "FAIL: the completion's $1 differ from the program's:"
    diff <(echo "$program_names") <(echo "$completion_names")
    failures=$((failures + 1))
  fi
}

refusal() { "$program" "$@" 2>&1 >/dev/null; }
events=$(refusal --wait bogus-event | sed -n 's/.*(one of \(.*\))\.$/\1/p')
groups=$(refusal --only bogus-event | sed -n 's/^Groups: \(.*\)$/\1/p')
listed=$(refusal --only bogus-event | sed -n 's/^Events: \(.*\)$/\1/p')
states=$(refusal --is bogus-state | sed -n 's/.*(one of \(.*\))\.$/\1/p')

same "events (--wait)" "$events" "$_velkaris_events"
same "events (--only)" "$listed" "$_velkaris_events"
same "groups" "$groups" "$_velkaris_groups"
same "states" "$states" "$_velkaris_states"
# The help text lists the states too.
help_states=$("$program" --help | tr -d '\t' | sed -n '/<state>:/,/^  --/p' | sed '$d' | sed 's/.*<state>://' | paste -sd' ')
same "states (--help)" "$help_states" "$_velkaris_states"

if ((failures > 0)); then
  echo "$failures list(s) differ"
  exit 1
fi
echo "the completion's events, groups and states are the program's"
