#!/usr/bin/env python3
"""Reads the runs of scripts/balance.sh and writes the report.

  balance_report.py REPORT_DIR --days D --style S [--catalogue FILE]

REPORT_DIR/runs/seed-N/ holds each run's stdout.txt (the autoplay's day
lines) and game.log (its "autoplay: day N gold G bought [..] used [..] pet P"
lines). Writes REPORT_DIR/days.csv, summary.txt (also printed) and the PNG
plots (matplotlib, Debian's python3-matplotlib): summary.png with every
figure, and each figure on its own.
"""
import argparse
import csv
import json
import os
import re
import statistics
import sys
from collections import Counter

DAY = re.compile(r"^day (\d+) waves (\d+) kills (\d+) income (-?\d+) balance (-?\d+) health (\d+) "
                 r"bought (\d+) used (\d+) game_s ([\d.]+) wall_ms (\d+)")
OVER = re.compile(r"^game over day (\d+) waves (\d+) kills (\d+) game_s ([\d.]+) wall_ms (\d+) killed_by (\S+)")
RETRY = re.compile(r"^retry day (\d+) by (\w+)")
LOGDAY = re.compile(r"autoplay: day (\d+) gold (-?\d+) bought \[(.*?)\] used \[(.*?)\] pet (\S+)")


def read_run(folder, seed):
    """The rows of one run, in order, and how it ended."""
    extras = []
    log = os.path.join(folder, "game.log")
    if os.path.exists(log):
        with open(log, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = LOGDAY.search(line)
                if m:
                    extras.append(m)
    rows, end, k = [], None, 0
    health = 100
    with open(os.path.join(folder, "stdout.txt"), encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    for line in lines:
        m, o, r = DAY.match(line), OVER.match(line), RETRY.match(line)
        if r:
            rows[-1]["retry"] = r.group(2)
            end = None
            health = 100
            continue
        if not (m or o):
            continue
        x = extras[k] if k < len(extras) else None
        k += 1
        row = {"seed": seed, "day": int((m or o).group(1)), "result": "won" if m else "died",
               "gold": int(x.group(2)) if x else "", "bought_items": x.group(3) if x else "",
               "used_items": x.group(4) if x else "", "pet": x.group(5) if x else "", "retry": "", "end": ""}
        if m:
            row.update(waves=int(m.group(2)), kills=int(m.group(3)), income=int(m.group(4)),
                       balance=int(m.group(5)), health=int(m.group(6)), bought=int(m.group(7)),
                       used=int(m.group(8)), game_s=float(m.group(9)))
        else:
            row.update(waves=int(o.group(2)), kills=int(o.group(3)), income="", balance="", health=0,
                       bought=len(row["bought_items"].split()), used=len(row["used_items"].split()),
                       game_s=float(o.group(4)))
            end = "killed by " + o.group(6)
        row["health_lost"] = health - row["health"]
        health = row["health"]
        rows.append(row)
    failed = ""
    if os.path.exists(os.path.join(folder, "failed")):
        with open(os.path.join(folder, "failed")) as f:
            failed = f.read().strip()
    if end is None:
        if failed == "exit 124":
            end = "timed out"  # the wall-clock limit: a day that never ended
        elif failed:
            end = "crashed (" + failed + ")"
        else:
            end = "alive" if rows else "no day played"
    if rows:
        rows[-1]["end"] = end
    return rows, end


# ---------------------------------------------------------------- drawing

def line_panel(ax, title, series, xmax, ylabel, ymax=None):
    """Line chart: series = [(name, [(x, y), ...]), ...], one legend entry each."""
    for name, pts in series:
        if pts:
            ax.plot([x for x, _ in pts], [y for _, y in pts], marker="o", markersize=3, linewidth=2, label=name)
    ax.set_title(title)
    ax.set_xlabel("day")
    ax.set_ylabel(ylabel)
    ax.set_xlim(0, max(xmax, 1))
    top = max((y for _, pts in series for _, y in pts), default=0)
    ax.set_ylim(0, ymax if ymax is not None else (top * 1.08 if top > 0 else 1))
    ax.grid(True, color="#dddddd")
    ax.xaxis.get_major_locator().set_params(integer=True)
    if any(pts for _, pts in series):
        ax.legend(loc="best")


def bar_panel(ax, title, bars, xlabel, color):
    """Horizontal bars, largest at the top: bars = [(label, value), ...], largest first."""
    ax.set_title(title)
    if not bars:
        ax.text(0.5, 0.5, "nothing", ha="center", va="center", transform=ax.transAxes)
        ax.set_axis_off()
        return
    labels = [str(l)[:28] for l, _ in bars][::-1]
    values = [v for _, v in bars][::-1]
    ax.barh(labels, values, color=color)
    for y, v in enumerate(values):
        ax.text(v, y, f" {v}", va="center", fontsize=8)
    ax.set_xlabel(xlabel)
    ax.xaxis.get_major_locator().set_params(integer=True)
    ax.tick_params(axis="y", labelsize=8)
    ax.margins(x=0.12)
    ax.grid(True, axis="x", color="#dddddd")


# ---------------------------------------------------------------- report

def median(xs):
    return statistics.median(xs) if xs else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("report")
    ap.add_argument("--days", type=int, required=True)
    ap.add_argument("--style", default="good")
    ap.add_argument("--catalogue", default="")
    a = ap.parse_args()
    runs_dir = os.path.join(a.report, "runs")
    seeds = sorted((int(n.split("-")[1]) for n in os.listdir(runs_dir) if n.startswith("seed-")))
    runs = {s: read_run(os.path.join(runs_dir, f"seed-{s}"), s) for s in seeds}
    D, N = a.days, len(seeds)

    fields = ["seed", "day", "result", "waves", "kills", "income", "balance", "gold", "health", "health_lost",
              "bought", "bought_items", "used", "used_items", "pet", "game_s", "retry", "end"]
    with open(os.path.join(a.report, "days.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=fields)
        w.writeheader()
        for s in seeds:
            for row in runs[s][0]:
                w.writerow({k: row.get(k, "") for k in fields})

    last_won = {s: max([r["day"] for r in runs[s][0] if r["result"] == "won"] or [0]) for s in seeds}
    alive = [sum(1 for s in seeds if last_won[s] >= d) / max(N, 1) for d in range(0, D + 1)]
    won = {d: [r for s in seeds for r in runs[s][0] if r["result"] == "won" and r["day"] == d] for d in range(1, D + 1)}
    every = {d: [r for s in seeds for r in runs[s][0] if r["day"] == d] for d in range(1, D + 1)}
    inc = {d: median([r["income"] for r in won[d]]) for d in won}
    bal = {d: median([r["balance"] for r in won[d]]) for d in won}
    lost = {d: statistics.mean([r["health_lost"] for r in every[d]]) if every[d] else 0 for d in every}
    bought = Counter(n for s in seeds for r in runs[s][0] for n in r["bought_items"].split())
    used = Counter(n for s in seeds for r in runs[s][0] for n in r["used_items"].split())
    ends = Counter(runs[s][1] if runs[s][1] != "alive" else f"alive after day {last_won[s]}" for s in seeds)
    retries = Counter(r["retry"] for s in seeds for r in runs[s][0] if r["retry"])
    buyable = []
    if a.catalogue and os.path.exists(a.catalogue):
        with open(a.catalogue) as f:
            buyable = [i["name"] for i in json.load(f) if i["type"] != 6 and i["buyableAfterDay"] <= D]
    never = [n for n in buyable if n not in bought]

    out = []
    p = out.append
    p(f"Balance report: {N} campaigns of up to {D} days, style {a.style}")
    half = next((d for d in range(1, D + 1) if alive[d] < 0.5), None)
    first_loss = next((d for d in range(1, D + 1) if alive[d] < 1), None)
    p(f"first run lost after day {first_loss - 1 if first_loss else D}; half the runs gone by day "
      f"{half if half else '-'}; alive after day {D}: {alive[D] * 100:.0f} %")
    p("")
    p(f"{'day':>4} {'alive%':>7} {'runs':>5} {'med.income':>11} {'med.balance':>12} {'hp lost':>8} "
      f"{'bought':>7} {'used':>5}")
    for d in range(1, D + 1):
        p(f"{d:>4} {alive[d] * 100:>7.0f} {len(won[d]):>5} {inc[d]:>11.0f} {bal[d]:>12.0f} {lost[d]:>8.1f} "
          f"{sum(r['bought'] for r in every[d]):>7} {sum(r['used'] for r in every[d]):>5}")
    p("")
    p("items bought most: " + ", ".join(f"{n} {c}" for n, c in bought.most_common(10)) if bought else
      "items bought most: none")
    p("items bought least: " + ", ".join(f"{n} {c}" for n, c in sorted(bought.items(), key=lambda t: (t[1], t[0]))[:10]))
    p(f"never bought ({len(never)}): " + ", ".join(never))
    p("items used most: " + ", ".join(f"{n} {c}" for n, c in used.most_common(10)))
    p("retries: " + (", ".join(f"{k} {v}" for k, v in retries.items()) if retries else "none"))
    p("what ended each run: " + ", ".join(f"{k} {v}" for k, v in ends.most_common()))
    p("runs: " + "; ".join(f"seed {s}: day {last_won[s]} {runs[s][1]}" for s in seeds))
    text = "\n".join(out) + "\n"
    with open(os.path.join(a.report, "summary.txt"), "w") as f:
        f.write(text)
    sys.stdout.write(text)

    # Plots: one page with every figure, and each figure on its own.
    import matplotlib
    matplotlib.use("Agg")  # files only, no display
    import matplotlib.pyplot as plt

    days = range(1, D + 1)
    figs = [
        ("survival.png", lambda ax: line_panel(
            ax, "Survival: runs alive after each day", [(f"style {a.style}", [(d, alive[d] * 100) for d in range(0, D + 1)])],
            D, "% of runs alive", 105)),
        ("income.png", lambda ax: line_panel(
            ax, "Median income and balance by day",
            [("day's income", [(d, inc[d]) for d in days if won[d]]),
             ("balance after the day", [(d, bal[d]) for d in days if won[d]])], D, "$")),
        ("health.png", lambda ax: line_panel(
            ax, "Health lost per day (mean over runs)",
            [("health lost", [(d, max(lost[d], 0)) for d in days if every[d]])], D, "health points")),
        ("bought.png", lambda ax: bar_panel(ax, "Items bought (all runs)", bought.most_common(24), "times bought",
                                            "#1f77b4")),
        ("used.png", lambda ax: bar_panel(ax, "Items used in the fights (all runs)", used.most_common(24),
                                          "units thrown or placed", "#2ca02c")),
        ("ends.png", lambda ax: bar_panel(
            ax, "What ended each run", [(k.replace("killed by ", ""), v) for k, v in ends.most_common(20)], "runs",
            "#d62728")),
    ]
    for name, draw in figs:
        fig, ax = plt.subplots(figsize=(9.6, 6), dpi=100)
        draw(ax)
        fig.tight_layout()
        fig.savefig(os.path.join(a.report, name))
        plt.close(fig)
    fig, axes = plt.subplots(2, 3, figsize=(19.2, 12), dpi=100)
    for (name, draw), ax in zip(figs, axes.flat):
        draw(ax)
    fig.suptitle(f"Balance report: {N} campaigns of up to {D} days, style {a.style}", fontsize=16)
    fig.tight_layout(rect=(0, 0, 1, 0.96))
    fig.savefig(os.path.join(a.report, "summary.png"))
    plt.close(fig)


if __name__ == "__main__":
    main()
