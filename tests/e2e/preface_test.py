#!/usr/bin/env python3
"""The preface panel in the real window. Chance shows it two times in nine, so the test
starts the program until it shows (the countdown's red "10" in the panel's corner).

With the panel shown: the fingerprint animates (two screenshots of it differ);
unchecking the agreement box opens the exit question, No keeps the program and the panel;
a press on the fingerprint removes the panel about half a second later. In a second
program: Yes to the question ends the program with exit status 0.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import FINGERPRINT  # noqa: E402
from xsession import XSession  # noqa: E402

COUNTDOWN = (512, -4 + 16, 40, 40)  # 计时1 in client coordinates
AGREEMENT = (16 + 30, -4 + 634 + 21)  # the box and the start of its caption
FINGERPRINT_BOX = (246, -4 + 578, 80, 80)
QUESTION_TITLE = "友情提醒："
ATTEMPTS = 60


def panel_shown(x, shot):
    return sum(1 for r, g, b in x.pixels(shot, COUNTDOWN) if r > 200 and g < 80 and b < 80) > 20


def start_with_panel(x, program, outdir):
    """Starts the program until chance shows the panel; returns the process."""
    for attempt in range(1, ATTEMPTS + 1):
        proc = x.start(program)
        x.find_window()
        shot = x.screenshot(os.path.join(outdir, "preface.png"))
        if panel_shown(x, shot):
            print(f"panel shown at start {attempt}")
            return proc
        x.key("Escape")
        assert proc.wait(timeout=15) == 0
    raise AssertionError(f"the panel did not show in {ATTEMPTS} starts")


def answer_question(x, key):
    deadline = time.time() + 20
    while not x.windows(QUESTION_TITLE):
        assert time.time() < deadline, "the exit question did not open"
        time.sleep(0.1)
    box = x.windows(QUESTION_TITLE)[0]
    x.xdotool("windowfocus", "--sync", box)
    x.key(key)


def main():
    program = sys.argv[1]
    outdir = sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    with XSession() as x:
        proc = start_with_panel(x, program, outdir)

        first = x.pixels(x.screenshot(os.path.join(outdir, "fingerprint-a.png")), FINGERPRINT_BOX)
        time.sleep(0.25)
        second = x.pixels(x.screenshot(os.path.join(outdir, "fingerprint-b.png")), FINGERPRINT_BOX)
        assert first != second, "the fingerprint does not animate"

        x.click(*AGREEMENT)
        answer_question(x, "n")  # 否(N)
        time.sleep(1.0)
        assert proc.poll() is None, "No ended the program"
        assert not x.windows(QUESTION_TITLE), "the question stayed open"
        assert panel_shown(x, x.screenshot(os.path.join(outdir, "after-no.png"))), \
            "the panel went after No"

        x.click(*FINGERPRINT)
        pressed = time.time()
        shot = os.path.join(outdir, "dismissed.png")
        x.wait_until(lambda path: not panel_shown(x, path), shot, timeout=10)
        waited = time.time() - pressed
        assert 0.45 <= waited < 3.0, f"the panel went {waited:.2f} s after the press"
        print(f"panel removed {waited:.2f} s after the press")
        x.key("Escape")
        assert proc.wait(timeout=15) == 0

        proc = start_with_panel(x, program, outdir)
        x.click(*AGREEMENT)
        answer_question(x, "y")  # 是(Y)
        status = proc.wait(timeout=15)
        assert status == 0, f"exit status {status} after Yes"
        print("Yes ended the program with status 0")
    return 0


if __name__ == "__main__":
    if not XSession.available():
        print("Xvfb or its tools are not installed: skipped")
        sys.exit(77)
    sys.exit(main())
