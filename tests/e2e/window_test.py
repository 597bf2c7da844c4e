#!/usr/bin/env python3
"""The real window under Xvfb: the one window of the program's process, titled exactly as
the window definition says, client area 576 x 682, placed centred on the screen, painted
(a screenshot is kept), and ended with exit status 0 by Esc or by the window's Close
button (the WM_DELETE_WINDOW message a window manager sends when Close is pressed).

Usage: window_test.py PROGRAM escape|close SCREENSHOT_DIR
Exit status 77 (skipped) when Xvfb is not installed.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, source_text  # noqa: E402

CLIENT = (576, 682)
OUTER = (582, 711)  # the frame size the window is centred by
SKIPPED = 77


def main():
    if not XSession.available():
        print("Xvfb or its tools are not installed: skipped")
        return SKIPPED
    program, ending, outdir = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(outdir, exist_ok=True)

    with XSession() as x:
        game = x.start(program)
        window = x.find_window()
        time.sleep(0.2)  # the first paint
        title = source_text("app/window_definition.h", "window_title")
        assert x.title(window) == title, f"titled {x.title(window)!r}, not {title!r}"
        assert x.client_size == CLIENT, f"client area {x.client_size}"
        expected = ((x.size[0] - OUTER[0]) // 2, (x.size[1] - OUTER[1]) // 2)
        assert x.origin == expected, f"placed at {x.origin}, not centred at {expected}"

        shot = x.screenshot(os.path.join(outdir, f"window-{ending}.png"))
        # Left of the tiles lies the board panel: face colour, or white under the preface.
        colour = x.pixels(shot, (8, 300, 1, 1))[0]
        assert all(c >= 0xE0 for c in colour), f"the board panel shows {colour}"
        print(f"screenshot: {shot}")

        if ending == "escape":
            x.xdotool("windowfocus", "--sync", window)
            x.key("Escape")
        else:
            x.press_close_button(window)
        status = game.wait(timeout=15)
        assert status == 0, f"exit status {status}"
        print(f"ended by {ending} with status 0")
    return 0


if __name__ == "__main__":
    sys.exit(main())
