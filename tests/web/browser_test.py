#!/usr/bin/python3
"""The game's page played in a browser, served from 127.0.0.1 as a school's web server
would serve the site folder.

  browser_test.py [--engine chromium|firefox|webkit] CHECK SITE_DIR [OUTPUT_DIR]

CHECK is one of the checks below; the engine is headless Chromium unless named. Each check
starts its own browser with a fresh profile and its own server, plays through the page's
pointer (the mouse, or a finger by touch events) at the window's client coordinates mapped
onto the canvas, waits on what the canvas shows (never on time), and fails on any script
error or refused request the page reports. With OUTPUT_DIR, screenshots of each phase are
saved in its folder of the engine's name at one pixel per CSS pixel.

A check that needs what an engine's driver cannot give is skipped there with the reason
(exit status 77); those that use Chromium's own protocol (device emulation, the
accessibility tree) run in Chromium only."""
import json
import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
try:
    import websockets  # noqa: F401
except ImportError:
    sys.exit("browser_test.py: run it with Debian's /usr/bin/python3 and python3-websockets "
             "(scripts/install-deps web installs it)")
from game_page import CLIENT, FIRST_FRAME, SIZES, GamePage  # noqa: E402
from site_server import SiteServer  # noqa: E402
from game_driver import (AGREEMENT, FINGERPRINT, FINGERPRINT_BOX, SIZE_LIST, START,  # noqa: E402
                         panel_shown, play_turn, tile_rect)
from xsession import require, source_text  # noqa: E402
from load_checks import (check_failure, check_loading, check_no_loader,  # noqa: E402
                         check_old_browser, check_pictures_later)
from release_checks import (check_broken, check_slow_network, check_update,  # noqa: E402
                            release_of, site_sources)

EXIT_TITLE = source_text("names/texts.h", "exit_title")
EXIT_QUESTION = source_text("names/texts.h", "exit_question")
ENDED = "游戏已结束。"
AGAIN = "再玩一次"
PREFACE_TRIES = 60  # the panel shows two times in nine


def dismiss_if_shown(game):
    """Presses the fingerprint when chance showed the preface, and waits until it has gone."""
    if panel_shown(game, game.snapshot()):
        game.click(*FINGERPRINT)
        game.wait_until(lambda shot: not panel_shown(game, shot), timeout=15)


def open_with_panel(game):
    """Opens the page, then reloads it until chance shows the preface panel."""
    game.open()
    for attempt in range(1, PREFACE_TRIES + 1):
        if panel_shown(game, game.snapshot()):
            print(f"the panel showed at visit {attempt}")
            return
        game.reload()
    raise AssertionError(f"the panel did not show in {PREFACE_TRIES} visits")


# --- the checks ---------------------------------------------------------------------------


def check_canvas(browser, server, outdir):
    """Where the window just fits (800 × 700) the canvas is the client area's 576 × 682 CSS
    pixels; a 1024 × 768 laptop, a 1366 × 768 one, a 1920 × 1080 projector and a 3840 ×
    2160 whiteboard get the largest board that fits, in eighths above the window's size.
    Always wholly in view, with the window's proportions, its backing store whole device
    pixels that its CSS size shows one to one (sharp)."""
    for width, height, ratio in ((800, 700, 1), (1024, 768, 1), (1024, 768, 2), (1366, 768, 1),
                                 (1920, 1080, 1), (3840, 2160, 1)):
        page = browser.new_page(width, height, scale=ratio)
        game = GamePage(page, server.url, outdir if (width, ratio) == (800, 1) else None)
        game.open()
        left, top, w, h = game.canvas_rect()
        store = page.evaluate("[document.getElementById('game').width,"
                              " document.getElementById('game').height]")
        print(f"{width} x {height} at ratio {ratio}: canvas {w} x {h} CSS px at ({left}, {top}),"
              f" backing store {store[0]} x {store[1]}")
        assert left >= 0 and top >= 0 and left + w <= width and top + h <= height, \
            "the canvas leaves the viewport"
        fit = min(width / CLIENT[0], height / CLIENT[1])
        scale = int(fit * 8) / 8
        assert scale >= 1, "every viewport here holds the window"
        # Whole device pixels, halves rounded up as the page rounds them.
        whole = [int(n * scale * ratio + 0.5) for n in CLIENT]
        assert store == whole, \
            f"at scale {scale} the backing store is {store}"
        assert abs(w * ratio - store[0]) < 0.01 and abs(h * ratio - store[1]) < 0.01, \
            f"the canvas shows its {store} pixels at {w} x {h} CSS px"
        # An eighth larger would not fit: the largest board that does.
        assert CLIENT[0] * (scale + 0.125) > width or CLIENT[1] * (scale + 0.125) > height
        # The page's own furniture: its language and its title.
        lang, title = page.evaluate("[document.documentElement.lang, document.title]")
        assert lang == "zh-CN", f"the page's language is {lang!r}"
        assert title.startswith("闪图坊"), f"the page's title is {title!r}"
        dismiss_if_shown(game)
        game.save("start")
        game.optimise_saved()
        page.close()


def check_play(browser, server, outdir):
    """A whole turn at 3x3 and at 6x6 with the mouse: the size picked in the list, the deal
    by 开始, the answer, tiles pressed until the verdict turns red."""
    game = GamePage(browser.new_page(), server.url, outdir)
    game.open()
    dismiss_if_shown(game)
    for n, item in ((3, 0), (6, 3)):
        game.pick_size(item)
        wrong = play_turn(game, n, outdir)
        print(f"{n}x{n} by mouse: solved after {wrong} wrong guesses")
    game.optimise_saved()


def check_touch(browser, server, outdir):
    """One whole turn played by a finger (touch events), the size list included: every
    press the page saw came from a finger."""
    page = browser.new_page(1280, 1024, touch=True)
    game = GamePage(page, server.url, outdir and os.path.join(outdir, "touch"), pointer="touch")
    game.open()
    page.evaluate("(window.seenPointers = new Set(), addEventListener('pointerdown',"
                  " e => seenPointers.add(e.pointerType), true), true)")
    dismiss_if_shown(game)
    game.pick_size(1)
    wrong = play_turn(game, 4, game.outdir)
    print(f"4x4 by touch: solved after {wrong} wrong guesses")
    seen = page.evaluate("[...seenPointers]")
    assert seen == ["touch"], f"the presses came from {seen}"
    game.optimise_saved()


def check_preface(browser, server, outdir):
    """The preface when chance shows it: the fingerprint animates and shows the hand pointer;
    clearing the agreement asks the exit question (是 focused, modal); Esc answers 否 and the
    game stays with its panel; Space asks again and 是 ends the game, leaving the quiet ended
    message, whose 再玩一次 starts the game again; on another visit a press on the
    fingerprint removes the panel after the game's half-second pause."""
    page = browser.new_page()
    game = GamePage(page, server.url, outdir)
    open_with_panel(game)
    game.save("preface")
    first = game.pixels(game.snapshot(), FINGERPRINT_BOX)
    game.wait_until(lambda shot: game.pixels(shot, FINGERPRINT_BOX) != first, timeout=5)

    game.move(*FINGERPRINT)
    page.wait_for("document.getElementById('game').style.cursor.startsWith('url(')",
                  timeout=5, what="the hand pointer over the fingerprint")
    game.save("preface-logo")

    game.click(*AGREEMENT)
    title, text, buttons, focused, modal = game.wait_question()
    print(f"the question: {title} {text} {buttons}, focused {focused}")
    assert (title, text) == (EXIT_TITLE, EXIT_QUESTION), f"the question reads {title} {text}"
    assert [b[:1] for b in buttons] == ["是", "否"], f"its buttons are {buttons}"
    assert focused and focused.startswith("是"), f"{focused} has the focus, not 是"
    assert modal == "true", "the question is not modal"
    game.save("question")
    page.key("Escape")
    page.wait_for("!document.querySelector('[role=alertdialog]')", timeout=10,
                  what="Esc to close the question")
    shot = game.wait_until(lambda s: panel_shown(game, s), timeout=10)
    assert panel_shown(game, shot), "the panel went after 否"
    assert page.evaluate("!!document.getElementById('game')"), "否 ended the game"
    game.save("after-no")

    # The keyboard is the game's again once the question has gone, with no click: Space on
    # the agreement box (focused by the press) clears it again and the question returns.
    page.key(" ")
    game.wait_question()
    game.press_button("是")
    page.wait_for("(() => { const s = document.querySelector('#stage [role=status]');"
                  f" return s && s.textContent === {json.dumps(ENDED)}; }})()",
                  timeout=15, what="the ended message")
    assert not page.evaluate("!!document.getElementById('game')"), "the canvas stayed"
    width, height = page.evaluate("[innerWidth, innerHeight]")
    game.save("ended", area=((width - CLIENT[0]) / 2, (height - CLIENT[1]) / 2) + CLIENT)
    before = page.time_origin()
    game.press_button(AGAIN)
    page.wait_new_mark(before, FIRST_FRAME, timeout=90)
    print("是 ended the game; 再玩一次 started it again")

    open_with_panel(game)
    # Timed from before the press is sent: the click's own round trip, longer on a busy
    # host, must not count against the half second the panel waits.
    pressed = time.monotonic()
    game.click(*FINGERPRINT)
    game.wait_until(lambda shot: not panel_shown(game, shot), timeout=15)
    waited = time.monotonic() - pressed
    assert 0.45 <= waited < 3.0, f"the panel went {waited:.2f} s after the press"
    print(f"the fingerprint removed the panel {waited:.2f} s after the press")
    game.save("dismissed")
    game.optimise_saved()


def ax_texts(nodes):
    """Each node of an accessibility tree as (role, name, the text of its subtree)."""
    by_id = {n["nodeId"]: n for n in nodes}

    def text(node):
        own = node.get("name", {}).get("value", "") if node.get("role", {}).get("value") in (
            "StaticText", "text") else ""
        return own + "".join(text(by_id[c]) for c in node.get("childIds", []) if c in by_id)

    return [(n.get("role", {}).get("value"), n.get("name", {}).get("value", ""), text(n))
            for n in nodes if not n.get("ignored")]


def check_accessibility(browser, server, outdir):
    """Chromium's accessibility tree names the controls as the model exposes them: the button
    开始, the size list by its current size, the verdict as a status that reads 选择正确 once
    a turn is solved, and the button as 回答 while the next deal waits for the answer (the
    verdict cleared), after one Space on the mirror's 开始 dealt the board, once. The size
    list's items are options of a listbox that shows while the list is open."""
    page = browser.new_page()
    game = GamePage(page, server.url, None)
    game.open()
    dismiss_if_shown(game)

    def has(tree, role, name=None, text=None):
        return any(r == role and (name is None or n == name) and (text is None or text in t)
                   for r, n, t in tree)

    tree = ax_texts(page.accessibility_tree())
    assert has(tree, "button", "开始"), f"no button 开始 in {tree}"
    assert has(tree, "combobox", "3x3"), f"no size list named 3x3 in {tree}"
    assert not has(tree, "status", text="选择"), f"a verdict before any turn in {tree}"

    # The list's items, as a reader meets them: its click opens the list, whose listbox
    # holds the four sizes with the current one selected; a click on an option picks it.
    def pick(option):
        page.evaluate("document.querySelector('#controls [role=combobox]').click()")
        page.wait_for("!!document.querySelector('#controls [role=listbox]:not([hidden])')",
                      timeout=10, what="the list's items to show")
        listed = ax_texts(page.accessibility_tree())
        # The current item's option lies over its drawn row, highlighted as the list opens.
        top, height, device_height = game.list_rows()
        left, list_top, _, list_height = game.list_rect()
        css = list_height / device_height
        current = page.evaluate(
            "(() => { const o = document.querySelector('#controls [role=option]"
            "[aria-selected=true]'); const r = o.getBoundingClientRect();"
            " return [r.top, r.height]; })()")
        drawn = [list_top + top * css, height * css]
        assert all(abs(a - b) <= 1.5 for a, b in zip(current, drawn)), \
            f"the current item's option lies at {current}, its row is drawn at {drawn}"
        page.evaluate(f"document.querySelectorAll('#controls [role=option]')[{option}].click()")
        page.wait_for("!!document.querySelector('#controls [role=listbox][hidden]')",
                      timeout=10, what="the list to close after the pick")
        return listed

    listed = pick(2)
    options = [n or t for r, n, t in listed if r == "option"]
    assert options == ["3x3", "4x4", "5x5", "6x6"], f"the list's options: {options} in {listed}"
    tree = ax_texts(page.accessibility_tree())
    assert has(tree, "combobox", "5x5"), f"the pick of 5x5 did not name the list: {tree}"
    assert not any(r == "option" for r, n, t in tree), f"options of a closed list: {tree}"
    selected = page.evaluate("[...document.querySelectorAll('#controls [role=option]')]"
                             ".filter(e => e.getAttribute('aria-selected') === 'true')"
                             ".map(e => e.textContent)")
    assert selected == ["5x5"], f"the selected option after the pick: {selected}"
    pick(0)
    print(f"the list's options {options} are picked from its listbox")
    play_turn(game, 3)
    page.wait_for("[...document.querySelectorAll('#controls [role=status]')]"
                  ".some(e => e.textContent === '选择正确')", timeout=10,
                  what="the verdict in the mirror")
    tree = ax_texts(page.accessibility_tree())
    assert has(tree, "button", "开始"), f"no button 开始 after the turn in {tree}"
    verdicts = [(r, n, t) for r, n, t in tree if r == "status" and "选择正确" in (n + t)]
    assert verdicts, f"no status reads the verdict 选择正确 in {tree}"
    print(f"the tree names 开始, the size list and the verdict {verdicts[0]}")

    # As a screen reader presses it: Space on the mirror's focused 开始 deals once; pressed
    # twice (the board's own key handler too) it would answer at once, the pictures hidden.
    page.evaluate("document.querySelector('#controls [aria-label=\"开始\"]').focus()")
    game.key(" ")
    game.wait_until(lambda s: all(len(set(s.pixels(tile_rect(3, i)))) > 20 for i in range(1, 10)))
    time.sleep(0.5)
    page.wait_for("[...document.querySelectorAll('#controls [role=button]')]"
                  ".some(e => e.getAttribute('aria-label') === '回答')", timeout=10,
                  what="the button to be named 回答")
    tree = ax_texts(page.accessibility_tree())
    assert has(tree, "button", "回答"), f"no button 回答 during the deal in {tree}"
    assert not any(r == "status" and "选择正确" in (n + t) for r, n, t in tree), \
        f"the verdict stayed through the new deal in {tree}"


def check_offline(browser, server, outdir):
    """After a first visit, a reload with the network cut (the page offline and the server
    answering nothing) is served by the service worker: the first frame comes and a deal
    shows its pictures."""
    module = release_of(server.root, site_sources(server.root))["files"]["shantufang.wasm"]
    page = browser.new_page()
    game = GamePage(page, server.url, outdir)
    game.open()
    page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active &&"
                  " r.active.state === 'activated')", timeout=60,
                  what="the service worker to be active")
    page.wait_for("caches.keys().then(keys => Promise.all(keys.map(k => caches.open(k)"
                  ".then(c => c.keys())))).then(lists => lists.flat()"
                  f".some(r => r.url.endsWith('/{module['path']}')))", timeout=60,
                  what="the module in the service worker's cache")
    server.clear_log()
    server.cut = True
    page.set_offline(True)
    since = page.mark()
    ms = game.reload()
    served = [r for r in server.requests() if not r["cut"]]
    assert not served, f"the server answered while cut: {served}"
    print(f"offline: first frame after {ms:.0f} ms; {len(server.requests())} requests "
          "reached the cut server")
    dismiss_if_shown(game)
    game.click(*START)
    game.wait_until(lambda s: all(len(set(s.pixels(tile_rect(3, i)))) > 20
                                  for i in range(1, 10)), timeout=30)
    game.save("offline")
    game.optimise_saved()
    problems = [p for p in page.problems(since) if "sw.js" not in p]
    assert not problems, f"offline, the page reported: {problems}"


def check_phone(browser, server, outdir):
    """At a phone's viewport (390 × 844 CSS px, ratio 3, touch) the canvas fits the width
    with the window's proportions, its backing store at the device's pixels, and taps on
    the fitted canvas reach the controls under them: a 5x5 turn is played by taps."""
    page = browser.new_page(390, 844, scale=3, mobile=True, touch=True)
    game = GamePage(page, server.url, outdir and os.path.join(outdir, "phone"), pointer="touch")
    game.open()
    left, top, width, height = game.canvas_rect()
    store = page.evaluate("[document.getElementById('game').width,"
                          " document.getElementById('game').height]")
    print(f"phone: canvas {width:.1f} x {height:.1f} CSS px at ({left:.1f}, {top:.1f}), "
          f"backing store {store[0]} x {store[1]}")
    assert abs(width - 390) < 1, f"the canvas is {width} wide in a 390 viewport"
    assert abs(height / width - CLIENT[1] / CLIENT[0]) < 0.005, "the proportions changed"
    assert left >= -0.5 and top >= -0.5 and top + height <= 844.5, "the canvas leaves the view"
    assert abs(store[0] - width * 3) <= 1 and abs(store[1] - height * 3) <= 1, \
        f"the backing store {store} is not the device's pixels"
    game.save("phone", area="viewport")
    dismiss_if_shown(game)
    rows = list_rows_by_finger(game)
    print(f"phone upright: the size list's rows are {rows:.1f} CSS px")
    game.pick_size(2)
    wrong = play_turn(game, 5, game.outdir)
    print(f"5x5 by taps at scale {width / CLIENT[0]:.3f}: solved after {wrong} wrong guesses")
    game.save("phone-verdict", area="viewport")

    # On its side (844 × 390): the rows again, and a tap beside 开始, off it but within a
    # fingertip, presses it.
    page = browser.new_page(844, 390, scale=3, mobile=True, touch=True)
    game = GamePage(page, server.url, outdir and os.path.join(outdir, "phone"), pointer="touch")
    game.open()
    dismiss_if_shown(game)
    game.save("phone-sideways", area="viewport")
    rows = list_rows_by_finger(game)
    print(f"phone sideways: the size list's rows are {rows:.1f} CSS px")
    left, top, width, height = game.canvas_rect()
    scale = width / CLIENT[0]
    start_bottom = top + (START[1] + 18) * scale  # 开始 is 36 client pixels tall
    game.press_at(left + START[0] * scale, start_bottom + 8)
    page.wait_for("[...document.querySelectorAll('#controls [role=button]')]"
                  ".some(e => e.getAttribute('aria-label') === '回答')", timeout=20,
                  what="a tap 8 CSS px below 开始 to deal")
    print(f"phone sideways (scale {scale:.3f}): a tap 8 CSS px below 开始 dealt the board")
    game.optimise_saved()


def check_whiteboard(browser, server, outdir):
    """On a 3840 × 2160 whiteboard the exit question grows with the board: its buttons at
    the board's scale, not the desktop's 84 × 30 px."""
    page = browser.new_page(3840, 2160)
    game = GamePage(page, server.url, outdir)
    open_with_panel(game)
    scale = game.canvas_rect()[2] / CLIENT[0]
    game.click(*AGREEMENT)
    game.wait_question()
    buttons = page.evaluate("[...document.querySelectorAll('.stf-dialog button')]"
                            ".map(b => [b.getBoundingClientRect().width,"
                            " b.getBoundingClientRect().height])")
    print(f"whiteboard at scale {scale:.3f}: the question's buttons are {buttons}")
    assert scale >= 3, f"the board is at scale {scale}"
    for width, height in buttons:
        assert width >= 84 * scale * 0.9 and height >= 30 * scale * 0.9, \
            f"a button of {width} x {height} px on a board at scale {scale}"
    game.save("whiteboard-question", area="viewport")
    game.key("Escape")
    page.wait_for("!document.querySelector('[role=alertdialog]')", timeout=10,
                  what="Esc to close the question")
    game.optimise_saved()


def list_rows_by_finger(game):
    """Opens the size list by a tap, measures its rows (CSS px), and closes it again with a
    tap outside it; every row must take a fingertip (44 CSS px)."""
    game.click(*SIZE_LIST)
    game.page.wait_for(GamePage.LIST_SHOWN, what="the size list to open")
    scale = game.canvas_rect()[2] / CLIENT[0]
    height = game.list_rect()[3]
    row = (height - 2 * scale) / len(SIZES)  # inside its frame, one client pixel
    assert row >= 44, f"the list's rows are {row:.1f} CSS px, under a fingertip"
    game.press_at(*game.to_page(300, 5))
    game.page.wait_for("!" + GamePage.LIST_SHOWN, what="the size list to close")
    return row


CHECKS = {"canvas": check_canvas, "play": check_play, "touch": check_touch,
          "preface": check_preface, "accessibility": check_accessibility,
          "offline": check_offline, "phone": check_phone, "broken": check_broken,
          "update": check_update, "slow-network": check_slow_network,
          "failure": check_failure,
          "pictures-later": check_pictures_later, "loading": check_loading,
          "whiteboard": check_whiteboard, "old-browser": check_old_browser,
          "no-loader": check_no_loader}
# Checks that meet broken files and failed loads on purpose, on servers of their own.
EXPECTS_FAILURES = {"offline", "broken", "update", "slow-network", "failure", "pictures-later",
                    "old-browser", "no-loader"}


# Each engine: its driver's module and class, and the commands it runs.
ENGINES = {"chromium": ("chromium", "Chromium", ("chromium",)),
           "firefox": ("firefox", "Firefox", ("firefox-esr",)),
           "webkit": ("webkit", "WebKit", ("WebKitWebDriver", "Xvfb", "convert"))}
# Checks that use what only Chromium's protocol gives.
CHROMIUM_ONLY = {
    "canvas": "it sets device pixel ratios and viewports through Chromium's device emulation",
    "accessibility": "it reads Chromium's accessibility tree",
    "phone": "it emulates a phone's viewport and touch screen through Chromium's protocol",
    "loading": "it slows the network through Chromium's network emulation",
    "whiteboard": "it sets a whiteboard's viewport through Chromium's device emulation",
    "old-browser": "it takes features away before the page runs through Chromium's protocol"}
SKIPPED = 77  # the status ctest takes for a skipped test


def main():
    args = sys.argv[1:]
    engine = "chromium"
    if args[:1] == ["--engine"] and len(args) > 1:
        engine, args = args[1], args[2:]
    if len(args) not in (2, 3) or args[0] not in CHECKS or engine not in ENGINES:
        print(__doc__ + "\nChecks: " + ", ".join(CHECKS), file=sys.stderr)
        return 2
    check, site = args[0], args[1]
    outdir = os.path.join(args[2], engine) if len(args) > 2 else None
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"{site} holds no site (build the target site)", file=sys.stderr)
        return 1
    module, name, commands = ENGINES[engine]
    require("web", *commands)
    driver = getattr(__import__(module), name)
    reason = driver.CANNOT.get(check) or (engine != "chromium" and CHROMIUM_ONLY.get(check))
    if reason:
        print(f"{check}: skipped in {engine}: {reason}")
        return SKIPPED
    with SiteServer(site) as server, driver() as browser:
        since = browser.mark()
        CHECKS[check](browser, server, outdir)
        if check not in EXPECTS_FAILURES:
            problems = browser.problems(since)
            assert not problems, f"the page reported: {problems}"
        missing = [r["path"] for r in server.requests()
                   if r["status"] == 404 and not r.get("fault")]
        assert not missing, f"the page asked for files the site lacks: {missing}"
        # Nothing but the page's own origin (and what it makes itself: data and blobs).
        asked = browser.requests(since)
        if asked is None:
            print(f"({engine}'s driver does not see the page's requests: only the server's "
                  "log is checked)")
        # Checks that stand up servers of their own (new origins) ask those too.
        own = "http://127.0.0.1:" if check in EXPECTS_FAILURES else server.url
        foreign = [url for url in asked or []
                   if not url.startswith((own, "data:", "blob:", "about:"))]
        assert not foreign, f"the page asked another address: {foreign}"
    print(f"{check}: passed in {engine}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
