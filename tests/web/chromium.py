"""Headless Chromium driven through its remote-debugging protocol.

`Chromium` starts Debian's /usr/bin/chromium with a fresh profile and no network of its
own (no update checks, no sync, no QUIC), reads the port it chose from DevToolsActivePort
and connects to the browser's endpoint with python3-websockets. Pages are opened as
targets and driven through flat sessions: `Page` sends a command and waits for its answer,
and waits for events, all from ordinary blocking code (json_socket.py). `Page` is the
shape every engine's page has (browser_page.py), with Chromium's own input events and
what only this protocol gives: device emulation, the network switched off, the
accessibility tree."""
import base64
import os
import shutil
import subprocess
import tempfile
import time

from browser_page import PageBase, ProtocolError, Transient, end_process, write_png
from json_socket import JsonSocket

CHROMIUM = "/usr/bin/chromium"
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--remote-debugging-port=0"]


class _Connection(JsonSocket):
    """The browser's endpoint: flat sessions name the page a command or event is for."""

    def command(self, number, method, params, session):
        message = {"id": number, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        return message

    def event(self, message):
        return message.get("sessionId"), message["method"], message.get("params", {})

    def failure(self, answer):
        if "error" not in answer:
            return None
        return f"{answer['error'].get('message')} {answer['error'].get('data', '')}".rstrip()

    def error(self, method, answer, failure):
        # A navigation destroys the context a command addressed.
        kind = Transient if "context" in failure.lower() or "navigat" in failure.lower() \
            else ProtocolError
        return kind(f"{method}: {failure}")


def problems_in(events):
    """Script errors and the console's errors (a refused request or resource, a
    Content-Security-Policy violation) among events of the protocol."""
    problems = []
    for _, name, params in events:
        if name == "Runtime.exceptionThrown":
            d = params["exceptionDetails"]
            problems.append("exception: " + (d.get("exception", {}).get("description") or d["text"]))
        elif name == "Log.entryAdded" and params["entry"]["level"] == "error":
            e = params["entry"]
            problems.append(f"{e['source']}: {e['text']} {e.get('url', '')}".rstrip())
        elif name == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
            problems.append("console: " + " ".join(
                str(a.get("value", a.get("description", ""))) for a in params["args"]))
    return problems


class Chromium:
    """A headless browser with a fresh profile, closed (and its profile removed) on exit."""

    NAME = "chromium"
    CANNOT = {}  # the protocol gives every check what it needs

    def __init__(self, window=(1024, 768), profile=None):
        self.window = window
        self.profile = profile
        self._own_profile = profile is None
        self.proc = None
        self.connection = None

    def __enter__(self):
        if self._own_profile:
            self.profile = tempfile.mkdtemp(prefix="stf-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.proc = subprocess.Popen(
            [CHROMIUM, *FLAGS, f"--user-data-dir={self.profile}",
             f"--window-size={self.window[0]},{self.window[1]}", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        deadline = time.monotonic() + 60
        lines = []
        while len(lines) < 2:
            if self.proc.poll() is not None:
                raise RuntimeError(f"chromium ended with status {self.proc.returncode} at start")
            if time.monotonic() > deadline:
                self._stop()
                raise RuntimeError("chromium did not write DevToolsActivePort in 60 s")
            time.sleep(0.05)
            if os.path.exists(port_file):
                with open(port_file) as f:
                    lines = f.read().split()
        self.connection = _Connection(f"ws://127.0.0.1:{lines[0]}{lines[1]}")
        return self

    def __exit__(self, *exc):
        self._stop()

    def _stop(self):
        if self.connection:
            try:
                self.connection.send("Browser.close", timeout=5)
            except Exception:
                pass
            self.connection.close()
            self.connection = None
        if self.proc:
            end_process(self.proc, 10)
            self.proc = None
        if self._own_profile and self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, params=None, timeout=30):
        return self.connection.send(method, params, timeout=timeout)

    def new_page(self, width=None, height=None, scale=1, mobile=False, touch=False):
        """A new tab with a session of its own; the viewport is `width` × `height` CSS
        pixels at device pixel ratio `scale` (the window's size by default)."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self.connection, target, session)
        for domain in ("Page", "Runtime", "Log", "Network"):
            page.send(f"{domain}.enable")
        page.send("Page.setLifecycleEventsEnabled", {"enabled": True})
        page.set_viewport(width or self.window[0], height or self.window[1], scale, mobile, touch)
        return page

    def mark(self):
        return self.connection.mark()

    def problems(self, since):
        """What every page reported since `mark` (see problems_in)."""
        return problems_in((sid, name, params) for sid, name, params in
                           self.connection.events_since(since) if sid)

    def requests(self, since):
        """The addresses the pages asked for since `mark`."""
        return sorted({p["request"]["url"] for _, name, p in self.connection.events_since(since)
                       if name == "Network.requestWillBeSent"})


class Page(PageBase):
    """One tab: commands in its session, JavaScript, input, screenshots."""

    def __init__(self, connection, target, session):
        self.connection = connection
        self.target = target
        self.session = session

    def send(self, method, params=None, timeout=30):
        return self.connection.send(method, params, session=self.session, timeout=timeout)

    def mark(self):
        return self.connection.mark()

    def wait_event(self, method, since=0, predicate=None, timeout=30):
        return self.connection.wait_event(method, self.session, since, predicate, timeout)

    def events_since(self, since):
        return self.connection.events_since(since, self.session)

    def problems(self, since):
        return problems_in(self.events_since(since))

    # --- the page ---------------------------------------------------------------------

    def set_viewport(self, width, height, scale=1, mobile=False, touch=False):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale,
                   "mobile": mobile})
        self.send("Emulation.setTouchEmulationEnabled",
                  {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def evaluate(self, expression, await_promise=False, timeout=30):
        """The value of a JavaScript expression (JSON-serialisable values only)."""
        result = self.send("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True,
                            "awaitPromise": await_promise}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError(f"JavaScript threw: {text}")
        return result["result"].get("value")

    def _go(self, url, timeout):
        if url is None:
            self.send("Page.reload", {"ignoreCache": False}, timeout=timeout)
            return
        answer = self.send("Page.navigate", {"url": url}, timeout=timeout)
        if answer.get("errorText"):
            raise AssertionError(f"navigation to {url} failed: {answer['errorText']}")

    def close(self):
        self.send("Page.close")

    # --- input ------------------------------------------------------------------------

    def mouse(self, kind, x, y, button="left", buttons=None, clicks=1):
        """One mouse event at viewport CSS pixels (kind: mousePressed, mouseReleased,
        mouseMoved)."""
        params = {"type": kind, "x": x, "y": y, "button": button if kind != "mouseMoved" else "none",
                  "clickCount": clicks if kind != "mouseMoved" else 0}
        if buttons is not None:
            params["buttons"] = buttons
        self.send("Input.dispatchMouseEvent", params)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y, buttons=0)
        self.mouse("mousePressed", x, y, buttons=1)
        self.mouse("mouseReleased", x, y, buttons=0)

    def touch(self, kind, points):
        """One touch event (touchStart, touchMove, touchEnd) with (x, y) points."""
        self.send("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i}
                                                 for i, (x, y) in enumerate(points)]})

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    KEYS = {"Escape": ("Escape", 27), "Enter": ("Enter", 13), "Tab": ("Tab", 9),
            " ": ("Space", 32), "ArrowDown": ("ArrowDown", 40), "ArrowUp": ("ArrowUp", 38)}

    def key(self, key):
        """Presses and releases a key (a DOM key name from KEYS)."""
        code, vk = self.KEYS[key]
        common = {"key": key, "code": code, "windowsVirtualKeyCode": vk,
                  "nativeVirtualKeyCode": vk}
        down = dict(common, type="keyDown")
        if key in (" ", "Enter"):
            down["text"] = "\r" if key == "Enter" else " "
        self.send("Input.dispatchKeyEvent", down)
        self.send("Input.dispatchKeyEvent", dict(common, type="keyUp"))

    # --- what the page shows ----------------------------------------------------------

    def screenshot(self, path=None, clip=None):
        """A PNG of the viewport (or of `clip`, (x, y, width, height) in CSS pixels) at one
        pixel per CSS pixel; written to `path` when given; returns the bytes."""
        if clip is None:
            clip = (0, 0, *self.evaluate("[innerWidth, innerHeight]"))
        ratio = self.evaluate("devicePixelRatio")
        params = {"format": "png", "clip": {"x": clip[0], "y": clip[1], "width": clip[2],
                                            "height": clip[3], "scale": 1 / ratio}}
        return write_png(path, base64.b64decode(self.send("Page.captureScreenshot", params)["data"]))

    def accessibility_tree(self):
        """Chromium's accessibility tree of the page: its nodes as the protocol gives them."""
        self.send("Accessibility.enable")
        return self.send("Accessibility.getFullAXTree")["nodes"]

    def set_offline(self, offline):
        self.send("Network.enable")
        self.send("Network.emulateNetworkConditions",
                  {"offline": offline, "latency": 0, "downloadThroughput": -1,
                   "uploadThroughput": -1})
