#!/usr/bin/env python3
"""Corrupts the game's designer files, one at a time, in a copy of the assets
and runs the real game on each copy: no crash, abort or hang; either the game
plays on (exit 0) or it refuses at start with one line (exit 1, "deadlanes: ...").

    designer_data_corruption.py DEADLANES_EXE ASSETS_DIR

By default every file gets one corruption (they take turns) and plays a short
headless run, and the files the game cannot run without get every corruption
and a whole autoplayed day. DL_CORRUPT_ALL=1 gives every file every corruption
and a whole day each (several hundred runs).
"""
import glob, json, os, shutil, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

exe, assets = sys.argv[1], sys.argv[2]
ESSENTIAL = ["items/catalogue.json", "zombies/kinds.json", "anim/game_screen.json"]


def walk(v, fn):
    if isinstance(v, dict):
        return {k: walk(x, fn) for k, x in v.items()}
    if isinstance(v, list):
        return [walk(x, fn) for x in v]
    return fn(v)


def is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def deep(text):
    body = text.lstrip()
    inner = "[" * 100000 + "]" * 100000
    if body.startswith("{"):
        return '{"x":' + inner + "," + body[1:]
    return "[" + inner + "," + body[1:]


CORRUPTIONS = {
    "empty": lambda t, j: "",
    "an array": lambda t, j: "[]",
    "an object": lambda t, j: "{}",
    "cut in half": lambda t, j: t[: len(t) // 2],
    "numbers 1e30": lambda t, j: json.dumps(walk(j, lambda v: 1e30 if is_num(v) else v)),
    "numbers -1": lambda t, j: json.dumps(walk(j, lambda v: -1 if is_num(v) else v)),
    "numbers 0": lambda t, j: json.dumps(walk(j, lambda v: 0 if is_num(v) else v)),
    "texts numbers": lambda t, j: json.dumps(walk(j, lambda v: 5 if isinstance(v, str) else v)),
    "numbers texts": lambda t, j: json.dumps(walk(j, lambda v: "x" if is_num(v) else v)),
    "booleans numbers": lambda t, j: json.dumps(walk(j, lambda v: 7 if isinstance(v, bool) else v)),
    "nested 100,000 deep": lambda t, j: deep(t),
}


def run(case):
    rel, name, whole_day = case
    work = tempfile.mkdtemp(prefix="dl-corrupt-")
    try:
        copy = os.path.join(work, "assets")
        shutil.copytree(assets, copy)
        text = open(os.path.join(assets, rel), encoding="utf-8").read()
        open(os.path.join(copy, rel), "w", encoding="utf-8").write(CORRUPTIONS[name](text, json.loads(text)))
        args = [exe, "--headless", "--seed", "11", "--data-dir", os.path.join(work, "data")]
        args += ["--autoplay", "--days", "1"] if whole_day else ["--seconds", "10"]
        env = dict(os.environ, DEADLANES_ASSETS=copy, SDL_AUDIODRIVER="dummy")
        try:
            p = subprocess.run(args, env=env, capture_output=True, text=True, errors="replace", timeout=300)
        except subprocess.TimeoutExpired:
            return f"{rel}, {name}: still running after 300 s"
        last = p.stderr.strip().splitlines()[-1] if p.stderr.strip() else ""
        if p.returncode == 0:
            return None
        if p.returncode == 1 and last.startswith("deadlanes: ") and rel.split("/")[-1] in last:
            return None
        return f"{rel}, {name}: exit {p.returncode}: {last[:300]}"
    finally:
        shutil.rmtree(work, ignore_errors=True)


files = sorted(os.path.relpath(f, assets) for f in glob.glob(os.path.join(assets, "**", "*.json"), recursive=True))
names = list(CORRUPTIONS)
if os.environ.get("DL_CORRUPT_ALL"):
    cases = [(f, n, True) for f in files for n in names]
else:
    cases = [(f, names[i % len(names)], False) for i, f in enumerate(files) if f not in ESSENTIAL]
    cases += [(f, n, True) for f in ESSENTIAL for n in names]
jobs = int(os.environ.get("DL_CORRUPT_JOBS", "2"))
with ThreadPoolExecutor(jobs) as pool:
    failures = [r for r in pool.map(run, cases) if r]
for f in failures:
    print("FAIL", f)
print(f"{len(cases)} corrupted designer files, {len(failures)} failures")
sys.exit(1 if failures else 0)
