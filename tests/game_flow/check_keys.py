#!/usr/bin/env python3
"""The desktop's keys played headless in the runner (`key NAME` lines), on
the shipped stages, checked in the scene dumps, the log and the exit.

  check_keys.py CASE RUNNER BUILT_ASSETS WORK_DIR SIZE LANG

CASE "title": Escape on the title ends the run (status 0, nothing after it
runs); Enter, Space and the arrows there do nothing.
CASE "select": from the title the easy button (tapped) opens the stage
select; Escape there is its home button: the button sound, then the title.
CASE "pause": on a stage, Escape opens the pause window as the home button
does (the same sound and Java calls); the arrows reach no board under it;
Escape, Enter and Space each close it again, and the board plays on.
CASE "help": on stage 1 of easy the arrows reach no board under the help
overlay; Escape closes it, the next Escape pauses.
CASE "fade": keys during a scene's fade reach no one: an Escape during the
fade to the title neither pauses nor quits; the next one quits.
CASE "clear": easy stage 1 from fresh settings played by keys alone: Escape
closes the help overlay, the arrows take the cursor to a line one move
clears, Shift+arrows turn it a cell at a time (each with both slide
sounds), the stage is cleared and stored, the clear screen opens with its
unlock message, Enter closes it, Escape goes to the title and Escape quits.
"""
import os

from check_flow import count, find
from check_play import (ENTER, PAUSE, board_of, centre, expect_calls, fail, game_of, main, path_to, screen_of,
                        settings_value, solvable_seed)


def from_title(runner, lines):
    """A run from the title (no --play) with fresh settings."""
    return runner.run(None, None, None, lines)


def exists(run, name):
    return os.path.exists(os.path.join(run.out, name))


def sounds(run, name):
    return run.log.count("silent: played " + name)


def case_title(runner):
    run = from_title(runner, ["wait 1.5", "key enter", "key space", "key left", "key down", "dump still.json",
                            "key escape", "dump after.json", "wait 1", "screenshot after.png"])
    if screen_of(run.dump("still.json")) != "TitleScene":
        fail("Enter, Space or an arrow left the title")
    if exists(run, "after.json") or exists(run, "after.png"):
        fail("the run went on after Escape on the title")
    if sounds(run, "SE_Enter.wav"):
        fail("a key on the title pressed a button")


def easy_button(tree):
    return "tap %.3f %.3f" % centre(tree, lambda n: n.get("class") == "ImageButton" and n.get("tag") == 6)


def home_item(tree):
    trail = path_to(tree, lambda n: n["class"] == "ImageButton"
                    and any(c.get("frame") == "main_icon_home.png" for c in n.get("children", [])))
    if not trail:
        fail("no home button on the screen")
    return trail[-1]


def case_select(runner):
    probe = from_title(runner, ["wait 1.5", "dump title.json"])
    tap = easy_button(probe.dump("title.json"))
    run = from_title(runner, ["wait 1.5", tap, "wait 1.2", "dump select.json", "key escape", "wait 0.1",
                            "dump pulse.json", "wait 1.2", "dump title.json", "screenshot title.png"])
    if screen_of(run.dump("select.json")) != "SelectScene":
        fail("the easy button did not open the stage select")
    home = home_item(run.dump("pulse.json"))
    if home["enabled"] or home["scale"][0] <= 1.05:
        fail("Escape did not press the home button (mid-pulse it is enabled %s at scale %s)"
             % (home["enabled"], home["scale"]))
    if screen_of(run.dump("title.json")) != "TitleScene":
        fail("Escape on the stage select did not lead to the title")
    if sounds(run, "SE_Enter.wav") != 2:
        fail("%d button sounds, expected 2 (easy, home)" % sounds(run, "SE_Enter.wav"))


def case_pause(runner):
    seed = 5
    lines = ["frames 3", "key escape", "wait 0.3", "dump paused.json", "screenshot paused.png", "key right",
             "key shift+right", "wait 0.2", "dump kept.json"]
    for way in ("escape", "enter", "space"):
        lines += ["key " + way, "wait 0.1", "dump back_%s.json" % way, "key escape", "wait 0.3"]
    lines += ["key escape", "wait 0.1", "key right", "key right", "frames 2", "dump playing.json",
              "screenshot cursor.png"]
    run = runner.run(1, 2, seed, lines)
    paused = run.dump("paused.json")
    if count(game_of(paused), "PauseLayer") != 1 or not board_of(paused).get("paused"):
        fail("Escape did not open one pause window over a paused board")
    kept = board_of(run.dump("kept.json"))
    if "cursor" in kept or kept["rows"] != board_of(paused)["rows"]:
        fail("an arrow reached the board under the pause window")
    for way in ("escape", "enter", "space"):
        back = run.dump("back_%s.json" % way)
        if count(back, "PauseLayer") or board_of(back).get("paused"):
            fail("%s did not lead back to the game" % way)
    playing = board_of(run.dump("playing.json"))
    if playing.get("cursor") != [3, 3]:
        fail("after the pause the arrows give the cursor %s, expected [3, 3]" % playing.get("cursor"))
    # Four pauses by Escape, each as the home button's: the wall ad, the
    # header's icon ad, the icon ads hidden as the window goes.
    rest = expect_calls(run, ENTER + (PAUSE + ["showIconAd(0)"]) * 4, "four pauses by Escape")
    if rest:
        fail("more calls to the Java side: %s" % rest)
    if sounds(run, "SE_Enter.wav") != 8:
        fail("%d button sounds for four pauses and returns, expected 8" % sounds(run, "SE_Enter.wav"))


def case_help(runner):
    run = runner.run(0, 1, 3, ["frames 3", "key right", "key shift+up", "wait 0.2", "dump helped.json",
                               "key escape", "wait 0.05", "screenshot fading.png", "wait 0.1",
                               "dump closed.json", "key escape", "wait 0.3", "dump paused.json"])
    helped = run.dump("helped.json")
    if not find(game_of(helped), "HelpLayer", 6) or "cursor" in board_of(helped):
        fail("the help overlay was not up, or an arrow reached the board under it")
    if sounds(run, "SE_Slide_On.wav"):
        fail("a key slide ran under the help overlay")
    if count(run.dump("closed.json"), "HelpLayer") or count(run.dump("closed.json"), "PauseLayer"):
        fail("Escape did not close the help overlay alone")
    if count(run.dump("paused.json"), "PauseLayer") != 1:
        fail("the next Escape did not pause")


def case_fade(runner):
    probe = runner.run(1, 2, 5, ["frames 3", "key escape", "wait 0.3", "dump window.json"])
    picture = "pause_title.png" if runner.lang == "ja" else "pause_title_en.png"
    title = "tap %.3f %.3f" % centre(probe.dump("window.json"), lambda n: n["class"] == "ImageButton" and any(
        c.get("frame") == picture for c in n.get("children", [])))
    run = runner.run(1, 2, 5, ["frames 3", "key escape", "wait 0.3", title, "frames 2", "dump fading.json",
                               "key escape", "key enter", "wait 0.5", "dump title.json", "key escape",
                               "dump gone.json"])
    if run.dump("fading.json").get("class") != "FadeTransition":
        fail("no fade after the title button")
    if screen_of(run.dump("title.json")) != "TitleScene":
        fail("an Escape during the fade ended the run or stopped the title")
    if exists(run, "gone.json"):
        fail("Escape on the title did not end the run")


def keys_for(move, board):
    """The key lines that take the cursor from its start, cell (2, 3), to the
    line of `move` and turn it: ("row", y, k) right by k, ("column", x, k) up."""
    kind, index, k = move
    x, y = (2, index) if kind == "row" else (index, 3)
    lines = ["key left"]  # shows the cursor where it starts
    lines += ["key right"] * max(0, x - 2) + ["key left"] * max(0, 2 - x)
    lines += ["key up"] * max(0, y - 3) + ["key down"] * max(0, 3 - y)
    step = "key shift+right" if kind == "row" else "key shift+up"
    for _ in range(k):
        lines += [step, "wait 0.12"]
    return lines


def case_clear(runner):
    seed, (_, move), board = solvable_seed(runner, 0, 1)
    lines = ["frames 3", "key escape", "wait 0.2"] + keys_for(move, board)
    lines += ["frames 2", "dump cleared.json", "screenshot cleared.png", "wait 1.8", "dump ending.json",
              "screenshot message.png", "key enter", "wait 0.5", "dump closed.json", "screenshot clear.png",
              "key escape", "wait 0.5", "dump title.json", "key escape", "dump gone.json"]
    run = runner.run(0, 1, seed, lines)
    cleared = run.dump("cleared.json")
    if board_of(cleared)["playing"] or not game_of(cleared)["gameOver"] or not game_of(cleared)["modeUnlocked"]:
        fail("the keys %s did not clear easy stage 1 and open normal" % (move,))
    turns = move[2]
    for name in ("SE_Slide_On.wav", "SE_Slide_Off.wav"):
        if sounds(run, name) != turns:
            fail("%s played %d times for %d key slides" % (name, sounds(run, name), turns))
    if sounds(run, "SE_Success.wav") != 1:
        fail("the success sound was not played once")
    ending = run.dump("ending.json")
    if screen_of(ending) != "EndingScene" or not find(ending, "AlertLayer", 5):
        fail("no clear screen with its unlock message after the wait")
    closed = run.dump("closed.json")
    if screen_of(closed) != "EndingScene" or count(closed, "AlertLayer"):
        fail("Enter did not close the message alone")
    if screen_of(run.dump("title.json")) != "TitleScene":
        fail("Escape on the clear screen did not lead to the title")
    if exists(run, "gone.json"):
        fail("Escape on the title did not end the run")
    stage = settings_value(runner.settings, "Slidora_UnlockedStage_0")
    mode = settings_value(runner.settings, "Slidora_UnlockedMode")
    if not stage or ">2<" not in stage or not mode or ">1<" not in mode:
        fail("settings after the clear: %s / %s" % (stage, mode))


CASES = {
    "title": case_title,
    "select": case_select,
    "pause": case_pause,
    "help": case_help,
    "fade": case_fade,
    "clear": case_clear,
}


if __name__ == "__main__":
    main(CASES)
