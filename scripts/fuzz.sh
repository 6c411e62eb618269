#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz in a clang tree of their own (libFuzzer, ASan, UBSan)
# and runs each from its seed corpus for a fixed time (FUZZ_SECONDS, 15 by default).
# A finding stops with the input kept under build/fuzz/findings/ and a non-zero exit;
# replay it with build/fuzz/tests/fuzz/fuzz_<Target> <file>.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
seconds="${FUZZ_SECONDS:-15}"
source "$root/scripts/build-settings.sh"
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing (Debian package clang; scripts/deps.sh installs it)" >&2
  exit 1
fi
# -O1: a few times more runs per second than -O0 under the sanitizers.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DOD_FUZZ=ON -DOD_BUILD_TESTS=OFF -DOD_BUILD_BENCH=OFF "${launchers[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/findings"
status=0
for corpus in "$root"/tests/fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  # New inputs go to a scratch folder; the seeds in the tree stay as they are.
  work="$build/corpus/$target"
  mkdir -p "$work"
  if "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$work" "$corpus" >"$build/$target.log" 2>&1; then
    echo "fuzz $target: $(grep -a -m1 'stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}') runs in ${seconds} s, no finding"
  else
    echo "fuzz $target: FINDING (log: $build/$target.log)" >&2
    grep -a -m3 -E 'ERROR|runtime error|what\(\)' "$build/$target.log" >&2 || true
    status=1
  fi
done
exit $status
