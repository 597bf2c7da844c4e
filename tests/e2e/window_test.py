#!/usr/bin/env python3
"""The real window under Xvfb: found by its exact title, client area 576 x 682, placed
centred on the screen, painted (a screenshot is kept), and ended with exit status 0 by
Esc or by the window's Close button (the WM_DELETE_WINDOW message a window manager sends
when Close is pressed; Xvfb has no window manager to draw the button).

Usage: window_test.py PROGRAM escape|close SCREENSHOT_DIR
Exit status 77 (skipped) when Xvfb is not installed.
"""
import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "闪图坊 - 记忆力训练 v1.2 测试版"
SCREEN = (1280, 1024)
CLIENT = (576, 682)
OUTER = (582, 711)  # the frame size the window is centred by
SKIPPED = 77


def start_xvfb():
    """Starts Xvfb on a display number it picks itself; returns the process and ':N'."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
         "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not report a display")
    return xvfb, f":{number}"


def run(env, *args, timeout=30):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout


def window_geometry(env, window):
    info = run(env, "xwininfo", "-id", window)
    value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
            value("Width"), value("Height"))


def pixel(env, path, x, y):
    """The RGB colour of one screen pixel of a screenshot."""
    raw = subprocess.run(["convert", path, "-crop", f"1x1+{x}+{y}", "+repage", "-depth", "8",
                          "rgb:-"], env=env, check=True, capture_output=True, timeout=30).stdout
    return tuple(raw[:3])


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def press_close_button(display, window):
    """Sends the window what a window manager sends when its Close button is pressed."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display}")
    event = XEvent()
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


def main():
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed: skipped")
        return SKIPPED
    program, ending, outdir = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(outdir, exist_ok=True)

    xvfb, display = start_xvfb()
    # xdotool matches titles only in a UTF-8 locale.
    runtime_dir = tempfile.mkdtemp(prefix="stf-e2e-")  # private to this run, mode 0700
    env = dict(os.environ, DISPLAY=display, LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=runtime_dir)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)
    game = None
    try:
        game = subprocess.Popen([program], env=env)
        found = run(env, "xdotool", "search", "--sync", "--name", "^" + re.escape(TITLE) + "$",
                    timeout=30).split()
        assert len(found) == 1, f"expected one window titled {TITLE}, found {found}"
        window = found[0]
        time.sleep(0.5)  # the first paint

        left, top, width, height = window_geometry(env, window)
        assert (width, height) == CLIENT, f"client area {width}x{height}"
        expected = ((SCREEN[0] - OUTER[0]) // 2, (SCREEN[1] - OUTER[1]) // 2)
        assert (left, top) == expected, f"placed at {left},{top}, not centred at {expected}"

        shot = os.path.join(outdir, f"window-{ending}.png")
        run(env, "import", "-window", "root", shot)
        # Left of the tiles lies the board panel: face colour, or white under the preface.
        colour = pixel(env, shot, left + 8, top + 300)
        assert all(c >= 0xE0 for c in colour), f"the board panel shows {colour}"
        print(f"screenshot: {shot}")

        if ending == "escape":
            run(env, "xdotool", "windowfocus", "--sync", window)
            run(env, "xdotool", "key", "Escape")
        else:
            press_close_button(display, window)
        status = game.wait(timeout=15)
        assert status == 0, f"exit status {status}"
        print(f"ended by {ending} with status 0")
        return 0
    finally:
        if game and game.poll() is None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(runtime_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
