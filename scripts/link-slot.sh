#!/usr/bin/env bash
# Link launcher: runs the link command it is given once it holds one of OD_LINK_SLOTS lock files,
# so that no more links than that run at once, whatever the build's -j. The lock goes with the
# process, so a killed link frees its slot.
set -euo pipefail
slots="${OD_LINK_SLOTS:-2}"
[[ "$slots" =~ ^[1-9][0-9]*$ ]] || slots=1
locks="${TMPDIR:-/tmp}/obstacle-dash-link-slots-$(id -u)"
mkdir -p "$locks"
while true; do
  for ((i = 0; i < slots; i++)); do
    exec {fd}>"$locks/$i"
    if flock -n "$fd"; then
      exec "$@"
    fi
    exec {fd}>&-
  done
  sleep 0.2
done
