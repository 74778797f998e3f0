"""Debian's Chromium, headless, driven over its DevTools pipe: pages opened from
file://, script evaluated in them, the requests they make counted, their
accessibility tree read and their pixels taken. The browser runs in a process group
and a profile folder of its own, and both go when the test ends, also when CTest
ends it with SIGTERM."""

import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

CHROMIUM = os.environ.get("LESSONS_CHROMIUM", "chromium")


def end_on_sigterm():
    """A test killed by CTest's timeout unwinds, so that its browser goes with it."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended by SIGTERM"))


class Image:
    """A decoded PNG: 8-bit RGB or RGBA, not interlaced, as Chromium writes them."""

    def __init__(self, png: bytes):
        assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
        pos, data = 8, b""
        while pos < len(png):
            length, kind = struct.unpack(">I4s", png[pos:pos + 8])
            body = png[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                assert depth == 8 and colour in (2, 6) and interlace == 0, "an unusual PNG"
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                data += body
            pos += 12 + length
        raw, stride, n = zlib.decompress(data), self.width * self.channels, self.channels
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                a = line[i - n] if i >= n else 0
                b = previous[i]
                c = previous[i - n] if i >= n else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 2:
                    line[i] = (line[i] + b) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(bytes(line))
            previous = line
        self.rows = rows

    def at(self, x, y):
        i = x * self.channels
        return tuple(self.rows[y][i:i + 3])


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.requests = []  # every request the page made that went out, its URL
        self.blocked = []  # why each that was stopped was stopped

    def call(self, method, **params):
        return self.browser.call(method, params, self.session)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression in the page; a promise is awaited."""
        reply = self.browser.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                       "awaitPromise": True}, self.session, timeout)
        if "exceptionDetails" in reply:
            raise RuntimeError(f"{expression}: {json.dumps(reply['exceptionDetails'])[:2000]}")
        return reply["result"].get("value")

    def wait_for(self, expression, seconds=30, what=None):
        deadline = time.monotonic() + seconds
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {seconds} s for {what or expression}; console: {self.console()}")
            time.sleep(0.02)

    def console(self):
        return [m for s, m in self.browser.console if s == self.session]

    def click(self, x, y):
        """A left click at a place of the page, in CSS pixels."""
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def click_element(self, selector):
        box = self.evaluate(f"JSON.stringify(document.querySelector({json.dumps(selector)}).getBoundingClientRect())")
        box = json.loads(box)
        self.click(box["x"] + box["width"] / 2, box["y"] + box["height"] / 2)

    def key(self, key, code=None, vk=0, text=None):
        params = {"key": key, "code": code or key, "windowsVirtualKeyCode": vk}
        self.call("Input.dispatchKeyEvent", type="keyDown", **params, **({"text": text} if text else {}))
        self.call("Input.dispatchKeyEvent", type="keyUp", **params)

    def type(self, text):
        self.call("Input.insertText", text=text)

    def accessibility(self):
        """The page's accessibility tree as Chromium gives it to readers: every node that
        is not ignored, as {"role", "name", "value", "parent", "id", "properties"}."""
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        out = {}
        for n in nodes:
            if n.get("ignored"):
                continue
            out[n["nodeId"]] = {"id": n["nodeId"], "role": n.get("role", {}).get("value"),
                                "name": n.get("name", {}).get("value", ""), "value": n.get("value", {}).get("value"),
                                "parent": n.get("parentId"),
                                "properties": {p["name"]: p["value"].get("value") for p in n.get("properties", [])}}
        return out

    def screenshot(self):
        return Image(self.png())

    def colour(self, x, y):
        """The colour of one pixel of the page as it is painted now, in CSS pixels."""
        import base64
        shot = self.call("Page.captureScreenshot", format="png",
                         clip={"x": x, "y": y, "width": 1, "height": 1, "scale": 1})
        return Image(base64.b64decode(shot["data"])).at(0, 0)

    def png(self):
        import base64
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])


class Chromium:
    def __init__(self, width=1280, height=800, scale=1):
        self.width, self.height, self.scale = width, height, scale
        self.console = []

    def __enter__(self):
        self.profile = tempfile.mkdtemp(prefix="lessons-chromium-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        args = [CHROMIUM, "--headless", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-extensions",
                "--allow-file-access-from-files", f"--window-size={self.width},{self.height}",
                f"--force-device-scale-factor={self.scale}", "--lang=ja", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.log = open(os.path.join(self.profile, "chromium.log"), "w+")
        self.process = subprocess.Popen(args, pass_fds=(3, 4, to_browser_r, from_browser_w), preexec_fn=pipes,
                                        start_new_session=True, stdout=self.log, stderr=self.log)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id, self.replies, self.lock = 0, {}, threading.Condition()
        self.listeners = []
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        return self

    def read(self):
        buffer = b""
        while True:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                self.received(json.loads(message))
        with self.lock:
            self.closed = True
            self.lock.notify_all()

    def received(self, message):
        if "id" in message:
            with self.lock:
                self.replies[message["id"]] = message
                self.lock.notify_all()
            return
        session, method, params = message.get("sessionId"), message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((session, text))
        elif method == "Runtime.exceptionThrown":
            self.console.append((session, "exception: " + json.dumps(params.get("exceptionDetails"))[:1000]))
        for listener in self.listeners:
            listener(session, method, params)

    def call(self, method, params=None, session=None, timeout=60):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self.lock:
            while ident not in self.replies:
                if getattr(self, "closed", False):
                    raise RuntimeError(f"Chromium closed its pipe during {method}: {self.log_text()}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"Chromium did not answer {method} within {timeout} s")
                self.lock.wait(left)
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def log_text(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()[-3000:]

    def open(self, path, width=None, height=None, before=None):
        """A new tab on the file at `path`, loaded; its requests are counted from the start.
        `before` is script run in the page before any of its own."""
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        sent = {}

        # A request counts once the browser lets it go: one the page's policy blocks
        # is announced too, and then failed as blocked.
        def network(s, m, p):
            if s != session:
                return
            if m == "Network.requestWillBeSent":
                sent[p["requestId"]] = p["request"]["url"]
                page.requests.append(p["request"]["url"])
            elif m == "Network.loadingFailed" and p.get("blockedReason") and p["requestId"] in sent:
                page.requests.remove(sent.pop(p["requestId"]))
                page.blocked.append(p["blockedReason"])

        self.listeners.append(network)
        for domain in ("Page", "Runtime", "Network"):
            page.call(domain + ".enable")
        if width:
            page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=self.scale, mobile=False)
        if before:
            page.call("Page.addScriptToEvaluateOnNewDocument", source=before)
        url = "file://" + os.path.abspath(path)
        loaded = threading.Event()
        self.listeners.append(lambda s, m, p: s == session and m == "Page.loadEventFired" and loaded.set())
        page.call("Page.navigate", url=url)
        if not loaded.wait(60):
            raise TimeoutError(f"{url} did not load within a minute")
        page.url = url
        return page

    def __exit__(self, *exc):
        try:
            self.call("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        # Its helpers share its group; none may stay behind, nor write into the profile
        # once it is gone.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                break
            time.sleep(0.05)
        os.close(self.to_browser)
        os.close(self.from_browser)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)
        return False
