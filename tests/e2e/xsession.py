"""A private X display for real-window tests: Xvfb, the program, xdotool and screenshots."""
import ctypes
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def source_text(header, name):
    """The text a C++ header of the program defines as `name = "...";` (a plain literal,
    no escapes): the window's title, say, which the tests read where the program has it."""
    with open(os.path.join(ROOT, header), encoding="utf-8") as f:
        found = re.search(r"\b" + re.escape(name) + r'\s*=\s*"([^"\\]*)"\s*;', f.read())
    if not found:
        raise LookupError(f"{header} defines no plain text {name}")
    return found.group(1)


def require(group, *commands):
    """Ends the script, naming the missing package, unless scripts/install-deps says the
    commands of `group` (or those named) are installed."""
    check = [os.path.join(ROOT, "scripts", "install-deps"), "--check", group, *commands]
    if subprocess.run(check).returncode != 0:
        sys.exit(1)


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class XSession:
    def __init__(self, width=1280, height=1024):
        self.size = (width, height)
        self.xvfb = None
        self.proc = None
        self.window = None
        self.origin = (0, 0)
        self.client_size = (0, 0)
        self.runtime_dir = None
        self.env = dict(os.environ)

    @staticmethod
    def available():
        return all(shutil.which(t) for t in ("Xvfb", "xdotool", "xwininfo", "convert", "import"))

    def __enter__(self):
        # Xvfb picks a free display number itself and writes it to the pipe.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp",
             # Programs come and go within one session: the server must not reset.
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.xvfb.kill()
            raise RuntimeError("Xvfb did not report a display")
        self.display = f":{number}"
        self.runtime_dir = tempfile.mkdtemp(prefix="stf-e2e-")  # private, mode 0700
        # xdotool matches UTF-8 titles only in a UTF-8 locale.
        self.env.update(DISPLAY=self.display, LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=self.runtime_dir)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        return self

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        if self.runtime_dir:
            shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def start(self, program, wrapper=()):
        self.proc = subprocess.Popen([*wrapper, program], env=self.env)
        return self.proc

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True,
                              capture_output=True, text=True, timeout=30).stdout

    def windows(self, title):
        """The shown windows with exactly this title."""
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
                              env=self.env, capture_output=True, text=True).stdout.split()

    def process_windows(self):
        """The shown windows of the started program's process (the _NET_WM_PID that Qt and
        Wine set; a wrapper that execs the program, as Wine's and valgrind's do, keeps it)."""
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                              env=self.env, capture_output=True, text=True).stdout.split()

    def title(self, window):
        return self.xdotool("getwindowname", window).rstrip("\n")

    def find_window(self, timeout=30):
        """Waits for the program's window, the one shown window of its process."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.process_windows()
            if found:
                assert len(found) == 1, f"expected one window of the program, found {found}"
                self.window = found[0]
                left, top, width, height = self.geometry(self.window)
                self.origin = (left, top)
                self.client_size = (width, height)
                time.sleep(0.3)
                return self.window
            if self.proc and self.proc.poll() is not None:
                raise AssertionError(f"the program ended with status {self.proc.returncode} "
                                     "before its window appeared")
            time.sleep(0.1)
        raise AssertionError("the window did not appear")

    def geometry(self, window):
        """Left, top, width and height of a window's client area on the screen."""
        info = subprocess.run(["xwininfo", "-id", window], env=self.env, check=True,
                              capture_output=True, text=True, timeout=30).stdout
        value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
                value("Width"), value("Height"))

    def press_close_button(self, window):
        """Sends the window what a window manager sends when its Close button is pressed
        (Xvfb has no window manager to draw the button)."""
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_XEvent)]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        dpy = x11.XOpenDisplay(self.display.encode())
        if not dpy:
            raise RuntimeError(f"cannot open display {self.display}")
        event = _XEvent()
        message = event.xclient
        message.type = 33  # ClientMessage
        message.window = int(window)
        message.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        message.data[1] = 0  # CurrentTime
        x11.XSendEvent(dpy, int(window), 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
        x11.XCloseDisplay(dpy)

    def pointer_image(self):
        """Width, height and hot spot of the pointer's image as the X server shows it now
        (XFixes), and the share of its pixels that are not transparent."""
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        xfixes = ctypes.cdll.LoadLibrary("libXfixes.so.3")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        dpy = x11.XOpenDisplay(self.display.encode())
        if not dpy:
            raise RuntimeError(f"cannot open display {self.display}")
        try:
            image = xfixes.XFixesGetCursorImage(dpy)
            if not image:
                raise RuntimeError("XFixes gave no pointer image")
            c = image.contents
            count = c.width * c.height
            opaque = sum(1 for i in range(count) if (c.pixels[i] >> 24) & 0xFF)
            result = (c.width, c.height, c.xhot, c.yhot, opaque / count if count else 0)
            x11.XFree(image)
            return result
        finally:
            x11.XCloseDisplay(dpy)

    def click(self, x, y):
        self.xdotool("mousemove", str(self.origin[0] + x), str(self.origin[1] + y), "click", "1")

    def move(self, x, y):
        self.xdotool("mousemove", str(self.origin[0] + x), str(self.origin[1] + y))

    def key(self, *keys):
        self.xdotool("key", *keys)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=30)
        return path

    def pixels(self, path, rect):
        """The RGB pixels of a client-area rectangle of a screenshot."""
        left, top, width, height = rect
        raw = subprocess.run(
            ["convert", path, "-crop", f"{width}x{height}+{self.origin[0] + left}+{self.origin[1] + top}",
             "+repage", "-depth", "8", "rgb:-"],
            check=True, capture_output=True, timeout=30).stdout
        return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]

    def client_digest(self):
        """A digest of what the client area shows now."""
        width, height = self.client_size
        shot = subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{self.origin[0]}+{self.origin[1]}",
             "+repage", "-depth", "8", "rgb:-"],
            env=self.env, check=True, capture_output=True, timeout=60).stdout
        return hashlib.sha1(shot).hexdigest()

    def settle(self, changed_from=None, at_least=0.15, timeout=300):
        """Waits until the window has painted the effect of the last input: first until it
        differs from `changed_from` (a digest taken before the input), then until it shows
        the same picture twice in a row. A busy program paints nothing, so the change is
        what tells that it has handled the input; slow runs (valgrind) wait as needed."""
        time.sleep(at_least)
        deadline = time.time() + timeout
        last = self.client_digest()
        while changed_from is not None and last == changed_from:
            if time.time() > deadline:
                raise AssertionError("the window did not change")
            time.sleep(0.1)
            last = self.client_digest()
        while time.time() < deadline:
            time.sleep(0.15)
            now = self.client_digest()
            if now == last:
                return
            last = now
        raise AssertionError("the window never settled")

    def wait_until(self, condition, path, timeout=300):
        """Takes screenshots into `path` until `condition(path)` holds; returns the path."""
        deadline = time.time() + timeout
        while True:
            self.screenshot(path)
            if condition(path):
                return path
            if time.time() > deadline:
                raise AssertionError("the window never showed what was awaited")
            time.sleep(0.1)

    def click_and_wait(self, x, y):
        """Clicks and waits until the window shows the effect."""
        before = self.client_digest()
        self.click(x, y)
        self.settle(changed_from=before)

    def keys_and_wait(self, *keys):
        before = self.client_digest()
        self.key(*keys)
        self.settle(changed_from=before)
