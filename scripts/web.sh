#!/usr/bin/env bash
# Builds the game for the browser and serves it: ./scripts/web.sh [--build-only] [--port N]
# The page lands in build/web/site (wasm, JS and the packaged content); any static HTTP server
# can serve that folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: $0 [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/deps.sh" --web
# Debian's emscripten runs its JavaScript tools with node, which finds their modules here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
source "$root/scripts/build-settings.sh"
web="$root/build/web"
warn_if_disk_short 2
mkdir -p "$web"

# SDL2 and Bullet for wasm, from Debian's sources (once).
"$root/scripts/web-deps.sh" "$jobs"

# The pictures are drawn by a native od-spritegen: the build-time tools don't run as wasm.
cmake -S "$root" -B "$web/host" -DCMAKE_BUILD_TYPE=Release -DOD_BUILD_TESTS=OFF -DOD_BUILD_BENCH=OFF \
  "${launchers[@]}" >/dev/null
cmake --build "$web/host" --target generated_sprites -j "$jobs"

# -O2, as the desktop's release build, so the two compare: the frame is what the browser is short
# of (a software WebGL2 here, a phone there), not download size. No sanitizers.
emcmake cmake -S "$root" -B "$web/game" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DOD_BUILD_TESTS=OFF -DOD_BUILD_BENCH=OFF \
  -DOD_WEB_DEPS="$web/deps/install" -DOD_WEB_GENERATED="$web/host/generated/resources" -DOD_WEB_SITE="$web/site" \
  "${launchers[@]}" >/dev/null
cmake --build "$web/game" --target obstacle-dash -j "$jobs"
echo "The page: $web/site/index.html"

if [ "$build_only" -eq 1 ]; then
  exit 0
fi
echo "Serving on http://localhost:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web/site"
