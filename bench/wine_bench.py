#!/usr/bin/env python3
"""Start-up of the Windows program under Wine: from exec of wine to the first painted
frame, against an empty Win32 window of the same client size and frame started the same
way, alternating, in one run. Both are watched from outside by window_probe on a private
Xvfb, exactly as the Linux figures are.

The prefix is made once and set up as the window tests set theirs up (a Chinese Windows'
faces mapped to an installed CJK face); its Wine server is kept running for the whole run,
so every start, of either program, finds it running, as programs on a desktop find it.
The game's starts fall by chance into panel hidden and panel shown, counted apart.

Everything the run starts (Xvfb, the Wine server, the probe and both programs) shares one
CPU. A Windows program under Wine makes about 2000 round trips to the Wine server before
its first frame; where the two sit on different CPUs of a virtual machine, each round
trip wakes the other CPU, and at random a start then takes 1.5-2 times the CPU time with
the same number of round trips (the empty window 45-55 or 80-140 ms). Which of the two
kinds more of a program's starts fall into moved the median ratio by more than the
programs differ. On one CPU that kind is gone for both programs alike. Whole starts slowed
by the host's other work (every step 1.3-1.5 times slower) remain; bench/run takes twice
the starts here for them.

Usage: wine_bench.py GAME.exe MINIMAL.exe PROBE PREFIX --out FILE.json [--runs N]"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "win32"))
from desktop_bench import Run, Xvfb, load  # noqa: E402
from wine_prefix import set_up, stop  # noqa: E402

WINE_RUN = os.path.join(HERE, "..", "cmake", "wine-run")
PAUSE = 0.5  # seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("minimal")
    parser.add_argument("probe")
    parser.add_argument("prefix")
    parser.add_argument("--out", required=True)
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    game, minimal, probe, prefix = (os.path.abspath(p) for p in
                                    (args.game, args.minimal, args.probe, args.prefix))
    os.sched_setaffinity(0, {max(os.sched_getaffinity(0))})  # inherited by all it starts

    with Xvfb() as display:
        env = display.env
        env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        stop(env, prefix)
        set_up(env, WINE_RUN, prefix)
        stop(env, prefix)
        subprocess.run(["wineserver", "-p"], env=env, check=True)
        wine = shutil.which("wine")  # window_probe runs a path, it does not search
        try:
            for program in (game, minimal):  # one unmeasured run each: files in cache
                run = Run(probe, [wine, program], display)
                time.sleep(PAUSE)
                run.end()
            result = {"game": [], "minimal": [], "load": []}

            def measure(program):
                run = Run(probe, [wine, program], display)
                entry = {"paint_ms": run.paint_ms, "map_ms": run.map_ms}
                if program == game:
                    # Told from the first frame: the countdown hides the panel later.
                    entry["panel_shown"] = run.panel_shown()
                # Lets the program finish starting before it ends, and Wine finish ending it
                # before the next start, so that no start shares the machine with another
                # program's start or end.
                time.sleep(PAUSE)
                run.end()
                time.sleep(PAUSE)
                result["game" if program == game else "minimal"].append(entry)

            def needed():
                shown = sum(e["panel_shown"] for e in result["game"])
                return len(result["game"]) - shown < args.runs or shown < args.runs

            for _ in range(12 * args.runs):
                if not needed():
                    break
                measure(game)
                measure(minimal)
                result["load"].append(load())
        finally:
            stop(env, prefix)
    with open(args.out, "w") as f:
        json.dump({"wine_start_up": result}, f, indent=1)


if __name__ == "__main__":
    main()
