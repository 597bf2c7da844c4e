#!/usr/bin/env python3
"""The figures that need the real program on a display: start-up to the first painted
frame, peak resident memory after start-up and after 50 turns at 6 x 6, and CPU time
while idle. Each runs under a private Xvfb, and the program under test is watched from
outside by window_probe, exactly as the two Qt Widgets programs its start-up is compared
with: the empty window, and the same window painting one line of Chinese in the bold CJK
face (the font system and the first CJK face, which any Chinese interface pays).

Usage: desktop_bench.py GAME MINIMAL CHINESE PROBE --out FILE.json [--runs N]

The preface panel shows by chance (2 in 9); it is told from the screen (the panel is
white where the window's face colour shows otherwise), and figures that need it shown or
hidden start the program again until chance obliges."""
import argparse
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from game_driver import SIZE_LIST, START, VERDICT, tile_centre  # noqa: E402

PANEL_SPOT = (10, 10)  # white under the shown panel, the face colour otherwise
WHITE = (255, 255, 255)
KIB = 1024
MIB = 1024 * 1024


class Xvfb:
    """A private X display with a black root window, which window_probe relies on."""

    def __enter__(self):
        for number in range(120, 220):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            self.server = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.env = dict(os.environ, DISPLAY=f":{number}")
            self.env.pop("QT_QPA_PLATFORM", None)
            self.env.setdefault("XDG_RUNTIME_DIR", f"/tmp/runtime-{os.getuid()}")
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    return self
                if self.server.poll() is not None:
                    break
                time.sleep(0.05)
        raise RuntimeError("could not start Xvfb")

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()


class Run:
    """One program started and watched by window_probe; ends with end(). `program` is a
    path, or a command as a list (a program run through Wine, say)."""

    def __init__(self, probe, program, display):
        self.display = display
        command = program if isinstance(program, list) else [program]
        self.probe = subprocess.Popen([probe, *command], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                      text=True, env=display.env)
        line = self.probe.stdout.readline()
        if not line.startswith("pid="):
            raise RuntimeError(f"{program}: window_probe saw no window")
        fields = dict(item.split("=", 1) for item in line.split())
        self.pid = int(fields["pid"])
        self.origin = (int(fields["x"]), int(fields["y"]))
        self.map_ms = float(fields["map_ms"])
        self.paint_ms = float(fields["paint_ms"])

    def pixel(self, x, y):
        self.probe.stdin.write(f"pixel {x} {y}\n")
        self.probe.stdin.flush()
        return tuple(int(v) for v in self.probe.stdout.readline().split())

    def end(self):
        if self.probe.poll() is None:
            self.probe.stdin.write("end\n")
            self.probe.stdin.flush()
            self.probe.wait(timeout=30)

    def status_kib(self, field):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise KeyError(field)

    def cpu_ticks(self):
        """utime + stime of /proc/PID/stat, in seconds (clock ticks, 10 ms each)."""
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def cpu_ns(self):
        """Run time of all live threads from schedstat, in nanoseconds."""
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            try:
                with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except FileNotFoundError:
                pass
        return total

    def settle(self, since=None, quiet=0.3, share=0.02, timeout=60):
        """Waits until the program is idle: over `quiet` seconds it used at most `share` of
        one CPU (the panel's animation keeps a little going). With `since`, a CPU reading
        taken before some input, it first waits until the program has started on it."""
        deadline = time.time() + timeout
        last = self.cpu_ns()
        while since is not None and last - since < 1e6 and time.time() < deadline:
            time.sleep(0.01)
            last = self.cpu_ns()
        while time.time() < deadline:
            time.sleep(quiet)
            now = self.cpu_ns()
            if now - last <= share * quiet * 1e9:
                return
            last = now
        raise RuntimeError("the program never went idle")

    def panel_shown(self):
        return self.pixel(*PANEL_SPOT) == WHITE

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.display.env, check=True, timeout=120,
                       stdout=subprocess.DEVNULL)

    def clicks(self, *points):
        """Clicks at client points, in order, with one xdotool command."""
        args = []
        for x, y in points:
            args += ["mousemove", str(self.origin[0] + x), str(self.origin[1] + y), "click", "1"]
        self.xdotool(*args)


def start_until(probe, program, display, shown, tries=60):
    """Starts the game until the panel is shown (or hidden) as asked."""
    for _ in range(tries):
        run = Run(probe, program, display)
        run.settle()
        if run.panel_shown() == shown:
            return run
        run.end()
    raise RuntimeError("chance never showed the panel as needed")


def load():
    return round(os.getloadavg()[0], 2)


def start_up(game, baselines, probe, display, runs):
    """The game and the baseline programs ({name: path}) started in turn, each time to its
    first painted frame and then idle, for the peak resident memory after start-up. The
    game's starts fall by chance into two kinds, panel hidden (7 in 9) and panel shown
    (2 in 9): the game is started until each kind has `runs` of them, with each baseline
    run after every game start that is still needed, and at least `runs` times."""
    programs = {"game": game, **baselines}
    for program in programs.values():  # one unmeasured run each: libraries and fonts in cache
        run = Run(probe, program, display)
        run.settle()
        run.end()
    result = {name: [] for name in programs}
    result["load"] = []

    def measure(name):
        run = Run(probe, programs[name], display)
        run.settle()
        entry = {"paint_ms": run.paint_ms, "map_ms": run.map_ms, "hwm_kib": run.status_kib("VmHWM")}
        if name == "game":
            entry["panel_shown"] = run.panel_shown()
        run.end()
        result[name].append(entry)

    def needed():
        shown = sum(e["panel_shown"] for e in result["game"])
        return len(result["game"]) - shown < runs or shown < runs

    for _ in range(12 * runs):
        if not needed():
            break
        for name in programs:
            measure(name)
        result["load"].append(load())
    for name in baselines:
        while len(result[name]) < runs:
            measure(name)
    return result


def verdict_shown(run):
    """Whether the verdict label shows red or black ink: a turn was judged."""
    left, top, width, height = VERDICT
    for y in range(top + 8, top + height - 8, 6):
        for x in range(left + 8, left + width - 8, 6):
            r, g, b = run.pixel(x, y)
            if (r > 180 and g < 90 and b < 90) or (r < 70 and g < 70 and b < 70):
                return True
    return False


def turns(game, probe, display, shown):
    """50 turns at 6 x 6 through the real window: each a Start press, an Answer press
    and a press on tile 1; peak resident memory after turn 10 and after turn 50."""
    run = start_until(probe, game, display, shown)
    try:
        if shown:
            run.clicks((286, 614))  # the fingerprint dismisses the panel, after 500 ms
            time.sleep(0.7)
            run.settle()
            if run.panel_shown():
                raise RuntimeError("the fingerprint did not dismiss the panel")
        run.clicks(SIZE_LIST)
        run.settle()
        run.xdotool("key", "Down", "Down", "Down", "Return")
        run.settle()
        after = {}
        for turn in range(1, 51):
            before = run.cpu_ns()
            run.clicks(START, START, tile_centre(6, 1))
            run.settle(since=before)
            if turn in (10, 50):
                if not verdict_shown(run):
                    raise RuntimeError(f"turn {turn} shows no verdict")
                after[turn] = {"hwm_kib": run.status_kib("VmHWM"), "rss_kib": run.status_kib("VmRSS")}
        return {"after": after, "load": load()}
    finally:
        run.end()


def idle(game, probe, display, shown, seconds):
    """CPU time over `seconds` with no input, from start-up settled."""
    run = start_until(probe, game, display, shown)
    try:
        ticks, ns = run.cpu_ticks(), run.cpu_ns()
        time.sleep(seconds)
        still = run.panel_shown() == shown
        return {"seconds": seconds, "cpu_ms_ticks": (run.cpu_ticks() - ticks) * 1000,
                "cpu_ms": (run.cpu_ns() - ns) / 1e6, "panel_as_asked_throughout": still,
                "load": load()}
    finally:
        run.end()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("minimal")
    parser.add_argument("chinese")
    parser.add_argument("probe")
    parser.add_argument("--out", required=True)
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    game, minimal, chinese, probe = (os.path.abspath(p) for p in
                                     (args.game, args.minimal, args.chinese, args.probe))

    results = {}
    with Xvfb() as display:
        results["start_up"] = start_up(game, {"minimal": minimal, "chinese": chinese}, probe,
                                       display, args.runs)
        results["turns"] = turns(game, probe, display, shown=False)
        results["turns_after_panel"] = turns(game, probe, display, shown=True)
        results["idle_hidden"] = idle(game, probe, display, shown=False, seconds=10)
        # The countdown hides the panel ten seconds after start-up: five seconds fit.
        results["idle_shown"] = idle(game, probe, display, shown=True, seconds=5)
    with open(args.out, "w") as f:
        json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
