#!/usr/bin/env python3
"""The browser version played in headless Chromium, against the desktop runner.

  run_web_tests.py --page build/web --runner RUNNER --assets ASSETS --out DIR

Serves the built page on a free port of 127.0.0.1, starts Debian's chromium
headless (WebGL through SwiftShader) with a fresh profile, and drives it
over the DevTools protocol with touch input, which the page receives as
Pointer Events. The page is opened with clock=virtual, so frames advance
only through its test hook (window.slidora.frames) and every step lands on a
known frame. Each step is also written as a runner script line; the desktop
runner plays the same script headless at the same frame size, seed and
language, and every dump the browser took must equal the runner's (text
labels may differ by 1 point in size and place: the two platforms
rasterise text with different font engines).

Tests: the title appears on a phone-shaped and a desktop viewport (letterboxed
as the desktop window, a tap in the bars dropped, a tap through the
letterbox reaching its button); the first run by pointer events (title,
select, stage 1 whose help overlay closes, a clearing drag on a fixed seed,
the clear screen with the unlock window, OK, the title); the settings
surviving a reload (stage 2 and normal open); a hidden tab opening the pause
window; the page's touch handling (touch-action, pointer capture, no mouse
events after touches, backing store at devicePixelRatio, two fingers); the
first pointer-down unlocking sound and the four effects playing; no console
error and the game's log lines in the console. Screenshots of both sides go
to OUT/screens/ (browser | runner, side by side). The page's transfer size
and its time to the first frame on the real clock are printed. The last
line is "N passed, N failed".
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import threading
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "game_flow"))
sys.path.insert(0, os.path.join(ROOT, "web"))

import cdp  # noqa: E402
import serve  # noqa: E402
from check_play import path_to, solution  # noqa: E402
from check_flow import find  # noqa: E402

FRAME = (640, 960)      # frame pixels; the window is 320 x 480 points
VIEW = (320, 480, 2)    # CSS viewport and devicePixelRatio: the canvas is the frame, pixel for pixel
LANG = "en"
TEXT_SLACK = 1.0        # points a text label may differ by


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- the scene dumps ------------------------------------------------------------

def has_frame(node, frame):
    return node.get("frame") == frame or any(has_frame(c, frame) for c in node.get("children", []))


def centre(tree, test):
    """The window point of the centre of the first node passing `test`."""
    trail = path_to(tree, test)
    check(trail, "no such node on the screen")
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


def button(tree, frame):
    """The window point of the centre of the button showing `frame`."""
    return centre(tree, lambda n: n["class"] in ("ImageButton", "ToggleButton") and has_frame(n, frame))


def stage_button(tree, number):
    return centre(tree, lambda n: n["class"] == "ImageButton" and any(
        c.get("text") == str(number) for s in n.get("children", []) for c in s.get("children", [])))


def screen(tree):
    """The class of the screen under the running scene (through a fade's 'shown')."""
    shown = tree.get("shown", tree)
    kids = shown.get("children", [])
    return kids[0]["class"] if kids else None


def differences(a, b, path="", text=False):
    """Where two dumps differ; a text label's size and place may differ a little."""
    out = []
    if isinstance(a, dict) and isinstance(b, dict):
        text = a.get("class") == "TextLabel"
        for key in sorted(set(a) | set(b)):
            if key not in a or key not in b:
                out.append("%s/%s only on one side" % (path, key))
                continue
            slack = TEXT_SLACK if text and key in ("size", "position") else (0.02 if text and key == "scale" else 0)
            out += differences(a[key], b[key], "%s/%s" % (path, key), slack)
    elif isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            out.append("%s: %d items against %d" % (path, len(a), len(b)))
        else:
            for i, (x, y) in enumerate(zip(a, b)):
                label = x.get("class", i) if isinstance(x, dict) else i
                out += differences(x, y, "%s[%s]" % (path, label), text)
    elif isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        if abs(a - b) > (text or 0) + 1e-3:
            out.append("%s: %s against %s" % (path, a, b))
    elif a != b:
        out.append("%s: %r against %r" % (path, a, b))
    return out


# --- the page -------------------------------------------------------------------

class Game:
    """The page on one Chromium tab, its steps kept as runner script lines."""

    def __init__(self, page, url, out, name):
        self.page, self.url, self.out, self.name = page, url, out, name
        self.lang = LANG
        self.lines = []
        self.dumps = {}
        self.open()

    def open(self):
        self.page.send("Page.navigate", url=self.url)
        check(self.page.wait_for("window.slidora && window.slidora.ready === true", 60), "the page never got ready")

    def reload(self):
        self.page.send("Page.reload", ignoreCache=True)
        time.sleep(0.2)
        check(self.page.wait_for("window.slidora && window.slidora.ready === true", 60), "the reload never got ready")

    def frames(self, n):
        self.page.evaluate("slidora.frames(%d)" % n)
        self.lines.append("frames %d" % n)

    def touch(self, kind, points):
        # Points (window, y up) to CSS pixels of the viewport (y down).
        height = FRAME[1] / 2
        tp = [{"x": x, "y": height - y, "id": i} for i, (x, y) in enumerate(points)]
        self.page.send("Input.dispatchTouchEvent", type=kind, touchPoints=tp)

    def tap(self, at):
        x, y = at
        self.touch("touchStart", [at])
        self.frames(1)
        self.touch("touchEnd", [])
        self.frames(1)
        self.lines[-2:] = []
        self.lines += ["down 1 %.3f %.3f" % (x, y), "frames 1", "up 1 %.3f %.3f" % (x, y), "frames 1"]

    def drag(self, start, end, steps):
        self.touch("touchStart", [start])
        self.frames(1)
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)])
            self.frames(1)
        self.touch("touchEnd", [])
        self.frames(1)
        del self.lines[-(steps + 2):]
        self.lines.append("drag 1 %.3f %.3f %.3f %.3f %d" % (start + end + (steps,)))

    def dump(self, name):
        tree = json.loads(self.page.evaluate("slidora.dump()"))
        self.dumps[name] = tree
        self.page.screenshot(os.path.join(self.out, "%s_%s_browser.png" % (self.name, name)))
        self.lines += ["dump %s.json" % name, "screenshot %s.png" % name]
        return tree


def run_runner(args, lines, name, settings, fresh, lang):
    work = os.path.join(args.out, "runner_" + name)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    script = os.path.join(work, "flow.script")
    with open(script, "w") as f:
        f.write("\n".join(lines + ["quit"]) + "\n")
    if fresh and os.path.exists(settings):
        os.remove(settings)
    cmd = [args.runner, "--headless", "--script", script, "--out", work, "--assets", args.assets,
           "--settings", settings, "--size", "%dx%d" % FRAME, "--lang", lang, "--seed", str(args.seed)]
    done = subprocess.run(cmd, capture_output=True, text=True, timeout=300,
                          env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
    check(done.returncode == 0, "the runner failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
    return work


def compare_with_runner(args, game, settings, fresh):
    work = run_runner(args, game.lines, game.name, settings, fresh, game.lang)
    for name, tree in game.dumps.items():
        with open(os.path.join(work, name + ".json")) as f:
            theirs = json.load(f)
        diff = differences(tree, theirs)
        check(not diff, "%s: the browser's dump differs from the runner's:\n  %s" % (name, "\n  ".join(diff[:12])))
        side_by_side(os.path.join(args.out, "%s_%s_browser.png" % (game.name, name)),
                     os.path.join(work, name + ".png"),
                     os.path.join(args.out, "screens", "%s_%s.png" % (game.name, name)))


def side_by_side(left, right, out):
    """Browser | runner in one picture, for review (ImageMagick when present)."""
    os.makedirs(os.path.dirname(out), exist_ok=True)
    montage = shutil.which("convert")
    if montage and subprocess.run([montage, left, right, "+append", out], capture_output=True).returncode == 0:
        return
    shutil.copy(left, out.replace(".png", "_browser.png"))
    shutil.copy(right, out.replace(".png", "_runner.png"))


# --- the tests --------------------------------------------------------------------

def first_run(ctx, lang=LANG, name="first_run"):
    """Title, select, stage 1 with its help, a clearing drag, the unlock window, OK, the title."""
    page, args = ctx.page, ctx.args
    ctx.viewport(*VIEW)
    ctx.clear_storage()
    game = Game(page, ctx.url("seed=%d&lang=%s&size=%dx%d&clock=virtual" % ((args.seed, lang) + FRAME)), args.out, name)
    game.lang = lang
    game.frames(120)
    ctx.audio_before_touch = page.evaluate("slidora.audio()")
    title = game.dump("title")
    check(screen(title) == "TitleScene", "the page opens on %s, not the title" % screen(title))
    game.tap(button(title, "title_str_easy.png"))
    game.frames(60)
    select = game.dump("select")
    check(screen(select) == "SelectScene", "easy led to %s" % screen(select))
    game.tap(stage_button(select, 1))
    game.frames(60)
    helped = game.dump("stage1_help")
    check(find(helped, "HelpLayer", 6), "stage 1 opens without its help overlay")
    game.tap((160, 200))
    game.frames(30)
    stage = game.dump("stage1")
    check(not find(stage, "HelpLayer", 6), "the help overlay is still up after a tap")
    found = solution(find(stage, "GameScene", 1), FRAME[1] / 2)
    check(found, "seed %d deals stage 1 a board no single move clears" % args.seed)
    parts = found[0].split()
    game.drag((float(parts[2]), float(parts[3])), (float(parts[4]), float(parts[5])), int(parts[6]))
    game.frames(150)
    cleared = game.dump("clear")
    check(screen(cleared) == "EndingScene", "the drag %s did not lead to the clear screen (%s)" % (found[1], screen(cleared)))
    game.frames(120)
    alert = game.dump("clear_unlock")
    check(find(alert, "AlertLayer"), "the clear screen shows no unlock window")
    texts = [n["text"] for n in walk(alert) if n["class"] == "TextLabel"]
    normal = "ノーマル" if lang == "ja" else "Normal"
    check(any(normal in t for t in texts), "the unlock window does not name %s: %s" % (normal, texts))
    game.tap(button(alert, "ending_btn_r.png"))
    game.frames(90)
    closed = game.dump("clear_ok")
    check(not find(closed, "AlertLayer"), "OK did not close the unlock window")
    game.tap(button(closed, "ending_home.png"))
    game.frames(60)
    back = game.dump("title_again")
    check(screen(back) == "TitleScene", "home led to %s" % screen(back))
    compare_with_runner(args, game, ctx.settings, fresh=True)
    return game


def first_run_english(ctx):
    """The first run in English, every screen's dump equal to the runner's."""
    ctx.first_run = first_run(ctx, "en", "first_run")


def first_run_japanese(ctx):
    """The first run in Japanese (the text font's subset), every screen's dump equal to the runner's."""
    first_run(ctx, "ja", "first_run_ja")


def reload_keeps_settings(ctx):
    """After the first run a reload opens normal and easy's stage 2."""
    check(getattr(ctx, "first_run", None), "needs the first run")
    game = ctx.first_run
    kept = ctx.page.evaluate("localStorage.getItem('slidora.settings')")
    check(kept and "Slidora_UnlockedMode" in kept, "nothing kept in localStorage: %r" % (kept or "")[:200])
    game.lines, game.dumps, game.name = [], {}, "reload"
    game.reload()
    game.frames(120)
    title = game.dump("title")
    normal = find_button(title, "title_str_normal.png")
    check(normal and normal["enabled"], "normal is still locked after the reload")
    game.tap(button(title, "title_str_easy.png"))
    game.frames(60)
    select = game.dump("select")
    two = find_stage(select, 2)
    check(two and two["enabled"], "easy's stage 2 is still locked after the reload")
    compare_with_runner(ctx.args, game, ctx.settings, fresh=False)


def hidden_tab_pauses(ctx):
    """A hidden tab runs the background handler: the pause window opens; shown again, it stays."""
    args = ctx.args
    ctx.viewport(*VIEW)
    game = Game(ctx.page, ctx.url("seed=%d&lang=%s&size=%dx%d&clock=virtual" % ((args.seed, LANG) + FRAME)), args.out, "hidden")
    ctx.clear_storage()
    game.open()
    game.frames(60)
    game.tap(button(game.dump("title"), "title_str_easy.png"))
    game.frames(60)
    game.tap(stage_button(game.dump("select"), 1))
    game.frames(60)
    game.tap((160, 200))
    game.frames(30)
    other = ctx.page.send("Target.createTarget", url="about:blank")["targetId"]
    check(ctx.page.wait_for("document.visibilityState === 'hidden'", 10), "the tab did not go hidden")
    ctx.page.send("Target.activateTarget", targetId=ctx.target)
    ctx.page.send("Target.closeTarget", targetId=other)
    check(ctx.page.wait_for("document.visibilityState === 'visible'", 10), "the tab did not come back")
    game.frames(30)
    paused = game.dump("paused")
    check(find(paused, "PauseLayer"), "a hidden tab did not open the pause window")


def touch_handling(ctx):
    """touch-action none, the backing store at devicePixelRatio, capture, no mouse events, two fingers."""
    page = ctx.page
    ctx.viewport(390, 844, 3)
    game = Game(page, ctx.url("clock=virtual&lang=en"), ctx.args.out, "touch")
    style = page.evaluate("getComputedStyle(document.querySelector('#game')).touchAction")
    check(style == "none", "the canvas's touch-action is %r" % style)
    size = page.evaluate("(c => [c.width, c.height, c.clientWidth, c.clientHeight, devicePixelRatio])(document.querySelector('#game'))")
    check(size[0] == size[2] * size[4] and size[1] == size[3] * size[4], "backing store %s is not the CSS size times the pixel ratio" % size)
    page.evaluate("window.__seen = []; ['mousedown', 'mouseup', 'click', 'gotpointercapture'].forEach(n => "
                  "document.addEventListener(n, e => __seen.push(n), true)); 0")
    game.frames(60)
    before = page.evaluate("slidora.touchesBegun()")
    game.touch("touchStart", [(100, 300), (200, 300)])
    game.frames(1)
    game.touch("touchEnd", [])
    game.frames(1)
    seen = page.evaluate("__seen")
    check(page.evaluate("slidora.touchesBegun()") - before == 2, "two fingers gave %d touches" % (page.evaluate("slidora.touchesBegun()") - before))
    check(seen.count("gotpointercapture") == 2, "the pointers were not captured: %s" % seen)
    check("mousedown" not in seen and "click" not in seen, "the page let mouse events follow the touches: %s" % seen)
    tree = game.dump("phone")
    check(abs(tree["size"][1] - 320 * 844 / 390) < 1.0, "a phone-shaped page gets a %s window" % tree["size"])


def letterboxed_desktop(ctx):
    """A wide page shows the frame letterboxed; a tap in the bars is dropped, one on the button lands."""
    page = ctx.page
    ctx.viewport(1200, 700, 1)
    game = Game(page, ctx.url("clock=virtual&lang=en&size=640x960"), ctx.args.out, "desktop")
    game.frames(120)
    title = game.dump("title")
    # The 640 x 960 frame fits 700 CSS pixels high: scale 700/960, centred.
    scale = 700 / 960
    left = (1200 - 640 * scale) / 2
    to_css = lambda p: {"x": left + p[0] * 2 * scale, "y": (480 - p[1]) * 2 * scale}
    before = page.evaluate("slidora.touchesBegun()")
    page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[dict(to_css((-20, 240)), id=0)])
    page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    check(page.evaluate("slidora.touchesBegun()") == before, "a touch in the bars reached the game")
    easy = button(title, "title_str_easy.png")
    page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[dict(to_css(easy), id=0)])
    page.evaluate("slidora.frames(1)")
    page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    page.evaluate("slidora.frames(60)")
    after = json.loads(page.evaluate("slidora.dump()"))
    check(screen(after) == "SelectScene", "a tap on easy through the letterbox led to %s" % screen(after))
    page.screenshot(os.path.join(ctx.args.out, "screens", "desktop_letterboxed.png"))


def keys(ctx):
    """Escape, Enter and the arrows reach the game and never end the page."""
    page = ctx.page
    ctx.viewport(*VIEW)
    game = Game(page, ctx.url("clock=virtual&lang=en"), ctx.args.out, "keys")
    game.frames(60)
    for key, code in (("Escape", "Escape"), ("Enter", "Enter"), ("ArrowLeft", "ArrowLeft"), (" ", "Space")):
        page.send("Input.dispatchKeyEvent", type="keyDown", key=key, code=code)
        page.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code)
    before = page.evaluate("slidora.frames(0)")
    after = page.evaluate("slidora.frames(10)")
    check(after == before + 10, "frames stopped after the keys (%s then %s)" % (before, after))
    check(screen(game.dump("after_keys")) == "TitleScene", "the keys left the title")


def sound(ctx):
    """Nothing plays before the first pointer-down; after it the four effects of the first run played."""
    check(getattr(ctx, "first_run_audio", None), "needs the first run")
    before = ctx.audio_before_touch
    check(before and not before["unlocked"] and before["started"] == 0 and before["decoded"] == 4,
          "before any touch: %s (want 4 effects decoded, none played, sound locked)" % before)
    audio = ctx.first_run_audio
    check(audio["unlocked"] and audio["state"] == "running", "sound was not unlocked: %s" % audio)
    for effect in ("SE_Enter.wav", "SE_Slide_On.wav", "SE_Slide_Off.wav", "SE_Success.wav"):
        check(effect in audio["files"], "%s never played: %s" % (effect, audio["files"]))


def console_clean(ctx):
    """No console error in any test; the game's own log lines reached the console."""
    lines = ctx.console_lines
    errors = [t for kind, t in lines if kind in ("error", "assert")] + ctx.log_errors + ctx.exceptions
    check(not errors, "console errors:\n  " + "\n  ".join(errors[:10]))
    texts = [t for _, t in lines]
    check(any(t.startswith("D/GameScene: 0-1th stage:") for t in texts) or any("0-1th stage" in t for t in texts),
          "the stage line never reached the console")
    check(any(t.startswith("D/NativeInterface: ") for t in texts), "the bridge's lines never reached the console")


def size_and_speed(ctx):
    """The page's transfer size under 3 MB; the time to the first frame is reported."""
    page = ctx.page
    ctx.viewport(*VIEW)
    page.events.clear()
    page.send("Network.clearBrowserCache")
    page.send("Page.navigate", url=ctx.url("lang=en"))
    check(page.wait_for("window.slidora && window.slidora.ready === true", 60), "the page never got ready")
    page.pump(0.3)
    sizes = {}
    urls = {}
    for e in page.events:
        if e["method"] == "Network.responseReceived":
            urls[e["params"]["requestId"]] = e["params"]["response"]["url"]
        if e["method"] == "Network.loadingFinished":
            sizes[e["params"]["requestId"]] = e["params"]["encodedDataLength"]
    total = sum(sizes.values())
    first = page.evaluate("slidora.firstFrameMs")
    for rid, n in sorted(sizes.items(), key=lambda kv: -kv[1]):
        print("    %8d bytes  %s" % (n, urls.get(rid, "?").rsplit("/", 1)[-1] or "index.html"))
    print("    transfer %.2f MB in %d requests; first frame %.0f ms after navigation" % (total / 1e6, len(sizes), first))
    ctx.report = (total, first)
    check(total < 3e6, "the page transfers %.2f MB" % (total / 1e6))


def walk(node):
    yield node
    for c in node.get("children", []):
        yield from walk(c)


def find_button(tree, frame):
    return next((n for n in walk(tree) if n["class"] == "ImageButton" and has_frame(n, frame)), None)


def find_stage(tree, number):
    return next((n for n in walk(tree) if n["class"] == "ImageButton" and any(
        c.get("text") == str(number) for s in n.get("children", []) for c in s.get("children", []))), None)


class Context:
    def __init__(self, args, page, port, target):
        self.args, self.page, self.port, self.target = args, page, port, target
        self.settings = os.path.join(args.out, "runner_settings.xml")
        self.console_lines, self.log_errors, self.exceptions = [], [], []

    def url(self, query):
        return "http://127.0.0.1:%d/?%s" % (self.port, query)

    def clear_storage(self):
        self.page.send("Storage.clearDataForOrigin", origin="http://127.0.0.1:%d" % self.port, storageTypes="local_storage")

    def viewport(self, width, height, scale):
        self.page.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=scale, mobile=True)

    def collect(self):
        """Moves the page's console lines and errors seen so far into the context."""
        self.page.pump(0.1)
        self.console_lines += self.page.console()
        self.exceptions += [json.dumps(x)[:300] for x in self.page.exceptions()]
        self.log_errors += [e["params"]["entry"]["text"] for e in self.page.events
                            if e["method"] == "Log.entryAdded" and e["params"]["entry"]["level"] == "error"]
        self.page.events.clear()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=0, help="0: the first seed whose stage 1 one move clears")
    args = parser.parse_args()
    args.runner, args.assets = os.path.abspath(args.runner), os.path.abspath(args.assets)
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(os.path.join(args.out, "screens"))
    if not args.seed:
        args.seed = clearing_seed(args)

    server = serve.serve(args.page, 0, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = cdp.Browser(800, 800, 1)
    passed = failed = 0
    try:
        page = browser.page()
        target = [t for t in page.send("Target.getTargets")["targetInfos"] if t["type"] == "page"][0]["targetId"]
        for domain in ("Runtime.enable", "Page.enable", "Log.enable", "Network.enable"):
            page.send(domain)
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        ctx = Context(args, page, server.server_address[1], target)
        print("web tests: page %s on port %d, seed %d" % (args.page, ctx.port, args.seed))
        tests = [first_run_english, reload_keeps_settings, first_run_japanese, hidden_tab_pauses, touch_handling, letterboxed_desktop,
                 keys, sound, size_and_speed, console_clean]
        for test in tests:
            if test is reload_keeps_settings and getattr(ctx, "first_run", None):
                ctx.first_run_audio = page.evaluate("slidora.audio()")
            if test is console_clean:
                ctx.collect()
            try:
                test(ctx)
                passed += 1
                print("PASS %s: %s" % (test.__name__, test.__doc__.splitlines()[0]))
            except Failure as f:
                failed += 1
                print("FAIL %s: %s" % (test.__name__, f))
            except Exception:
                failed += 1
                print("FAIL %s: %s" % (test.__name__, traceback.format_exc()[-2000:]))
            if test is not console_clean:
                ctx.collect()
        if getattr(ctx, "report", None):
            print("page: %.2f MB transferred, first frame after %.0f ms" % (ctx.report[0] / 1e6, ctx.report[1]))
        print("screenshots (browser | runner): %s" % os.path.join(args.out, "screens"))
    finally:
        browser.close()
        server.shutdown()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


def clearing_seed(args):
    """The first seed whose deal of easy stage 1 one move clears on this frame."""
    work = os.path.join(args.out, "seed")
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, "deal.script")
    with open(script, "w") as f:
        f.write("frames 3\ndump deal.json\nquit\n")
    for seed in range(1, 60):
        done = subprocess.run([args.runner, "--headless", "--script", script, "--out", work, "--assets", args.assets,
                               "--settings", os.path.join(work, "s.xml"), "--size", "%dx%d" % FRAME, "--lang", LANG,
                               "--play", "0", "1", "--seed", str(seed)], capture_output=True, text=True,
                              env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
        if done.returncode == 0:
            with open(os.path.join(work, "deal.json")) as f:
                if solution(find(json.load(f), "GameScene", 1), FRAME[1] / 2):
                    return seed
    raise SystemExit("no seed under 60 deals easy stage 1 a board one move clears")


if __name__ == "__main__":
    sys.exit(main())
