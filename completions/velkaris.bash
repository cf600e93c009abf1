# bash completion for velkaris(1). Installed as share/bash-completion/completions/velkaris, where
# bash-completion loads it on first use; it needs nothing but bash itself.
#
# After --timezone it offers the zones that the program itself lists (`velkaris --list-zones`, or
# `velkaris --dst --list-zones` when --dst is on the line): one zone per line, the name first and
# further columns after a tab. After --start it only shows the two forms of a moment, and after
# --ics it offers files.

_velkaris() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --timezone)
      local list=(--list-zones) word
      for word in "${COMP_WORDS[@]}"; do
        [[ $word == --dst ]] && list=(--dst --list-zones)
      done
      local program=${COMP_WORDS[0]/#\~/$HOME} zones
      zones=$("$program" "${list[@]}" 2>/dev/null | cut -f1)
      mapfile -t COMPREPLY < <(compgen -W "$zones" -- "$cur")
      return
      ;;
    --start)
      # Two candidates without a common beginning: bash lists them and inserts nothing.
      [[ -z $cur ]] && COMPREPLY=('DD-MM-YYYY' '"DD-MM-YYYY HH:MM:SS"')
      return
      ;;
    --ics)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --coords | --days)
      return
      ;;
  esac
  local options='-h --help -a --about --version -d --debug -g --graphics --coords --timezone --dst
    --start --days --json --ics --list-zones'
  mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}
complete -F _velkaris velkaris
