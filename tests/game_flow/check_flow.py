#!/usr/bin/env python3
"""Runs the game headless in the runner and checks its scene dumps.

  check_flow.py CASE RUNNER BUILT_ASSETS FIXTURES WORK_DIR

CASE "rotate": normal stage 1 on seed 118; row 2 dragged two cells right is
rotated, the rest of the board is as it was, the board's geometry on the
320-point window is as laid out, play goes on.
CASE "background": normal stage 1; the app leaves the screen in the middle
of a slide: the drag is dropped, the row is as it was and shown again, and
the play screen shows one pause window.
Stage 1 opens with the help overlay; the scripts close it with a first tap,
which must not reach the board.
CASE "fingers": normal stage 1; fingers.script: a fast drag turns its row by
the 3.35 cells the finger covered, though a second finger is down off the
board; a finger that jumps off the board counts where it crossed the edge
and then owns nothing while another finger drags; a cancel drops its drag;
the pause window, opened by another finger, drops the drag under way.
CASE "clear": easy stage 1 on seed 118; the same drag forms the goal: play
ends, the board is dimmed (half-dark once its fade is over), the found cells
are shown unlit, and the success sound was played (through the silent audio
backend, which logs it).
"""
import json
import os
import shutil
import subprocess
import sys

UNIT = 44.75
SEED = "118"  # its easy deal puts the 1 at (0, 2) and the 2 at (2, 1)
REGION = [160 - 134.25, 72.375, 268.5, 268.5]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def near(a, b, eps=1e-3):
    return abs(a - b) <= eps


def asset_root(work, built, fixtures):
    """A root of the fixture stage files beside the built pictures and sounds."""
    root = os.path.join(work, "assets")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    shutil.copytree(os.path.join(fixtures, "data"), os.path.join(root, "data"))
    for folder in ("fonts", "images", "sounds"):
        os.symlink(os.path.join(built, folder), os.path.join(root, folder))
    return root


def run(runner, root, work, script, mode):
    out = os.path.join(work, "out")
    shutil.rmtree(out, ignore_errors=True)
    args = [runner, "--headless", "--script", script, "--out", out, "--assets", root,
            "--settings", os.path.join(work, "settings.xml"), "--play", str(mode), "1", "--seed", SEED]
    done = subprocess.run(args, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        fail("runner exited %d\n%s" % (done.returncode, done.stderr))
    return out, done.stderr


def find(node, cls, tag=None):
    if node.get("class") == cls and (tag is None or node.get("tag") == tag):
        return node
    for child in node.get("children", []):
        found = find(child, cls, tag)
        if found:
            return found
    return None


def board_of(path):
    with open(path) as f:
        tree = json.load(f)
    board = find(tree, "GameLayer")
    if not board:
        fail("%s: no GameLayer in the scene" % path)
    return board


def child(node, tag):
    return next((c for c in node["children"] if c.get("tag") == tag), None)


def check_geometry(board):
    if not all(near(a, b) for a, b in zip(board["gridRegion"], REGION)):
        fail("board region %s, expected %s" % (board["gridRegion"], REGION))
    backing = child(board, 2)
    if not backing or backing["class"] != "ColorLayer":
        fail("no board backing (tag 2)")
    if not (near(backing["position"][0], REGION[0]) and near(backing["position"][1], REGION[1])
            and near(backing["size"][0], REGION[2]) and near(backing["size"][1], REGION[3])):
        fail("backing at %s size %s" % (backing["position"], backing["size"]))
    cubes = [c for c in board["children"] if c.get("tag") == 3]
    if len(cubes) != 36:
        fail("%d cube nodes, expected 36" % len(cubes))


def check_rotate(out):
    before, after = board_of(os.path.join(out, "before.json")), board_of(os.path.join(out, "after.json"))
    check_geometry(before)
    row = before["rows"][2]
    if after["rows"][2] != row[-2:] + row[:-2]:
        fail("row 2 %s became %s, expected %s" % (row, after["rows"][2], row[-2:] + row[:-2]))
    for y in (0, 1, 3, 4, 5):
        if after["rows"][y] != before["rows"][y]:
            fail("row %d changed: %s -> %s" % (y, before["rows"][y], after["rows"][y]))
    if not after["playing"]:
        fail("play ended on a drag that forms no goal")


def count(node, cls):
    return (node.get("class") == cls) + sum(count(c, cls) for c in node.get("children", []))


def tree_of(path):
    with open(path) as f:
        return json.load(f)


def check_help_closed(out, log):
    if count(tree_of(os.path.join(out, "before.json")), "HelpLayer"):
        fail("the help overlay is still up after the first tap")
    # The script's one drag lights its cross once; the closing tap lit nothing.
    lit = log.count("silent: played SE_Slide_On.wav")
    if lit != 1:
        fail("the cross was lit %d times, expected once (by the drag)" % lit)


def check_background(out):
    before, after = board_of(os.path.join(out, "before.json")), board_of(os.path.join(out, "after.json"))
    windows = count(tree_of(os.path.join(out, "after.json")), "PauseLayer")
    if windows != 1:
        fail("%d pause windows after the background, expected 1" % windows)
    sliding = board_of(os.path.join(out, "sliding.json"))
    if not sliding["sliding"]:
        fail("the script's drag did not start a slide")
    if after["touching"] or after["sliding"] or after["rows"] != before["rows"]:
        fail("after the background: touching %s sliding %s rows %s (before %s)"
             % (after["touching"], after["sliding"], after["rows"], before["rows"]))
    hidden = [c for c in after["children"] if c.get("tag") == 3 and not c["visible"]]
    if hidden:
        fail("%d board cubes left hidden" % len(hidden))
    overlay = child(after, 5)
    shown = [c for c in find(overlay, "Node")["children"] if c["visible"]]
    if shown:
        fail("%d overlay cubes left on view" % len(shown))


def overlay_of(board):
    overlay = child(board, 5)
    if not overlay or overlay["class"] != "SlideCubeLayer":
        fail("no slide overlay (tag 5) on the board")
    return overlay


def turned_row(rows, y, count):
    row = rows[y]
    return rows[:y] + [row[-count:] + row[:-count]] + rows[y + 1:]


def turned_column(rows, x, count):
    column = "".join(r[x] for r in rows)
    column = column[-count:] + column[:-count]
    return [r[:x] + column[y] + r[x + 1:] for y, r in enumerate(rows)]


def expect_rows(name, board, rows, before):
    if rows == before:
        fail("%s: the seed dealt a line this turn leaves as it was; pick another" % name)
    if board["rows"] != rows:
        fail("%s: rows %s, expected %s" % (name, board["rows"], rows))


def check_fingers(out, log):
    dump = lambda name: board_of(os.path.join(out, name + ".json"))
    before = dump("before")["rows"]
    sliding = dump("a_sliding")
    offset = overlay_of(sliding)["slideOffset"]
    if not sliding["sliding"] or sliding.get("touchId") != 0 or not near(offset, 3.35 * UNIT, 1e-2):
        fail("fast drag: sliding %s, owner %s, line at %.3f cells (expected 3.35)"
             % (sliding["sliding"], sliding.get("touchId"), offset / UNIT))
    a = dump("a_released")
    expect_rows("fast drag with a finger down off the board", a, turned_row(before, 2, 3), before)
    b_left = dump("b_left")
    if b_left["touching"]:
        fail("the finger that left the board still owns the drag")
    expect_rows("a jump off the board", b_left, turned_column(a["rows"], 4, -1), a["rows"])
    b = dump("b_after")
    expect_rows("a second finger after the first left", b, turned_row(b_left["rows"], 4, 1), b_left["rows"])
    c = dump("c")
    shown = [n for n in find(overlay_of(c), "Node")["children"] if n["visible"]]
    if c["rows"] != b["rows"] or c["touching"] or c["sliding"] or shown or overlay_of(c)["slideOffset"] != 0:
        fail("after a cancel: rows %s (before %s), touching %s, sliding %s, %d overlay cubes shown"
             % (c["rows"], b["rows"], c["touching"], c["sliding"], len(shown)))
    paused = tree_of(os.path.join(out, "d_paused.json"))
    if count(paused, "PauseLayer") != 1:
        fail("the home button opened %d pause windows" % count(paused, "PauseLayer"))
    d_paused, d_after = dump("d_paused"), dump("d_after")
    if d_paused["touching"] or d_paused["sliding"] or overlay_of(d_paused)["slideOffset"] != 0:
        fail("the pause window left the drag under way")
    if d_after["rows"] != c["rows"]:
        fail("a drag dropped by the pause turned its row: %s (before %s)" % (d_after["rows"], c["rows"]))
    # Lit: the drags of A, B (two fingers), C and D; released: A and B's two.
    lit, released = log.count("played SE_Slide_On.wav"), log.count("played SE_Slide_Off.wav")
    if (lit, released) != (5, 3):
        fail("slide sounds: %d on, %d off (expected 5 and 3)" % (lit, released))


def check_clear(out, log):
    before, after = board_of(os.path.join(out, "before.json")), board_of(os.path.join(out, "after.json"))
    if before["rows"][2] != "100000" or before["rows"][1] != "002000":
        fail("seed %s dealt %s; the script expects the 1 at (0, 2) and the 2 at (2, 1)" % (SEED, before["rows"]))
    if after["playing"] or after["goalPosition"] != [2, 1]:
        fail("goal not found: playing %s at %s" % (after["playing"], after["goalPosition"]))
    veil = child(after, 4)
    if not veil or veil["class"] != "ColorLayer" or not veil["visible"]:
        fail("no dimming veil (tag 4) on the board")
    # Once its fade is over the veil is half-dark black over the board region.
    settled = child(board_of(os.path.join(out, "settled.json")), 4)
    if not (settled and settled["opacity"] == 128 and settled["color"] == [0, 0, 0]
            and all(near(a, b) for a, b in zip(settled["position"] + settled["size"], REGION))):
        fail("veil after its fade: %s" % {k: v for k, v in (settled or {}).items() if k != "children"})
    overlay = child(after, 5)
    shown = [c for c in find(overlay, "Node")["children"] if c["visible"]] if overlay else []
    if len(shown) != 2 or any(any(g.get("tag") == 2 for g in c["children"]) for c in shown):
        fail("found cells shown: %s (expected two, unlit)" % len(shown))
    frames = sorted(c.get("frame", "") for c in shown)
    if frames != ["main_cube_1.png", "main_cube_2.png"]:
        fail("found cells show %s" % frames)
    if "silent: played SE_Success.wav" not in log:
        fail("the success sound was not played")
    with open(os.path.join(out, "after.png"), "rb") as f:
        if f.read(8) != b"\x89PNG\r\n\x1a\n":
            fail("after.png is not a PNG")


def main():
    case, runner, built, fixtures, work = sys.argv[1], *map(os.path.abspath, sys.argv[2:6])
    os.makedirs(work, exist_ok=True)
    root = asset_root(work, built, fixtures)
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "drag_row.script")
    if case == "rotate":
        out, log = run(runner, root, work, script, 1)
        check_help_closed(out, log)
        check_rotate(out)
    elif case == "background":
        script = os.path.join(os.path.dirname(script), "background_mid_slide.script")
        out, _ = run(runner, root, work, script, 1)
        check_background(out)
    elif case == "fingers":
        out, log = run(runner, root, work, os.path.join(os.path.dirname(script), "fingers.script"), 1)
        check_fingers(out, log)
    elif case == "clear":
        out, log = run(runner, root, work, script, 0)
        check_clear(out, log)
    else:
        fail("unknown case " + case)
    print("ok: " + case)


if __name__ == "__main__":
    main()
