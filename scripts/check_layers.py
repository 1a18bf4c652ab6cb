#!/usr/bin/env python3
"""Checks that the source folders include each other one way only.

The game is built in layers, bottom to top:

    engine -> state -> world -> bodies -> creatures -> weapons -> tools -> player
           -> campaign -> screens -> app

A file may include headers of its own folder and of any folder below it, never
of a folder above it: a lower subsystem that needs the running game declares a
small interface of its own (world/GameContext, world/PlayerLink,
bodies/BodyBrain, creatures/ToolLink ...) and the higher one implements it.
Two more rules keep the libraries behind the engine: only engine/physics (and
the bare-library baselines in bench/) includes Box2D, and only engine/sdl
includes SDL.

Usage: check_layers.py [ROOT]   (default: the repository holding this script)
Prints one summary line; on a violation, one line per offending include and
exit status 1.
"""
import os
import re
import subprocess
import sys

ORDER = ["engine", "state", "world", "bodies", "creatures", "weapons", "tools", "player", "campaign",
         "screens", "app"]
RANK = {name: i for i, name in enumerate(ORDER)}
# Folders outside the layers (tests, benchmarks, build-time tools): they may include anything.
FREE = {"tests", "bench", "packaging"}
# Library headers and the only folders that may include them.
LIBRARIES = [
    (re.compile(r"box2d/"), ("engine/physics/", "bench/", "tests/engine/physics/")),
    (re.compile(r"SDL"), ("engine/sdl/", "tests/engine/sdl/")),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def tracked_sources(root):
    out = subprocess.run(["git", "-C", root, "ls-files", "*.cpp", "*.h"], capture_output=True, text=True)
    if out.returncode == 0 and out.stdout.strip():
        return out.stdout.split()
    found = []  # not a checkout: walk the tree
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(("build", "."))]
        for f in files:
            if f.endswith((".cpp", ".h")):
                found.append(os.path.relpath(os.path.join(folder, f), root))
    return found


def check(root):
    violations = []
    files = includes = 0
    for path in sorted(tracked_sources(root)):
        top = path.split("/")[0]
        if top not in RANK and top not in FREE:
            continue
        files += 1
        try:
            lines = open(os.path.join(root, path), encoding="utf-8", errors="replace").read().splitlines()
        except OSError as e:
            violations.append(f"{path}: cannot read ({e.strerror})")
            continue
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            includes += 1
            kind, target = m.groups()
            if kind == "<":
                for pattern, allowed in LIBRARIES:
                    if pattern.match(target) and not path.startswith(allowed):
                        violations.append(f"{path}:{number}: includes <{target}>, which only "
                                          f"{' and '.join(a.rstrip('/') for a in allowed)} may")
                continue
            other = target.split("/")[0]
            if top in FREE or other not in RANK or other == top:
                continue
            if RANK[other] > RANK[top]:
                violations.append(f"{path}:{number}: {top} includes \"{target}\" from {other}, "
                                  f"which sits above it")
    return files, includes, violations


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files, includes, violations = check(root)
    for v in violations:
        print(v)
    print(f"layers: {files} files, {includes} includes, {len(violations)} against the order "
          f"{' -> '.join(ORDER)}")
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
