#!/usr/bin/env python3
"""Play-screen flows run headless in the runner on the shipped stages.

  check_play.py FLOW RUNNER BUILT_ASSETS WORK_DIR SIZE LANG

SIZE is the frame in pixels (640x960 is a 320 x 480 point window, 640x1136
320 x 568, 960x640 the landscape 480 x 320); LANG is ja or en.

A clearing drag is worked out from the board the runner dumps for a seed: a
first run dumps the deal, a one-move solution is searched here by the rules
of the mode, and a second run on the same seed plays it. Buttons are pressed
where the dumps place them.

FLOW "help": easy stage 1 from fresh settings. The help overlay shows the
picture of the device language; the first touch, on the board, closes it
and does not reach the board; the worked-out drag clears the stage; the
settings now hold easy's stage 2 and mode 1 (normal open).
FLOW "home_after_match": the home button pressed during the 0.75 s between
a match and the clear screen opens the pause window over the dimmed board;
the stage stays over, and the clear screen still follows when the wait ends.
FLOW "title_after_match": the same, but the title is chosen in the pause
window before the wait ends: the title follows and no clear screen.
FLOW "pause_to_title": the home button mid-play, then the title button: the
title replaces the play screen through its short fade.
FLOW "background": background mid-play opens one pause window; a second
background still one; back to the game closes it and the board plays again.
FLOW "background_cleared": background on a cleared stage opens no window.
Every flow: no picture is missing from the frame cache, and the calls to the
Java side (logged by the bridge without a Java VM) come in the order and with
the codes of the play screen: attach and hide the icon ads on entering, the
wall ad and the header's icon ad (2) on a pause from the home button, none
but the header's on a pause from the background, hide (0) as a window goes.
"""
import json
import os
import shutil
import subprocess
import sys

from check_flow import count, find

UNIT = 44.75


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class Run:
    """One runner invocation's output folder and log."""

    def __init__(self, out, log):
        self.out, self.log = out, log

    def dump(self, name):
        with open(os.path.join(self.out, name)) as f:
            return json.load(f)


class Runner:
    def __init__(self, runner, assets, work, size, lang):
        self.runner, self.assets, self.work, self.size, self.lang = runner, assets, work, size, lang
        self.settings = os.path.join(work, "settings.xml")
        self.runs = 0

    def window(self):
        """The window in points: 320 (portrait) or 480 wide, the height following the frame."""
        w, h = (int(v) for v in self.size.split("x"))
        width = 320.0 if w < h else 480.0
        return width, width * h / w

    def run(self, mode, stage, seed, lines, fresh=True):
        self.runs += 1
        name = "run%d" % self.runs
        script = os.path.join(self.work, name + ".script")
        with open(script, "w") as f:
            f.write("\n".join(lines + ["quit"]) + "\n")
        out = os.path.join(self.work, name)
        shutil.rmtree(out, ignore_errors=True)
        if fresh and os.path.exists(self.settings):
            os.remove(self.settings)
        args = [self.runner, "--headless", "--script", script, "--out", out, "--assets", self.assets,
                "--settings", self.settings, "--size", self.size, "--lang", self.lang]
        if mode is not None:  # else from the title
            args += ["--play", str(mode), str(stage), "--seed", str(seed)]
        done = subprocess.run(args, capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            fail("runner exited %d\n%s" % (done.returncode, done.stderr[-4000:]))
        if "no frame" in done.stderr:
            fail("a picture is missing:\n" + "\n".join(l for l in done.stderr.splitlines() if "no frame" in l))
        return Run(out, done.stderr)


# --- the bridge ----------------------------------------------------------------

ENTER = ["attachIconAd()", "showIconAd(0)"]
PAUSE = ["getNeedToDisplayAd()", "showAdImobileWall()", "showIconAd(2)"]


def bridge_calls(log):
    """The calls to the Java side the run logged, in order (no Java VM)."""
    mark = "D/NativeInterface: "
    return [line[len(mark):] for line in log.splitlines() if line.startswith(mark)]


def expect_calls(run, expected, what):
    calls = bridge_calls(run.log)
    if calls[:len(expected)] != expected:
        fail("%s: the bridge was called %s, expected to begin %s" % (what, calls, expected))
    return calls[len(expected):]


# --- the scene dump --------------------------------------------------------

def path_to(node, test, trail=()):
    trail = trail + (node,)
    if test(node):
        return trail
    for child in node.get("children", []):
        found = path_to(child, test, trail)
        if found:
            return found
    return None


def centre(tree, test):
    """The window point of the centre of the first node passing `test`."""
    trail = path_to(tree, test)
    if not trail:
        fail("no such node in the dump")
    x, y = trail[-1]["size"][0] * 0.5, trail[-1]["size"][1] * 0.5
    for node in reversed(trail[1:]):
        ax, ay = node["anchor"][0] * node["size"][0], node["anchor"][1] * node["size"][1]
        sx, sy = node["scale"]
        px, py = node["position"]
        # A menu places its origin, not its anchor (its anchor is ignored).
        if node["class"] in ("Menu", "SelectMenu"):
            px, py = px + ax, py + ay
        x, y = px + (x - ax) * sx, py + (y - ay) * sy
    return x, y


def game_of(tree):
    game = find(tree, "GameScene", 1)
    if not game:
        fail("no play screen (GameScene, tag 1) on screen")
    return game


def board_of(tree):
    return find(game_of(tree), "GameLayer", 1)


def home_button(tree):
    return centre(tree, lambda n: n["class"] == "ImageButton" and n.get("image") is not None
                  and any(c.get("frame") == "main_icon_home.png" for c in n.get("children", [])))


def pause_button(tree, picture):
    return centre(tree, lambda n: n["class"] == "ImageButton"
                  and any(c.get("frame") == picture for c in n.get("children", [])))


# --- one-move solutions -------------------------------------------------------

def shifted(rows, kind, index, k):
    """rows bottom first; a row moves right by k, a column up by k."""
    grid = [list(r) for r in rows]
    if kind == "row":
        line = grid[index]
        grid[index] = [line[(x - k) % 6] for x in range(6)]
    else:
        column = [grid[y][index] for y in range(6)]
        for y in range(6):
            grid[y][index] = column[(y - k) % 6]
    return grid


def matches(grid, goal, mode):
    h, w = len(goal), len(goal[0]) if goal else 0
    if not w:
        return False
    for px in range(6 - w + 1):
        for py in range(6 - h + 1):
            if all(goal[gy][gx] == "0" or grid[py + gy][px + gx] == goal[gy][gx]
                   for gy in range(h) for gx in range(w)) and border_holds(grid, goal, px, py, mode):
                return True
    return False


def border_holds(grid, goal, px, py, mode):
    if mode == 0:
        return True
    h, w = len(goal), len(goal[0])
    for gy in range(h):
        for gx in range(w):
            colour = goal[gy][gx]
            if colour == "0":
                continue
            for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                nx, ny = gx + dx, gy + dy
                bx, by = px + nx, py + ny
                if not (0 <= bx < 6 and 0 <= by < 6):
                    continue
                inside = 0 <= nx < w and 0 <= ny < h and goal[ny][nx] != "0"
                if not inside and grid[by][bx] == colour:
                    return False
    return True


def cell_centre(board, column, row):
    x, y = board["gridRegion"][:2]
    return x + (column + 0.5) * UNIT, y + (row + 0.5) * UNIT


def drag_line(board, kind, index, k, window_height):
    """A drag moving the line by k (1..5) cells right or up, a third of a cell
    over so that it rounds to k; None when it would leave the window."""
    if kind == "row":
        start = cell_centre(board, 0, index)
        end = (start[0] + (k + 0.3) * UNIT, start[1])
    else:
        start = cell_centre(board, index, 0)
        end = (start[0], start[1] + (k + 0.3) * UNIT)
    if max(start[1], end[1]) >= window_height - 1:
        return None
    return "drag 0 %.3f %.3f %.3f %.3f 20" % (start + end)


def solution(game, window_height):
    board = find(game, "GameLayer", 1)
    rows, goal, mode = board["rows"], game.get("goalRows", []), game["mode"]
    if matches([list(r) for r in rows], goal, mode):
        return None
    for kind in ("row", "column"):
        for index in range(6):
            for k in range(1, 6):
                if matches(shifted(rows, kind, index, k), goal, mode):
                    line = drag_line(board, kind, index, k, window_height)
                    if line:
                        return line, (kind, index, k)
    return None


def solvable_seed(runner, mode, stage):
    """The first seed from 1 whose deal one move clears (on this window)."""
    for seed in range(1, 60):
        run = runner.run(mode, stage, seed, ["frames 3", "dump deal.json"])
        found = solution(game_of(run.dump("deal.json")), runner.window()[1])
        if found:
            return seed, found, board_of(run.dump("deal.json"))
    fail("no seed under 60 deals a board one move clears for mode %d stage %d" % (mode, stage))


# --- the flows ----------------------------------------------------------------

def settings_value(path, key):
    with open(path) as f:
        text = f.read()
    at = text.find(key)
    return text[at:at + 120] if at >= 0 else None


def flow_help(runner):
    seed, (drag, move), board = solvable_seed(runner, 0, 1)
    rows = board["rows"]
    cell = "%.3f %.3f" % cell_centre(board, 2, 2)
    run = runner.run(0, 1, seed, ["frames 3", "dump start.json", "screenshot help.png",
                                  "tap " + cell, "wait 0.05", "screenshot fading.png", "wait 0.1",
                                  "dump closed.json", drag, "frames 2", "dump cleared.json", "wait 0.3",
                                  "screenshot cleared.png"])
    start = run.dump("start.json")
    help_layer = find(game_of(start), "HelpLayer", 6)
    picture = "help_easy_%s.png" % ("jp" if runner.lang == "ja" else "en")
    if not help_layer or not any(c.get("frame") == picture for c in help_layer["children"]):
        fail("stage 1 of easy opens without the help overlay showing %s" % picture)
    closed = run.dump("closed.json")
    if count(closed, "HelpLayer"):
        fail("the help overlay is still up after the first touch")
    if board_of(closed)["rows"] != rows or board_of(closed)["touching"]:
        fail("the touch that closed the help overlay reached the board")
    before_drag = run.log.split("silent: played SE_Slide_On.wav")
    if len(before_drag) != 2:
        fail("the cross lit %d times; only the drag lights it" % (len(before_drag) - 1))
    cleared = run.dump("cleared.json")
    if board_of(cleared)["playing"] or not game_of(cleared)["gameOver"]:
        fail("the drag %s (%s) did not clear the stage" % (drag, move))
    if not game_of(cleared)["modeUnlocked"]:
        fail("the first clear of easy stage 1 opens no mode")
    # Entering, then the overlay leaving; nothing while the stage is played.
    rest = expect_calls(run, ENTER + ["showIconAd(0)"], "help and clear")
    if rest:
        fail("the bridge was called during play: %s" % rest)
    stage = settings_value(runner.settings, "Slidora_UnlockedStage_0")
    mode = settings_value(runner.settings, "Slidora_UnlockedMode")
    if not stage or ">2<" not in stage or not mode or ">1<" not in mode:
        fail("settings after the clear: %s / %s" % (stage, mode))


def screen_of(tree):
    """The class of the screen the running scene holds (none during a fade)."""
    if tree.get("class") != "Scene":
        return None
    return next((c["class"] for c in tree.get("children", [])), None)


def paused_after_match(runner, then):
    """Easy stage 2 cleared by the worked-out drag, the home button pressed
    at once, then the script lines `then`."""
    seed, (drag, move), _ = solvable_seed(runner, 0, 2)
    first = runner.run(0, 2, seed, ["frames 3", "dump deal.json"])
    home = "%.3f %.3f" % home_button(first.dump("deal.json"))
    run = runner.run(0, 2, seed, ["frames 3", drag, "tap " + home, "wait 0.25", "dump paused.json",
                                  "screenshot paused.png"] + then)
    paused = run.dump("paused.json")
    game = game_of(paused)
    if count(game, "PauseLayer") != 1 or not find(game, "PauseLayer", 10):
        fail("the home button after the match opened %d pause windows" % count(game, "PauseLayer"))
    if not game["gameOver"] or board_of(paused)["playing"]:
        fail("the stage did not stay over under the pause window")
    if run.log.count("silent: played SE_Success.wav") != 1:
        fail("the success sound was not played once")
    expect_calls(run, ENTER + PAUSE, "home after a match")
    return run, paused


def title_button(tree, lang):
    return "tap %.3f %.3f" % pause_button(tree, "pause_title.png" if lang == "ja" else "pause_title_en.png")


def flow_home_after_match(runner):
    run, _ = paused_after_match(runner, ["wait 1.4", "dump ending.json", "screenshot ending.png"])
    shown = screen_of(run.dump("ending.json"))
    if shown != "EndingScene":
        fail("after the wait and its fade the screen is %s, not the clear screen" % shown)


def flow_title_after_match(runner):
    # The title button is pressed 0.25 s into the 0.75 s wait.
    seed, _, _ = solvable_seed(runner, 0, 2)
    first = runner.run(0, 2, seed, ["frames 3", "dump deal.json"])
    deal = first.dump("deal.json")
    probe = runner.run(0, 2, seed, ["frames 3", "tap %.3f %.3f" % home_button(deal), "wait 0.25",
                                    "dump window.json"])
    title = title_button(probe.dump("window.json"), runner.lang)
    run, _ = paused_after_match(runner, [title, "wait 0.4", "dump title.json", "wait 2", "dump later.json"])
    for name in ("title.json", "later.json"):
        shown = screen_of(run.dump(name))
        if shown != "TitleScene":
            fail("%s: the screen is %s, not the title" % (name, shown))


def flow_pause_to_title(runner):
    first = runner.run(1, 2, 5, ["frames 3", "dump deal.json"])
    home = "tap %.3f %.3f" % home_button(first.dump("deal.json"))
    probe = runner.run(1, 2, 5, ["frames 3", home, "wait 0.25", "dump window.json"])
    title = title_button(probe.dump("window.json"), runner.lang)
    run = runner.run(1, 2, 5, ["frames 3", home, "wait 0.25", title, "frames 2", "dump fading.json",
                               "wait 0.3", "dump title.json", "screenshot title.png"])
    fading = run.dump("fading.json")
    if fading.get("class") != "FadeTransition":
        fail("the title does not come through a fade (%s)" % fading.get("class"))
    shown = screen_of(run.dump("title.json"))
    if shown != "TitleScene":
        fail("0.3 s after the title button the screen is %s" % shown)
    if run.log.count("silent: played SE_Enter.wav") < 2:
        fail("the home and title buttons did not both sound")
    # The window's leaving hides the icon ads before the title shows its own.
    expect_calls(run, ENTER + PAUSE + ["showIconAd(0)"], "pause to the title")


def flow_background(runner):
    seed = 5
    run = runner.run(1, 2, seed, ["frames 3", "background", "foreground", "frames 2", "dump once.json",
                                  "background", "wait 0.5", "foreground", "frames 2", "dump twice.json",
                                  "screenshot paused.png"])
    for name in ("once.json", "twice.json"):
        tree = run.dump(name)
        windows = count(tree, "PauseLayer")
        if windows != 1:
            fail("%s: %d pause windows, expected 1" % (name, windows))
        if not board_of(tree).get("paused"):
            fail("%s: the board is not paused" % name)
    twice = run.dump("twice.json")
    back = "pause_game.png" if runner.lang == "ja" else "pause_game_en.png"
    tap = "tap %.3f %.3f" % pause_button(twice, back)
    cell = "%.3f %.3f" % cell_centre(board_of(twice), 2, 2)
    resumed = runner.run(1, 2, seed, ["frames 3", "background", "foreground", "frames 2", "background",
                                      "foreground", "frames 2", tap, "wait 0.1", "dump resumed.json",
                                      "down 0 " + cell, "frames 1", "dump touching.json", "up 0 " + cell])
    tree = resumed.dump("resumed.json")
    if count(tree, "PauseLayer") or board_of(tree).get("paused"):
        fail("back to the game left the window open or the board paused")
    if not board_of(resumed.dump("touching.json"))["touching"]:
        fail("after the pause the board takes no touch")
    # No wall ad on the background's path; the header's icon ad once the
    # window is on screen; the icon ads hidden as it goes.
    rest = expect_calls(resumed, ENTER + ["getNeedToDisplayAd()", "showIconAd(2)", "showIconAd(0)"],
                        "background and back to the game")
    if rest:
        fail("the bridge was called after the pause: %s" % rest)


def flow_background_cleared(runner):
    seed, (drag, move), _ = solvable_seed(runner, 0, 2)
    run = runner.run(0, 2, seed, ["frames 3", drag, "background", "foreground", "frames 2", "dump over.json",
                                  "background", "foreground", "frames 2", "dump again.json"])
    for name in ("over.json", "again.json"):
        tree = run.dump(name)
        if not game_of(tree)["gameOver"]:
            fail("%s: the drag %s (%s) did not clear the stage" % (name, drag, move))
        if count(tree, "PauseLayer"):
            fail("%s: a cleared stage was paused" % name)


FLOWS = {
    "help": flow_help,
    "home_after_match": flow_home_after_match,
    "title_after_match": flow_title_after_match,
    "pause_to_title": flow_pause_to_title,
    "background": flow_background,
    "background_cleared": flow_background_cleared,
}


def main(flows=FLOWS):
    """FLOW RUNNER BUILT_ASSETS WORK_DIR SIZE LANG from the command line: one flow of `flows`."""
    flow, runner, assets, work, size, lang = sys.argv[1:7]
    work = os.path.abspath(work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if flow not in flows:
        fail("unknown flow " + flow)
    flows[flow](Runner(os.path.abspath(runner), os.path.abspath(assets), work, size, lang))
    print("ok: %s %s %s" % (flow, size, lang))


if __name__ == "__main__":
    main()
