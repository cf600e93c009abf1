#!/bin/sh
# Installs the Debian packages named on the command line that are missing. As root it runs
# apt-get itself; otherwise it prints the command to run and fails.
#   install-packages.sh PACKAGE... [--else TEXT PACKAGE...]
# The packages after `--else TEXT` are wanted but not needed: when one of them is missing, the
# message also says how to go on without them (TEXT).
command -v dpkg-query >/dev/null 2>&1 || exit 0   # not a Debian system: nothing to check

missing=""          # every missing package
missing_needed=""   # the missing packages before --else
missing_wanted=""   # the missing packages after it
wanted_only=false
while [ $# -gt 0 ]; do
  if [ "$1" = "--else" ]; then
    wanted_only=true alternative=$2
    shift 2
    continue
  fi
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)
  case "$status" in
    *"ok installed"*) ;;
    *)
      missing="$missing $1"
      if $wanted_only; then missing_wanted="$missing_wanted $1"; else missing_needed="$missing_needed $1"; fi
      ;;
  esac
  shift
done

[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q $missing
else
  echo "Missing packages:$missing" >&2
  echo "Run: sudo apt-get install -y$missing" >&2
  if [ -n "$missing_wanted" ]; then
    if [ -n "$missing_needed" ]; then
      echo "Or, without$missing_wanted: sudo apt-get install -y$missing_needed, then $alternative" >&2
    else
      echo "Or, without$missing_wanted: $alternative" >&2
    fi
  fi
  exit 1
fi
