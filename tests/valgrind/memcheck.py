#!/usr/bin/env python3
"""Runs the built game under valgrind's memcheck on a private Xvfb display through a
scripted game: every board size, wrong and right guesses, the preface if it shows, and
Esc at the end. Fails on any invalid read, write or free anywhere, and on any definite
leak whose allocation passes through our own code.

    tests/valgrind/memcheck.py build/ci/app/shantufang

What it runs comes with the valgrind group: scripts/install-deps valgrind.
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from game_driver import dismiss_preface, pick_size, play_turn  # noqa: E402
from xsession import XSession, require  # noqa: E402

OUR_DIRS = tuple(os.path.join(ROOT, d) + os.sep for d in ("app", "game", "preface", "ui", "assets"))


def frames(error):
    for frame in error.iter("frame"):
        directory = frame.findtext("dir") or ""
        yield (os.path.join(directory, frame.findtext("file") or ""), frame.findtext("fn") or "")


def ours(error):
    """Whether the stack passes through our code, other than the entry point itself."""
    return any(path.startswith(OUR_DIRS) and fn != "main" for path, fn in frames(error))


def describe(error):
    lines = [f"{error.findtext('kind')}: {error.findtext('xwhat/text') or error.findtext('what')}"]
    for path, fn in list(frames(error))[:12]:
        lines.append(f"    {fn}  {path}")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: memcheck.py PROGRAM")
    require("valgrind")
    program = os.path.abspath(sys.argv[1])
    reports = tempfile.mkdtemp()
    wrapper = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
               "--num-callers=40", "--xml=yes", f"--xml-file={reports}/memcheck.%p.xml"]
    with XSession() as x:
        proc = x.start(program, wrapper)
        x.find_window(timeout=300)
        dismiss_preface(x, pause=10)
        guesses = 0
        # The list opens on the current size: each next size is one item further down.
        for n, steps in ((3, 0), (4, 1), (5, 1), (6, 1)):
            pick_size(x, steps)
            guesses += play_turn(x, n) + 1
        x.key("Escape")
        status = proc.wait(timeout=300)
    print(f"played four boards, {guesses} guesses; exit status {status}")

    # One report per process: a library may fork a helper that runs on under valgrind.
    errors = [e for name in sorted(os.listdir(reports))
              for e in ET.parse(os.path.join(reports, name)).getroot().findall("error")]
    # Invalid accesses and frees count wherever they happen; reads of uninitialised bytes
    # count when our code is on the stack (libxcb's padding bytes in writev are known).
    def counts(e):
        kind = e.findtext("kind") or ""
        if kind.startswith("Invalid") or kind in ("MismatchedFree", "Overlap", "FishyValue"):
            return True
        return not kind.startswith("Leak_") and ours(e)

    invalid = [e for e in errors if counts(e)]
    others = [e for e in errors if not counts(e) and not (e.findtext("kind") or "").startswith("Leak_")]
    leaks = [e for e in errors if e.findtext("kind") == "Leak_DefinitelyLost"]
    our_leaks = [e for e in leaks if ours(e)]
    print(f"memory errors: {len(invalid)} ({len(others)} more inside libraries, not ours); "
          f"definite leaks: {len(leaks)} "
          f"({len(our_leaks)} through our code, {len(leaks) - len(our_leaks)} inside libraries)")
    for e in invalid + our_leaks:
        print(describe(e))
    if status != 0 or invalid or our_leaks:
        return 1
    print("memcheck clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
