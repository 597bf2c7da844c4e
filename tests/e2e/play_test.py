#!/usr/bin/env python3
"""Plays whole turns of the real game under Xvfb with the mouse, as a child would.

For two board sizes: pick the size, press 开始, check that the tiles show pictures,
press 回答, then press tiles one after another until the verdict turns red, checking
that every wrong guess showed "选择错误" in black and the right one "选择正确" in red.
Nothing is known of the deal: the screen is the only source.
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import dismiss_preface, end_with_escape, pick_size, play_turn  # noqa: E402
from xsession import XSession  # noqa: E402


def play_boards(x, proc, boards, outdir):
    """Plays a turn on each board, given as (tiles per side, item in 大小选择), and ends
    the program with Esc."""
    dismiss_preface(x)
    for n, item in boards:
        pick_size(x, item)
        wrong = play_turn(x, n, outdir)
        print(f"{n}x{n}: solved after {wrong} wrong guesses")
    status = end_with_escape(x, proc)
    assert status == 0, f"exit status {status}"


def main():
    program = sys.argv[1]
    outdir = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp()
    os.makedirs(outdir, exist_ok=True)
    with XSession() as x:
        proc = x.start(program)
        x.find_window()
        play_boards(x, proc, ((3, 0), (5, 2)), outdir)
    print("played two boards")


if __name__ == "__main__":
    if not XSession.available():
        print("Xvfb, xdotool or ImageMagick missing")
        sys.exit(77)
    main()
