"""A private X display for real-window tests: Xvfb, the program, xdotool and screenshots."""
import hashlib
import os
import shutil
import subprocess
import time

TITLE = "闪图坊 - 记忆力训练 v1.2 测试版"


class XSession:
    def __init__(self, width=1280, height=1024):
        self.size = (width, height)
        self.xvfb = None
        self.proc = None
        self.window = None
        self.origin = (0, 0)
        self.env = dict(os.environ)

    @staticmethod
    def available():
        return all(shutil.which(t) for t in ("Xvfb", "xdotool", "convert", "import"))

    def __enter__(self):
        for number in range(90, 190):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            self.xvfb = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.env["DISPLAY"] = f":{number}"
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    return self
                if self.xvfb.poll() is not None:
                    break
                time.sleep(0.05)
        raise RuntimeError("could not start Xvfb")

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def start(self, program, wrapper=()):
        self.env.pop("QT_QPA_PLATFORM", None)
        self.proc = subprocess.Popen([*wrapper, program], env=self.env)
        return self.proc

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True,
                              capture_output=True, text=True, timeout=30).stdout

    def find_window(self, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if found:
                self.window = found[0]
                geometry = dict(line.split("=", 1) for line in
                                self.xdotool("getwindowgeometry", "--shell", self.window).split())
                self.origin = (int(geometry["X"]), int(geometry["Y"]))
                self.client_size = (int(geometry["WIDTH"]), int(geometry["HEIGHT"]))
                time.sleep(0.3)
                return self.window
            time.sleep(0.1)
        raise AssertionError("the window did not appear")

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
