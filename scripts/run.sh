#!/usr/bin/env bash
# Builds the game (release with debug info) and runs it; arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build/release"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOD_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target obstacle-dash -j "$(nproc)"
exec "$build/apps/game/obstacle-dash" "$@"
