"""Plays the real game through the mouse and keyboard, reading only the screen."""
import os

# Places in the window's client area (pixels).
START = (1 + 483 + 39, 556 + 48 + 18)
SIZE_LIST = (1 + 346 + 19 + 41, 556 + 1 + 47 + 14)
FINGERPRINT = (246 + 40, -4 + 578 + 40)
VERDICT = (1 + 24, 556 + 28, 180, 64)  # left, top, width, height


def tile_centre(n, i):
    cell = 540 // n
    row, col = (i - 1) // n, (i - 1) % n
    return (1 + 15 + col * cell + cell // 2, -4 + 15 + row * cell + cell // 2)


def tile_rect(n, i):
    cell = 540 // n
    row, col = (i - 1) // n, (i - 1) % n
    return (1 + 15 + col * cell + 4, -4 + 15 + row * cell + 4, cell - 8, cell - 8)


def verdict_colours(pixels):
    """Counts of red and of near-black pixels."""
    red = sum(1 for r, g, b in pixels if r > 180 and g < 90 and b < 90)
    dark = sum(1 for r, g, b in pixels if r < 70 and g < 70 and b < 70)
    return red, dark


def dismiss_preface(x, pause=0.8):
    # Dismisses the preface if chance showed it; with the panel hidden this spot covers
    # only the hidden question box, so the press does nothing and nothing changes.
    x.click(*FINGERPRINT)
    x.settle(at_least=pause)


def pick_size(x, item):
    x.click_and_wait(*SIZE_LIST)
    x.keys_and_wait(*(["Down"] * item), "Return")


def shows_picture(x, shot, n, i):
    return len(set(x.pixels(shot, tile_rect(n, i)))) > 20


def play_turn(x, n, outdir=None):
    """Deals, checks the pictures, answers, and presses tiles until the verdict is right.
    Returns the number of wrong guesses. Waits on what the screen shows, never on time,
    so a slow run (valgrind) plays the same game."""
    folder = outdir or "/tmp"
    tiles = range(1, n * n + 1)
    x.click(*START)
    x.wait_until(lambda shot: all(shows_picture(x, shot, n, i) for i in tiles),
                 os.path.join(folder, f"memorising-{n}x{n}.png"))

    x.click(*START)
    x.wait_until(lambda shot: not any(shows_picture(x, shot, n, i) for i in tiles),
                 os.path.join(folder, f"answering-{n}x{n}.png"))
    wrong = 0
    verdict = os.path.join(folder, f"verdict-{n}x{n}.png")
    for i in tiles:
        before = verdict_colours(x.pixels(x.screenshot(verdict), VERDICT))
        x.click(*tile_centre(n, i))
        # The tile shows its picture and the verdict is drawn (a wrong verdict after a
        # wrong one looks the same, so the tile tells that the press was handled).
        x.wait_until(lambda shot: shows_picture(x, shot, n, i) and
                     max(verdict_colours(x.pixels(shot, VERDICT))) > 40, verdict)
        red, dark = verdict_colours(x.pixels(verdict, VERDICT))
        if red > 40:
            assert dark < 10, "the right verdict is red, not black"
            return wrong
        assert dark > 40, f"tile {i}: neither verdict shows (red {red}, dark {dark})"
        assert before == (0, 0) or before[1] > 40, "a wrong verdict follows no verdict or a wrong one"
        wrong += 1
    raise AssertionError(f"{n}x{n}: no tile gave the right verdict")
