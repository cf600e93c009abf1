# bash completion for velkaris(1). Installed as share/bash-completion/completions/velkaris, where
# bash-completion loads it on first use; it needs nothing but bash itself.
#
# The options come from the program's own help text (`velkaris --help`), so a new option is
# completed as soon as the program has it: on each line the option column, before the first tab,
# holds the option, then its alias after a comma ("--about, -a") or a placeholder for its value
# ("--days <N>"). After an option that takes a value nothing is offered (place names after --place
# and --list-places are not completed), except after --timezone, "auto" and the zones that the
# program itself lists (`velkaris --list-zones`, or `velkaris --dst --list-zones` when --dst is on
# the line: one zone per line, the name first and further columns after a tab), after --start the
# two forms of a moment, after --ics and --svg files, after --wait the event names, after --only
# the event names and groups (after a comma too: a list), and after --is the states.

# Reads the options of the program's help text into _velkaris_options (names and aliases) and
# _velkaris_valued (the options that take a value).
_velkaris_read_help() {
  local line option
  local -a words
  _velkaris_options=() _velkaris_valued=()
  while IFS= read -r line; do
    read -ra words <<<"${line%%$'\t'*}"
    [[ ${words[0]-} == -* ]] || continue
    option=${words[0]%,}
    _velkaris_options+=("$option")
    if [[ ${words[1]-} == -* ]]; then
      _velkaris_options+=("${words[1]%,}")
    elif ((${#words[@]} > 1)); then
      _velkaris_valued+=("$option")
    fi
  done < <("$1" --help 2>/dev/null)
}

# The names of the events, of their groups and of the states, as the program spells them.
_velkaris_events="astronomical_dawn nautical_dawn civil_dawn sunrise solar_noon sunset civil_dusk nautical_dusk
astronomical_dusk moonrise moonset new_moon first_quarter full_moon last_quarter golden_hour_start golden_hour_end
blue_hour_start blue_hour_end altitude_rising altitude_setting march_equinox june_solstice september_equinox
december_solstice moon_perigee moon_apogee lunar_eclipse solar_eclipse moon_transit moon_lower_transit solar_midnight
sun_azimuth moon_azimuth moon_altitude_rising moon_altitude_setting shadow_ratio_morning shadow_ratio_afternoon
dark_begin dark_end"
_velkaris_groups="sun twilight moon phases golden blue altitude seasons apsides eclipses transits azimuth moon_altitude
shadow dark"
_velkaris_states="day night twilight civil_twilight nautical_twilight astronomical_twilight golden_hour blue_hour
moon_up moon_down dark sun_above moon_above sun_in_azimuth moon_in_azimuth"

_velkaris() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev= program=${COMP_WORDS[0]/#\~/$HOME}
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --timezone)
      local list=(--list-zones) word
      for word in "${COMP_WORDS[@]}"; do
        [[ $word == --dst ]] && list=(--dst --list-zones)
      done
      local zones
      zones="auto $("$program" "${list[@]}" 2>/dev/null | cut -f1)"
      mapfile -t COMPREPLY < <(compgen -W "$zones" -- "$cur")
      return
      ;;
    --start)
      # Two candidates without a common beginning: bash lists them and inserts nothing.
      [[ -z $cur ]] && COMPREPLY=('DD-MM-YYYY' '"DD-MM-YYYY HH:MM:SS"')
      return
      ;;
    --ics | --svg)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --wait)
      mapfile -t COMPREPLY < <(compgen -W "$_velkaris_events" -- "$cur")
      return
      ;;
    --only)
      # The item after the last comma; the items before it stay as typed.
      local done=
      [[ $cur == *,* ]] && done=${cur%,*},
      mapfile -t COMPREPLY < <(compgen -P "$done" -W "$_velkaris_events $_velkaris_groups" -- "${cur##*,}")
      compopt -o nospace 2>/dev/null
      return
      ;;
    --is)
      mapfile -t COMPREPLY < <(compgen -W "$_velkaris_states" -- "$cur")
      return
      ;;
  esac
  local -a _velkaris_options _velkaris_valued
  local option
  _velkaris_read_help "$program"
  for option in "${_velkaris_valued[@]}"; do
    [[ $prev == "$option" ]] && return
  done
  mapfile -t COMPREPLY < <(compgen -W "${_velkaris_options[*]}" -- "$cur")
}
complete -F _velkaris velkaris
