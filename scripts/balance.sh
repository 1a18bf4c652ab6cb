#!/usr/bin/env bash
# The balance report: plays N seeded headless campaigns with the built-in
# player, several at once, and writes a report folder a designer can read at
# a glance (days.csv, summary.txt, summary.png and one PNG per figure, drawn
# with python3-matplotlib). The summary table is printed on standard output too.
#
#   scripts/balance.sh [--seeds N] [--days D] [--style good|plain] [--jobs J]
#                      [--out DIR] [--exe PATH] [--timeout S]
#
# Defaults: 20 seeds (1..N), 40 days, the good player, one run per core, the
# report in balance-report/<style>-<N>x<D>-<time>/, the Release build's
# executable (build-rel/app/deadlanes, else build/app/deadlanes), and 300
# wall-clock seconds a run (a run still going then ends as "timed out" in the
# report: a day nobody could finish). Runs are niced: a report on a shared
# machine takes its spare time, not its users'.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=20 days=40 style=good jobs=$(nproc) out="" exe="" limit=300
usage() { sed -n '7,8p' "$0" | sed 's/^# *//'; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) seeds=${2:-}; shift 2 ;;
    --days) days=${2:-}; shift 2 ;;
    --style) style=${2:-}; shift 2 ;;
    --jobs) jobs=${2:-}; shift 2 ;;
    --out) out=${2:-}; shift 2 ;;
    --exe) exe=${2:-}; shift 2 ;;
    --timeout) limit=${2:-}; shift 2 ;;
    -h|--help) usage ;;
    *) echo "balance.sh: unknown option $1" >&2; usage ;;
  esac
done
for n in "$seeds" "$days" "$jobs" "$limit"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "balance.sh: --seeds, --days, --jobs and --timeout need a whole number from 1 up" >&2; exit 2; }
done
[[ "$style" == good || "$style" == plain ]] || { echo "balance.sh: --style needs good or plain" >&2; exit 2; }
if [[ -z "$exe" ]]; then
  for e in "$root/build-rel/app/deadlanes" "$root/build/app/deadlanes"; do
    [[ -x "$e" ]] && { exe=$e; break; }
  done
fi
[[ -n "$exe" && -x "$exe" ]] || { echo "balance.sh: no deadlanes executable; build it or pass --exe PATH" >&2; exit 1; }
[[ -n "$out" ]] || out="$root/balance-report/$style-${seeds}x$days-$(date -u +%Y%m%d-%H%M%S)"
mkdir -p "$out/runs"
out=$(cd "$out" && pwd)

echo "balance.sh: $seeds campaigns of up to $days days, style $style, $jobs at a time, into $out" >&2
start=$(date +%s)
export exe days style out limit
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c '
  run="$out/runs/seed-{}"
  rm -rf "$run"; mkdir -p "$run/data"
  nice -n 10 timeout "$limit" "$exe" --headless --autoplay --autoplay-style "$style" --days "$days" --seed {} \
    --data-dir "$run/data" > "$run/stdout.txt" 2> "$run/stderr.txt" || echo "exit $?" > "$run/failed"
  cp "$run/data/deadlanes.log" "$run/game.log" 2>/dev/null || true
  rm -rf "$run/data"
'
echo "balance.sh: played in $(( $(date +%s) - start )) s" >&2
# The plots need Debian's python3-matplotlib: the system's python3 has it even where
# another python3 comes first on the PATH.
py=python3
if ! python3 -c "import matplotlib" 2>/dev/null && [[ -x /usr/bin/python3 ]]; then py=/usr/bin/python3; fi
"$py" "$root/scripts/balance_report.py" "$out" --days "$days" --style "$style" \
  --catalogue "$root/assets/items/catalogue.json"
