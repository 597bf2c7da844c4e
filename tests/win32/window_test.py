#!/usr/bin/env python3
"""The Windows program's real window, under Wine on a private Xvfb, in one of these
scenarios:

  escape, close  the one window of the program's process, titled exactly as the window
                 definition says, client area 576 x 682, placed centred on the screen,
                 painted, playing (a press of 开始 deals pictures onto the board) and
                 ended with exit status 0 by Esc or by the window's Close button (the
                 WM_DELETE_WINDOW message a window manager sends when Close is pressed).
                 After Esc, the program is started again under a window manager (openbox),
                 as on a desktop: its window minimised and restored, as a parent would
                 from the task bar, ends at once by Esc, with no click to give it the
                 keyboard back.
                 Given DPI (dots per inch of the screen, 96 by default), the same holds at
                 that scale: the client area, the places pressed and the tiles looked at
                 all grow by DPI / 96.
  play           a whole turn at 3x3 and at 6x6 played with the mouse to the red verdict,
                 exactly as the Linux program's play test does it; ended by Esc.
  preface        started until chance shows the preface panel: the fingerprint animates,
                 the exit question answered No keeps the program and the panel, a press on
                 the fingerprint removes the panel; started again until it shows, Yes ends
                 the program with status 0 (the Linux program's preface test, through Wine).

Screenshots are kept in SCREENSHOT_DIR.

The test's Wine prefix stands in for a Chinese Windows (see wine_prefix.py): the faces
the window definition asks for are mapped to an installed CJK face, so text renders with
real glyphs, as it would there.

Usage: window_test.py WINE_RUN PREFIX PROGRAM.exe SCREENSHOT_DIR SCENARIO [DPI]
Exit status 77 (skipped) when Xvfb, its tools or the CJK face are not installed, or for
the escape scenario openbox.
"""
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from game_driver import FINGERPRINT, START, tile_rect  # noqa: E402
from play_test import play_boards  # noqa: E402
from preface_test import check_preface  # noqa: E402
from xsession import XSession, source_text  # noqa: E402
from wine_prefix import CJK_FACE, cjk_face_installed, set_up, stop  # noqa: E402

CLIENT = (576, 682)
SKIPPED = 77


def window_icons(x):
    """The icons Wine gives the X window from the window's own (_NET_WM_ICON): a list of
    (width, height, pixels as 0xAARRGGBB)."""
    out = subprocess.run(["xprop", "-id", x.window, "-notype", "32c", "_NET_WM_ICON"],
                         env=x.env, capture_output=True, text=True, timeout=30).stdout
    if "=" not in out:
        return []
    values = [int(v) & 0xFFFFFFFF for v in out.split("=", 1)[1].replace("\n", " ").split(",")]
    icons = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons.append((width, height, values[2:2 + width * height]))
        values = values[2 + width * height:]
    return icons


def opaque_box(width, pixels):
    """Width and height of the box around the icon's opaque pixels."""
    spots = [(i % width, i // width) for i, p in enumerate(pixels) if p >> 24 > 128]
    xs, ys = [p[0] for p in spots], [p[1] for p in spots]
    return (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if spots else (0, 0)


def start_window_manager(x):
    """Starts openbox on the display and waits until it manages windows (it names itself on
    the root window, _NET_SUPPORTING_WM_CHECK)."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=x.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 30
    while time.time() < deadline:
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=x.env,
                             capture_output=True, text=True, timeout=30).stdout
        if "window id" in out:
            return manager
        time.sleep(0.1)
    manager.kill()
    raise AssertionError("openbox did not start")


def window_state(x):
    """The window's WM_STATE as the window manager sets it: Normal or Iconic."""
    out = subprocess.run(["xprop", "-id", x.window, "WM_STATE"], env=x.env,
                         capture_output=True, text=True, timeout=30).stdout
    return "Iconic" if "Iconic" in out else "Normal" if "Normal" in out else out.strip()


def minimise_and_restore(x):
    """Minimises the window through the window manager and restores it, as a parent would
    from the task bar, and waits until it shows again."""
    x.xdotool("windowminimize", "--sync", x.window)
    deadline = time.time() + 30
    while window_state(x) != "Iconic":
        assert time.time() < deadline, f"the window was not minimised: {window_state(x)}"
        time.sleep(0.1)
    x.xdotool("windowactivate", "--sync", x.window)
    while window_state(x) != "Normal":
        assert time.time() < deadline, f"the window was not restored: {window_state(x)}"
        time.sleep(0.1)
    time.sleep(0.5)


def main():
    if not XSession.available() or not cjk_face_installed():
        print(f"Xvfb, its tools or {CJK_FACE} are not installed: skipped")
        return SKIPPED
    wine_run, prefix, program, outdir, scenario = sys.argv[1:6]
    if scenario == "escape" and shutil.which("openbox") is None:
        print("openbox is not installed (scripts/install-deps windows): skipped")
        return SKIPPED
    dpi = int(sys.argv[6]) if len(sys.argv) > 6 else 96
    os.makedirs(outdir, exist_ok=True)

    def scaled(v):
        return v * dpi // 96

    def shows_picture(shot, i):
        left, top, width, height = tile_rect(3, i)
        rect = (scaled(left), scaled(top), scaled(width), scaled(height))
        return len(set(x.pixels(shot, rect))) > 20

    def click(point):
        x.click(scaled(point[0]), scaled(point[1]))

    client = (scaled(CLIENT[0]), scaled(CLIENT[1]))
    # A screen the scaled window fits on, frame included.
    with XSession(scaled(1280), scaled(1024)) as x:
        stop(x.env, prefix)
        try:
            set_up(x.env, wine_run, prefix, dpi)
            stop(x.env, prefix)  # the next start reads the new settings
            wrapper = (wine_run, prefix)
            if scenario == "preface":
                check_preface(x, program, outdir, wrapper=wrapper, timeout=120)
                return 0
            game = x.start(program, wrapper=wrapper)
            x.find_window(timeout=120)
            if scenario == "play":
                play_boards(x, game, ((3, 0), (6, 3)), outdir)
                return 0
            title = source_text("app/window_definition.h", "window_title")
            assert x.title(x.window) == title, f"titled {x.title(x.window)!r}, not {title!r}"
            assert x.client_size == client, f"client area {x.client_size}, not {client}"
            # Centred by its outer size: the client area lies across the middle, below
            # the middle by half the title bar's excess over the bottom frame.
            middle = ((x.size[0] - client[0]) // 2, (x.size[1] - client[1]) // 2)
            assert abs(x.origin[0] - middle[0]) <= 1 and 0 <= x.origin[1] - middle[1] <= 60, \
                f"client area at {x.origin}, not centred around {middle}"
            # The title bar's and the task bar's icons, in the sizes of this scale, square,
            # and the round emblem round (not stretched from the window icon's oblong image).
            icons = {(w, h): pixels for w, h, pixels in window_icons(x)}
            for side in (scaled(32), scaled(16)):
                assert (side, side) in icons, f"no {side} x {side} icon among {list(icons)}"
                box = opaque_box(side, icons[(side, side)])
                assert min(box) >= side * 3 // 4 and abs(box[0] - box[1]) <= 1, \
                    f"the {side} x {side} icon's emblem covers {box}"
            # The window never settles while the preface's animation plays: give it time to
            # paint instead.
            time.sleep(1.0)
            first = x.screenshot(os.path.join(outdir, "window.png"))
            # Left of the tiles lies the board panel: face colour, or white under the preface.
            colour = x.pixels(first, (scaled(8), scaled(300), 1, 1))[0]
            assert all(c >= 0xC0 for c in colour), f"the board panel shows {colour}"

            # Dismisses the preface if chance showed it; with the panel hidden this spot
            # covers only the hidden question box, so the press does nothing.
            click(FINGERPRINT)
            x.settle(at_least=0.8)
            before = x.screenshot(os.path.join(outdir, "board.png"))
            assert not any(shows_picture(before, i) for i in range(1, 10)), \
                "the board shows pictures before 开始 was pressed"
            click(START)
            x.wait_until(lambda shot: all(shows_picture(shot, i) for i in range(1, 10)),
                         os.path.join(outdir, "memorising.png"), timeout=60)

            if scenario == "escape":
                x.xdotool("windowfocus", "--sync", x.window)
                x.key("Escape")
            else:
                x.press_close_button(x.window)
            status = game.wait(timeout=30)
            assert status == 0, f"exit status {status}"

            if scenario == "escape":
                # The window manager maps and focuses the window from its start.
                manager = start_window_manager(x)
                try:
                    game = x.start(program, wrapper=wrapper)
                    x.find_window(timeout=120)
                    time.sleep(1.0)
                    minimise_and_restore(x)
                    x.screenshot(os.path.join(outdir, "restored.png"))
                    x.key("Escape")
                    try:
                        status = game.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        raise AssertionError("Esc did nothing after the window was minimised "
                                             "and restored") from None
                    assert status == 0, f"exit status {status} after minimise, restore and Esc"
                finally:
                    manager.kill()
                    manager.wait()
        finally:
            stop(x.env, prefix)
    print(f"shown, played and ended by {scenario} with status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
