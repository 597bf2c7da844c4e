"""Plays the real game through the mouse and keyboard, reading only the screen."""
import os
import time

from xsession import source_text

# Places in the window's client area (pixels).
START = (1 + 483 + 39, 556 + 48 + 18)
SIZE_LIST = (1 + 346 + 19 + 41, 556 + 1 + 47 + 14)
FINGERPRINT = (246 + 40, -4 + 578 + 40)
VERDICT = (1 + 24, 556 + 28, 180, 64)  # left, top, width, height
COUNTDOWN = (512, -4 + 16, 40, 40)  # 计时1
AGREEMENT = (16 + 30, -4 + 634 + 21)  # the box and the start of its caption
FINGERPRINT_BOX = (246, -4 + 578, 80, 80)
QUESTION_TITLE = source_text("names/texts.h", "exit_title")  # the exit question's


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


def panel_shown(x, shot):
    """Whether the preface panel shows: the countdown's red "10" in its corner."""
    return sum(1 for r, g, b in x.pixels(shot, COUNTDOWN) if r > 200 and g < 80 and b < 80) > 20


def end_with_escape(x, proc, timeout=15):
    """Presses Esc in the window and returns the program's exit status."""
    x.xdotool("windowfocus", "--sync", x.window)
    x.key("Escape")
    return proc.wait(timeout=timeout)


def start_with_panel(x, program, outdir, wrapper=(), attempts=60, timeout=30):
    """Starts the program until chance shows the preface panel (two times in nine);
    returns the process."""
    for attempt in range(1, attempts + 1):
        proc = x.start(program, wrapper=wrapper)
        x.find_window(timeout=timeout)
        shot = x.screenshot(os.path.join(outdir, "preface.png"))
        if panel_shown(x, shot):
            print(f"panel shown at start {attempt}")
            return proc
        assert end_with_escape(x, proc, timeout=timeout) == 0
    raise AssertionError(f"the panel did not show in {attempts} starts")


def answer_question(x, key):
    """Waits for the exit question and answers it with a key. Under Wine without a window
    manager the first key after the question takes the focus can be lost, so the key is
    pressed again while the question stays open."""
    deadline = time.time() + 20
    while not x.windows(QUESTION_TITLE):
        assert time.time() < deadline, "the exit question did not open"
        time.sleep(0.1)
    for _ in range(3):
        found = x.windows(QUESTION_TITLE)
        if not found:
            return
        x.xdotool("windowfocus", "--sync", found[0])
        x.key(key)
        until = time.time() + 2
        while x.windows(QUESTION_TITLE) and time.time() < until:
            time.sleep(0.1)
    assert not x.windows(QUESTION_TITLE), f"the exit question did not take {key}"
