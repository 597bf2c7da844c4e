"""How the page loads, checked in a browser through the Page interface (navigate, reload,
evaluate, wait_for), so the checks run in any engine with a driver.

`check_failure`: the game's module missing, cut short, replaced by a portal's page, or
never answered shows the Chinese failure page with 重试 in place of the loading screen,
never a game;
once the server is mended, 重试 loads a game that plays.

`check_pictures_later`: the first frame comes without the tile pictures and the logo, which
are asked for only once it is on the screen; a press of 开始
while they cannot be had shows so on the board, and a press there once the server is
mended deals the board: the press was kept, and nothing was pressed twice."""
import glob
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "e2e"))
from game_driver import FINGERPRINT, START, panel_shown  # noqa: E402
from game_page import FIRST_FRAME, GamePage  # noqa: E402
from site_server import SiteServer  # noqa: E402

FAILURE = "#stf-failure"
WAIT_NOTICE = ".stf-wait"
RETRY = "重试"
# What the failure page says of each fault, in part.
SAYS = {"missing": "网站送来的文件不对", "portal": "网站送来的文件不对", "cut": "网络连接中断了",
        "hang": "下载停住了"}

_TEXT_OF = """(() => { const e = document.querySelector(%s);
  return e ? e.innerText : null; })()"""
# Once the background files (the tile pictures, the logo) have been asked for: the first
# frame's mark and when each request began.
_BACKGROUND_STARTS = """(() => {
  const mark = performance.getEntriesByName(%s)[0];
  const asked = performance.getEntriesByType('resource')
      .filter(e => /\\/(pictures|logo)\\.[0-9a-f]{10}\\./.test(e.name));
  return mark && asked.length >= 2 ?
      [mark.startTime, asked.map(e => [e.name.split('/').pop(), e.startTime])] : null;
})()"""
_CLICK = """(() => { const b = document.querySelector(%s); if (!b) return false;
  b.click(); return true; })()"""


def site_path(server, pattern):
    """The site's path of the one file matching `pattern` (names carry their hash)."""
    found = glob.glob(os.path.join(server.root, pattern))
    assert len(found) == 1, f"the site has {len(found)} files like {pattern}"
    return os.path.relpath(found[0], server.root).replace(os.sep, "/")


def dismiss_if_shown(game):
    if panel_shown(game, game.snapshot()):
        game.click(*FINGERPRINT)
        game.wait_until(lambda shot: not panel_shown(game, shot), timeout=15)


def check_failure(browser, site_server, outdir):
    module = site_path(site_server, "shantufang.*.wasm")
    # A hung download is given up after 20 s without a byte.
    for fault in ("missing", "cut", "portal", "hang"):
        # A server of its own is an origin of its own: a device that has never been here,
        # whose offline copy cannot stand in for the broken file.
        with SiteServer(site_server.root) as server:
            failure_case(browser, server, module, fault, outdir)


def failure_case(browser, server, module, fault, outdir):
    """One fault of the module, met on a first visit, then mended."""
    page = browser.new_page()
    game = GamePage(page, server.url, outdir)
    server.break_file(module, fault)
    page.navigate(server.url)
    text = page.wait_for(_TEXT_OF % json.dumps(FAILURE), timeout=60,
                         what=f"the failure page for a module {fault}")
    print(f"module {fault}: {text!r}")
    assert SAYS[fault] in text, f"for a module {fault} the page says {text!r}"
    assert RETRY in text, "the failure page has no 重试"
    assert not page.evaluate(f"performance.getEntriesByName('{FIRST_FRAME}').length"), \
        "a game started from a broken module"
    assert page.evaluate("!document.getElementById('stf-loading')"), \
        "the loading screen stayed beside the failure"
    if fault == "missing":
        game.save("failure", area="viewport")
    # Mended: 重试 loads the game, which plays.
    server.mend()
    before = page.time_origin()
    assert page.evaluate(_CLICK % json.dumps(FAILURE + " button"))
    page.wait_new_mark(before, FIRST_FRAME, timeout=90)
    dismiss_if_shown(game)
    game.click(*START)
    page.wait_for("!!document.querySelector('[aria-label=\"回答\"]')", timeout=60,
                  what="the deal after 重试")
    print(f"module {fault}: after 重试 the game plays")
    if outdir:
        game.optimise_saved()


def check_pictures_later(browser, server, outdir):
    pictures = site_path(server, "pictures.*.bin")
    page = browser.new_page()
    game = GamePage(page, server.url, outdir)
    server.break_file(pictures, "missing")
    game.open()
    # The background files are asked for only once the first frame is on the screen: their
    # downloads, checks and decoding never hold it back.
    frame, asked = page.wait_for(_BACKGROUND_STARTS % json.dumps(FIRST_FRAME), timeout=60,
                                 what="the background files to be asked for")
    early = [(name, start) for name, start in asked if start < frame]
    assert not early, f"asked for before the first frame (at {frame:.0f} ms): {early}"
    dismiss_if_shown(game)
    # 开始 while the pictures cannot be had: the board says so, and the board is not dealt.
    game.click(*START)
    text = page.wait_for(
        f"(() => {{ const t = {_TEXT_OF % json.dumps(WAIT_NOTICE)}; "
        "return t && t.includes('没有载入') ? t : null; })()",
        timeout=60, what="the board's notice that the pictures did not come")
    print(f"pictures missing: the board says {text!r}")
    assert RETRY in text
    game.save("pictures-failed", area="viewport")
    assert not page.evaluate("!!document.querySelector('[aria-label=\"回答\"]')"), \
        "the board was dealt without its pictures"
    # Mended: a press on the notice fetches them, and the deal that was kept follows, once.
    server.mend()
    page.evaluate(_CLICK % json.dumps(WAIT_NOTICE + " button"))
    page.wait_for("!!document.querySelector('[aria-label=\"回答\"]') && "
                  f"!document.querySelector('{WAIT_NOTICE}')", timeout=90,
                  what="the kept deal once the pictures came")
    hidden = page.evaluate("document.querySelectorAll('[aria-label=\"开始\"]').length")
    assert hidden == 0, "the kept press dealt and answered at once"
    print("pictures mended: the kept press dealt the board")
    game.save("pictures-dealt", area="viewport")
    if outdir:
        game.optimise_saved()


def check_loading(browser, server, outdir):
    """On a slow connection (Chromium's network emulation, 400 kbit/s and 400 ms) the page
    shows the game's name, 正在载入… and a bar that moves, before the game's first frame;
    the first frame then takes its place."""
    page = browser.new_page()
    game = GamePage(page, server.url, outdir)
    page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 400,
                                                   "downloadThroughput": 400_000 / 8,
                                                   "uploadThroughput": 400_000 / 8})
    before = page.time_origin()
    page.navigate(server.url)
    shown = page.wait_for(
        "(() => { const l = document.getElementById('stf-loading'); const p ="
        " document.getElementById('stf-progress'); if (!l || !p || !(p.value > 0)) return null;"
        " return [l.querySelector('h1').innerText, l.innerText, p.value, p.max]; })()",
        timeout=60, what="the loading screen's progress")
    print(f"loading: {shown}")
    name, text, value, total = shown
    assert name == "闪图坊" and "正在载入" in text, f"the loading screen reads {text!r}"
    assert 0 < value < total, f"the bar stands at {value} of {total}"
    game.save("loading", area="viewport")
    page.wait_new_mark(before, FIRST_FRAME, timeout=120)
    assert page.evaluate("!document.getElementById('stf-loading')"), \
        "the loading screen stayed over the first frame"
    page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                   "downloadThroughput": -1,
                                                   "uploadThroughput": -1})
    if outdir:
        game.optimise_saved()


# What an old browser lacks, taken away before any of the page's scripts run.
_NO_WEBASSEMBLY = "delete window.WebAssembly;"
_NO_CONSTRUCTED_SHEETS = ("delete CSSStyleSheet.prototype.replaceSync;"
                          "delete CSSStyleSheet.prototype.replace;"
                          "delete Document.prototype.adoptedStyleSheets;")

# A browser that cannot make a response of a stream, to compile the module as it comes.
_NO_STREAM_RESPONSES = """(function() {
  var Plain = window.Response;
  window.Response = function(body, init) {
    if (body && typeof body.getReader === 'function') throw new TypeError('no stream bodies');
    return new Plain(body, init);
  };
  window.Response.prototype = Plain.prototype;
})();"""


def check_old_browser(browser, server, outdir):
    """A browser without WebAssembly is told so, in Chinese, with 重试; one without
    constructed style sheets (Safari before 16.4) plays as any other: the board in the
    middle of the page, the screen reader's layer invisible; one that cannot compile the
    module as it streams in starts the game from the checked bytes."""
    page = browser.new_page()
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": _NO_WEBASSEMBLY})
    page.navigate(server.url)
    text = page.wait_for(_TEXT_OF % json.dumps(FAILURE), timeout=60,
                         what="the failure page of a browser without WebAssembly")
    print(f"no WebAssembly: {text!r}")
    assert "浏览器太旧" in text and RETRY in text, f"the page says {text!r}"

    page = browser.new_page(1024, 768)
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": _NO_CONSTRUCTED_SHEETS})
    game = GamePage(page, server.url, None)
    game.open()
    left, top, width, height = game.canvas_rect()
    print(f"no constructed sheets: the canvas at ({left}, {top}), {width} x {height}")
    assert abs((left + width / 2) - 512) <= 1 and abs((top + height / 2) - 384) <= 1, \
        "the board is not in the middle of the page"
    colour = page.evaluate("getComputedStyle(document.querySelector('#controls > *')).color")
    assert colour == "rgba(0, 0, 0, 0)", f"the screen reader's layer shows, in {colour}"
    dismiss_if_shown(game)
    game.click(*START)
    page.wait_for("!!document.querySelector('[aria-label=\"回答\"]')", timeout=60,
                  what="the deal in a browser without constructed style sheets")

    page = browser.new_page()
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": _NO_STREAM_RESPONSES})
    page.navigate(server.url, mark=FIRST_FRAME, timeout=60)
    assert not page.evaluate(_TEXT_OF % json.dumps(FAILURE)), \
        "a browser that cannot compile a stream was told the game failed"
    print("no responses of streams: the game started from the checked bytes")


def check_no_loader(browser, server, outdir):
    """With the loader itself missing no script can say so: the loading screen, drawn by the
    page and its style sheet alone, tells after 25 s to check the network and reload, and
    never while the game loads normally."""
    page = browser.new_page()
    server.break_file(site_path(server, "boot.*.js"), "missing")
    started = time.monotonic()
    page.navigate(server.url)
    # Once the page has loaded its style sheet: before it, nothing hides the hint.
    page.wait_for("document.readyState === 'complete' && !!document.getElementById('stf-stuck')",
                  what="the loading screen, styled")
    shown = "getComputedStyle(document.getElementById('stf-stuck')).visibility === 'visible'"
    assert not page.evaluate(shown), "the hint showed at once"
    page.wait_for(shown, timeout=60, what="the hint that the page is stuck")
    waited = time.monotonic() - started
    text = page.evaluate("document.getElementById('stf-loading').innerText")
    print(f"no loader: after {waited:.1f} s the page says {text!r}")
    assert waited >= 20, f"the hint showed after {waited:.1f} s"
    assert "刷新页面" in text
    GamePage(page, server.url, outdir).save("stuck", area="viewport")
