#!/usr/bin/env python3
"""Runs a program inside the accessibility set-up of a desktop session, as a screen reader
user's session has it: a private X display (Xvfb), a private D-Bus session bus with the
AT-SPI bus launcher on it, and Qt's accessibility bridge switched on. Qt then reports
itself active, and the program's accessibility events flow as they would to a screen reader.

Usage: with_atspi.py PROGRAM [ARGUMENT...]
Returns the program's exit status; 77 (skipped) where Xvfb, D-Bus or AT-SPI is not installed.
"""
import os
import shutil
import subprocess
import sys

SKIPPED = 77
LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")


def launcher():
    return next((path for path in LAUNCHERS if os.access(path, os.X_OK)), None)


def start_xvfb():
    """Starts Xvfb on a display number it picks itself; returns the process and ':N'.

    The accessibility bus launcher connects to the display and leaves again before the
    program connects. Without -noreset the server resets when that last client leaves,
    and a program connecting during the reset is refused."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not report a display")
    return xvfb, f":{number}"


def inside_session(command):
    """On the private session bus: the accessibility bus, then the program."""
    bus = subprocess.Popen([launcher(), "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return subprocess.call(command)
    finally:
        bus.terminate()
        bus.wait()


def main(command):
    if not (shutil.which("Xvfb") and shutil.which("dbus-run-session") and launcher()):
        print("Xvfb, dbus-run-session or the AT-SPI bus launcher missing")
        return SKIPPED
    xvfb, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        return subprocess.call(
            ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--inside",
             *command], env=env)
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--inside":
        sys.exit(inside_session(sys.argv[2:]))
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
