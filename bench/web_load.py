#!/usr/bin/python3
"""The browser version's load: time from the start of the navigation to the game's first
painted frame (the page's user-timing mark stf-first-frame), in headless Chromium from a
server on 127.0.0.1, against a floor page; and the bytes a first visit transfers.

Usage: web_load.py SITE_DIR --out FILE.json [--runs N]

Cold: a fresh profile (no cache, no service worker). Warm: the second visit in the same
profile, once the first visit's service worker has taken the site into its cache. The
game and the floor take turns, each run in fresh profiles of their own, on servers of
their own (separate origins).

The floor page fetches the game's own module, served precompressed as the site serves it,
and compiles it as it streams in (what any page that runs that code pays), then paints one
frame on a canvas of the window's size and marks it. The game adds its loader and script,
its fonts, its module's instantiation and start, and its first frame. (The large
pictures are files of their own, fetched after the first frame: neither page waits for
them.)

The transfer is every response's encodedDataLength (Network.loadingFinished: headers and
the body as sent, compressed) on the first visit, the page's own requests and those of its
service worker (attached as it starts, before it fetches anything), counted once: a
response the service worker gave the page is counted where it came from the network.
Files are counted under their source names (shantufang.wasm), whatever hash their names in
the site carry, as the release list in the site's sw.js maps them."""
import argparse
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.dont_write_bytecode = True  # nothing written into the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "web"))
import make_site  # noqa: E402
from chromium import Chromium  # noqa: E402
from site_server import SiteServer  # noqa: E402

MARK = "stf-first-frame"
MODULE = "shantufang.wasm"
CLIENT = (576, 682)

FLOOR_HTML = """<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>floor</title>
</head>
<body>
<div id="stage"></div>
<script src="floor.js"></script>
</body>
</html>
"""

# Fetches and compiles the game's own module as it streams in, as any page that runs it
# must, paints one frame and marks it when it is shown.
FLOOR_JS = """(function() {
  var canvas = document.createElement('canvas');
  canvas.width = %d;
  canvas.height = %d;
  document.getElementById('stage').appendChild(canvas);
  WebAssembly.compileStreaming(fetch('floor.wasm')).then(function(module) {
    var ctx = canvas.getContext('2d');
    ctx.fillStyle = 'rgb(240,240,240)';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    if (!WebAssembly.Module.exports(module).length) throw new Error('no module');
    // Marked as the game marks its first frame: at the next animation frame, when the
    // frame drawn is shown.
    requestAnimationFrame(function() {
      performance.mark('%s');
    });
  });
})();
""" % (CLIENT[0], CLIENT[1], MARK)


def precompress(path):
    """The site's precompressed copies beside a file: gzip -9 and brotli at its best."""
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    if shutil.which("brotli"):
        subprocess.run(["brotli", "-f", "-q", "11", "-o", path + ".br", path], check=True)


def site_paths(site):
    """The site's paths of its files by their source names, from the release list the build
    wrote into its service worker (the template is this tree's web/sw.js)."""
    with open(os.path.join(site, make_site.SERVICE_WORKER), encoding="utf-8") as f:
        worker = f.read()
    with open(os.path.join(HERE, "..", "web", make_site.SERVICE_WORKER), encoding="utf-8") as f:
        template = f.read()
    try:
        release = make_site.read_release(worker, template)
    except ValueError:
        sys.exit(f"web_load.py: {site} was made from another web/sw.js (build the site again)")
    return {name: entry["path"] for name, entry in release["files"].items()}


def make_floor(site, folder, module_path):
    with open(os.path.join(site, module_path), "rb") as f:
        module = f.read()
    # Its code is what every page that runs it compiles: the floor compiles the very bytes.
    wasm = module
    for name, content in (("index.html", FLOOR_HTML.encode()), ("floor.js", FLOOR_JS.encode()),
                          ("floor.wasm", wasm)):
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(content)
        precompress(path)
    # Whether the site ships a brotli copy decides whether the floor gets one.
    if not os.path.exists(os.path.join(site, module_path + ".br")):
        for name in ("index.html", "floor.js", "floor.wasm"):
            os.remove(os.path.join(folder, name + ".br"))
    return len(wasm)


def watch_workers(connection, page_session, since, stop):
    """Enables the network events in each worker the page starts (attached paused, before
    it runs) and lets it run."""
    seen = set()
    while not stop.is_set():
        try:
            params = connection.wait_event(
                "Target.attachedToTarget", page_session, since,
                lambda p: p["sessionId"] not in seen, timeout=0.2)
        except TimeoutError:
            continue
        seen.add(params["sessionId"])
        session = params["sessionId"]
        try:
            # A paused worker answers Network.enable only once it runs; the command is
            # taken in order, before the worker's first fetch.
            enabled = connection.post("Network.enable", session=session)
            connection.send("Runtime.runIfWaitingForDebugger", session=session)
            connection.answer(enabled)
        except Exception as e:
            print(f"web_load.py: a worker's network events are missing: {e}", file=sys.stderr)


def transfers(connection, since, names):
    """Per file (its source name by `names`, {path in the site: name}, else its path):
    bytes (encodedDataLength), how many responses, their encodings; from every session's
    network events since `since`, leaving out responses a service worker or a cache gave."""
    served_otherwise = set()
    encodings = {}
    urls = {}
    for sid, name, params in connection.events_since(since):
        if name == "Network.requestWillBeSent":
            urls[(sid, params["requestId"])] = params["request"]["url"]
        elif name == "Network.responseReceived":
            r = params["response"]
            key = (sid, params["requestId"])
            urls.setdefault(key, r["url"])
            if r.get("fromServiceWorker") or r.get("fromDiskCache") or r.get("fromPrefetchCache"):
                served_otherwise.add(key)
            headers = {k.lower(): v for k, v in r.get("headers", {}).items()}
            encodings[key] = (r["status"], headers.get("content-encoding", "identity"))
    files = {}
    for sid, name, params in connection.events_since(since):
        if name != "Network.loadingFinished":
            continue
        key = (sid, params["requestId"])
        if key in served_otherwise or key not in urls:
            continue
        path = urllib.parse.urlsplit(urls[key]).path.lstrip("/") or "index.html"
        entry = files.setdefault(names.get(path, path),
                                 {"bytes": 0, "responses": 0, "encodings": []})
        entry["bytes"] += int(params["encodedDataLength"])
        entry["responses"] += 1
        status, coding = encodings.get(key, (None, "?"))
        entry["encodings"].append(f"{status} {coding}")
    return files


def visit_twice(url, names=None):
    """A cold and a warm visit in one fresh profile: their times (ms) and whether a service
    worker served the second; or, given the site's `names` ({path: source name}), the first
    visit alone and what it transferred."""
    with Chromium() as browser:
        connection = browser.connection
        page = browser.new_page()
        stop = threading.Event()
        since = connection.mark()
        if names is not None:
            page.send("Network.enable")
            page.send("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": True,
                                               "flatten": True})
            watcher = threading.Thread(target=watch_workers,
                                       args=(connection, page.session, since, stop), daemon=True)
            watcher.start()
        cold = page.navigate(url, mark=MARK, timeout=120)
        # A visitor comes back later: by then the service worker, if any, has taken the
        # site into its cache.
        page.wait_for("navigator.serviceWorker.getRegistration().then(r => !r || (!!r.active &&"
                      " r.active.state === 'activated' && !r.installing && !r.waiting))",
                      timeout=60, what="the service worker to settle")
        time.sleep(0.5)
        if names is not None:
            # Only the first visit is measured: a worker started later would wait for a
            # debugger nobody lets it run for.
            stop.set()
            return cold, None, None, transfers(connection, since, names)
        page.navigate("about:blank")
        warm = page.navigate(url, mark=MARK, timeout=120)
        controlled = page.evaluate("!!navigator.serviceWorker.controller")
        return cold, warm, controlled, None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--out", required=True)
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, make_site.SERVICE_WORKER)):
        sys.exit(f"web_load.py: {site} holds no site (build the web preset's site)")
    paths = site_paths(site)

    floor_dir = tempfile.mkdtemp(prefix="stf-floor-")
    try:
        wasm_size = make_floor(site, floor_dir, paths[MODULE])
        results = {"game": [], "floor": [], "load": [], "wasm_bytes": wasm_size}
        with SiteServer(site) as game_server, SiteServer(floor_dir) as floor_server:
            _, _, _, files = visit_twice(game_server.url,
                                         {path: name for name, path in paths.items()})
            results["transfer"] = files
            results["server_bytes"] = sum(r["bytes"] for r in game_server.requests())
            for run in range(args.runs):
                results["load"].append(os.getloadavg()[0])
                for key, server in (("game", game_server), ("floor", floor_server)):
                    cold, warm, controlled, _ = visit_twice(server.url)
                    results[key].append({"cold_ms": cold, "warm_ms": warm,
                                         "warm_by_service_worker": controlled})
                print(f"web_load.py: run {run + 1}: game {results['game'][-1]['cold_ms']:.0f} / "
                      f"{results['game'][-1]['warm_ms']:.0f} ms, floor "
                      f"{results['floor'][-1]['cold_ms']:.0f} / "
                      f"{results['floor'][-1]['warm_ms']:.0f} ms", file=sys.stderr)
    finally:
        shutil.rmtree(floor_dir, ignore_errors=True)

    for kind in ("cold_ms", "warm_ms"):
        game = statistics.median(r[kind] for r in results["game"])
        floor = statistics.median(r[kind] for r in results["floor"])
        print(f"{kind}: game {game:.1f}, floor {floor:.1f}, ratio {game / floor:.2f}")
    total = sum(f["bytes"] for f in results["transfer"].values())
    print(f"first visit transfers {total} bytes:")
    for path, f in sorted(results["transfer"].items(), key=lambda kv: -kv[1]["bytes"]):
        print(f"  {f['bytes']:>9}  {path} ({', '.join(f['encodings'])})")
    with open(args.out, "w") as f:
        json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
