#!/usr/bin/env python3
"""Writes the special forms of a fuzz target's seeds into a folder:

    seed_forms.py NAME SEED_DIR OUT_DIR

For every seed: nested 100,000 deep in its first member, huge numbers (1e30,
1e300, 1e400, -1, 2^64), numbers as the text "NaN" and as a bare NaN, [] for
every inner {}, cut in half, a byte-order mark in front, and NUL bytes
inside; once per target, 100,000 nested objects and arrays on their own. The
designer target's first byte picks its loader and is kept.

The seeds are made, not stored: the deep ones are hundreds of kilobytes each.
"""
import json, os, re, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from json_damage import DEPTH, deep_first, inner_arrays  # noqa: E402

name, seed_dir, out_dir = sys.argv[1], sys.argv[2], sys.argv[3]
os.makedirs(out_dir, exist_ok=True)


def numbers(text, value):
    # Every number outside a string, as written text (1e400 is no double).
    out, i = [], 0
    for m in re.finditer(r'"(?:\\.|[^"\\])*"|-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?', text):
        out.append(text[i:m.start()])
        out.append(m.group(0) if m.group(0).startswith('"') else value)
        i = m.end()
    out.append(text[i:])
    return "".join(out)


def forms(text):
    yield "deep", deep_first(text)
    for label, value in (("1e30", "1e30"), ("1e300", "1e300"), ("1e400", "1e400"), ("neg", "-1"),
                         ("2p64", "18446744073709551616"), ("nan_text", '"NaN"'), ("nan_bare", "NaN")):
        changed = numbers(text, value)
        if changed != text:
            yield label, changed
    try:
        parsed = json.loads(text)
        arrays = json.dumps(inner_arrays(parsed), ensure_ascii=False)
        if arrays != json.dumps(parsed, ensure_ascii=False):
            yield "inner_arrays", arrays
    except (ValueError, RecursionError):
        pass  # not JSON, or already deeper than Python reads
    yield "half", text[: len(text) // 2]
    yield "bom", "\ufeff" + text
    yield "nul", text[: len(text) // 2] + "\0" + text[len(text) // 2 :] + "\0"


def write(path, prefix, text):
    with open(path, "wb") as f:
        f.write(prefix + text.encode("utf-8", "surrogateescape"))


count = 0
for seed in sorted(os.listdir(seed_dir)):
    raw = open(os.path.join(seed_dir, seed), "rb").read()
    prefix, body = (raw[:1], raw[1:]) if name == "designer" and raw else (b"", raw)
    text = body.decode("utf-8", "surrogateescape")
    if not text.strip():
        continue
    stem = os.path.splitext(seed)[0]
    for label, form in forms(text):
        write(os.path.join(out_dir, f"{stem}.{label}"), prefix, form)
        count += 1
prefixes = [bytes([i]) for i in range(5)] if name == "designer" else [b""]
for p in prefixes:
    tag = p.hex()
    write(os.path.join(out_dir, f"objects{tag}.deep"), p, '{"a":' * DEPTH + "1" + "}" * DEPTH)
    write(os.path.join(out_dir, f"arrays{tag}.deep"), p, "[" * DEPTH + "]" * DEPTH)
    count += 2
print(f"seed_forms: {count} seeds for {name} in {out_dir}")
