#!/usr/bin/python3
"""The browser version's first frame on slow networks: in headless Chromium under its
network emulation (a phone connection's throughput and round-trip latency), a first visit
in a fresh profile, from a server on 127.0.0.1 that sends the precompressed copies.

Usage: web_network.py SITE_DIR [--out FILE.json] [--runs N]

For each network: the time from the start of the navigation to the game's first painted
frame (the user-timing mark stf-first-frame), and the bytes transferred before it: every
response of the page (its resource timing's transferSize: headers and the body as sent)
that had ended by the mark, the page and its fonts, script and module. What a first frame
does not need (the tile pictures, the logo) is fetched after the mark and not counted.
The median of the runs is reported, and the bytes of the first run by file."""
import argparse
import json
import os
import statistics
import sys
import urllib.parse

sys.dont_write_bytecode = True  # nothing written into the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from chromium import Chromium  # noqa: E402
from site_server import SiteServer  # noqa: E402

MARK = "stf-first-frame"
# name, throughput in bits per second, round-trip latency in ms
NETWORKS = (("1.6 Mbit/s, 150 ms", 1_600_000, 150), ("400 kbit/s, 400 ms", 400_000, 400))

# Resources that had ended by the first frame: [path, transferSize].
_BEFORE_FIRST_FRAME = """(() => {
  const mark = performance.getEntriesByName('%s')[0];
  const nav = performance.getEntriesByType('navigation')[0];
  const out = [[location.pathname, nav.transferSize]];
  for (const r of performance.getEntriesByType('resource'))
    if (r.responseEnd <= mark.startTime) out.push([new URL(r.name).pathname, r.transferSize]);
  return out;
})()""" % MARK


def first_visit(url, bits_per_second, latency_ms):
    with Chromium() as browser:
        page = browser.new_page()
        page.send("Network.emulateNetworkConditions", {
            "offline": False,
            "latency": latency_ms,
            "downloadThroughput": bits_per_second / 8,
            "uploadThroughput": bits_per_second / 8,
        })
        ms = page.navigate(url, mark=MARK, timeout=240)
        files = page.evaluate(_BEFORE_FIRST_FRAME)
        return ms, files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--out")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    results = {}
    with SiteServer(os.path.abspath(args.site)) as server:
        for name, bits, latency in NETWORKS:
            # Chance shows the preface two times in nine, and then the first frame waits for
            # the fingerprint too: the starts are told apart by whether it came before.
            starts = {"board": [], "preface": []}
            for _ in range(3 * args.runs):
                if len(starts["board"]) >= args.runs:
                    break
                ms, files = first_visit(server.url, bits, latency)
                kind = "preface" if any("fingerprint" in path for path, _ in files) else "board"
                starts[kind].append({"first_frame_ms": ms, "bytes": sum(n for _, n in files),
                                     "files": files})
            results[name] = starts
            for kind, runs in starts.items():
                if not runs:
                    continue
                times = [r["first_frame_ms"] for r in runs]
                totals = [r["bytes"] for r in runs]
                print(f"{name}, {kind} start: first frame {statistics.median(times):.0f} ms "
                      f"(runs {', '.join(f'{t:.0f}' for t in times)}), "
                      f"{statistics.median(totals):.0f} bytes before it")
                for path, size in sorted(runs[0]["files"], key=lambda f: -f[1]):
                    print(f"  {size:>9}  {urllib.parse.unquote(path)}")
    if args.out:
        with open(args.out, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
