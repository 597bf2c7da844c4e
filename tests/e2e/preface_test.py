#!/usr/bin/env python3
"""The preface panel in the real window. Chance shows it two times in nine, so the test
starts the program until it shows (the countdown's red "10" in the panel's corner).

With the panel shown: the fingerprint animates (two screenshots of it differ);
unchecking the agreement box opens the exit question, No keeps the program and the panel;
the keyboard then reaches the window without a click (Space clears the box again), and
Yes to the question ends the program with exit status 0. In a second program: a press on
the fingerprint removes the panel about half a second later.
"""
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import (AGREEMENT, FINGERPRINT, FINGERPRINT_BOX, QUESTION_TITLE,  # noqa: E402
                         answer_question, end_with_escape, panel_shown,
                         start_with_panel)
from xsession import XSession  # noqa: E402



def hand_file():
    """Width, height and hot spot of the hand pointer's file (its first image)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art",
                        "hand.cur")
    with open(path, "rb") as f:
        head = f.read(22)
    width, height = head[6] or 256, head[7] or 256
    hot_x, hot_y = struct.unpack_from("<HH", head, 10)
    return width, height, hot_x, hot_y


def check_preface(x, program, outdir, wrapper=(), timeout=30):
    """The whole check, for a program started through `wrapper` (Wine, say) on `x`."""
    proc = start_with_panel(x, program, outdir, wrapper=wrapper, timeout=timeout)

    first = x.pixels(x.screenshot(os.path.join(outdir, "fingerprint-a.png")), FINGERPRINT_BOX)
    time.sleep(0.25)
    second = x.pixels(x.screenshot(os.path.join(outdir, "fingerprint-b.png")), FINGERPRINT_BOX)
    assert first != second, "the fingerprint does not animate"

    # Over the fingerprint the pointer is the game's hand, hot spot included.
    x.move(*FINGERPRINT)
    time.sleep(0.5)
    width, height, hot_x, hot_y, opaque = x.pointer_image()
    assert (width, height, hot_x, hot_y) == hand_file() and opaque > 0.1, \
        f"over the fingerprint the pointer is {width} x {height} at ({hot_x}, {hot_y})"

    x.click(*AGREEMENT)
    answer_question(x, "n")  # 否(N)
    time.sleep(1.0)
    assert proc.poll() is None, "No ended the program"
    assert not x.windows(QUESTION_TITLE), "the question stayed open"
    assert panel_shown(x, x.screenshot(os.path.join(outdir, "after-no.png"))), \
        "the panel went after No"
    # The keyboard reaches the window again once the question has gone, with no click:
    # Space on the agreement box (focused by the click) clears it again, the question
    # opens again, and Yes ends the program.
    x.xdotool("windowfocus", "--sync", x.window)
    x.key("space")
    answer_question(x, "y")  # 是(Y)
    status = proc.wait(timeout=timeout)
    assert status == 0, f"exit status {status} after Yes"
    print("after No, the keyboard reopened the question; Yes ended the program with status 0")

    proc = start_with_panel(x, program, outdir, wrapper=wrapper, timeout=timeout)
    x.click(*FINGERPRINT)
    pressed = time.time()
    shot = os.path.join(outdir, "dismissed.png")
    x.wait_until(lambda path: not panel_shown(x, path), shot, timeout=10)
    waited = time.time() - pressed
    assert 0.45 <= waited < 3.0, f"the panel went {waited:.2f} s after the press"
    print(f"panel removed {waited:.2f} s after the press")
    assert end_with_escape(x, proc, timeout=timeout) == 0


def main():
    program = sys.argv[1]
    outdir = sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    with XSession() as x:
        check_preface(x, program, outdir)
    return 0


if __name__ == "__main__":
    if not XSession.available():
        print("Xvfb or its tools are not installed: skipped")
        sys.exit(77)
    sys.exit(main())
