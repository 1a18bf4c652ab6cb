#!/usr/bin/env python3
"""The browser build played in headless Chromium, as a phone's player would.

Serves build-web/ on 127.0.0.1, opens the page with ?seed=7&events=1 and
checks, over the DevTools protocol:
  1. the menu shows (a screenshot that is not one colour and, given
     --desktop-menu, looks roughly like the desktop build's menu);
  2. touches start a new campaign, skip the story and, holding the aiming
     area, play until a zombie dies (its zombieDied event on the console);
  3. a second tab of the site says the game is open elsewhere and does not start;
  4. after a reload the saved Campaign record (its GUID) is still there;
  5. no uncaught error reached the console.
Screenshots go to --out. Exit status 0 when every check passed.
"""

import argparse
import functools
import http.server
import json
import os
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402


def log(text):
    print(f"page_test: {text}", flush=True)


# ---- PNG pixels (8-bit RGB or RGBA, not interlaced: what Chromium writes) ----
def png_pixels(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    width = height = channels = 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and color in (2, 6) and interlace == 0, "unexpected PNG kind"
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        ftype, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def grey_grid(png, cols=32, rows_out=18):
    """The picture as a coarse grid of average brightness (0..255)."""
    w, h, ch, rows = png_pixels(png)
    grid = []
    for gy in range(rows_out):
        for gx in range(cols):
            total = n = 0
            for y in range(gy * h // rows_out, (gy + 1) * h // rows_out, 4):
                row = rows[y]
                for x in range(gx * w // cols, (gx + 1) * w // cols, 4):
                    p = x * ch
                    total += (row[p] * 3 + row[p + 1] * 6 + row[p + 2]) // 10
                    n += 1
            grid.append(total / max(n, 1))
    return grid


def colours(png):
    w, h, ch, rows = png_pixels(png)
    seen = set()
    for y in range(0, h, 7):
        row = rows[y]
        for x in range(0, w, 7):
            seen.add(row[x * ch:x * ch + 3])
    return len(seen)


# ---- the page ----
class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Page:
    def __init__(self, browser):
        self.b = browser
        self.lines_seen = 0
        self.game_events = []
        self.errors = []
        self.console = []

    def enable(self):
        self.b.command("Page.enable")
        self.b.command("Runtime.enable")

    def read_events(self):
        """Moves the console's JSON event lines and uncaught errors out of the DevTools events."""
        for m in self.b.events:
            if m["method"] == "Runtime.exceptionThrown":
                d = m["params"]["exceptionDetails"]
                self.errors.append(d.get("exception", {}).get("description") or d.get("text"))
            elif m["method"] == "Runtime.consoleAPICalled":
                args = m["params"].get("args", [])
                text = " ".join(str(a.get("value", "")) for a in args)
                self.console.append(text)
                if m["params"].get("type") == "error":
                    self.errors.append("console.error: " + text)
                if text.startswith("{") and '"event"' in text:
                    try:
                        self.game_events.append(json.loads(text))
                    except ValueError:
                        pass
        self.b.events = []

    def wait_event(self, name, timeout, step=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.b.pump(0.1)
            self.read_events()
            for e in self.game_events:
                if e.get("event") == name:
                    return e
            if step:
                step()
        return None

    def button(self, name):
        text = self.b.evaluate(f"Module.calledRun ? Module.ccall('dl_web_button', 'string', ['string'], "
                               f"[{json.dumps(name)}]) : 'null'")
        return json.loads(text) if text else None

    def wait_for_button(self, name, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.button(name):
                return True
            self.b.pump(0.2)
        return False

    def tap_button(self, name, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            rect = self.button(name)
            if rect:
                self.b.tap(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)
                return True
            self.b.pump(0.2)
        return False

    def saved_campaign(self):
        text = self.b.evaluate("Module.dlSavedPrefs ? Module.dlSavedPrefs() : ''")
        if not text:
            return None
        value = json.loads(text).get("values", {}).get("Campaign")
        return json.loads(value["string"]) if value and "string" in value else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True, help="the folder scripts/web.sh built")
    ap.add_argument("--out", required=True, help="where the screenshots go")
    ap.add_argument("--desktop-menu", help="the desktop build's menu at 1280x720, to compare loosely")
    ap.add_argument("--width", type=int, default=1280)
    ap.add_argument("--height", type=int, default=720)
    ap.add_argument("--fight-seconds", type=float, default=150)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    server = serve(args.build)
    url = f"http://127.0.0.1:{server.server_address[1]}/?seed=7&events=1"
    failures = []
    browser = Browser(args.width, args.height)
    page = Page(browser)
    try:
        page.enable()
        browser.command("Emulation.setDeviceMetricsOverride", width=args.width, height=args.height,
                        deviceScaleFactor=1, mobile=False)
        browser.command("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.command("Page.navigate", url=url)
        if not browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 60):
            raise RuntimeError("the game did not start within 60 s")
        first = browser.wait_for("Module.dlFirstFrameAt", 30)
        log(f"first frame {first / 1000:.2f} s after navigation" if first else "no first frame time")
        # "Tap to start" covers the page until the first gesture.
        if not browser.wait_for("!document.getElementById('tap').classList.contains('hidden')", 10):
            failures.append("no 'Tap to start' cover")
        browser.tap(args.width / 2, args.height / 2)
        if not browser.wait_for("document.getElementById('tap').classList.contains('hidden')", 5):
            failures.append("the first tap did not remove 'Tap to start'")
        if not page.wait_event("screenLoaded", 30) or not page.wait_for_button("NewCampaign", 20):
            raise RuntimeError("the menu did not come up")
        browser.pump(1.5)
        menu = browser.screenshot(os.path.join(args.out, "web-menu.png"))
        n = colours(menu)
        log(f"menu screenshot: {n} colours")
        if n < 16:
            failures.append(f"the menu screenshot has only {n} colours")
        if args.desktop_menu and os.path.exists(args.desktop_menu):
            a, b = grey_grid(menu), grey_grid(open(args.desktop_menu, "rb").read())
            diff = sum(abs(x - y) for x, y in zip(a, b)) / len(a)
            log(f"menu against the desktop's: mean brightness difference {diff:.1f} of 255")
            if diff > 40:
                failures.append(f"the menu looks unlike the desktop's (difference {diff:.1f})")

        # A new campaign, by touch; the story skipped.
        if not page.tap_button("NewCampaign"):
            raise RuntimeError("no New campaign button")
        if page.tap_button("Yes", timeout=1.5):
            log("confirmed replacing a campaign")
        if not page.tap_button("SkipStory", timeout=30):
            failures.append("no Skip button on the story")
        # Hold the aiming area ahead of the player until a zombie dies.
        w, h = args.width, args.height
        aim = [(w * 0.80, h * 0.55), (w * 0.85, h * 0.62), (w * 0.78, h * 0.48)]
        state = {"i": 0, "down": False, "t": time.time()}

        def fight():
            rect = page.button("No")  # the first days' help prompt: no thanks
            if rect:
                if state["down"]:
                    browser.touch("touchEnd", [])
                    state["down"] = False
                browser.tap(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)
            x, y = aim[state["i"] % len(aim)]
            if not state["down"]:
                browser.touch("touchStart", [(x, y, 7)])
                state["down"] = True
                state["t"] = time.time()
            elif time.time() - state["t"] > 1.5:
                state["i"] += 1
                state["t"] = time.time()
                browser.touch("touchMove", [(x, y, 7)])
            browser.pump(0.3)

        died = page.wait_event("zombieDied", args.fight_seconds, step=fight)
        browser.screenshot(os.path.join(args.out, "web-fight.png"))
        if state["down"]:
            browser.touch("touchEnd", [])
        if not died:
            raise RuntimeError(f"no zombieDied event within {args.fight_seconds:.0f} s of play")
        log(f"a zombie died at game time {died.get('t')}")
        browser.wait_for("!Module.dlPersistPending && Module.dlPersistCount > 0", 15)
        before = page.saved_campaign()
        if not before or not before.get("campaignGuid"):
            raise RuntimeError("no Campaign record was saved")

        # A second tab of the site must not start a second game on the same saves.
        second = browser.new_page(url)
        main_target = [t for t in browser.page_targets() if t["id"] != second["id"]][0]
        browser.attach(second)
        page.enable()
        shown = browser.wait_for("document.getElementById('elsewhere') && "
                                 "!document.getElementById('elsewhere').classList.contains('hidden')", 30)
        ran = browser.evaluate("typeof Module !== 'undefined' && Module.calledRun === true")
        log(f"second tab: 'open in another tab' {'shown' if shown else 'NOT shown'}, game "
            f"{'started' if ran else 'not started'}")
        if not shown or ran:
            failures.append("a second tab did not refuse to start")
        page.read_events()
        browser.close_page(second)
        browser.attach(main_target)
        page.enable()

        # Reload: the same campaign is there.
        browser.evaluate("window.dlBeforeReload = true")
        browser.command("Page.reload")
        if not browser.wait_for("!window.dlBeforeReload && typeof Module !== 'undefined' && "
                                "Module.calledRun === true", 60):
            raise RuntimeError("the game did not start again after the reload")
        after = page.saved_campaign()
        log(f"campaign {before.get('campaignGuid')} day {before.get('day')} before the reload, "
            f"{after.get('campaignGuid') if after else None} after")
        if not after or after.get("campaignGuid") != before.get("campaignGuid"):
            saved = browser.evaluate("Module.dlSavedPrefs()") or "{}"
            failures.append("the saved Campaign record did not survive the reload (saved keys: "
                            f"{sorted(json.loads(saved).get('values', {}))})")
        browser.pump(1)
        page.read_events()
    except (RuntimeError, TimeoutError, ConnectionError) as e:
        failures.append(str(e))
        try:
            browser.screenshot(os.path.join(args.out, "web-failure.png"))
        except Exception:  # noqa: BLE001 - the browser may be gone; the failure is reported anyway
            pass
    finally:
        page.read_events()
        browser.close()
        server.shutdown()
    with open(os.path.join(args.out, "console.log"), "w") as f:
        f.write("\n".join(page.console) + "\n")
    for e in page.errors:
        failures.append("uncaught in the page: " + str(e)[:300])
    for f in failures:
        log("FAILED: " + f)
    log("passed" if not failures else f"{len(failures)} checks failed")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
