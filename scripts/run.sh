#!/usr/bin/env bash
# Builds the game (release with debug info) and runs it; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build/release"
source "$root/scripts/build-settings.sh"
warn_if_disk_short 2
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOD_BUILD_TESTS=OFF "${launchers[@]}" >/dev/null
cmake --build "$build" --target obstacle-dash -j "$jobs"
exec "$build/apps/game/obstacle-dash" "$@"
