"""A small client of Chromium's DevTools protocol, on the standard library.

Starts a headless Chromium (Debian's, or $CHROMIUM) with its own empty
profile, and talks to one page over the protocol's WebSocket: commands,
events, screenshots and touch input. Written on the standard library so the
test needs nothing from outside the Debian packages; the protocol's few
messages the test uses are plain JSON.
"""

import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request


class WebSocket:
    """Client side of RFC 6455, text frames only (what the protocol speaks)."""

    def __init__(self, url, timeout=30):
        assert url.startswith("ws://")
        rest = url[len("ws://"):]
        hostport, _, path = rest.partition("/")
        host, _, port = hostport.partition(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
        )
        self.sock.sendall(request.encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("DevTools closed the connection during the handshake")
            head += chunk
        status, _, self.buffer = head.partition(b"\r\n\r\n")
        if b" 101 " not in status.split(b"\r\n")[0]:
            raise ConnectionError("DevTools refused the WebSocket: " + status.decode(errors="replace"))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise ConnectionError("DevTools closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def send(self, text):
        data = text.encode()
        header = bytearray([0x81])
        if len(data) < 126:
            header.append(0x80 | len(data))
        elif len(data) < 1 << 16:
            header.append(0x80 | 126)
            header += struct.pack(">H", len(data))
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", len(data))
        mask = os.urandom(4)
        header += mask
        self.sock.sendall(bytes(header) + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def receive(self, timeout):
        """One whole text message, or None when nothing came within `timeout` seconds."""
        self.sock.settimeout(timeout)
        message = b""
        try:
            while True:
                b0, b1 = self._read(2)
                length = b1 & 0x7F
                if length == 126:
                    (length,) = struct.unpack(">H", self._read(2))
                elif length == 127:
                    (length,) = struct.unpack(">Q", self._read(8))
                payload = self._read(length)
                opcode = b0 & 0x0F
                if opcode == 0x8:
                    raise ConnectionError("DevTools closed the WebSocket")
                if opcode == 0x9:  # ping: answer, keep reading
                    continue
                message += payload
                if b0 & 0x80:
                    return message.decode()
        except socket.timeout:
            if message:
                raise
            return None

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Browser:
    """A headless Chromium and one page of it."""

    def __init__(self, width, height, log=print):
        self.log = log
        self.profile = tempfile.mkdtemp(prefix="deadlanes-chromium-")
        exe = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            raise RuntimeError("no chromium on PATH (scripts/install-deps.sh installs Debian's)")
        args = [
            exe,
            "--headless",
            "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}",
            f"--window-size={width},{height}",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-features=Translate,MediaRouter",
            # WebGL on the CPU: the machines that run the tests have no GPU.
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            # A hidden or occluded headless page must keep its frames coming.
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            "about:blank",
        ]
        # Chromium's sandbox does not start as root (CI runs as root); users keep it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError("chromium did not start its DevTools server")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])
        self.next_id = 0
        self.events = []
        self.ws = None
        self.attach(self.page_targets()[0])

    def page_targets(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10) as r:
            return [t for t in json.load(r) if t.get("type") == "page"]

    def new_page(self, url):
        """Opens another tab (a second page of the same site); returns its target."""
        req = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?{url}", method="PUT")
        with urllib.request.urlopen(req, timeout=10) as r:
            return json.load(r)

    def close_page(self, target):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/close/{target['id']}", timeout=10):
            pass
        deadline = time.time() + 10
        while any(t["id"] == target["id"] for t in self.page_targets()) and time.time() < deadline:
            time.sleep(0.1)

    def attach(self, target):
        if self.ws:
            self.ws.close()
        self.ws = WebSocket(target["webSocketDebuggerUrl"])
        self.events = []

    def command(self, method, timeout=60, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        deadline = time.time() + timeout
        while time.time() < deadline:
            text = self.ws.receive(max(0.05, deadline - time.time()))
            if text is None:
                continue
            message = json.loads(text)
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)
        raise TimeoutError(f"{method}: no answer in {timeout} s")

    def pump(self, seconds):
        """Collects events for `seconds`."""
        deadline = time.time() + seconds
        while True:
            left = deadline - time.time()
            if left <= 0:
                return
            text = self.ws.receive(left)
            if text is not None:
                message = json.loads(text)
                if "method" in message:
                    self.events.append(message)

    def evaluate(self, expression, timeout=60):
        result = self.command("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                              awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout, step=0.1):
        """Polls a page expression until it is truthy; returns its value, or None after `timeout` s."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError as e:
                # Asked while the page navigates (a reload): ask the new document next time.
                if "navigated or closed" not in str(e) and "context" not in str(e).lower():
                    raise
                value = None
            if value:
                return value
            self.pump(step)
        return None

    def touch(self, kind, points):
        """One touch event: kind is touchStart, touchMove or touchEnd; points are (x, y, id) in CSS pixels."""
        self.command("Input.dispatchTouchEvent", type=kind,
                     touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                                  for (x, y, i) in points])

    def tap(self, x, y, hold=0.08):
        self.touch("touchStart", [(x, y, 1)])
        self.pump(hold)
        self.touch("touchEnd", [])

    def screenshot(self, path):
        data = self.command("Page.captureScreenshot", format="png")["data"]
        png = base64.b64decode(data)
        with open(path, "wb") as f:
            f.write(png)
        return png

    def close(self):
        if self.ws:
            self.ws.close()
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
