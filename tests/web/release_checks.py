"""The offline copy and new releases, checked in a browser through the Page interface
(navigate, reload, evaluate, wait_for), so the checks run in any engine with a driver.

`check_broken`: a device that met a broken file (cut short, a portal's page, missing) on a
visit where the service worker installed or updated keeps no broken copy: once the server
is mended, the next load plays, and the caches hold only whole releases, every byte as the
release list has it.

`check_update`: a returning visitor gets a new release on the next load; a page of the
earlier release that stays open still reaches its files, and is offered the new one.

`check_slow_network`: a slow answer to the page's request still brings the new release; one
that never comes gives way to the kept page.

Each case is served from a server of its own, hence an origin of its own: a device that has
never seen the site. Release B is made from the sources of the built site (A) with a
changed footer, by make_site.py's own functions."""
import json
import os
import sys
import shutil
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import make_site  # noqa: E402
from game_page import CLIENT, FIRST_FRAME, GamePage  # noqa: E402
from site_server import SiteServer, site_path  # noqa: E402

FOOTER_B = "release B"
BANNER = "#stf-update"

# The site's caches, each as [[address, size, SHA-256 of the bytes]].
CACHES_JS = """(async () => {
  const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, '0')).join('');
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = [];
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = await crypto.subtle.digest('SHA-256', bytes);
      out[name].push([request.url, bytes.byteLength, hex(digest)]);
    }
  }
  return out;
})()"""

# The registration as the page sees it; `release` is what the active worker says it keeps,
# asked only while no other waits to take over: Chromium lets a waiting worker take over
# only once the active one has no event to handle, so a question in every poll would keep
# it waiting for ever.
WORKER_JS = """(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  if (!r) return {registered: false};
  const state = {registered: true, installing: !!r.installing, waiting: !!r.waiting,
                 active: r.active ? r.active.state : null, release: null};
  if (r.active && r.active.state === 'activated' && !r.installing && !r.waiting) {
    state.release = await new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(e.data && e.data.release);
      r.active.postMessage({type: 'stf-release?'}, [channel.port2]);
      setTimeout(() => resolve(null), 2000);
    });
  }
  return state;
})()"""

# Fetches each address as the page would and says what came: [status, size, SHA-256].
FETCH_JS = """(async (addresses) => {
  const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, '0')).join('');
  const out = {};
  for (const a of addresses) {
    try {
      const r = await fetch(a);
      const bytes = await r.arrayBuffer();
      out[a] = [r.status, bytes.byteLength, hex(await crypto.subtle.digest('SHA-256', bytes))];
    } catch (e) {
      out[a] = [0, 0, String(e)];
    }
  }
  return out;
})(%s)"""


# --- Releases ---------------------------------------------------------------------------


def site_sources(site):
    """What the site was made from, {logical name: bytes}, by the list beside the site
    folder."""
    listing = os.path.join(os.path.dirname(os.path.abspath(site)), "site-sources.txt")
    assert os.path.isfile(listing), f"no {listing} beside the site (build the target site)"
    return make_site.read_sources(make_site.read_pairs(["@" + listing]))


def release_of(site, sources):
    """The release list of a built site, read from its service worker."""
    with open(os.path.join(site, make_site.SERVICE_WORKER), encoding="utf-8") as f:
        worker = f.read()
    return make_site.read_release(worker, sources[make_site.SERVICE_WORKER].decode("utf-8"))


def make_release_b(sources, folder):
    """Release B: the sources of A with another footer, put together by make_site into
    `folder` (uncompressed: the server sends each file as it is). Returns its list."""
    page = sources[make_site.PAGE].decode("utf-8")
    assert "</footer>" in page, "index.html has no footer"
    changed = dict(sources)
    changed[make_site.PAGE] = page.replace("</footer>", f" {FOOTER_B}</footer>", 1).encode()
    files, release = make_site.build_site(changed)
    make_site.write_site(folder, files)
    return release


# --- What the browser holds -------------------------------------------------------------


def worker(page):
    return page.evaluate(WORKER_JS, await_promise=True)


def wait_worker(page, release, timeout=90):
    """Waits until the active worker keeps `release` and no other is being installed."""
    version = json.dumps(release["version"])
    page.wait_for(f"{WORKER_JS}.then(s => !s.installing && !s.waiting && s.release === {version})",
                  timeout=timeout, what=f"the service worker of release {version}")


def wait_settled(page, timeout=90):
    """Waits until no worker is being installed (a failed first install leaves none)."""
    page.wait_for(f"{WORKER_JS}.then(s => !s.installing && !s.waiting)", timeout=timeout,
                  what="the service worker's install to end")


def cached_releases(page, origin, releases):
    """Which releases the caches hold: each cache must be one of `releases` whole, every
    entry's bytes those of its list. Returns their versions, sorted."""
    held = page.evaluate(CACHES_JS, await_promise=True, timeout=120)
    found = []
    for name, entries in held.items():
        got = {urllib.parse.urlsplit(url).path.lstrip("/"): (size, digest)
               for url, size, digest in entries}
        matches = [r for r in releases
                   if got == {e["path"]: (e["size"], e["sha256"]) for e in r["files"].values()}]
        if not matches:
            wrong = {}
            for r in releases:
                listed = {e["path"]: (e["size"], e["sha256"]) for e in r["files"].values()}
                wrong[r["version"]] = sorted(p for p in set(got) | set(listed)
                                             if got.get(p) != listed.get(p))[:6]
            raise AssertionError(f"the cache {name} holds no whole release: the entries that "
                                 f"differ from each list: {wrong}")
        found.append(matches[0]["version"])
    return sorted(found)


ONE_CACHE = f"{CACHES_JS}.then(out => Object.keys(out).length === 1)"


def plays(game):
    """The page has painted its first frame and the canvas shows the board."""
    game.wait_until(lambda shot: len(set(shot.pixels((0, 0) + CLIENT))) > 20, timeout=30)


def footer(page):
    return page.evaluate("(document.querySelector('footer') || {}).textContent || ''")


# --- The checks ---------------------------------------------------------------------------

# What a visit meets: the file (by its logical name), the fault, how many good answers go
# out first (1: the page's own load has it whole, the worker's download does not), and
# when: on a first visit (the worker's first install, or the page itself when it meets the
# fault first and cannot start), or on the update to release B.
BROKEN_CASES = [
    ("shantufang.wasm", "cut", 0, "first"),
    ("shantufang.wasm", "cut", 1, "first"),
    ("shantufang.wasm", "portal", 1, "first"),
    ("pictures.bin", "missing", 0, "first"),
    ("boot.js", "portal", 1, "update"),
    ("index.html", "cut", 1, "update"),
]

STARTED_OR_FAILED = (f"performance.getEntriesByName({json.dumps(FIRST_FRAME)}).length > 0 ? "
                     "'started' : document.getElementById('stf-failure') ? 'failed' : null")


def settled_releases(page, origin, releases, timeout=60):
    """The releases the caches hold (as cached_releases) once the install under way has
    ended. The server's log cannot tell the worker's request for the broken file from the
    page's own, so a cache may still be filling when the fault has been met: a cache that is
    not a whole release is looked at again until `timeout`, and only then is an error."""
    deadline = time.monotonic() + timeout
    while True:
        wait_settled(page)
        try:
            return cached_releases(page, origin, releases)
        except AssertionError:
            if time.monotonic() > deadline:
                raise
        time.sleep(0.2)


def wait_worker_met(server, path, since, timeout=90):
    """Waits until a service worker was fetched (registered or updated) and then `path`
    was answered broken: the worker's install met the fault, or is about to (the page's
    own request for a background file may be the one answered)."""
    deadline = time.monotonic() + timeout
    while True:
        log = server.requests()[since:]
        scripts = [i for i, r in enumerate(log)
                   if site_path(r["path"]) == make_site.SERVICE_WORKER and r["status"] == 200]
        if scripts and any(r.get("fault") and site_path(r["path"]) == path
                           for r in log[scripts[0]:]):
            return
        assert time.monotonic() < deadline, f"no service worker met the broken {path}"
        time.sleep(0.05)


def check_broken(browser, server, outdir):
    """For each case of BROKEN_CASES on a device new to the site: the broken file leaves no
    copy behind (a failed first install no worker and no cache, a failed update the earlier
    release alone, a page that could not start no worker at all), and once the server is
    mended, the next load plays and the worker keeps the release whole and checked."""
    site = server.root
    sources = site_sources(site)
    a = release_of(site, sources)
    folder = tempfile.mkdtemp(prefix="stf-release-b-")
    try:
        b = make_release_b(sources, folder)
        for name, fault, after, when in BROKEN_CASES:
            label = f"{name} {fault} after {after} good answers, {when} visit"
            with SiteServer(site) as own:
                page = browser.new_page()
                game = GamePage(page, own.url)
                release = a
                if when == "update":
                    game.open()
                    wait_worker(page, a)
                    own.publish(folder)
                    release = b
                path = release["files"][name]["path"]
                own.break_file(path, fault, after)
                since = len(own.requests())
                if when == "update":
                    page.reload(mark=FIRST_FRAME)
                else:
                    page.navigate(own.url)
                outcome = page.wait_for(STARTED_OR_FAILED, timeout=90,
                                        what="the page to start or to say it did not")
                if outcome == "started":
                    wait_worker_met(own, path, since)
                else:
                    assert after == 0, f"{label}: the page did not start"
                kept = settled_releases(page, own.url, [a, b])
                wait_settled(page)
                state = worker(page)
                if when == "first":
                    # (Firefox may keep the registration a while, with no worker in it.)
                    assert not state.get("active"), f"{label}: a worker stayed: {state}"
                    assert kept == [], f"{label}: the caches hold {kept}"
                else:
                    assert state["release"] == a["version"], f"{label}: the worker is {state}"
                    assert kept == [a["version"]], f"{label}: the caches hold {kept}"
                own.mend()
                game.reload()
                plays(game)
                if when == "update":
                    assert footer(page).endswith(FOOTER_B), f"{label}: the page is not B's"
                wait_worker(page, release)
                page.wait_for(ONE_CACHE, timeout=30, what="the earlier release's cache to go")
                kept = cached_releases(page, own.url, [a, b])
                assert kept == [release["version"]], f"{label}: mended, the caches hold {kept}"
                # The worker that took over keeps what the page runs: nothing to offer.
                assert not page.evaluate(f"!!document.querySelector({json.dumps(BANNER)})"), \
                    f"{label}: the page runs the worker's release, yet is offered a new one"
                print(f"{label}: the page {outcome}, no broken copy kept; mended, the next "
                      f"load played and the worker keeps release {kept[0]} whole")
                page.navigate("about:blank")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_update(browser, server, outdir):
    """Two tabs run release A under its worker; B is published. One reload brings B to
    the second tab; the worker of B takes over; the first tab, still A, reaches every file
    of A (though the server has B alone) and is offered B with 新版本已就绪, the second
    is not; its button loads B, and the caches keep B alone, whole."""
    site = server.root
    sources = site_sources(site)
    a = release_of(site, sources)
    folder = tempfile.mkdtemp(prefix="stf-release-b-")
    try:
        b = make_release_b(sources, folder)
        hashed = {name: e for name, e in a["files"].items() if e["path"] != name}
        gone = sorted(e["path"] for e in hashed.values()
                      if not os.path.exists(os.path.join(folder, e["path"])))
        assert gone, "release B has every file of A under the same name"
        old = GamePage(browser.new_page(), server.url)
        old.open()
        wait_worker(old.page, a)
        assert cached_releases(old.page, server.url, [a, b]) == [a["version"]]
        new = GamePage(browser.new_page(), server.url)
        new.open()
        assert not footer(new.page).endswith(FOOTER_B)

        server.publish(folder)
        ms = new.reload()
        assert footer(new.page).endswith(FOOTER_B), f"after one reload the page is not B's: " \
                                                    f"{footer(new.page)!r}"
        print(f"one reload brought release B (first frame after {ms:.0f} ms)")
        plays(new)
        wait_worker(new.page, b)
        old.page.wait_for(f"!!document.querySelector({json.dumps(BANNER)})", timeout=30,
                          what="the page of A to offer the new release")
        text = old.page.evaluate(f"document.querySelector({json.dumps(BANNER)}).textContent")
        assert "新版本已就绪" in text and "载入新版本" in text, f"the banner reads {text!r}"
        assert not new.page.evaluate(f"!!document.querySelector({json.dumps(BANNER)})"), \
            "the page of B is offered a new release"

        # The page of A still reaches its files, those the server no longer has too.
        addresses = {urllib.parse.urljoin(server.url, e["path"]): e for e in hashed.values()}
        got = old.page.evaluate(FETCH_JS % json.dumps(sorted(addresses)), await_promise=True,
                                timeout=120)
        wrong = {address: got.get(address) for address, e in addresses.items()
                 if got.get(address) != [200, e["size"], e["sha256"]]}
        assert not wrong, f"the page of A got its files as {wrong}"
        assert sorted(cached_releases(old.page, server.url, [a, b])) == sorted(
            [a["version"], b["version"]]), "the worker let go of A while a page runs it"
        print(f"the page of A reached its {len(hashed)} files, among them those only its "
              f"release has: {', '.join(gone)}")

        before = old.page.evaluate("performance.timeOrigin")
        old.page.evaluate(f"document.querySelector({json.dumps(BANNER)} + ' button').click()")
        # A tab in the background paints no frame: its new document is what tells.
        old.page.wait_for(f"performance.timeOrigin !== {json.dumps(before)} && "
                          f"document.readyState === 'complete'", timeout=90,
                          what="载入新版本 to load the page again")
        assert footer(old.page).endswith(FOOTER_B), "载入新版本 did not bring release B"
        old.page.wait_for(ONE_CACHE, timeout=30, what="the cache of A to go once no page runs A")
        assert cached_releases(old.page, server.url, [a, b]) == [b["version"]]
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# How the page's own request goes on a returning visit once B is published, and which
# release the visitor gets: one that is merely slow brings B; one that never answers
# falls back to the kept page of A, and the game plays.
SLOW_CASES = [("slow", FOOTER_B), ("hang", None)]


def check_slow_network(browser, server, outdir):
    """A returning visitor on a slow network gets the new release (the page waits for an
    answer that takes a while); on one where the page's request hangs, the worker serves
    the kept page after a short wait and the game plays, never a blank page."""
    site = server.root
    sources = site_sources(site)
    a = release_of(site, sources)
    folder = tempfile.mkdtemp(prefix="stf-release-b-")
    try:
        make_release_b(sources, folder)
        for fault, expected in SLOW_CASES:
            with SiteServer(site) as own:
                game = GamePage(browser.new_page(), own.url)
                game.open()
                wait_worker(game.page, a)
                own.publish(folder)
                own.break_file(make_site.PAGE, fault)
                ms = game.reload(timeout=60)
                plays(game)
                got = footer(game.page)
                if expected:
                    assert got.endswith(expected), f"{fault}: the page is {got!r}, not B's"
                else:
                    assert not got.endswith(FOOTER_B), f"{fault}: the page is B's"
                assert own.faults_served(make_site.PAGE), f"{fault}: the page was not asked for"
                print(f"the page's request {fault}: {'B' if expected else 'the kept page of A'}"
                      f", first frame after {ms:.0f} ms")
                own.mend()
                game.page.navigate("about:blank")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
