#!/usr/bin/env bash
# Performance report: builds the benchmarks in Release (build-bench-report/),
# runs every bench_* program with JSON output, then prints one table of
# ratios, each against a baseline measured in the same run, so machines of
# different speed give comparable figures.
#
#   scripts/perf_report.sh [--quick]     --quick: shorter runs, rougher figures
#   scripts/perf_report.sh --table       the table again from the last results
#
# Where a ratio's baseline comes from:
#   - a benchmark that reports a "ratio" counter states it itself (ours ÷ bare
#     Box2D for physics_ragdolls, with "bare_us" and "ours_us" beside it);
#   - benchmarks named <group>/baseline: every other <group>/<case> of the same
#     program is divided by it (real time);
#   - the headless game runs: game seconds per wall second (baseline: real
#     time, 1.0 means the simulation just keeps up; the crowds once formed at the
#     player, with zombies dying in the pile at a steady rate), and the true peak
#     resident memory (VmHWM) of the playground with 400, 1,000 and 2,000 zombies
#     alive against the same playground with one;
#   - the window rows (bench_window, under $DISPLAY or an Xvfb of their own): the
#     same scene drawn the plain way (every sprite from a texture of its own,
#     every frame drawn whole), run side by side at the same time; the
#     first days of a seeded headless campaign played by the built-in player:
#     real time.
# Every crowd row names the live zombies it was measured with; the run checks
# them at every report and a row whose crowd was short says FAILED instead of
# showing a figure (so do benchmark rows that report an error).
# Benchmarks that do not exist yet, or fail, show as such; the report goes on.
# The JSON files stay in build-bench-report/results/.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DL_BENCH_REPORT_DIR:-$root/build-bench-report}"
jobs="${DL_BENCH_JOBS:-$(nproc)}"
quick=0
table_only=0
[ "${1:-}" = "--quick" ] && quick=1
[ "${1:-}" = "--table" ] && table_only=1
results="$build/results"
# Each headless game run stops after this many wall seconds; its speed is then
# taken from the last report line it printed.
run_limit="${DL_BENCH_RUN_LIMIT:-240}"

if [ $table_only -eq 0 ]; then

"$root/scripts/install-deps.sh" || exit 1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDL_BENCH=ON -DDL_TESTS=OFF \
  -DDL_FRONTEND=ON >/dev/null || exit 1
# Build what builds: one broken program must not hide the others' figures.
cmake --build "$build" -j "$jobs" -- -k 0 >"$build/build.log" 2>&1 || echo "perf_report: some targets did not build; see $build/build.log"
rm -rf "$results"
mkdir -p "$results"

bench_args=()
[ $quick -eq 1 ] && bench_args+=(--benchmark_min_time=0.05)

# ---- Google Benchmark programs ----
for src in "$root"/bench/*.cpp; do
  name="$(basename "$src" .cpp)"
  [ "$name" = "soak" ] && continue    # a soak command, not a benchmark
  [ "$name" = "window" ] && continue  # the window rows below
  exe="$build/bench/bench_$name"
  if [ ! -x "$exe" ]; then
    echo "{\"missing\": \"not built\"}" >"$results/$name.json"
    continue
  fi
  echo "perf_report: running bench_$name" >&2
  if ! "$exe" "${bench_args[@]}" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
      >"$results/$name.txt" 2>&1; then
    echo "{\"missing\": \"failed (exit $?); see $name.txt\"}" >"$results/$name.json"
  fi
done

# ---- headless game runs ----
game_seconds=120
soak_minutes=2
[ $quick -eq 1 ] && game_seconds=30 && soak_minutes=0.5
app="$build/app/deadlanes"
if [ -x "$app" ]; then
  echo "perf_report: running a headless campaign day (${game_seconds} game s)" >&2
  data="$(mktemp -d)"
  # A day of play, not the opening story and the first day's lesson (which wait for clicks).
  "$app" prefs --data-dir "$data" set StoryShown 1 --int >/dev/null 2>&1
  "$app" prefs --data-dir "$data" set IntroShown 1 --int >/dev/null 2>&1
  timeout "$run_limit" "$app" --headless --data-dir "$data" --seed 1 --screen CampaignGame \
    --seconds "$game_seconds" >"$results/day.txt" 2>&1
  grep -h "stopped after" "$data/deadlanes.log" >>"$results/day.txt" 2>/dev/null
  rm -rf "$data"
fi
soak="$build/bench/bench_soak"
if [ -x "$soak" ]; then
  echo "perf_report: running the playground soak and the crowds (each at most ${run_limit} s, 2,000: $((run_limit * 3)) s)" >&2
  timeout "$run_limit" "$soak" --minutes "$soak_minutes" --report-every 5 >"$results/soak.txt" 2>&1
  # A crowd of N held alive at the player: the wave comes in at 50 a second and
  # walks up (the warm-up); after it, 2 in every 1,000 die each game second where
  # the crowd is thickest and are replaced from behind, so the pile always holds
  # corpses. The speed after the warm-up is the formed crowd's.
  measured=25
  [ $quick -eq 1 ] && measured=15
  crowd() {  # alive, deaths a second, warm-up s, time limit
    timeout "$4" "$soak" --crowd "$1" --deaths "$2" --warmup "$3" \
      --minutes "$(python3 -c "print(($3 + $measured) / 60)")" --report-every 5 >"$results/crowd$1.txt" 2>&1
  }
  crowd 400 0.8 20 "$run_limit"
  crowd 1000 2 30 "$run_limit"
  crowd 2000 4 50 "$((run_limit * 3))"
  timeout "$run_limit" "$soak" --crowd 1 --minutes 0.5 --report-every 5 >"$results/crowd1.txt" 2>&1
fi

# ---- the window and the start-up ----
win="$build/bench/bench_window"
if [ -x "$win" ]; then
  xvfb_pid=""
  if [ -z "${DISPLAY:-}" ]; then
    . "$root/scripts/xvfb.sh"
    start_xvfb 121 160 1920x1080x24 || true
  fi
  echo "perf_report: the window rows (display $DISPLAY)" >&2
  span=15
  [ $quick -eq 1 ] && span=6
  # Ours, then the plain way, one after the other: two windows at once would take
  # each other's focus (a day pauses when its window loses it) and uncover each other.
  window() {  # name, warm-up s, bench_window arguments
    local name="$1" warm="$2"
    shift 2
    SDL_AUDIODRIVER=dummy timeout "$run_limit" "$win" "$@" --warmup "$warm" --seconds "$span" \
      >"$results/window_$name.txt" 2>&1
    SDL_AUDIODRIVER=dummy timeout "$run_limit" "$win" "$@" --warmup "$warm" --seconds "$span" --plain-drawing \
      >"$results/window_${name}_plain.txt" 2>&1
  }
  # The crowd walks in at 50 a second: all 200 are on the street after the warm-up.
  window crowd200 10 --screen PlaygroundGame --zombies 200
  window menu 4 --screen Main
  window paused 6 --screen CampaignGame --pause
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
fi
if [ -x "$app" ]; then
  echo "perf_report: the first campaign days of the built-in player" >&2
  data="$(mktemp -d)"
  timeout "$run_limit" "$app" --headless --autoplay --days 3 --seed 11 --data-dir "$data" >"$results/days.txt" 2>&1
  rm -rf "$data"
fi
fi  # table_only

# ---- the table ----
python3 - "$results" "$root/bench" <<'PY'
import json, os, re, sys
results, benchdir = sys.argv[1], sys.argv[2]
rows = []  # (measure, value, baseline, ratio text)

def fmt(v, unit=""):
    return "-" if v is None else (f"{v:,.1f}{unit}" if abs(v) >= 10 else f"{v:.3g}{unit}")

for src in sorted(os.listdir(benchdir)):
    if not src.endswith(".cpp") or src == "soak.cpp":
        continue
    name = src[:-4]
    path = os.path.join(results, name + ".json")
    try:
        doc = json.load(open(path))
    except Exception as e:
        rows.append((f"bench_{name}", "-", "-", f"no result ({e.__class__.__name__})"))
        continue
    if "missing" in doc:
        rows.append((f"bench_{name}", "-", "-", doc["missing"]))
        continue
    for b in doc.get("benchmarks", []):
        if b.get("error_occurred"):
            rows.append((f'{name}: {re.sub(r"/iterations:[0-9]+", "", b["name"])}', "-", "-",
                         f'FAILED: {b.get("error_message", "error")}'))
    runs = [b for b in doc.get("benchmarks", []) if b.get("run_type", "iteration") == "iteration"
            and not b.get("error_occurred")]
    baselines = {}
    for b in runs:
        parts = b["name"].split("/")
        if "baseline" in parts:
            baselines[b["name"].split("/baseline")[0]] = b
    for b in runs:
        unit = b.get("time_unit", "ns")
        label = f'{name}: {re.sub(r"/iterations:[0-9]+", "", b["name"])}'
        if "ratio" in b:
            # The two "<what>_us" counters whose quotient is the ratio: value and baseline.
            us = [k for k in b if k.endswith("_us") and isinstance(b[k], (int, float))]
            pair = next(((a, c) for a in us for c in us if a != c and b[c] and abs(b[a] / b[c] - b["ratio"]) < 1e-3 * max(1, b["ratio"])), None)
            if pair:
                value, base = f'{fmt(b[pair[0]])} us {pair[0][:-3]}', f'{fmt(b[pair[1]])} us {pair[1][:-3]}'
            else:
                value, base = f'{fmt(b["real_time"])} {unit}', "its own"
            rows.append((label, value, base, f'{b["ratio"]:.3f}'))
            if "ratio_to_shared" in b and "bare_us" in b:
                rows.append((label + " vs bare lanes shared", f'{fmt(b["ours_us"])} us ours',
                             f'{fmt(b["bare_us"])} us bare shared', f'{b["ratio_to_shared"]:.3f}'))
            if "ratio_to_spread" in b and "bare_spread_us" in b:
                rows.append((label + " vs the spread crowd", f'{fmt(b["ours_us"])} us ours',
                             f'{fmt(b["bare_spread_us"])} us bare spread', f'{b["ratio_to_spread"]:.3f}'))
            if "peak_rss_mb" in b:
                rows.append((label + " peak memory", f'{b["peak_rss_mb"]:.1f} MB', "-", "-"))
            continue
        group = next((g for g in baselines if b["name"].startswith(g + "/") and b is not baselines[g]), None)
        if group is not None:
            base = baselines[group]
            ratio = b["real_time"] / base["real_time"] if base["real_time"] else None
            rows.append((label, f'{fmt(b["real_time"])} {unit}',
                         f'{fmt(base["real_time"])} {base.get("time_unit", "ns")}', fmt(ratio)))
        elif "baseline" not in b["name"].split("/"):
            rows.append((label, f'{fmt(b["real_time"])} {unit}', "-", "no baseline"))

def read(name):
    try:
        return open(os.path.join(results, name)).read()
    except OSError:
        return None

day = read("day.txt")
if day:
    m = re.search(r"stopped after \d+ frames, ([\d.]+) s of game time, ([\d.]+) s of wall time", day)
    if m and float(m.group(2)) > 0:
        g, w = float(m.group(1)), float(m.group(2))
        rows.append(("headless campaign day: game s per wall s", f"{g:.0f} game s in {w:.1f} s", "real time 1.0",
                     f"{g / w:.1f}"))
    else:
        rows.append(("headless campaign day", "-", "-", "no timing in the log"))
else:
    rows.append(("headless campaign day", "-", "-", "deadlanes not built"))

def samples(text):
    # the soak's report rows: game min, objects, bodies, contacts, stains, alive, kills, waves, rss MB, wall s
    out = []
    for line in (text or "").splitlines():
        f = line.split()
        if len(f) == 10 and re.fullmatch(r"[\d.]+", f[0]):
            out.append([float(x) for x in f])
    return out

def soak_speed(text):
    """(game s, wall s, outcome) from the final line, or from the last row of a run cut short."""
    m = re.search(r"soak: ([\d.]+) game s in ([\d.]+) wall s .*?: (\w+)", text or "")
    if m:
        return float(m.group(1)), float(m.group(2)), m.group(3)
    rows = samples(text)
    if rows and rows[-1][9] > 0:
        return rows[-1][0] * 60, rows[-1][9], "cut short"
    return None

def peak(text):
    # The run's true peak (VmHWM) from its last line; a run cut short: its largest sample.
    m = re.search(r"soak: peak rss ([\d.]+) MB", text or "")
    if m:
        return float(m.group(1))
    rows = samples(text)
    return max(r[8] for r in rows) if rows else None

def settled_speed(text):
    m = re.search(r"soak: after the warm-up: ([\d.]+) game s in ([\d.]+) wall s", text or "")
    return (float(m.group(1)), float(m.group(2))) if m and float(m.group(2)) > 0 else None

s = soak_speed(read("soak.txt"))
if s:
    rows.append(("playground soak, 100 zombies a wave: game s per wall s", f"{s[0]:.0f} game s in {s[1]:.1f} s",
                 "real time 1.0", f"{s[0] / s[1]:.2f}" + ("" if s[2] == "passed" else f" (soak {s[2]})")))
else:
    rows.append(("playground soak", "-", "-", "no result (bench_soak not built or died; see soak.txt)"))
def resident(text):
    # The largest resident set sampled in the run: what the live crowd holds, without
    # the start-up's passing peak that VmHWM also counts.
    rows = samples(text)
    return max(r[8] for r in rows) if rows else None

def frames(text):
    m = re.search(r"soak: frame ms after the warm-up: mean ([\d.]+) p95 ([\d.]+) max ([\d.]+)", text or "")
    return tuple(float(x) for x in m.groups()) if m else None

def contacts(text):
    m = re.search(r"soak: contacts after the warm-up: mean (\d+)", text or "")
    return int(m.group(1)) if m else None

c1, r1 = peak(read("crowd1.txt")), resident(read("crowd1.txt"))
speeds = {}
for n in (400, 1000, 2000):
    name = f"crowd{n}.txt"
    text = read(name)
    short = re.search(r"soak: crowd short: (\d+) of (\d+)", text or "")
    if short:
        rows.append((f"{n} alive, formed crowd with corpses", "-", "-",
                     f"FAILED: only {short.group(1)} of {n} alive (see {name})"))
        continue
    s = settled_speed(text)
    if not s:
        rows.append((f"{n} alive, formed crowd with corpses", "-", "-", f"no result (cut short? see {name})"))
        continue
    speeds[n] = s[1] / s[0]
    rows.append((f"{n} alive (checked), formed crowd with corpses: game s per wall s",
                 f"{s[0]:.0f} game s in {s[1]:.1f} s", "real time 1.0", f"{s[0] / s[1]:.2f}"))
    f = frames(text)
    if f:
        rows.append((f"  {n} alive: frame mean / p95 / max", f"{f[0]:.2f} / {f[1]:.2f} / {f[2]:.1f} ms",
                     "the mean", f"p95 {f[1] / f[0]:.2f}"))
    k = contacts(text)
    if k is not None:
        rows.append((f"  {n} alive: physics contacts (mean of the reports)", f"{k:,}", "-", "-"))
    cn, rn = peak(text), resident(text)
    if cn and c1:
        rows.append((f"  {n} alive: peak memory (VmHWM)", f"{cn:.0f} MB", f"{c1:.0f} MB with 1", f"{cn / c1:.2f}"))
        if rn and r1:
            rows.append((f"  {n} alive: memory per zombie (sampled resident set)",
                         f"{(rn - r1) / (n - 1) * 1024:.0f} kB", f"{r1:.0f} MB with 1", f"{rn / r1:.2f}"))
if 1000 in speeds and 2000 in speeds:
    import math
    rows.append(("cost growth, 1,000 to 2,000 alive (frame cost ~ N^k)", f"k = {math.log(speeds[2000] / speeds[1000], 2):.2f}",
                 "k = 1: linear", "-"))

# ---- the window and the start-up ----
def window(name):
    m = re.search(r"window: .*?: ([\d.]+) fps, ([\d.]+) cpu s per wall s", read(f"window_{name}.txt") or "")
    return (float(m.group(1)), float(m.group(2))) if m else None

for name, label in (("crowd200", "window 1280x720, playground, 200 alive (checked)"),
                    ("menu", "window 1280x720, main menu"), ("paused", "window 1280x720, a paused day")):
    ours, plain = window(name), window(name + "_plain")
    short = re.search(r"crowd short: (\d+) of (\d+)",
                      (read(f"window_{name}.txt") or "") + (read(f"window_{name}_plain.txt") or ""))
    if short:
        rows.append((label, "-", "-", f"FAILED: only {short.group(1)} of {short.group(2)} alive (see window_{name}.txt)"))
    elif not ours or not plain:
        rows.append((label, "-", "-", f"no result (no display? see window_{name}.txt)"))
    elif name == "crowd200":
        rows.append((label + ": frames a second", f"{ours[0]:.1f} fps", f"{plain[0]:.1f} fps drawn plain",
                     f"{ours[0] / plain[0]:.2f}"))
        rows.append(("  the same: CPU a frame (every thread)", f"{ours[1] / ours[0] * 1000:.1f} ms",
                     f"{plain[1] / plain[0] * 1000:.1f} ms drawn plain", f"{(ours[1] / ours[0]) / (plain[1] / plain[0]):.2f}"))
    else:
        rows.append((label + ": CPU s per wall s (every thread)", f"{ours[1]:.3f} at {ours[0]:.0f} fps",
                     f"{plain[1]:.3f} drawn plain", f"{ours[1] / plain[1]:.2f}" if plain[1] > 0 else "-"))

days = re.findall(r"^day (\d+) .* game_s ([\d.]+) wall_ms (\d+)", read("days.txt") or "", re.M)
if days:
    speeds = [float(g) * 1000 / max(int(w), 1) for _, g, w in days]
    rows.append(("headless campaign, built-in player, seed 11: game s per wall s, days " +
                 " / ".join(d for d, _, _ in days), " / ".join(f"{g} s in {w} ms" for _, g, w in days),
                 "real time 1.0", " / ".join(f"{v:.0f}" for v in speeds) + f" (least {min(speeds):.0f})"))
else:
    rows.append(("headless campaign, built-in player", "-", "-", "no result (see days.txt)"))

w = [max(len(str(r[i])) for r in rows + [("measure", "value", "baseline", "ratio")]) for i in range(4)]
line = lambda r: "  ".join(str(r[i]).ljust(w[i]) for i in range(4)).rstrip()
print(line(("measure", "value", "baseline", "ratio")))
print(line(tuple("-" * w[i] for i in range(4))))
for r in rows:
    print(line(r))
PY
