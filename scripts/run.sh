#!/usr/bin/env bash
# Builds the game (Release) and starts it. Extra arguments go to the game:
#   scripts/run.sh --headless --seconds 10
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDL_TESTS=OFF -DDL_BENCH=OFF >/dev/null
cmake --build "$build" --target deadlanes
exec "$build/app/deadlanes" "$@"
