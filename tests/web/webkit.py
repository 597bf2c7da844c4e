"""WebKitGTK driven through its WebDriver service, on a private X display.

`WebKit` starts Xvfb (tests/e2e/xsession.py's session), then Debian's WebKitWebDriver on
a free port of 127.0.0.1, and opens a classic W3C WebDriver session over HTTP (urllib)
whose browser is WebKitGTK's MiniBrowser in automation mode: a fresh, ephemeral website
data store each time, nothing kept on disk. Each page is a window of its own, sized so
that its viewport is what the check asks for; the session's commands go to one window at
a time, so a page switches to its window before it speaks.

What the service cannot give:
- Touch. WebKitGTK is built without WebDriver touch interactions (its GTK options set
  ENABLE_WEBDRIVER_TOUCH_INTERACTIONS off; only the WPE platform has them), and the
  action dispatcher then turns a touch pointer into the mouse: a tap would arrive as a
  click. `tap` refuses instead.
- The console. WebCore writes no console message of a page in an ephemeral session to
  the system console (PageConsoleClient::addMessage), which is the only way out of the
  browser that a WebKitGTK automation session has (it offers no BiDi). So the page's
  problems are collected in the page: before each script it runs, the driver makes sure
  the document reports its script errors, unhandled rejections, console errors, refused
  resources and Content-Security-Policy violations into a list it then reads. A document
  is reached only once it has loaded, so what goes wrong before shows only by its effect
  (no first frame, the failure page).
- Device emulation: the device pixel ratio is the display's (1), and the window is the
  viewport's size plus MiniBrowser's own parts; the requests a page makes are not seen
  (the server's log is)."""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

from browser_page import (PageBase, ProtocolError, Transient, end_process, png_region,
                          write_png)

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
from xsession import XSession  # noqa: E402

DRIVER = "WebKitWebDriver"
SCREEN = (2560, 1600)  # the display: room for the largest window the checks open

# Run in the document before each script of the driver: from then on the document reports
# into window.__pageProblems what a console would show.
REPORTER = """(() => {
  if (window.__pageProblems) return;
  const list = window.__pageProblems = [];
  const say = (kind, text) => list.push(kind + ': ' + text);
  addEventListener('error', e => {
    const t = e.target;
    if (t && t !== window && (t.src || t.href)) say('resource', 'failed to load ' + (t.src || t.href));
    else say('exception', e.message || String(e.error));
  }, true);
  addEventListener('unhandledrejection', e =>
    say('exception', 'unhandled rejection: ' + ((e.reason && e.reason.stack) || e.reason)));
  addEventListener('securitypolicyviolation', e =>
    say('Content-Security-Policy', e.violatedDirective + ' refused ' + e.blockedURI));
  const error = console.error, check = console.assert;
  console.error = function (...a) { say('console', a.map(String).join(' ')); return error.apply(this, a); };
  console.assert = function (ok, ...a) {
    if (!ok) say('console', 'assertion failed: ' + a.map(String).join(' '));
    return check.call(this, ok, ...a);
  };
})();
"""


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebKit:
    """WebKitGTK's MiniBrowser under WebKitWebDriver on a private Xvfb display, all ended
    (and their files removed) on exit."""

    NAME = "webkit"
    CANNOT = {"touch": "WebKitGTK's WebDriver has no touch input: the GTK port is built "
                       "without WebDriver touch interactions, and its action dispatcher "
                       "turns a touch pointer into the mouse"}

    def __init__(self, window=(1024, 768)):
        self.window = window
        self.display = None
        self.home = None
        self.proc = None
        self.base = None
        self.session = None
        self.current = None  # the window the session's commands go to
        self.pages = []
        self.found = []  # (page, problem) in the order the driver read them

    def __enter__(self):
        self.display = XSession(*SCREEN).__enter__()
        # Whatever WebKit would keep under the home folder goes to a folder of its own.
        self.home = tempfile.mkdtemp(prefix="stf-webkit-")
        env = dict(self.display.env, NO_AT_BRIDGE="1",
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_DATA_HOME=os.path.join(self.home, "data"))
        try:
            for _ in range(5):  # another program may take the port first
                port = _free_port()
                self.proc = subprocess.Popen(
                    [DRIVER, f"--port={port}", "--host=local"], env=env,
                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL, start_new_session=True)
                self.base = f"http://127.0.0.1:{port}"
                if self._wait_ready():
                    break
                self._end_driver()
            else:
                raise RuntimeError(f"{DRIVER} did not start")
            answer = self.command("POST", "/session", {"capabilities": {"alwaysMatch": {
                "browserName": "MiniBrowser",
                "pageLoadStrategy": "normal",
                "timeouts": {"script": 120000, "pageLoad": 120000, "implicit": 0},
                "webkitgtk:browserOptions": {"args": ["--automation"]}}}}, timeout=120,
                in_session=False)
            self.session = answer["sessionId"]
            self.current = self.command("GET", "/window")
        except BaseException:
            self._stop()
            raise
        return self

    def _wait_ready(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                return False
            try:
                with urllib.request.urlopen(self.base + "/status", timeout=5) as f:
                    if json.loads(f.read())["value"].get("ready"):
                        return True
            except (OSError, ValueError, KeyError):
                pass
            time.sleep(0.05)
        return False

    def __exit__(self, *exc):
        self._stop()

    def _stop(self):
        if self.session:
            try:
                self.command("DELETE", "", timeout=20)
            except Exception:
                pass
            self.session = None
        self._end_driver()
        if self.display:
            self.display.__exit__(None, None, None)
            self.display = None
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)
            self.home = None

    def _end_driver(self):
        if self.proc:
            # The browser and its helpers share the driver's process group.
            end_process(self.proc, 10, terminate=True)
            self.proc = None

    def command(self, method, path, body=None, timeout=60, in_session=True):
        """One WebDriver command; returns its value or raises its error."""
        url = self.base + (f"/session/{self.session}" if in_session else "") + path
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(url, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as f:
                return json.loads(f.read())["value"]
        except urllib.error.HTTPError as e:
            error = json.loads(e.read() or b"{}").get("value", {})
        except socket.timeout:
            raise TimeoutError(f"{method} {path} got no answer in {timeout} s") from None
        code, message = error.get("error", "unknown error"), error.get("message", "")
        # The document a script addressed went away under it (a navigation).
        gone = code in ("no such frame", "no such window") or any(
            w in message.lower() for w in ("navigat", "unload", "destroyed", "detached"))
        raise (Transient if gone else ProtocolError)(f"{method} {path}: {code}: {message}")

    def use(self, handle):
        if handle != self.current:
            self.command("POST", "/window", {"handle": handle})
            self.current = handle

    def new_page(self, width=None, height=None, scale=1, mobile=False, touch=False):
        """A window (the session's first, then new ones) whose viewport is `width` ×
        `height` CSS pixels; WebKitGTK has no device emulation, so `scale`, `mobile` and
        `touch` cannot be had."""
        if scale != 1 or mobile or touch:
            raise ProtocolError("WebKitGTK's WebDriver cannot emulate a device "
                                f"(scale {scale}, mobile {mobile}, touch {touch})")
        if self.pages:
            handle = self.command("POST", "/window/new", {"type": "window"})["handle"]
        else:
            handle = self.current
        page = Page(self, handle)
        page.set_viewport(width or self.window[0], height or self.window[1])
        self.pages.append(page)
        return page

    def mark(self):
        for page in self.pages:
            page.collect()
        return len(self.found)

    def problems(self, since):
        self.mark()
        return [problem for _, problem in self.found[since:]]

    def requests(self, since):
        return None


class Page(PageBase):
    """One window of the session."""

    def __init__(self, browser, handle):
        self.browser = browser
        self.handle = handle
        self.closed = False

    def command(self, method, path, body=None, timeout=60):
        self.browser.use(self.handle)
        return self.browser.command(method, path, body, timeout=timeout)

    def set_viewport(self, width, height):
        """Sizes the window so that the viewport is `width` × `height` (the window holds
        MiniBrowser's own parts as well)."""
        want = (width, height)
        size = list(want)
        for _ in range(5):
            self.command("POST", "/window/rect", {"width": size[0], "height": size[1]})
            # The page learns of the new size a moment after the window has it: until it
            # settles, what it reports may be the size before.
            deadline = time.monotonic() + 2
            while True:
                inner = self.command("POST", "/execute/sync",
                                     {"script": "return [innerWidth, innerHeight]", "args": []})
                if tuple(inner) == want:
                    return
                if time.monotonic() > deadline:
                    break
                time.sleep(0.05)
            size = [s + w - i for s, w, i in zip(size, want, inner)]
        raise ProtocolError(f"the viewport stays {inner[0]} x {inner[1]}, not {width} x {height}")

    def evaluate(self, expression, await_promise=False, timeout=30):
        """The value of a JavaScript expression (JSON-serialisable values only)."""
        if await_promise:
            script = (REPORTER + "const done = arguments[arguments.length - 1];\n"
                      f"Promise.resolve((\n{expression}\n)).then(v => done({{value: v}}),"
                      " e => done({thrown: String((e && e.stack) || e)}));")
            answer = self.command("POST", "/execute/async", {"script": script, "args": []},
                                  timeout=timeout + 5)
        else:
            script = REPORTER + f"try {{ return {{value: (\n{expression}\n)}}; }}" \
                " catch (e) { return {thrown: String((e && e.stack) || e)}; }"
            answer = self.command("POST", "/execute/sync", {"script": script, "args": []},
                                  timeout=timeout + 5)
        if answer is None:  # a navigation ended the script's document
            raise Transient("the document went away while the script ran")
        if "thrown" in answer:
            raise ProtocolError(f"JavaScript threw: {answer['thrown']}")
        return answer.get("value")

    def collect(self):
        """Moves what the window's document reported into the browser's list."""
        if self.closed:
            return
        try:
            found = self.evaluate("window.__pageProblems.splice(0)")
        except ProtocolError:
            return
        self.browser.found += [(self, p) for p in found or []]

    def mark(self):
        return self.browser.mark()

    def problems(self, since):
        self.browser.mark()
        return [p for page, p in self.browser.found[since:] if page is self]

    def _go(self, url, timeout):
        self.collect()
        if url is None:
            self.command("POST", "/refresh", {}, timeout=timeout)
        else:
            self.command("POST", "/url", {"url": url}, timeout=timeout)

    def perform(self, actions):
        self.command("POST", "/actions", {"actions": actions})

    def tap(self, x, y):
        raise ProtocolError(WebKit.CANNOT["touch"])

    def screenshot(self, path=None, clip=None):
        """A PNG of the viewport (or of `clip`, (x, y, width, height) in CSS pixels) at one
        pixel per CSS pixel (the display's ratio is 1); written to `path` when given;
        returns the bytes."""
        data = base64.b64decode(self.command("GET", "/screenshot"))
        return write_png(path, png_region(data, crop=clip))

    def set_offline(self, offline):
        """Nothing to switch: the driver cannot take the network away from the browser;
        the server's `cut` is the network going."""

    def close(self):
        self.collect()
        others = [p for p in self.browser.pages if p is not self and not p.closed]
        if others:
            self.command("DELETE", "/window")
            self.browser.current = None
        else:  # the session ends with its last window
            self.command("POST", "/url", {"url": "about:blank"})
        self.closed = True
