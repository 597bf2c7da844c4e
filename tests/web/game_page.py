"""The game's page in a browser, seen as a player sees it.

`GamePage` offers what tests/e2e/game_driver.py asks of a session (click at a point of the
window's client area, a snapshot of what the canvas shows, its pixels in a client
rectangle, waiting until the canvas shows something), so the desktop's procedures play
the page unchanged; client coordinates map to the page through the canvas's place and
size on the page, whatever the fitted scale. A press is a mouse click or, with
`pointer="touch"`, a finger's tap. With an output folder, the shots the procedures name
are saved as PNG screenshots of the board and optimised at the end."""
import base64
import json
import os
import shutil
import subprocess
import sys
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from game_driver import SIZE_LIST  # noqa: E402

CLIENT = (576, 682)  # the window's client area, the canvas at scale 1
FIRST_FRAME = "stf-first-frame"
SIZES = ("3x3", "4x4", "5x5", "6x6")  # the size list's items

# The canvas's pixels at client resolution (one sample per client pixel, at its centre),
# as RGB rows deflated by the page and sent as base64: what the procedures read, whatever
# the device pixel ratio. Deflated, a snapshot is a tenth of its size or less, which is
# what makes polling the canvas cheap through a WebDriver service.
_SNAPSHOT_JS = """(async () => {
  const c = document.getElementById('game');
  if (!c) return null;
  const W = %d, H = %d, kx = c.width / W, ky = c.height / H;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const out = new Uint8Array(W * H * 3);
  let o = 0;
  for (let y = 0; y < H; ++y) {
    const row = Math.min(c.height - 1, Math.floor((y + 0.5) * ky)) * c.width;
    for (let x = 0; x < W; ++x) {
      const i = (row + Math.min(c.width - 1, Math.floor((x + 0.5) * kx))) * 4;
      out[o++] = d[i]; out[o++] = d[i + 1]; out[o++] = d[i + 2];
    }
  }
  // A Response's body, not a Blob's stream: WebKit reads a Blob through its network
  // process, which made a snapshot take a second.
  const packed = new Uint8Array(await new Response(new Response(out).body
      .pipeThrough(new CompressionStream('deflate'))).arrayBuffer());
  let s = '';
  for (let i = 0; i < packed.length; i += 0x8000)
    s += String.fromCharCode.apply(null, packed.subarray(i, i + 0x8000));
  return btoa(s);
})()""" % CLIENT


class Shot:
    """What the canvas showed at one moment, at client resolution."""

    def __init__(self, rgb):
        self.rgb = rgb

    def pixels(self, rect):
        left, top, width, height = rect
        w = CLIENT[0]
        out = []
        for y in range(max(0, top), min(CLIENT[1], top + height)):
            row = self.rgb[(y * w + max(0, left)) * 3:(y * w + min(w, left + width)) * 3]
            out.extend(tuple(row[i:i + 3]) for i in range(0, len(row), 3))
        return out


class GamePage:
    def __init__(self, page, url, outdir=None, pointer="mouse"):
        self.page = page
        self.url = url
        self.outdir = outdir
        self.pointer = pointer
        self.saved = set()
        self.shots = {}  # the last snapshot taken under each shot's name

    # --- the page ---------------------------------------------------------------------

    def open(self, timeout=90):
        """Opens the game and waits for its first frame; returns its time (ms)."""
        return self.page.navigate(self.url, mark=FIRST_FRAME, timeout=timeout)

    def reload(self, timeout=90):
        return self.page.reload(mark=FIRST_FRAME, timeout=timeout)

    def rect(self, selector):
        """Left, top, width and height of an element on the page (CSS pixels), or None."""
        return self.page.evaluate(
            "(() => { const e = document.querySelector(%s); if (!e) return null;"
            " const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()"
            % json.dumps(selector))

    def canvas_rect(self):
        r = self.rect("#game")
        assert r, "the page has no canvas #game"
        return r

    def to_page(self, x, y, within="#game"):
        """The page point of client point (x, y); the client area's size maps to the
        canvas's size on the page."""
        left, top, width, height = self.rect(within) if within != "#game" else self.canvas_rect()
        return left + (x + 0.5) * width / CLIENT[0], top + (y + 0.5) * height / CLIENT[1]

    # --- input, in client coordinates -------------------------------------------------

    def click(self, x, y):
        self.press_at(*self.to_page(x, y))

    def press_at(self, px, py):
        """A press and release at a page point, by the mouse or a finger."""
        if self.pointer == "touch":
            self.page.tap(px, py)
        else:
            self.page.click(px, py)

    def move(self, x, y):
        self.page.mouse("mouseMoved", *self.to_page(x, y), buttons=0)

    def key(self, key):
        self.page.key(key)

    # --- what the canvas shows --------------------------------------------------------

    def snapshot(self):
        data = self.page.evaluate(_SNAPSHOT_JS, await_promise=True)
        assert data, "the page has no canvas #game"
        return Shot(zlib.decompress(base64.b64decode(data)))

    def screenshot(self, path=None):
        """A snapshot of the canvas; with an output folder, the board's screenshot is also
        saved to `path` (the procedures name their shots)."""
        shot = self.snapshot()
        self._keep(shot, path)
        return shot

    def _keep(self, shot, path):
        if not path:
            return
        self.shots[path] = shot
        if self.outdir and os.path.dirname(os.path.abspath(path)) == os.path.abspath(self.outdir):
            self.save(os.path.basename(path)[:-len(".png")])

    def pixels(self, shot, rect):
        """The pixels of a client rectangle of a snapshot, or of the last one taken under a
        shot's name (as the desktop session reads a screenshot's file)."""
        if isinstance(shot, str):
            shot = self.shots[shot]
        return shot.pixels(rect)

    def wait_until(self, condition, path=None, timeout=60):
        """Snapshots the canvas until `condition(shot)` holds; returns that shot."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.snapshot()
            if condition(shot):
                self._keep(shot, path)
                return shot
            if time.monotonic() > deadline:
                raise AssertionError(f"the canvas never showed what was awaited ({path})")
            time.sleep(0.05)

    def save(self, name, area=None):
        """Saves a screenshot of the board (or of `area`, page CSS pixels, or of the whole
        viewport for "viewport") at one image pixel per CSS pixel, when there is an
        output folder."""
        if not self.outdir:
            return
        path = os.path.join(self.outdir, name + ".png")
        self.page.screenshot(path, clip=None if area == "viewport" else
                             area or self.canvas_rect())
        self.saved.add(path)

    def optimise_saved(self):
        """Recompresses the saved screenshots losslessly (ImageMagick, when installed)."""
        if not shutil.which("convert"):
            return
        for path in sorted(self.saved):
            if os.path.exists(path):
                subprocess.run(
                    ["convert", path, "-strip", "-define", "png:compression-level=9",
                     "-define", "png:compression-filter=5",
                     "-define", "png:exclude-chunks=date,time", path],
                    check=True, timeout=60)
        self.saved.clear()

    # --- the page's own elements ------------------------------------------------------

    # Whether the size list shows: laid out on the page (not merely marked hidden).
    LIST_SHOWN = ("(() => { const l = document.querySelector('canvas.stf-list');"
                  " return !!l && l.getClientRects().length > 0; })()")

    def list_rect(self):
        """The open size list's place on the page, or None while it is closed."""
        return self.page.evaluate(
            "(() => { const l = document.querySelector('canvas.stf-list');"
            " if (!l || !l.getClientRects().length) return null;"
            " const r = l.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")

    def list_rows(self):
        """The open list's rows as (top, height) in its canvas's device pixels, found from
        its highlighted row (the current item's, when it opens): a band of one colour, across
        the list, unlike its background."""
        column = self.page.evaluate(
            "(() => { const l = document.querySelector('canvas.stf-list');"
            " const d = l.getContext('2d').getImageData(Math.floor(l.width * 0.8), 0, 1, l.height).data;"
            " const out = []; for (let i = 0; i < d.length; i += 4) out.push([d[i], d[i+1], d[i+2]]);"
            " return [l.height, out]; })()")
        height, colours = column
        runs = []  # [colour, start, length]
        for y, c in enumerate(colours):
            if runs and runs[-1][0] == c:
                runs[-1][2] += 1
            else:
                runs.append([c, y, 1])
        counts = {}
        for c, _, n in runs:
            counts[tuple(c)] = counts.get(tuple(c), 0) + n
        background = max(counts, key=counts.get)
        bands = [r for r in runs if tuple(r[0]) != background and r[2] > 8]
        assert len(bands) == 1, f"no one highlighted row in the open list: {runs}"
        return bands[0][1], bands[0][2], height

    def combo_name(self):
        """The size list's name as the page tells a screen reader (its current item)."""
        return self.page.evaluate(
            "(() => { const e = document.querySelector('#controls [role=combobox]');"
            " return e && e.getAttribute('aria-label'); })()")

    def pick_size(self, item):
        """Opens the size list with a press on it and presses item `item` (0 = 3x3)."""
        current = SIZES.index(self.combo_name())
        assert not self.page.evaluate(self.LIST_SHOWN), "the size list shows before it is opened"
        self.click(*SIZE_LIST)
        self.page.wait_for(self.LIST_SHOWN, what="the size list to open")
        self.save(f"list-{SIZES[item]}", area=self._board_and_list())
        top, row, height = self.list_rows()
        # Rows follow one another from the list's top frame down: the current one is lit.
        first = top - current * row
        left, ltop, lwidth, lheight = self.list_rect()
        scale = lheight / height
        self.press_at(left + lwidth / 2, ltop + (first + item * row + row / 2) * scale)
        self.page.wait_for("!" + self.LIST_SHOWN, what="the size list to close")
        self.page.wait_for(f"document.querySelector('#controls [role=combobox]')"
                           f".getAttribute('aria-label') === {json.dumps(SIZES[item])}",
                           what=f"the size list to show {SIZES[item]}")

    def _board_and_list(self):
        board = self.canvas_rect()
        listed = self.list_rect()
        left = min(board[0], listed[0])
        top = min(board[1], listed[1])
        right = max(board[0] + board[2], listed[0] + listed[2])
        bottom = max(board[1] + board[3], listed[1] + listed[3])
        return (left, top, right - left, bottom - top)

    def question(self):
        """The open question as (title, text, [button texts], focused text), or None."""
        return self.page.evaluate(
            "(() => { const d = document.querySelector('[role=alertdialog]'); if (!d) return null;"
            " const t = document.getElementById(d.getAttribute('aria-labelledby'));"
            " const p = document.getElementById(d.getAttribute('aria-describedby'));"
            " return [t && t.textContent, p && p.textContent,"
            " [...d.querySelectorAll('button')].map(b => b.textContent),"
            " document.activeElement && d.contains(document.activeElement) ?"
            " document.activeElement.textContent : null, d.getAttribute('aria-modal')]; })()")

    def wait_question(self, timeout=30):
        self.page.wait_for("!!document.querySelector('[role=alertdialog]')", timeout=timeout,
                           what="the question to open")
        return self.question()

    def press_button(self, text):
        """Presses the page's button whose text starts with `text`."""
        r = self.page.evaluate(
            "(() => { const b = [...document.querySelectorAll('button')].find("
            " b => b.textContent.startsWith(%s)); if (!b) return null;"
            " const r = b.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()"
            % json.dumps(text))
        assert r, f"no button {text} on the page"
        self.press_at(r[0] + r[2] / 2, r[1] + r[3] / 2)
