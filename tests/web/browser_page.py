"""What the browser checks ask of a page, whichever engine shows it.

Each engine's driver (chromium.py, firefox.py, webkit.py) has a browser, a context manager
that starts its engine with a fresh profile and closes it, and pages that derive from
`PageBase`:

  browser.new_page(width, height, scale=1, mobile=False, touch=False)
  browser.mark(); browser.problems(since); browser.requests(since)
  page.navigate(url, mark=None, timeout); page.reload(mark=None, timeout)
  page.evaluate(expression, await_promise=False, timeout); page.wait_for(expression, ...)
  page.time_origin(); page.wait_new_mark(before, mark, timeout)
  page.mouse(kind, x, y, buttons=None); page.click(x, y); page.tap(x, y); page.key(key)
  page.screenshot(path=None, clip=None); page.set_offline(offline); page.close()
  page.mark(); page.problems(since)

Points are CSS pixels of the viewport; screenshots hold one pixel per CSS pixel. What an
engine's driver cannot give is in its browser's `CANNOT`, each with the reason.

The two WebDriver engines take the same input actions (W3C WebDriver's, which BiDi shares);
`PageBase` builds them and leaves it to the driver to perform them."""
import json
import math
import os
import signal
import subprocess
import time

# WebDriver's code points for the keys the checks press, by DOM key name.
WEBDRIVER_KEYS = {"Escape": "\ue00c", "Enter": "\ue007", "Tab": "\ue004", " ": " ",
                  "ArrowDown": "\ue015", "ArrowUp": "\ue013"}


class ProtocolError(RuntimeError):
    """The browser refused a command, or the page's script threw."""


class Transient(ProtocolError):
    """A command that failed because the document it addressed went away (a navigation):
    worth trying again on the next document."""


class PageBase:
    """The parts of a page that are the same in every engine: waiting on expressions and
    on the first frame's mark, and input as W3C actions (Chromium's page overrides those
    with its own protocol's input)."""

    # --- what a driver provides -------------------------------------------------------

    def evaluate(self, expression, await_promise=False, timeout=30):
        raise NotImplementedError

    def _go(self, url, timeout):
        """Starts loading `url` (None: the current address again)."""
        raise NotImplementedError

    def perform(self, actions):
        """Performs one W3C action sequence list (input sources with their actions)."""
        raise NotImplementedError

    # --- the page ---------------------------------------------------------------------

    def navigate(self, url, mark=None, timeout=60):
        """Opens `url`; with `mark`, waits until the new document has that user-timing mark
        and returns its time from the start of the navigation (ms)."""
        before = self.time_origin()
        self._go(url, timeout)
        return self.wait_new_mark(before, mark, timeout) if mark else None

    def reload(self, mark=None, timeout=60):
        before = self.time_origin()
        self._go(None, timeout)
        return self.wait_new_mark(before, mark, timeout) if mark else None

    def time_origin(self):
        try:
            return self.evaluate("performance.timeOrigin")
        except ProtocolError:
            return None

    def wait_for(self, expression, timeout=30, interval=0.05, what=None):
        """Evaluates `expression` (awaited if it gives a promise) until it is truthy;
        returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression, await_promise=True,
                                      timeout=max(1.0, deadline - time.monotonic()))
            except (TimeoutError, Transient):
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {timeout} s for {what or expression}")
            time.sleep(interval)

    def wait_new_mark(self, before, mark, timeout=60):
        """Waits until a document other than the one of time origin `before` has the
        user-timing mark `mark`; returns the mark's time (ms from its navigation's start)."""
        expression = (f"(performance.timeOrigin !== {json.dumps(before)}) && "
                      f"(performance.getEntriesByName({json.dumps(mark)})[0] || {{}}).startTime")
        return self.wait_for(expression, timeout=timeout, what=f"the mark {mark}")

    # --- input as W3C actions ---------------------------------------------------------

    def mouse(self, kind, x, y, button="left", buttons=None, clicks=1):
        """One mouse event at viewport CSS pixels (kind: mousePressed, mouseReleased,
        mouseMoved). The mouse goes to the point first, so a press lands where it is
        asked whatever the last event was."""
        steps = [_move(x, y)]
        if kind == "mousePressed":
            steps.append({"type": "pointerDown", "button": 0})
        elif kind == "mouseReleased":
            steps.append({"type": "pointerUp", "button": 0})
        self.perform([_pointer("mouse", steps)])

    def click(self, x, y):
        self.perform([_pointer("mouse", [_move(x, y), {"type": "pointerDown", "button": 0},
                                         {"type": "pointerUp", "button": 0}])])

    def tap(self, x, y):
        """A finger's press and lift at a point."""
        self.perform([_pointer("touch", [_move(x, y), {"type": "pointerDown", "button": 0},
                                         {"type": "pointerUp", "button": 0}])])

    def key(self, key):
        """Presses and releases a key (a DOM key name of WEBDRIVER_KEYS)."""
        value = WEBDRIVER_KEYS[key]
        self.perform([{"type": "key", "id": "keyboard",
                       "actions": [{"type": "keyDown", "value": value},
                                   {"type": "keyUp", "value": value}]}])


def _move(x, y):
    # WebDriver takes whole CSS pixels: the one that holds the point.
    return {"type": "pointerMove", "x": math.floor(x), "y": math.floor(y), "duration": 0}


def _pointer(kind, actions):
    # One source per kind: the mouse stays where it was left, as a real one does.
    return {"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
            "actions": actions}


def png_region(data, crop=None, size=None):
    """A PNG cut to `crop` (x, y, width, height in its own pixels) and scaled to `size`
    (width, height), either left out if not needed (ImageMagick)."""
    args = []
    if crop:
        x, y, w, h = (round(v) for v in crop)
        args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
    if size:
        args += ["-resize", f"{round(size[0])}x{round(size[1])}!"]
    if not args:
        return data
    return subprocess.run(["convert", "png:-", *args, "png:-"], input=data,
                          capture_output=True, check=True, timeout=60).stdout


def write_png(path, data):
    if path:
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return data


def end_process(proc, timeout, terminate=False):
    """Ends a browser or driver started as the leader of a process group of its own: waits
    `timeout` seconds for it to end (after a SIGTERM to the group when `terminate`), then
    kills the whole group, its helpers with it."""
    try:
        if terminate:
            os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=timeout)
    except ProcessLookupError:
        pass
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
