#!/usr/bin/env bash
# Builds the game (release with debug info) and runs it; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build/release"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOD_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
# Linking the whole game takes memory: keep parallel jobs within it (about 2 GB each).
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(nproc)
[ "$mem_gb" -ge 2 ] && [ $((mem_gb / 2)) -lt "$jobs" ] && jobs=$((mem_gb / 2))
cmake --build "$build" --target obstacle-dash -j "$jobs"
exec "$build/apps/game/obstacle-dash" "$@"
