"""Headless Chromium driven through its remote-debugging protocol.

`Chromium` starts Debian's /usr/bin/chromium with a fresh profile and no network of its
own (no update checks, no sync, no QUIC), reads the port it chose from DevToolsActivePort
and connects to the browser's endpoint with python3-websockets. Pages are opened as
targets and driven through flat sessions: `Page` sends a command and waits for its answer,
and waits for events, all from ordinary blocking code (the socket is read by an asyncio
loop on a thread of its own)."""
import asyncio
import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

import websockets

CHROMIUM = "/usr/bin/chromium"
FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--remote-debugging-port=0"]


class ProtocolError(RuntimeError):
    pass


class _Connection:
    """One websocket to the browser: commands answered by id, events kept in arrival order
    for whoever waits on them."""

    def __init__(self, url):
        self._loop = asyncio.new_event_loop()
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._thread.start()
        self._next_id = 0
        self._pending = {}
        self._lock = threading.Lock()
        self.events = []  # (sequence number, session id, method, params)
        self._changed = threading.Condition()
        self.closed = False
        self._ws = self._run(self._connect(url))
        self._reader = asyncio.run_coroutine_threadsafe(self._read(), self._loop)

    @staticmethod
    async def _connect(url):
        return await websockets.connect(url, max_size=None, ping_interval=None)

    def _run(self, coroutine, timeout=30):
        return asyncio.run_coroutine_threadsafe(coroutine, self._loop).result(timeout)

    async def _read(self):
        try:
            async for text in self._ws:
                message = json.loads(text)
                if "id" in message:
                    with self._lock:
                        waiter = self._pending.pop(message["id"], None)
                    if waiter:
                        waiter["answer"] = message
                        waiter["done"].set()
                else:
                    with self._changed:
                        self.events.append((len(self.events), message.get("sessionId"),
                                            message["method"], message.get("params", {})))
                        self._changed.notify_all()
        except websockets.ConnectionClosed:
            pass
        finally:
            self.closed = True
            with self._lock:
                for waiter in self._pending.values():
                    waiter["done"].set()
            with self._changed:
                self._changed.notify_all()

    def send(self, method, params=None, session=None, timeout=30):
        return self.answer(self.post(method, params, session), timeout)

    def post(self, method, params=None, session=None):
        """Sends a command without waiting; `answer` waits for what it returns."""
        with self._lock:
            self._next_id += 1
            number = self._next_id
            waiter = {"done": threading.Event(), "answer": None}
            self._pending[number] = waiter
        message = {"id": number, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._run(self._ws.send(json.dumps(message)))
        waiter["method"] = method
        return waiter

    @staticmethod
    def answer(waiter, timeout=30):
        method = waiter["method"]
        if not waiter["done"].wait(timeout):
            raise TimeoutError(f"{method} got no answer in {timeout} s")
        answer = waiter["answer"]
        if answer is None:
            raise ProtocolError(f"{method}: the browser closed the connection")
        if "error" in answer:
            raise ProtocolError(f"{method}: {answer['error'].get('message')} "
                                f"{answer['error'].get('data', '')}".rstrip())
        return answer.get("result", {})

    def mark(self):
        """A position in the event stream: wait_event looks only at events after it."""
        with self._changed:
            return len(self.events)

    def wait_event(self, method, session=None, since=0, predicate=None, timeout=30):
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                for number, sid, name, params in self.events[since:]:
                    if name == method and (session is None or sid == session) and \
                            (predicate is None or predicate(params)):
                        return params
                since = len(self.events)
                left = deadline - time.monotonic()
                if left <= 0 or self.closed:
                    raise TimeoutError(f"no {method} event in {timeout} s")
                self._changed.wait(left)

    def events_since(self, since, session=None):
        with self._changed:
            return [(sid, name, params) for _, sid, name, params in self.events[since:]
                    if session is None or sid == session]

    def close(self):
        try:
            self._run(self._ws.close(), timeout=5)
        except Exception:
            pass
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join(5)


class Chromium:
    """A headless browser with a fresh profile, closed (and its profile removed) on exit."""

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
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                # The browser's helpers share the group it was started in.
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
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


class Page:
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

    def wait_for(self, expression, timeout=30, interval=0.05, what=None):
        """Evaluates `expression` (awaited if it gives a promise) until it is truthy;
        returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression, await_promise=True,
                                      timeout=max(1.0, deadline - time.monotonic()))
            except TimeoutError:
                value = None
            except ProtocolError as e:
                # A navigation may destroy the context between two polls.
                if "context" not in str(e).lower() and "navigat" not in str(e).lower():
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {timeout} s for {what or expression}")
            time.sleep(interval)

    def time_origin(self):
        try:
            return self.evaluate("performance.timeOrigin")
        except ProtocolError:
            return None

    def navigate(self, url, mark=None, timeout=60):
        """Opens `url`; with `mark`, waits until the new document has that user-timing mark
        and returns its time from the start of the navigation (ms)."""
        before = self.time_origin()
        answer = self.send("Page.navigate", {"url": url}, timeout=timeout)
        if answer.get("errorText"):
            raise AssertionError(f"navigation to {url} failed: {answer['errorText']}")
        return self.wait_new_mark(before, mark, timeout) if mark else None

    def reload(self, mark=None, timeout=60):
        before = self.time_origin()
        self.send("Page.reload", {"ignoreCache": False}, timeout=timeout)
        return self.wait_new_mark(before, mark, timeout) if mark else None

    def wait_new_mark(self, before, mark, timeout=60):
        """Waits until a document other than the one of time origin `before` has the
        user-timing mark `mark`; returns the mark's time (ms from its navigation's start)."""
        expression = (f"(performance.timeOrigin !== {json.dumps(before)}) && "
                      f"(performance.getEntriesByName({json.dumps(mark)})[0] || {{}}).startTime")
        return self.wait_for(expression, timeout=timeout, what=f"the mark {mark}")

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
        """A PNG of the viewport (or of `clip`, (x, y, width, height) in CSS pixels at
        scale 1); written to `path` when given; returns the bytes."""
        params = {"format": "png"}
        if clip:
            params["clip"] = {"x": clip[0], "y": clip[1], "width": clip[2],
                              "height": clip[3], "scale": 1}
        data = base64.b64decode(self.send("Page.captureScreenshot", params)["data"])
        if path:
            os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        return data

    def accessibility_tree(self):
        """Chromium's accessibility tree of the page: its nodes as the protocol gives them."""
        self.send("Accessibility.enable")
        return self.send("Accessibility.getFullAXTree")["nodes"]

    def set_offline(self, offline):
        self.send("Network.enable")
        self.send("Network.emulateNetworkConditions",
                  {"offline": offline, "latency": 0, "downloadThroughput": -1,
                   "uploadThroughput": -1})
