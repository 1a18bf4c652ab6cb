#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted by the .clang-format at the
# repository root; lists the files that are not and exits 1.
# Fix them with: clang-format -i FILE...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check_format.sh: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
files=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] && files+=("$f")  # a file deleted but not yet committed is skipped
done < <(git ls-files -z -- '*.cpp' '*.h')
# One clang-format run for the lot; each misformatted place is reported as
# "<file>:<line>:<col>: error: code should be clang-formatted".
report="$(printf '%s\0' "${files[@]}" | xargs -0 clang-format --dry-run --Werror 2>&1 || true)"
mapfile -t bad < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#bad[@]} -ne 0 ]; then
  echo "check_format.sh: ${#bad[@]} of ${#files[@]} C++ files differ from .clang-format:"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
if [ -n "$report" ]; then
  printf '%s\n' "$report"
  echo "check_format.sh: clang-format failed"
  exit 1
fi
echo "check_format.sh: all ${#files[@]} C++ files match .clang-format"
