#!/usr/bin/env python3
"""The Windows program as a screen reader finds it, under Wine on a private Xvfb: the
reader client (uia_client.exe, cross-built beside the tests) walks the running game's
window through UI Automation and MSAA and plays by default actions alone.

  read     开始, the size list and the verdict by name and role, the same controls in the
           same order through UI Automation and through MSAA
  deal     the preface, if chance showed it, dismissed by its fingerprint; 开始 pressed by
           its default action deals a board: the nine tiles show pictures on the screen
  turn     回答 and then a tile pressed by their default actions, to a verdict
  preface  started again until the preface shows: nothing under the panel is exposed, a
           toggle of 已阅读并同意 while the exit question is open does nothing

Usage: reader_test.py WINE_RUN PREFIX PROGRAM.exe CLIENT.exe SCREENSHOT_DIR
Exit status 77 (skipped) when Xvfb, its tools or the CJK face are not installed.
"""
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
from game_driver import tile_rect  # noqa: E402
from xsession import XSession  # noqa: E402
from wine_prefix import CJK_FACE, cjk_face_installed, set_up, stop  # noqa: E402

SKIPPED = 77
PREFACE_NOT_SHOWN = 3


def main():
    if not XSession.available() or not cjk_face_installed():
        print(f"Xvfb, its tools or {CJK_FACE} are not installed: skipped")
        return SKIPPED
    wine_run, prefix, program, client, outdir = sys.argv[1:6]
    os.makedirs(outdir, exist_ok=True)

    with XSession() as x:
        def reader(scenario):
            """Runs the client through Wine; its exit status."""
            run = subprocess.run([wine_run, prefix, client, scenario], env=x.env,
                                 capture_output=True, text=True, timeout=300)
            print(run.stdout, end="")
            return run.returncode

        def shows_picture(shot, i):
            return len(set(x.pixels(shot, tile_rect(3, i)))) > 20

        stop(x.env, prefix)
        try:
            set_up(x.env, wine_run, prefix)
            stop(x.env, prefix)
            wrapper = (wine_run, prefix)
            game = x.start(program, wrapper=wrapper)
            x.find_window(timeout=120)
            assert reader("read") == 0, "the reader did not read the window"
            assert reader("deal") == 0, "the reader did not deal a board"
            x.wait_until(lambda shot: all(shows_picture(shot, i) for i in range(1, 10)),
                         os.path.join(outdir, "dealt.png"), timeout=60)
            assert reader("turn") == 0, "the reader did not play the turn to a verdict"
            x.screenshot(os.path.join(outdir, "verdict.png"))
            x.xdotool("windowfocus", "--sync", x.window)
            x.key("Escape")
            assert game.wait(timeout=30) == 0, "the game did not end by Esc"

            # The preface shows by chance: the game is started until it does.
            for _ in range(20):
                game = x.start(program, wrapper=wrapper)
                x.find_window(timeout=120)
                status = reader("preface")
                if status != PREFACE_NOT_SHOWN:
                    break
                game.kill()
                game.wait(timeout=30)
                stop(x.env, prefix)
                time.sleep(0.5)
            assert status == 0, "the preface checks failed (or the preface never showed)"
            x.xdotool("windowfocus", "--sync", x.window)
            x.key("Escape")
            assert game.wait(timeout=30) == 0, "the game did not end by Esc"
        finally:
            stop(x.env, prefix)
    print("read, dealt and played by a reader's actions; the preface hides what lies under it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
