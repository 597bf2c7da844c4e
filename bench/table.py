#!/usr/bin/env python3
"""Prints the one table of bench/run from the results it left in a directory: the
Google Benchmark JSON of the three in-process benchmarks, desktop_bench.py's JSON, and
wine_bench.py's and web_load.py's where bench/run took those figures.

Times of the in-process figures are CPU time of the benchmark thread, the median of the
repetitions (the machine is shared: CPU time leaves out the time other work takes).
Start-up is wall time from exec to the first painted frame. Load is the one-minute load
average when the figure was taken; the machine has two cores."""
import json
import os
import statistics
import sys

KIB = 1024


def benchmarks(path):
    with open(path) as f:
        data = json.load(f)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            medians[b["run_name"]] = b["cpu_time"] * unit  # milliseconds
    return medians, round(data["context"]["load_avg"][0], 2)


def ms(v):
    return f"{v * 1000:.1f} µs" if v < 1 else f"{v:.2f} ms"


def mib(kib):
    return f"{kib / KIB:.1f} MiB"


def start_up_rows(row, start, figure, baseline, key="minimal", target=1.3):
    """The start-up rows of one program against a baseline program (`key` in the results):
    panel hidden and shown."""
    load = round(statistics.median(start["load"]), 2)
    floor = statistics.median(e["paint_ms"] for e in start[key])
    for label, shown in (("panel hidden, 7 starts in 9", False), ("panel shown, 2 starts in 9", True)):
        values = [e["paint_ms"] for e in start["game"] if e["panel_shown"] == shown]
        if values:
            v = statistics.median(values)
            row(f"{figure}, {label} ({len(values)} runs)", ms(v), f"{baseline}: {ms(floor)}",
                f"{v / floor:.2f}", f"≤ {target}", v / floor <= target, load)


def main():
    results = sys.argv[1]
    rows = []

    def row(figure, median, baseline, ratio, target, ok, load):
        verdict = "" if ok is None else "pass" if ok else "FAIL"
        rows.append((figure, median, baseline, ratio, target, verdict, str(load)))

    render, load = benchmarks(os.path.join(results, "stf_bench_render.json"))
    r = render["render"] / render["memcpy_same_bytes"]
    row("1 render_picture, one 300×300 picture", ms(render["render"]),
        f"memcpy of the bytes read+written: {ms(render['memcpy_same_bytes'])}", f"{r:.2f}",
        "≤ 2", r <= 2, load)

    turn, load = benchmarks(os.path.join(results, "stf_bench_turn.json"))
    r = turn["start_press_6x6"] / turn["render_37"]
    row("2 Start press 6×6, headless model", ms(turn["start_press_6x6"]),
        f"37 × render_picture: {ms(turn['render_37'])}", f"{r:.2f}", "≤ 1.5", r <= 1.5, load)
    r = turn["render_37_files_kept"] / turn["render_37"]
    row("  floor: the 37 renders, each file kept", ms(turn["render_37_files_kept"]),
        f"37 × render_picture: {ms(turn['render_37'])}", f"{r:.2f}", "(reference)", True, load)

    frame, load = benchmarks(os.path.join(results, "stf_bench_frame.json"))
    budget = 1000 / 60
    r = frame["press_to_frame_6x6"] / budget
    row("3 press to frame: Start 6×6 + full paint", ms(frame["press_to_frame_6x6"]),
        f"one 60 Hz frame: {ms(budget)}", f"{r:.2f}", "≤ 1", r <= 1, load)
    r = frame["unchanged_repaint"] / (budget / 4)
    row("  repaint of the unchanged window", ms(frame["unchanged_repaint"]),
        f"a quarter frame: {ms(budget / 4)}", f"{r:.2f}", "≤ 1", r <= 1, load)

    with open(os.path.join(results, "desktop.json")) as f:
        desk = json.load(f)
    start = desk["start_up"]
    start_up_rows(row, start, "4 start-up to first frame, Xvfb", "minimal Qt window")
    if "chinese" in start:
        start_up_rows(row, start, "  the same against the Chinese text window",
                      "Qt window, one line of bold CJK", key="chinese", target=1.1)
    load = round(statistics.median(start["load"]), 2)

    minimal_hwm = statistics.median(e["hwm_kib"] for e in start["minimal"])
    limit = 50 * KIB
    for label, shown in (("panel hidden", False), ("panel shown", True)):
        values = [e["hwm_kib"] for e in start["game"] if e["panel_shown"] == shown]
        if values:
            v = statistics.median(values)
            row(f"5 peak RSS after start-up, {label}", mib(v), f"minimal: {mib(minimal_hwm)}",
                f"+{mib(v - minimal_hwm)}", "≤ +50 MiB", v - minimal_hwm <= limit, load)
    for key, label in (("turns", "panel never shown"), ("turns_after_panel", "panel shown, dismissed")):
        t = desk[key]
        after10, after50 = t["after"]["10"]["hwm_kib"], t["after"]["50"]["hwm_kib"]
        row(f"  peak RSS after 50 turns 6×6 (real window), {label}", mib(after50),
            f"minimal: {mib(minimal_hwm)}", f"+{mib(after50 - minimal_hwm)}", "≤ +50 MiB",
            after50 - minimal_hwm <= limit, t["load"])
        row("    growth from turn 10 to turn 50", mib(after50 - after10), "", "", "≤ 1 MiB",
            after50 - after10 <= KIB, t["load"])

    # utime+stime counts whole 10 ms ticks; schedstat gives the same time in nanoseconds.
    # Run time from schedstat, summed over the program's threads, is exact to the
    # nanosecond; utime+stime counts whole 10 ms ticks, too coarse for a 20 ms budget, and
    # is shown beside it as a cross-check.
    idle = desk["idle_hidden"]
    row(f"6 idle CPU (schedstat, all threads), {idle['seconds']} s, panel hidden",
        f"{idle['cpu_ms']:.1f} ms", f"utime+stime: {idle['cpu_ms_ticks']:.0f} ms", "", "≤ 20 ms",
        idle["cpu_ms"] <= 20 and idle["panel_as_asked_throughout"], idle["load"])
    idle = desk["idle_shown"]
    share = idle["cpu_ms"] / (idle["seconds"] * 1000)
    row(f"  idle CPU, {idle['seconds']} s, panel shown (animation)",
        f"{idle['cpu_ms']:.1f} ms", f"utime+stime: {idle['cpu_ms_ticks']:.0f} ms",
        f"{share * 100:.2f} % of a core", "(reported)", idle["panel_as_asked_throughout"],
        idle["load"])

    wine_path = os.path.join(results, "wine.json")
    if os.path.exists(wine_path):
        with open(wine_path) as f:
            wine = json.load(f)["wine_start_up"]
        start_up_rows(row, wine, "7 start-up to first frame, the .exe under Wine",
                      "empty Win32 window under Wine")

    web_path = os.path.join(results, "web.json")
    if os.path.exists(web_path):
        with open(web_path) as f:
            web = json.load(f)
        load = round(statistics.median(web["load"]), 2)
        for kind, label in (("cold_ms", "cold, a fresh profile"),
                            ("warm_ms", "warm, the second visit")):
            v = statistics.median(r[kind] for r in web["game"])
            floor = statistics.median(r[kind] for r in web["floor"])
            row(f"8 page load to first frame, headless Chromium, {label} ({len(web['game'])} runs)",
                ms(v), f"floor page, a code-free .wasm as large: {ms(floor)}",
                f"{v / floor:.2f}", "≤ 1.3", v / floor <= 1.3, load)
        total = sum(f["bytes"] for f in web["transfer"].values())
        row("  bytes a first visit transfers (compressed, service worker's included)",
            f"{total / 1e6:.2f} MB", "", "", "≤ 2 MB", total <= 2e6, load)

    network_path = os.path.join(results, "web-network.json")
    if os.path.exists(network_path):
        with open(network_path) as f:
            networks = json.load(f)
        # Targets on a phone connection, for a start that shows the board; the slower
        # network and a preface start (which adds the fingerprint) are reported.
        for name, starts in networks.items():
            phone = name.startswith("1.6 Mbit/s")
            for kind, runs in starts.items():
                if not runs:
                    continue
                v = statistics.median(r["first_frame_ms"] for r in runs)
                size = statistics.median(r["bytes"] for r in runs)
                judged = phone and kind == "board"
                row(f"8 first frame, a first visit at {name}, {kind} start ({len(runs)} runs)",
                    ms(v), "", "", "≤ 3 s" if judged else "", v <= 3000 if judged else None, "")
                row(f"  bytes before that first frame", f"{size / 1e3:.0f} KB", "", "",
                    "≤ 400 KB" if judged else "", size <= 400e3 if judged else None, "")

    header = ("Figure", "Median", "Baseline", "Ratio", "Target", "Result", "Load")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda cells: "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main()
