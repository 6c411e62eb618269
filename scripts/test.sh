#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UBSan and runs the whole suite.
# Extra arguments go to ctest (for example -L engine, or -R Tween).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build/test"
source "$root/scripts/build-settings.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DOD_SANITIZE=ON -DOD_WERROR=ON -DOD_BUILD_TESTS=ON "${launchers[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@" && exit 0

# LeakSanitizer's end-of-run scan stops every thread with ptrace; on a busy machine its tracer
# sometimes crashes ("LeakSanitizer has encountered a fatal error") after the test itself passed.
# That is the checker failing, not the test: run those tests once more. Any other failure stands.
failed=()
while IFS=: read -r _ name; do failed+=("$name"); done < Testing/Temporary/LastTestsFailed.log
for name in "${failed[@]}"; do
    awk -v t="Testing: $name" 'substr($0, length($0) - length(t) + 1) == t {on = 1} on && /^<end of output>/ {exit} on' \
        Testing/Temporary/LastTest.log | grep -q "LeakSanitizer has encountered a fatal error" || exit 1
done
echo "Running again, once, the tests whose leak scan crashed: ${failed[*]}"
ctest --output-on-failure --rerun-failed
