#!/usr/bin/env bash
# Sets up the machine, checks the layer rule of the includes, builds both configurations and runs every test:
# natively, under AddressSanitizer with UBSan, under ThreadSanitizer, the fuzzers for a bounded time, and the
# windows build under Wine.
# Exits non-zero on any failure. ZL_FUZZ_SECONDS sets the time per fuzzer (default 20).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/scripts/setup.sh"

jobs=$(nproc)
fuzz_seconds=${ZL_FUZZ_SECONDS:-20}
status=0

# Builds of one machine share a compiler cache: a clean clone rebuilds only what changed.
launchers=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1

configure() {  # configure DIR [cmake args...]
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] || cmake -S "$top" -B "$dir" -G Ninja "${launchers[@]}" "$@" >/dev/null
}

step() {  # step NAME COMMAND...: runs one stage, remembers a failure, goes on with the others
  echo "=== $1"; shift
  if ! "$@"; then echo "=== FAILED: $*"; status=1; fi
}

native_tests() {
  configure build/native -DZL_BENCHMARKS=ON
  ninja -C build/native all zl_all_benchmarks
  ctest --test-dir build/native -j "$jobs" --output-on-failure
}

asan_tests() {
  configure build/asan -DZL_SANITIZE=address
  ninja -C build/asan
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan -j "$jobs" --output-on-failure
}

tsan_tests() {
  configure build/tsan -DZL_SANITIZE=thread
  ninja -C build/tsan
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build/tsan -j "$jobs" --output-on-failure
}

fuzz_runs() {
  configure build/fuzz -DZL_SANITIZE=fuzzer -DZL_FUZZERS=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  ninja -C build/fuzz zl_all_fuzzers
  local ok=0
  for fuzzer in build/fuzz/bin/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    local corpus="build/fuzz/corpus/$(basename "$fuzzer")"
    mkdir -p "$corpus"
    local seeds; seeds=$(cat "$fuzzer.seeds" 2>/dev/null || true)
    echo "--- $(basename "$fuzzer") for ${fuzz_seconds}s"
    "$fuzzer" -max_total_time="$fuzz_seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
      "$corpus" ${seeds:+"$seeds"} >"build/fuzz/$(basename "$fuzzer").log" 2>&1 || { tail -40 "build/fuzz/$(basename "$fuzzer").log"; ok=1; }
  done
  return $ok
}

windows_tests() {
  configure build/windows -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-posix.cmake"
  ninja -C build/windows
  "$top/scripts/wine-run" --tests --prepare build/windows/bin
  # The server runs from before the first test to after the last, so that no test program holds its output.
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$1/scripts/wine-run" --tests --start-server build/windows/bin
    ctest --test-dir build/windows -j "$2" --output-on-failure
    status=$?
    "$1/scripts/wine-run" --tests --stop-server build/windows/bin
    exit $status' windows-tests "$top" "$jobs"
}

step "layers of the includes" "$top/scripts/check-layers.sh"
step "native" native_tests
step "address and undefined-behaviour sanitizers" asan_tests
step "thread sanitizer" tsan_tests
step "fuzzers" fuzz_runs
step "windows under wine" windows_tests
exit $status
