#!/usr/bin/env bash
# Long soak of the playground: builds bench_soak (Release with assertions
# kept, in build-soak/) and runs it for MINUTES of game time (default 10) with
# 100 zombies a wave, one report line per game minute. Exits non-zero when a
# measure keeps growing or the run dies. Not part of CI; scripts/test.sh runs
# a short one under the sanitizers.
#
#   scripts/soak.sh [MINUTES] [bench_soak options...]
#   scripts/soak.sh 30 --zombies 50 --report-every 30
# Environment: DL_SOAK_BUILD_DIR (build folder), DL_SOAK_JOBS (build jobs),
# DL_SOAK_SANITIZE=ON for a sanitizer build instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-10}"
shift || true
build="${DL_SOAK_BUILD_DIR:-$root/build-soak}"
jobs="${DL_SOAK_JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh"
# RelWithDebInfo without NDEBUG: optimised, but our assertions still hold the run to account.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DDL_BENCH=ON -DDL_TESTS=OFF -DDL_FRONTEND=OFF -DDL_SANITIZE="${DL_SOAK_SANITIZE:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs" --target bench_soak
exec "$build/bench/bench_soak" --minutes "$minutes" --zombies 100 --report-every 60 --warmup 120 "$@"
