#!/usr/bin/env python3
"""Reads the runs of scripts/balance.sh and writes the report.

  balance_report.py REPORT_DIR --days D --style S [--catalogue FILE]

REPORT_DIR/runs/seed-N/ holds each run's stdout.txt (the autoplay's day
lines) and game.log (its "autoplay: day N gold G bought [..] used [..] pet P"
lines). Writes REPORT_DIR/days.csv, summary.txt (also printed) and the PNG
plots, drawn here with a small rasteriser and zlib: no packages needed.
"""
import argparse
import csv
import json
import os
import re
import statistics
import struct
import sys
import zlib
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

FONT = {  # 5x7 glyphs, one string of 7 rows of 5 bits each
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100010001000100011111", "3": "11111000100010000010000011000101110",
    "4": "00010001100101010010111110001000010", "5": "11111100001111000001000011000101110",
    "6": "00110010001000011110100011000101110", "7": "11111000010001000100010000100001000",
    "8": "01110100011000101110100011000101110", "9": "01110100011000101111000010001001100",
    "A": "01110100011000111111100011000110001", "B": "11110100011000111110100011000111110",
    "C": "01110100011000010000100001000101110", "D": "11100100101000110001100011001011100",
    "E": "11111100001000011110100001000011111", "F": "11111100001000011110100001000010000",
    "G": "01110100011000010111100011000101111", "H": "10001100011000111111100011000110001",
    "I": "01110001000010000100001000010001110", "J": "00111000100001000010000101001001100",
    "K": "10001100101010011000101001001010001", "L": "10000100001000010000100001000011111",
    "M": "10001110111010110101100011000110001", "N": "10001100011100110101100111000110001",
    "O": "01110100011000110001100011000101110", "P": "11110100011000111110100001000010000",
    "Q": "01110100011000110001101011001001101", "R": "11110100011000111110101001001010001",
    "S": "01111100001000001110000010000111110", "T": "11111001000010000100001000010000100",
    "U": "10001100011000110001100011000101110", "V": "10001100011000110001100010101000100",
    "W": "10001100011000110101101011010101010", "X": "10001100010101000100010101000110001",
    "Y": "10001100011000101010001000010000100", "Z": "11111000010001000100010001000011111",
    " ": "0" * 35, ".": "00000000000000000000000000110001100", ",": "00000000000000000000011000010001000",
    "-": "00000000000000011111000000000000000", "%": "11000110010001000100010001001100011",
    "/": "00000000010001000100010001000000000", "(": "00010001000100001000010000010000010",
    ")": "01000001000001000010000100010001000", ":": "00000011000110000000011000110000000",
    "$": "00100011111010001110001011111000100", "+": "00000001000010011111001000010000000",
    "=": "00000000001111100000111110000000000", "x": "00000000001000101010001000101010001",
    "_": "00000000000000000000000000000011111", ">": "10000010000010000010001000100010000",
}

PALETTE = [(31, 119, 180), (214, 39, 40), (44, 160, 44), (255, 127, 14), (148, 103, 189), (140, 86, 75)]


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(b"\xff" * (w * h * 3))

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        x0, x1 = sorted((int(x0), int(x1)))
        y0, y1 = sorted((int(y0), int(y1)))
        for y in range(max(y0, 0), min(y1 + 1, self.h)):
            i = (y * self.w + max(x0, 0)) * 3
            n = min(x1 + 1, self.w) - max(x0, 0)
            if n > 0:
                self.px[i:i + 3 * n] = bytes(c) * n

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1))
        for s in range(steps + 1):
            x = x0 + (x1 - x0) * s / steps
            y = y0 + (y1 - y0) * s / steps
            self.rect(x - width // 2, y - width // 2, x + width // 2, y + width // 2, c)

    def text(self, x, y, s, c=(0, 0, 0), scale=2, right=False):
        s = str(s)
        if right:
            x -= len(s) * 6 * scale
        for ch in s:
            g = FONT.get(ch, FONT.get(ch.upper(), FONT["-"]))
            for r in range(7):
                for col in range(5):
                    if g[r * 5 + col] == "1":
                        self.rect(x + col * scale, y + r * scale, x + col * scale + scale - 1,
                                  y + r * scale + scale - 1, c)
            x += 6 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def nice_max(v):
    if v <= 0:
        return 1
    m = 1
    while m * 10 <= v:
        m *= 10
    for f in (1, 2, 2.5, 5, 10):
        if f * m >= v:
            return f * m
    return 10 * m


def panel_lines(cv, x, y, w, h, title, series, xmax, ymax=None, ylabel="", xlabel="day"):
    """Line chart: series = [(name, [(x, y), ...]), ...]."""
    cv.text(x + 10, y + 6, title, scale=2)
    left, top, right, bottom = x + 80, y + 40, x + w - 20, y + h - 50
    vals = [v for _, pts in series for _, v in pts]
    ymax = ymax if ymax is not None else nice_max(max(vals) if vals else 1)
    cv.rect(left, bottom, right, bottom, (0, 0, 0))
    cv.rect(left, top, left, bottom, (0, 0, 0))
    for i in range(5):
        yv = ymax * i / 4
        py = bottom - (bottom - top) * i / 4
        cv.rect(left + 1, py, right, py, (225, 225, 225))
        cv.text(left - 6, py - 6, fmt(yv), scale=1 if len(fmt(yv)) > 6 else 2, right=True)
    for d in range(0, xmax + 1, max(1, xmax // 8)):
        px = left + (right - left) * d / max(xmax, 1)
        cv.rect(px, bottom, px, bottom + 5, (0, 0, 0))
        cv.text(px - 6, bottom + 10, d, scale=2)
    cv.text(right - 60, bottom + 30, xlabel, scale=2, c=(90, 90, 90))
    cv.text(x + 10, y + 24, ylabel, scale=1, c=(90, 90, 90))
    for i, (name, pts) in enumerate(series):
        c = PALETTE[i % len(PALETTE)]
        prev = None
        for xv, yv in pts:
            p = (left + (right - left) * xv / max(xmax, 1), bottom - (bottom - top) * min(yv, ymax) / ymax)
            if prev:
                cv.line(prev[0], prev[1], p[0], p[1], c, width=3)
            prev = p
        cv.text(left + 10 + 170 * i, bottom + 30, name, c=c, scale=2)  # the key, below the axis


def panel_bars(cv, x, y, w, h, title, bars, color=(31, 119, 180)):
    """Horizontal bars: bars = [(label, value), ...], largest first."""
    cv.text(x + 10, y + 6, title, scale=2)
    if not bars:
        cv.text(x + 10, y + 40, "nothing", scale=2)
        return
    top, rowh = y + 36, max(10, min(22, (h - 46) // max(len(bars), 1)))
    vmax = max(v for _, v in bars) or 1
    labelw = min(22, max(len(str(l)) for l, _ in bars)) * 6 * (2 if rowh >= 18 else 1) + 16
    for i, (label, v) in enumerate(bars):
        py = top + i * rowh
        sc = 2 if rowh >= 18 else 1
        cv.text(x + 10, py + 2, str(label)[:22], scale=sc)
        bw = (w - labelw - 80) * v / vmax
        cv.rect(x + labelw, py, x + labelw + bw, py + rowh - 4, color)
        cv.text(x + labelw + bw + 6, py + 2, fmt(v), scale=sc)


def fmt(v):
    if isinstance(v, float) and not v.is_integer():
        return f"{v:.2f}" if abs(v) < 10 else f"{v:.0f}"
    v = int(v)
    return f"{v // 1000}k" if abs(v) >= 10000 and v % 1000 == 0 else str(v)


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
    figs = [
        ("survival.png", lambda cv, x, y, w, h: panel_lines(
            cv, x, y, w, h, "SURVIVAL: % OF RUNS ALIVE AFTER EACH DAY",
            [(a.style, [(d, alive[d] * 100) for d in range(0, D + 1)])], D, 100, "% alive")),
        ("income.png", lambda cv, x, y, w, h: panel_lines(
            cv, x, y, w, h, "MEDIAN INCOME AND BALANCE BY DAY ($)",
            [("income", [(d, inc[d]) for d in range(1, D + 1) if won[d]]),
             ("balance", [(d, bal[d]) for d in range(1, D + 1) if won[d]])], D, None, "$")),
        ("health.png", lambda cv, x, y, w, h: panel_lines(
            cv, x, y, w, h, "HEALTH LOST PER DAY (MEAN)",
            [("health lost", [(d, max(lost[d], 0)) for d in range(1, D + 1) if every[d]])], D, None, "health")),
        ("bought.png", lambda cv, x, y, w, h: panel_bars(
            cv, x, y, w, h, "ITEMS BOUGHT (ALL RUNS)", bought.most_common(24))),
        ("used.png", lambda cv, x, y, w, h: panel_bars(
            cv, x, y, w, h, "ITEMS USED (ALL RUNS)", used.most_common(24), (44, 160, 44))),
        ("ends.png", lambda cv, x, y, w, h: panel_bars(
            cv, x, y, w, h, "WHAT ENDED EACH RUN (KILLED BY)",
            [(k.replace("killed by ", ""), v) for k, v in ends.most_common(20)], (214, 39, 40))),
    ]
    page = Canvas(1920, 1280)
    page.text(20, 12, f"BALANCE REPORT  {N} RUNS x {D} DAYS  STYLE {a.style.upper()}", scale=3)
    for i, (name, draw) in enumerate(figs):
        x, y = (i % 3) * 640, 50 + (i // 3) * 615
        draw(page, x, y, 640, 600)
        one = Canvas(960, 600)
        draw(one, 0, 0, 960, 600)
        one.save(os.path.join(a.report, name))
    page.save(os.path.join(a.report, "summary.png"))


if __name__ == "__main__":
    main()
