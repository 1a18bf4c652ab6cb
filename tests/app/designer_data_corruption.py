#!/usr/bin/env python3
"""Corrupts the game's designer files, one at a time, in a copy of the assets
and runs the real game on each copy, over a saved two-day campaign: no crash,
abort or hang; either the game plays on (exit 0) or it refuses at start with
one line (exit 1, "deadlanes: ..."). A refusal leaves the store as it was; a
short run that plays on changes no record; a day that plays on goes on with
the same campaign and keeps every item it owned. A corruption the game cannot
overlook (the file no longer parses, or is not the shape it expects) names
the file in a line.

    designer_data_corruption.py DEADLANES_EXE ASSETS_DIR

By default every file gets one corruption (they take turns) and plays a short
headless run, and the files the game cannot run without get every corruption
and a whole autoplayed day. DL_CORRUPT_ALL=1 gives every file every corruption
and a whole day each (several hundred runs).
"""
import glob, json, os, re, shutil, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from json_damage import deep_first, inner_arrays, is_num, walk  # noqa: E402

exe, assets = sys.argv[1], sys.argv[2]
ESSENTIAL = ["items/catalogue.json", "zombies/kinds.json", "anim/game_screen.json"]


def no_first_keys(v):
    if isinstance(v, dict):
        return {k: no_first_keys(x) for i, (k, x) in enumerate(v.items()) if i > 0}
    if isinstance(v, list):
        return [no_first_keys(x) for x in v]
    return v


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
    "numbers NaN texts": lambda t, j: json.dumps(walk(j, lambda v: "NaN" if is_num(v) else v)),
    "numbers 1e300": lambda t, j: json.dumps(walk(j, lambda v: 1e300 if is_num(v) else v)),
    "first keys missing": lambda t, j: json.dumps(no_first_keys(j)),
    "inner objects []": lambda t, j: json.dumps(inner_arrays(j)),
    "nested 100,000 deep": lambda t, j: deep_first(t),
}
# Corruptions that leave no file usable as it stands: a whole day must name
# the file in a line (every file but the engine tests' example is read in one).
NAMED = {"empty", "cut in half", "nested 100,000 deep"}
# The engine tests' example, and the results screen's, which come after the day.
UNREAD = {"anim/sample_walker.json", "anim/between_results.json", "anim/reward_tap.json"}


def records(folder):
    values = json.load(open(os.path.join(folder, "prefs.json"), encoding="utf-8"))["values"]
    return {k: json.loads(v["string"]) for k, v in values.items() if k in ("Campaign", "Player")}


def saved_campaign(work):
    """A data folder holding a two-day campaign, played on the real assets."""
    data = os.path.join(work, "saved")
    args = [exe, "--headless", "--seed", "11", "--data-dir", data, "--autoplay", "--days", "2"]
    p = subprocess.run(args, env=dict(os.environ, SDL_AUDIODRIVER="dummy"), capture_output=True, text=True,
                       errors="replace", check=True, timeout=600)
    # The shipped files themselves read without a complaint.
    complaints = [l for l in p.stderr.splitlines() if ", not " in l and ("; using " in l or "left out" in l)]
    if complaints:
        sys.exit("the shipped designer data has bad fields:\n" + "\n".join(complaints[:20]))
    for name in ("deadlanes.log", "analytics.jsonl", "deadlanes.lock"):
        if os.path.exists(os.path.join(data, name)):
            os.remove(os.path.join(data, name))
    return data


def record_problem(before_dir, after_dir, status, whole_day, stdout, stderr):
    if status == 1:
        same = open(os.path.join(before_dir, "prefs.json"), "rb").read() == open(
            os.path.join(after_dir, "prefs.json"), "rb").read()
        return None if same else "refused, but prefs.json changed"
    before, after = records(before_dir), records(after_dir)
    if not whole_day:
        return None if before == after else "a short run changed the records"
    if "game over" in stdout:
        return None
    b, a = before["Campaign"], after["Campaign"]
    if a.get("campaignGuid") != b.get("campaignGuid"):
        return "the saved campaign was replaced"
    # What the built-in player threw or placed that day ("autoplay: day 3 ... used [Grenade, Saw]").
    used = [u.strip() for m in re.findall(r"^autoplay: day \d+ .* used \[(.*?)\]", stderr, re.M) for u in m.split()]
    left = list(a.get("availableItems", [])) + used
    lost = [i for i in b.get("availableItems", []) if i not in left or left.remove(i)]
    return f"owned items lost: {lost}" if lost else None


def run(case):
    rel, name, whole_day = case
    work = tempfile.mkdtemp(prefix="dl-corrupt-")
    try:
        copy = os.path.join(work, "assets")
        shutil.copytree(assets, copy)
        text = open(os.path.join(assets, rel), encoding="utf-8").read()
        corrupted = CORRUPTIONS[name](text, json.loads(text))
        open(os.path.join(copy, rel), "w", encoding="utf-8").write(corrupted)
        data = os.path.join(work, "data")
        shutil.copytree(SAVED, data)
        args = [exe, "--headless", "--seed", "11", "--data-dir", data]
        args += ["--autoplay", "--days", "1"] if whole_day else ["--seconds", "10"]
        env = dict(os.environ, DEADLANES_ASSETS=copy, SDL_AUDIODRIVER="dummy")
        try:
            p = subprocess.run(args, env=env, capture_output=True, text=True, errors="replace", timeout=300)
        except subprocess.TimeoutExpired:
            return f"{rel}, {name}: still running after 300 s"
        lines = p.stderr.strip().splitlines()
        said = [line for line in lines if line.startswith("deadlanes: ")]
        last = said[-1] if said else (lines[-1] if lines else "")
        if p.returncode == 1 and not (said and rel.split("/")[-1] in last):
            return f"{rel}, {name}: exit 1 without a line naming the file: {last[:300]}"
        if p.returncode not in (0, 1):
            return f"{rel}, {name}: exit {p.returncode}: {last[:300]}"
        named = any(rel in line for line in lines)
        if whole_day and name in NAMED and rel not in UNREAD and not named:
            return f"{rel}, {name}: no line names {rel}"
        problem = record_problem(SAVED, data, p.returncode, whole_day, p.stdout, p.stderr)
        return f"{rel}, {name}: {problem}" if problem else None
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
saved_work = tempfile.mkdtemp(prefix="dl-corrupt-saved-")
try:
    SAVED = saved_campaign(saved_work)
    with ThreadPoolExecutor(jobs) as pool:
        failures = [r for r in pool.map(run, cases) if r]
finally:
    shutil.rmtree(saved_work, ignore_errors=True)
for f in failures:
    print("FAIL", f)
print(f"{len(cases)} corrupted designer files, {len(failures)} failures")
sys.exit(1 if failures else 0)
