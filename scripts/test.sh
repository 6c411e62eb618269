#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UBSan and runs the whole suite.
# Extra arguments go to ctest (for example -L engine, or -R Tween).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build/test"
source "$root/scripts/build-settings.sh"
warn_if_disk_short 3
# Stage lines carry the time since the start, and the last line says how long the whole run took.
start=$SECONDS
elapsed() { local s=$((SECONDS - start)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
say() { echo "[test.sh $(elapsed)] $*"; }
trap 'code=$?; say "done (exit code $code) in $(elapsed)"' EXIT
say "configuring $build"
# -g1: line tables are all the sanitizers' reports need; full debug info makes the build about a
# tenth slower and its files a quarter larger (for a debugger session, configure a tree of your own with -g).
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DOD_SANITIZE=ON -DOD_WERROR=ON -DOD_BUILD_TESTS=ON -DOD_SHARED_LIBS=ON "${launchers[@]}" >/dev/null
say "building with $jobs jobs"
cmake --build "$build" -j "$jobs"
# intercept_tls_get_addr=0: the leak check keeps its own record of the thread-local blocks of
# libraries loaded at run time (the GL driver's). That record can hold a bogus block, and the
# end-of-run scan then crashes reading it ("Tracer caught signal 11 ... LeakSanitizer has
# encountered a fatal error") after the test has passed. Without it, leaks are still found: our
# own thread-locals are linked in and scanned with the rest.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd "$build"
say "testing, $jobs at a time (the map checks take a minute or two each)"
# A line a minute, so that a long quiet stretch still shows the run is alive and how far it got.
out="$build/Testing/test-sh.log"
mkdir -p "$(dirname "$out")"
: >"$out"
(
  while sleep 60; do
    done_so_far=$(grep -oE '^ *[0-9]+/[0-9]+ Test' "$out" | tail -n 1 | grep -oE '[0-9]+/[0-9]+' || true)
    say "still testing (${done_so_far:-0} finished)"
  done
) &
beat=$!
status=0
ctest --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$out" || status=$?
kill "$beat" 2>/dev/null || true
# Extra arguments pick tests for ctest; the fuzz runs and the browser test go with the whole suite only.
if [ $# -eq 0 ]; then
  say "fuzzing"
  "$root/scripts/fuzz.sh" || status=1
  # The page, played in Debian's Chromium by tests/web (playwright-core from its lock file).
  say "building the web page"
  if "$root/scripts/web.sh" --build-only; then
    say "playing the web page in the browser"
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --prefer-offline >/dev/null) || status=1
    node "$root/tests/web/run.mjs" || status=1
  else
    status=1
  fi
fi
exit "$status"
