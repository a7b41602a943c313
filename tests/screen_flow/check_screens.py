#!/usr/bin/env python3
"""Whole-game flows through the menu screens, run headless in the runner.

  check_screens.py FLOW RUNNER BUILT_ASSETS FIXTURES WORK_DIR SIZE LANG

SIZE is the frame in pixels (640x960 is a 320 x 480 point window, 640x1136
320 x 568, 960x640 the landscape 480 x 320); LANG is ja or en. FIXTURES holds
small stage files (game_flow/fixtures/data) for the flows that need a mode
with one stage.

Every flow starts at the launch (the title) and reaches each screen by
pressing what the dumps show, so a run is built step by step: each step runs
the script so far plus its own lines from the launch on the same seed and
settings, and reads the dump at its end. Virtual time and the fixed seed make
every run replay the ones before it exactly.

FLOW "first_run": from fresh settings, the title (easy pops in; normal and
hard locked, a press on one does nothing), easy, the select screen (page 0,
stage 1 open, the rest locked), stage 1 (the help overlay closes at the
first touch, which does not reach the board), a clearing drag worked out
from the dumped board, the clear screen with the window naming Normal, OK
(header and buttons fade in), next stage, the pause window, the title.
Settings then hold easy's unlocked stage 2 and unlocked mode 1, and the
recorded bridge calls match the codes and order of the screens.
FLOW "last_stage": the only stage of easy cleared with normal already open:
the "Complete this mode !!" window (in Japanese under ja) over three
buttons, the title centred in the upper row, no next-stage button.
FLOW "paging": the select screen with stage 21 open: page 1 and both arrows;
a swipe starting on a stage button turns the page and starts nothing; a
swipe while the page slides is refused; a tap starts the stage.
FLOW "double_tap": two quick taps on two buttons of the title, the select
and the clear screens change the scene once.
FLOW "sound_off": the sound toggle switched off on the title: no effect is
played afterwards and the setting is stored.
Every flow: no picture is missing from the frame cache.
"""
import json
import os
import plistlib
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game_flow"))
from check_flow import count, find  # noqa: E402
from check_play import cell_centre, centre, solution  # noqa: E402

# Long enough for a press pulse and a 0.8 s fade; for a 0.3 s fade.
AFTER_FADE = "wait 1.1"
AFTER_SHORT_FADE = "wait 0.5"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def plist_value(value):
    if value is True:
        return "<true/>"
    if value is False:
        return "<false/>"
    return "<integer>%d</integer>" % value


class Flow:
    """What every run of one flow shares: the runner, assets, window and language."""

    def __init__(self, runner, assets, fixtures, work, size, lang):
        self.runner, self.assets, self.fixtures = runner, assets, fixtures
        self.work, self.size, self.lang = work, size, lang
        self.runs = 0

    def window(self):
        w, h = (int(v) for v in self.size.split("x"))
        width = 320.0 if w < h else 480.0
        return width, width * h / w

    def fixture_assets(self):
        """An asset root of the fixture stage files beside the built pictures and sounds."""
        root = os.path.join(self.work, "fixture_assets")
        if not os.path.isdir(root):
            os.makedirs(root)
            shutil.copytree(os.path.join(self.fixtures, "data"), os.path.join(root, "data"))
            for folder in ("fonts", "images", "sounds"):
                os.symlink(os.path.join(self.assets, folder), os.path.join(root, folder))
        return root

    def session(self, seed=1, settings=None, assets=None):
        return Session(self, seed, settings or {}, assets or self.assets)


class Session:
    """A run from the launch, lengthened step by step."""

    def __init__(self, flow, seed, settings, assets):
        self.flow, self.seed, self.settings, self.assets = flow, seed, settings, assets
        self.lines = []
        self.log = ""
        self.settings_file = None

    def step(self, *lines):
        """Runs the script so far and `lines`, and returns the dump at their end."""
        self.lines += list(lines)
        flow = self.flow
        flow.runs += 1
        name = "run%d" % flow.runs
        script = os.path.join(flow.work, name + ".script")
        with open(script, "w") as f:
            f.write("\n".join(self.lines + ["dump end.json", "quit"]) + "\n")
        out = os.path.join(flow.work, name)
        self.settings_file = os.path.join(flow.work, name + "_settings.xml")
        with open(self.settings_file, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>%s</dict></plist>\n'
                    % "".join("<key>%s</key>%s" % (k, plist_value(v)) for k, v in self.settings.items()))
        args = [flow.runner, "--headless", "--script", script, "--out", out, "--assets", self.assets,
                "--settings", self.settings_file, "--size", flow.size, "--lang", flow.lang,
                "--seed", str(self.seed)]
        done = subprocess.run(args, capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            fail("runner exited %d\n%s" % (done.returncode, done.stderr[-4000:]))
        if "no frame" in done.stderr:
            fail("a picture is missing:\n" + "\n".join(l for l in done.stderr.splitlines() if "no frame" in l))
        self.log = done.stderr
        with open(os.path.join(out, "end.json")) as f:
            return json.load(f)

    def stored(self, key):
        """A value of the settings file as the last run left it; None when absent."""
        with open(self.settings_file, "rb") as f:
            return plistlib.load(f).get(key)

    def played(self, sound="SE_Enter.wav"):
        return self.log.count("silent: played " + sound)

    def bridge_calls(self):
        """The recorded calls to the Java side, in order: "name(args)"."""
        calls = []
        for line in self.log.splitlines():
            prefix = "/NativeInterface: "
            at = line.find(prefix)
            if at >= 0 and line.endswith(")"):
                calls.append(line[at + len(prefix):])
        return calls


# --- the dump -----------------------------------------------------------------

def on_screen(tree):
    """The scene on screen: the incoming one of a fade."""
    return tree.get("shown", tree)


def screen(tree, cls, tag):
    node = find(on_screen(tree), cls, tag)
    if not node or tree["class"] == "FadeTransition":
        fail("expected the %s (tag %d) alone on screen, found %s" % (cls, tag, describe_screen(tree)))
    return node


def describe_screen(tree):
    names = [c["class"] for c in on_screen(tree).get("children", [])]
    return "%s holding %s" % (tree["class"], names)


def child(node, cls, tag):
    found = next((c for c in node.get("children", []) if c["class"] == cls and c.get("tag") == tag), None)
    if not found:
        fail("%s (tag %s) has no %s of tag %d" % (node["class"], node.get("tag"), cls, tag))
    return found


def centre_of(tree, node):
    return "%.3f %.3f" % centre(tree, lambda n: n is node)


def picture(button):
    """The frame shown by an image button's normal image."""
    return next((c.get("frame") for c in button.get("children", []) if c["class"] == "Sprite"), None)


def title_button(tree, mode):
    return child(child(screen(tree, "TitleScene", 0), "Menu", 4), "ImageButton", 6 + mode)


def stage_button(tree, stage):
    layer = child(screen(tree, "SelectScene", 3), "PagingLayer", 3)
    for menu in layer["children"]:
        found = next((b for b in menu["children"] if b.get("tag") == stage), None)
        if found:
            return found
    fail("no button of stage %d" % stage)


def arrow(tree, tag):
    menu = child(screen(tree, "SelectScene", 3), "Menu", tag)
    return menu, menu["children"][0]


def ending_button(tree, index):
    frame = child(screen(tree, "EndingScene", 2), "Sprite", 2)
    menu = child(frame, "Menu", 3)
    return next((b for b in menu["children"] if b.get("tag") == index), None)


def alert_of(tree):
    return find(screen(tree, "EndingScene", 2), "AlertLayer", 5)


def alert_message(alert):
    label = find(child(alert, "Sprite", 1), "TextLabel", 2)
    return label.get("text") if label else None


def ok_button(tree):
    alert = alert_of(tree)
    if not alert:
        fail("no message window on the clear screen")
    return find(child(child(alert, "Sprite", 1), "Menu", 3), "ImageButton")


def pause_button(tree, index):
    pause = find(screen(tree, "GameScene", 1), "PauseLayer", 10)
    if not pause:
        fail("no pause window")
    return find(find(pause, "Menu", 3), "ImageButton", index)


def game_home(tree):
    game = screen(tree, "GameScene", 1)
    return find(find(game, "Menu", GAME_HOME_MENU), "ImageButton")


GAME_HOME_MENU = 9


# --- the flows ----------------------------------------------------------------

UNLOCK_MESSAGE = {"en": "Now you can play\n in Normal mode!!", "ja": "ノーマルモードが\nアンロックされました！"}
LAST_MESSAGE = {"en": "Complete this mode !!", "ja": "最終レベルクリア！"}


def to_stage_one(flow, seed):
    """Launch, easy, stage 1; the dumps of the title, the select and the play screen."""
    s = flow.session(seed)
    title = s.step("wait 1.2")
    s.step("tap " + centre_of(title, title_button(title, 1)), "wait 1.0")
    after_locked = s.step()
    select = s.step("tap " + centre_of(title, title_button(title, 0)), AFTER_FADE)
    play = s.step("tap " + centre_of(select, stage_button(select, 1)), AFTER_FADE)
    return s, title, after_locked, select, play


def check_title_fresh(title, after_locked, s):
    t = screen(title, "TitleScene", 0)
    if not t.get("startingUp"):
        fail("the launch's title is not told that the app is starting up")
    for mode, frame, enabled in ((0, "title_btn_1.png", True), (1, "title_btn_4.png", False),
                                 (2, "title_btn_4.png", False)):
        b = title_button(title, mode)
        if picture(b) != frame or b["enabled"] != enabled or b["scale"] != [1, 1] or b["opacity"] != 255:
            fail("title button %d after the entry: %s %s scale %s opacity %s" %
                 (mode, picture(b), b["enabled"], b["scale"], b["opacity"]))
    screen(after_locked, "TitleScene", 0)


def check_select_fresh(select):
    scene = screen(select, "SelectScene", 3)
    layer = child(scene, "PagingLayer", 3)
    if scene["mode"] != 0 or layer["page"] != 0:
        fail("the select screen shows mode %d page %d" % (scene["mode"], layer["page"]))
    first, second = stage_button(select, 1), stage_button(select, 2)
    if not first["enabled"] or picture(first) != "stage_btn_1.png":
        fail("stage 1 is not open")
    if second["enabled"] or picture(second) != "stage_btn_4.png":
        fail("stage 2 is open on fresh settings")
    if arrow(select, 6)[0]["visible"] or not arrow(select, 7)[0]["visible"]:
        fail("on page 0 the left arrow must be hidden and the right one shown")


def expected_first_run_calls():
    title_enter = ["attachIconAd()", "confirmNeedToDisplayAd()", "showIconAd(1)"]
    play_enter = ["attachIconAd()", "showIconAd(0)"]
    return (title_enter
            + ["attachIconAd()", "showIconAd(3)"]        # the select screen enters
            + ["showIconAd(0)"] + play_enter              # it leaves; stage 1 enters
            + ["showIconAd(0)"]                           # the help overlay closes
            + ["attachIconAd()"]                          # the clear screen enters
            + ["getNeedToDisplayAd()", "showIconAd(2)"]   # its header after OK (stage 1: no splash)
            + ["showIconAd(0)"] + play_enter              # it leaves; stage 2 enters
            + ["getNeedToDisplayAd()", "showAdImobileWall()", "showIconAd(2)"]  # home: pause header, wall
            + ["showIconAd(0)"] + title_enter             # the window goes; the title enters
            + ["showAdSplash(1)"])                        # a return asks for a splash


def flow_first_run(flow):
    width, height = flow.window()
    for seed in range(1, 40):
        s, title, after_locked, select, play = to_stage_one(flow, seed)
        game = screen(play, "GameScene", 1)
        if not find(game, "HelpLayer", 6):
            fail("stage 1 of easy opens without its help overlay")
        board = find(game, "GameLayer", 1)
        closed = s.step("tap %.3f %.3f" % cell_centre(board, 2, 2), "wait 0.3")
        if count(closed, "HelpLayer"):
            fail("the help overlay is still up after the first touch")
        if find(closed, "GameLayer", 1)["rows"] != board["rows"]:
            fail("the touch that closed the help overlay reached the board")
        found = solution(screen(closed, "GameScene", 1), height)
        if found:
            break
    else:
        fail("no seed under 40 deals stage 1 a board one move clears")
    check_title_fresh(title, after_locked, s)
    check_select_fresh(select)
    drag, move = found

    cleared = s.step(drag, "wait 0.75", AFTER_FADE)
    ending = screen(cleared, "EndingScene", 2)
    alert = alert_of(cleared)
    if not alert or alert_message(alert) != UNLOCK_MESSAGE[flow.lang]:
        fail("after the drag %s (%s) the clear screen shows %s" %
             (drag, move, alert_message(alert) if alert else "no window"))
    frame = child(ending, "Sprite", 2)
    header = child(ending, "Sprite", 6)
    if frame["opacity"] != 0 or header["opacity"] != 0:
        fail("header and buttons show before the window is closed")

    closed = s.step("tap " + centre_of(cleared, ok_button(cleared)), "wait 0.8")
    ending = screen(closed, "EndingScene", 2)
    if find(ending, "AlertLayer", 5):
        fail("the message window is still open after OK")
    if child(ending, "Sprite", 2)["opacity"] != 255 or child(ending, "Sprite", 6)["opacity"] != 255:
        fail("header and buttons did not fade in after OK")

    nxt = s.step("tap " + centre_of(closed, ending_button(closed, 1)), AFTER_SHORT_FADE)
    game = screen(nxt, "GameScene", 1)
    if game["stage"] != 2 or game["mode"] != 0:
        fail("next stage opened %d-%d" % (game["mode"], game["stage"]))
    paused = s.step("tap " + centre_of(nxt, game_home(nxt)), "wait 0.5")
    home = s.step("tap " + centre_of(paused, pause_button(paused, 1)), AFTER_SHORT_FADE, "wait 0.6")
    title = screen(home, "TitleScene", 0)
    if title.get("startingUp"):
        fail("the title after play is told that the app is starting up")
    if picture(title_button(home, 1)) != "title_btn_2.png" or not title_button(home, 1)["enabled"]:
        fail("normal is not open on the title after easy stage 1")

    stage, mode = s.stored("Slidora_UnlockedStage_0"), s.stored("Slidora_UnlockedMode")
    if stage != 2 or mode != 1:
        fail("settings after the flow: unlocked stage %s, unlocked mode %s" % (stage, mode))
    calls = s.bridge_calls()
    if calls != expected_first_run_calls():
        fail("bridge calls:\n  %s\nexpected:\n  %s" % ("\n  ".join(calls), "\n  ".join(expected_first_run_calls())))


def clear_stage(flow, settings, stage, assets=None):
    """Launch, easy, `stage`, and a drag that clears it, on the first seed whose
    deal one move clears; the session and the dump of the clear screen."""
    _, height = flow.window()
    for seed in range(1, 40):
        s = flow.session(seed, settings, assets)
        title = s.step("wait 1.2")
        select = s.step("tap " + centre_of(title, title_button(title, 0)), AFTER_FADE)
        play = s.step("tap " + centre_of(select, stage_button(select, stage)), AFTER_FADE)
        if find(screen(play, "GameScene", 1), "HelpLayer", 6):
            # The first touch only closes the help overlay.
            board = find(screen(play, "GameScene", 1), "GameLayer", 1)
            play = s.step("tap %.3f %.3f" % cell_centre(board, 2, 2), "wait 0.3")
        found = solution(screen(play, "GameScene", 1), height)
        if found:
            return s, s.step(found[0], "wait 0.75", AFTER_FADE, "wait 0.3")
    fail("no seed under 40 deals easy stage %d a board one move clears" % stage)


def flow_last_stage(flow):
    # The fixture catalogue holds one easy stage; normal is open already, so
    # its clear announces the end of the mode, not an unlock.
    s, cleared = clear_stage(flow, {"Slidora_UnlockedMode": 1}, 1, flow.fixture_assets())
    ending = screen(cleared, "EndingScene", 2)
    alert = alert_of(cleared)
    if not ending["lastStage"] or not alert or alert_message(alert) != LAST_MESSAGE[flow.lang]:
        fail("the last stage's clear shows %s" % (alert_message(alert) if alert else "no window"))
    if ending_button(cleared, 1) is not None:
        fail("the last stage's clear offers a next stage")
    frame = child(ending, "Sprite", 2)
    title_b, share, more = (ending_button(cleared, i) for i in (0, 2, 3))
    if abs(title_b["position"][0] - frame["size"][0] * 0.5) > 1e-3:
        fail("the title button is not centred: x %s in a frame %s wide" %
             (title_b["position"][0], frame["size"][0]))
    if not (share["position"][1] == more["position"][1] < title_b["position"][1]):
        fail("share and more apps do not form the lower row")
    if frame["opacity"] != 0:
        fail("the buttons show before the window is closed")
    shown = s.step("tap " + centre_of(cleared, ok_button(cleared)), "wait 0.8")
    if child(screen(shown, "EndingScene", 2), "Sprite", 2)["opacity"] != 255:
        fail("the buttons did not fade in after OK")


def flow_paging(flow):
    s = flow.session(1, {"Slidora_UnlockedStage_0": 21})
    title = s.step("wait 1.2")
    select = s.step("tap " + centre_of(title, title_button(title, 0)), AFTER_FADE)
    layer = child(screen(select, "SelectScene", 3), "PagingLayer", 3)
    if layer["page"] != 1 or not arrow(select, 6)[0]["visible"] or not arrow(select, 7)[0]["visible"]:
        fail("with stage 21 open the select opens on page %d, arrows %s %s" %
             (layer["page"], arrow(select, 6)[0]["visible"], arrow(select, 7)[0]["visible"]))
    sounds = s.played()
    x, y = (float(v) for v in centre_of(select, stage_button(select, 21)).split())
    # A swipe to the left from stage 21 that comes back and lifts on it
    # before the page has moved: the next page, and no stage.
    swiped = s.step("down 0 %.3f %.3f" % (x, y), "frames 1", "move 0 %.3f %.3f" % (x - 60, y),
                    "move 0 %.3f %.3f" % (x, y), "up 0 %.3f %.3f" % (x, y), "wait 1.0")
    layer = child(screen(swiped, "SelectScene", 3), "PagingLayer", 3)
    if layer["page"] != 2 or s.played() != sounds:
        fail("the swipe from stage 21 gave page %d and %d sounds" % (layer["page"], s.played() - sounds))
    if arrow(swiped, 7)[0]["visible"]:
        fail("the right arrow shows on the last page")
    # Back by the arrow, and a swipe while the page slides: refused.
    left = centre_of(swiped, arrow(swiped, 6)[1])
    during = s.step("tap " + left, "frames 3", "drag 0 60 %.3f 200 %.3f 4" % (y, y), "wait 0.5")
    layer = child(screen(during, "SelectScene", 3), "PagingLayer", 3)
    if layer["page"] != 1:
        fail("an arrow and a swipe during its slide gave page %d, expected 1" % layer["page"])
    started = s.step("tap " + centre_of(during, stage_button(during, 21)), AFTER_FADE)
    game = screen(started, "GameScene", 1)
    if game["stage"] != 21:
        fail("the tap on stage 21 started stage %d" % game["stage"])


DROPPED = "scene change is under way"


def flow_double_tap(flow):
    # Title: easy, then normal two frames later, during easy's press pulse.
    s = flow.session(1, {"Slidora_UnlockedMode": 2})
    title = s.step("wait 1.2")
    select = s.step("tap " + centre_of(title, title_button(title, 0)),
                    "tap " + centre_of(title, title_button(title, 1)), AFTER_FADE, "wait 0.3")
    if screen(select, "SelectScene", 3)["mode"] != 0 or s.log.count(DROPPED) != 1:
        fail("two taps on the title: %s, %d requests dropped" % (describe_screen(select), s.log.count(DROPPED)))
    # Select: home (its pulse runs), then stage 1, which leaves at once; home's
    # request comes from the leaving screen and is dropped.
    home = find(child(screen(select, "SelectScene", 3), "Menu", 8), "ImageButton")
    play = s.step("tap " + centre_of(select, home), "tap " + centre_of(select, stage_button(select, 1)),
                  AFTER_FADE, "wait 0.3")
    if screen(play, "GameScene", 1)["stage"] != 1 or s.log.count(DROPPED) != 2:
        fail("home and stage 1 tapped together: %s, %d requests dropped" %
             (describe_screen(play), s.log.count(DROPPED)))
    # Clear screen of easy 2 (no message): title, then next stage.
    s, cleared = clear_stage(flow, {"Slidora_UnlockedMode": 2, "Slidora_UnlockedStage_0": 2}, 2)
    shown = s.step("wait 0.5")
    if find(screen(shown, "EndingScene", 2), "AlertLayer", 5):
        fail("the clear of easy 2 opened a message window")
    s.step("tap " + centre_of(shown, ending_button(shown, 0)), "tap " + centre_of(shown, ending_button(shown, 1)),
           AFTER_SHORT_FADE)
    end = s.step("wait 0.5")
    screen(end, "TitleScene", 0)
    if end["class"] == "FadeTransition":
        fail("a second scene change followed the first")


def flow_sound_off(flow):
    s = flow.session(1, {"Slidora_UnlockedStage_0": 1})
    title = s.step("wait 1.2")
    toggle = child(child(screen(title, "TitleScene", 0), "Menu", 5), "ToggleButton", 9)
    off = s.step("tap " + centre_of(title, toggle), "frames 2")
    if child(child(screen(off, "TitleScene", 0), "Menu", 5), "ToggleButton", 9)["index"] != 1:
        fail("the sound toggle did not switch to its off look")
    if s.stored("Slidora_Sound") is not False:
        fail("the sound setting was not stored off: %s" % s.stored("Slidora_Sound"))
    more = child(child(screen(off, "TitleScene", 0), "Menu", 5), "ImageButton", 13)
    s.step("tap " + centre_of(off, more), "tap " + centre_of(off, title_button(off, 0)), AFTER_FADE)
    if "silent: played" in s.log:
        fail("an effect was played with the sound off")


FLOWS = {
    "first_run": flow_first_run,
    "last_stage": flow_last_stage,
    "paging": flow_paging,
    "double_tap": flow_double_tap,
    "sound_off": flow_sound_off,
}


def main():
    name, runner, assets, fixtures, work, size, lang = sys.argv[1:8]
    work = os.path.abspath(work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if name not in FLOWS:
        fail("unknown flow " + name)
    FLOWS[name](Flow(os.path.abspath(runner), os.path.abspath(assets), os.path.abspath(fixtures), work, size, lang))
    print("ok: %s %s %s" % (name, size, lang))


if __name__ == "__main__":
    main()
