#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for SECONDS
# (default 60) from its seed corpus in tests/fuzz/corpus/<name>/ and the
# seeds' special forms (tests/fuzz/seed_forms.py: 100,000 deep, huge
# numbers, NaN, [] for {}, cut short, a byte-order mark, NUL bytes).
#
#   scripts/fuzz.sh [SECONDS] [NAME...]     e.g. scripts/fuzz.sh 300 prefs records
#
# New inputs the fuzzer finds go to build-fuzz/corpus/<name>/ (the seeds are
# only read). An input that breaks a target is written to
# build-fuzz/artifacts/<name>-crash-..., the run goes on with the other
# targets, and the script exits 1 at the end. Copy such an input into
# tests/fuzz/corpus/<name>/ once it is fixed: the normal test suite replays
# every file there.
# Environment: DL_FUZZ_BUILD_DIR (build folder), DL_FUZZ_JOBS (build jobs).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2;; esac
build="${DL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${DL_FUZZ_JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$root"/tests/fuzz/*_fuzz.cpp; do
    n="$(basename "$f" .cpp)"
    names+=("${n%_fuzz}")
  done
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DDL_FRONTEND=OFF -DDL_BENCH=OFF -DDL_SANITIZE=ON -DDL_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=fuzzer-no-link" >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/artifacts"
failed=()
for n in "${names[@]}"; do
  work="$build/corpus/$n"
  mkdir -p "$work"
  echo "== fuzz_$n for ${seconds}s"
  log="$build/fuzz_$n.log"
  forms="$build/seed_forms/$n"
  python3 "$root/tests/fuzz/seed_forms.py" "$n" "$root/tests/fuzz/corpus/$n" "$forms" >/dev/null
  # Inputs up to 256 KB, so the 100,000-deep seeds are read whole.
  if "$build/tests/fuzz/fuzz_$n" "$work" "$root/tests/fuzz/corpus/$n" "$forms" \
      -dict="$root/tests/fuzz/json.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=262144 -print_final_stats=1 -artifact_prefix="$build/artifacts/$n-" >"$log" 2>&1; then
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | tr '\n' ' '
    echo "cov: $(grep -oE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)  corpus: $(ls "$work" | wc -l) files"
  else
    echo "fuzz_$n FAILED; see $log and $build/artifacts/"
    grep -E "property failed|ERROR: |SUMMARY: |runtime error" "$log" | head -5 || true
    failed+=("$n")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz.sh: ${#names[@]} targets ran ${seconds}s each without a failure"
