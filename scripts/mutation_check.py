#!/usr/bin/env python3
"""Plants small faults in the game's rules, one at a time, and says which ones the tests catch.

Each mutant in scripts/mutants.json names a file, a text that must occur in it exactly once and
what to put in its place. Every worker is a detached checkout of the committed HEAD with its own
Release build (compiler cache used when installed); a mutant is applied, the tree rebuilt and
every test binary run whole (its ".shuffled" CTest entry) until the first failure. A mutant that
makes a test fail is caught; one whose text is not in the file does not apply to this version.

    scripts/mutation_check.py [--workers N] [--jobs J] [--with-app] [--only A,B] [--ids 1,5,9]
                              [--out results.json] [--keep]

The end-to-end app tests (test_app: whole campaigns through the executable) are left out unless
--with-app is given: they take minutes a mutant. Not part of the test command.
"""
import argparse
import json
import os
import queue
import shutil
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(cmd, cwd, timeout=None):
    p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                       timeout=timeout)
    return p.returncode, p.stdout


def prepare_worker(base, k, jobs, keep):
    tree = os.path.join(base, f"w{k}")
    if keep and os.path.isdir(tree):
        head = run(["git", "rev-parse", "HEAD"], ROOT)[1].strip()
        rc, out = run(["git", "checkout", "-q", "--detach", head], tree)
        if rc != 0:
            sys.exit(f"mutation_check: cannot bring {tree} to {head}:\n{out}")
    else:
        if os.path.isdir(tree):
            run(["git", "worktree", "remove", "--force", tree], ROOT)
            shutil.rmtree(tree, ignore_errors=True)
        rc, out = run(["git", "worktree", "add", "--detach", tree, "HEAD"], ROOT)
        if rc != 0:
            sys.exit(f"mutation_check: cannot make the checkout {tree}:\n{out}")
    build = os.path.join(tree, "build-mut")
    cfg = ["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release", "-DDL_BENCH=OFF"]
    if shutil.which("ccache"):
        cfg.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
    rc, out = run(cfg, tree)
    if rc != 0:
        sys.exit(f"mutation_check: configuring {build} failed:\n{out[-3000:]}")
    rc, out = run(["ninja", "-C", build, f"-j{jobs}"], tree)
    if rc != 0:
        sys.exit(f"mutation_check: the unmutated tree does not build:\n{out[-3000:]}")
    return tree, build


def tests_pass(build, jobs, with_app):
    cmd = ["ctest", "--test-dir", build, "-R", r"\.shuffled$", "-j", str(jobs), "--stop-on-failure",
           "--timeout", "600"]
    if not with_app:
        cmd += ["-E", "^test_app"]
    rc, out = run(cmd, build)
    failed = [line.split()[3] for line in out.splitlines() if "***Failed" in line or "***Exception" in line
              or "***Timeout" in line]
    return rc == 0, failed


def try_mutant(tree, build, m, jobs, with_app):
    path = os.path.join(tree, m["file"])
    try:
        text = open(path, encoding="utf-8").read()
    except OSError:
        return "not applicable", "no such file"
    count = text.count(m["find"])
    if count != 1:
        return "not applicable", f"text found {count} times"
    try:
        open(path, "w", encoding="utf-8").write(text.replace(m["find"], m["replace"]))
        rc, out = run(["ninja", "-C", build, f"-j{jobs}"], tree)
        if rc != 0:
            return "did not compile", ""
        ok, failed = tests_pass(build, jobs, with_app)
        return ("survived", "") if ok else ("caught", " ".join(failed[:3]))
    finally:
        open(path, "w", encoding="utf-8").write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--mutants", default=os.path.join(ROOT, "scripts", "mutants.json"))
    ap.add_argument("--workers", type=int, default=2)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--with-app", action="store_true")
    ap.add_argument("--only", default="", help="areas to run, comma-separated")
    ap.add_argument("--ids", default="", help="mutant numbers to run (1-based), comma-separated")
    ap.add_argument("--out", default="")
    ap.add_argument("--keep", action="store_true", help="reuse the worker checkouts of an earlier run, moved to HEAD")
    ap.add_argument("--base", default=os.path.join("/tmp", "dl-mutation"))
    a = ap.parse_args()

    mutants = json.load(open(a.mutants, encoding="utf-8"))
    chosen = list(enumerate(mutants, 1))
    if a.only:
        areas = set(a.only.split(","))
        chosen = [(i, m) for i, m in chosen if m["area"] in areas]
    if a.ids:
        ids = {int(x) for x in a.ids.split(",")}
        chosen = [(i, m) for i, m in chosen if i in ids]
    os.makedirs(a.base, exist_ok=True)
    workers = [prepare_worker(a.base, k, a.jobs, a.keep) for k in range(max(1, a.workers))]

    todo = queue.Queue()
    for item in chosen:
        todo.put(item)
    results = {}
    lock = threading.Lock()
    start = time.time()

    def work(tree, build):
        while True:
            try:
                i, m = todo.get_nowait()
            except queue.Empty:
                return
            status, detail = try_mutant(tree, build, m, a.jobs, a.with_app)
            with lock:
                results[i] = {"id": i, "area": m["area"], "file": m["file"], "status": status,
                              "detail": detail, "replace": m["replace"]}
                print(f"[{len(results)}/{len(chosen)} {time.time() - start:6.0f}s] #{i:3d} {m['area']:10s} "
                      f"{status:15s} {m['file']}  {detail}", flush=True)

    threads = [threading.Thread(target=work, args=w) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    rows = [results[i] for i in sorted(results)]
    caught = sum(r["status"] == "caught" for r in rows)
    survived = [r for r in rows if r["status"] == "survived"]
    scored = caught + len(survived)
    print()
    for area in sorted({r["area"] for r in rows}):
        mine = [r for r in rows if r["area"] == area]
        c = sum(r["status"] == "caught" for r in mine)
        s = sum(r["status"] == "survived" for r in mine)
        print(f"{area:12s} caught {c:3d}  survived {s:3d}")
    print(f"\nsurvivors: {', '.join('#' + str(r['id']) for r in survived) or 'none'}")
    skipped = [r for r in rows if r["status"] in ("not applicable", "did not compile")]
    if skipped:
        print(f"not scored: {', '.join('#%d (%s)' % (r['id'], r['status']) for r in skipped)}")
    score = 100.0 * caught / scored if scored else 0.0
    print(f"mutation score: {caught} of {scored} compiled mutants caught ({score:.1f} %)")
    if a.out:
        json.dump({"score": score, "caught": caught, "scored": scored, "rows": rows}, open(a.out, "w"), indent=1)


if __name__ == "__main__":
    main()
