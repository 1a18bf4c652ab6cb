#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-test/ and runs them through CTest. Window tests run under Xvfb, which
# this script starts when there is no display. Every test binary also runs
# whole and shuffled (the seed is printed; DL_TEST_SEED=N replays it), every
# tracked C++ file must match .clang-format, and the folders must include each
# other in their layer order (scripts/check_layers.py). Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Formatting and the folders' layering first: they take seconds, and their reports wait for the end.
format_status=0
format_report="$("$root/scripts/check_format.sh" 2>&1)" || format_status=$?
layers_status=0
layers_report="$(python3 "$root/scripts/check_layers.py" "$root" 2>&1)" || layers_status=$?
build="${DL_TEST_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDL_SANITIZE=ON -DDL_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
# The browser build, for the page's test in headless Chromium (tests/web): built
# here, not inside the test, so its cost stays out of CTest's timeout.
# DL_WEB=0 leaves it out (the test is then skipped).
web_status=0
if [ "${DL_WEB:-1}" != "0" ]; then
  web_start=$SECONDS
  DL_WEB_BUILD_DIR="$build/web" "$root/scripts/web.sh" --jobs "$jobs" >"$build/web-build.log" 2>&1 || web_status=$?
  echo "test.sh: browser build $( [ "$web_status" -eq 0 ] && echo done || echo FAILED) in $((SECONDS - web_start)) s" \
    "(log: $build/web-build.log)"
fi

xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  . "$root/scripts/xvfb.sh"
  start_xvfb 90 120 1280x720x24 || true
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Ten game minutes of the playground soak under the sanitizers (scripts/soak.sh
# runs the long one): fails when objects, bodies, stains or memory keep growing,
# or on a crash. It runs beside the fuzzing and the tests; its report is printed
# before theirs, so that CTest's summary stays the last line.
soak_log="$build/soak.log"
soak_pid=""
if [ -x "$build/bench/bench_soak" ]; then
  "$build/bench/bench_soak" --minutes "${DL_SOAK_MINUTES:-10}" --zombies 20 --report-every 60 --warmup 30 \
    >"$soak_log" 2>&1 &
  soak_pid=$!
else
  echo "test.sh: bench_soak was not built (no Google Benchmark?); soak skipped"
fi
# A few seconds of each fuzz target, when clang is here (scripts/fuzz.sh runs them longer).
fuzz_status=0
if command -v clang++ >/dev/null 2>&1; then
  "$root/scripts/fuzz.sh" "${DL_FUZZ_SECONDS:-4}" || fuzz_status=$?
else
  echo "test.sh: clang++ is not installed; fuzzing skipped"
fi

# Each test binary also runs whole, shuffled, in one process (tests/CMakeLists.txt);
# one seed orders them all in this run. DL_TEST_SEED=N replays a run's order.
export GTEST_RANDOM_SEED="${DL_TEST_SEED:-$((RANDOM % 99999 + 1))}"
echo "test.sh: shuffled test order seed $GTEST_RANDOM_SEED (DL_TEST_SEED=$GTEST_RANDOM_SEED scripts/test.sh replays it)"

cd "$build"
ctest_status=0
ctest --output-on-failure -j "$jobs" --timeout 600 >"$build/ctest.log" 2>&1 || ctest_status=$?
soak_status=0
if [ -n "$soak_pid" ]; then
  wait "$soak_pid" || soak_status=$?
  cat "$soak_log"
fi
echo "$format_report"
echo "$layers_report"
echo "test.sh: shuffled test order seed $GTEST_RANDOM_SEED"
cat "$build/ctest.log"
if [ "$soak_status" -ne 0 ] || [ "$fuzz_status" -ne 0 ] || [ "$format_status" -ne 0 ] ||
  [ "$layers_status" -ne 0 ] || [ "$web_status" -ne 0 ]; then
  [ "$web_status" -eq 0 ] || tail -n 30 "$build/web-build.log"
  echo "test.sh: soak status $soak_status, fuzzing status $fuzz_status, formatting status $format_status," \
    "layering status $layers_status, browser build status $web_status"
  exit 1
fi
exit "$ctest_status"
