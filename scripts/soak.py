#!/usr/bin/env python3
"""A long random game in the headless runner, for sanitizer findings and memory growth.

  scripts/soak.py [--runner PATH] [--assets DIR] [--drags N] [--seed S]
                  [--play MODE STAGE] [--size WxH] [--lang ja|en] [--work DIR]
                  [--report FILE] [--aim P] [--samples K] [--memory-bound KB]

Plays N random drags (default 1000) on the play screen, as a restless player
would: any finger, one to ten steps, along a row or a column or anywhere,
off the board and off the window, with a second finger down on or off the
board, cancelled by the system, the app sent to the background and back in
the middle, now and then the home button. What the drags open is dealt with
as a player would: a pause window is closed by its return button (more apps
pressed first now and then; now and then the title instead; the first two
windows press more apps, then the title), the help
overlay by a tap, the clear screen's message by its button, then mostly the
next stage, sometimes home; on the title a random open mode, on the stage
select a random open stage. With probability P (--aim, default 0.1) a drag
is aimed: the one-move clear of the dumped board when it has one, so stages
keep being cleared in every mode. Play starts on --play (default 0 1, easy
stage 1 with its help overlay) from fresh settings.

The runner (default build/asan/runner/slidora, the sanitizer build) reads its
script from a pipe (`--script -`): each turn writes its lines, ends them with
`dump -`, and the next turn is chosen from the scene the runner writes back.
The seed (default 1) seeds the soak and every deal (`--seed`), so a seed
plays the same game on every run and in every build: the same figures and
the same digest of every line sent. The lines are kept in WORK/input.script,
the runner's log in WORK/runner.log; the report's replay line plays the run
again by hand.

The report (printed, and as JSON with --report): drags, drags that reached a
playing board (the board owned the drag's finger after its first frame),
drags refused by one (a fault), clears, pause windows opened and closed, and
what else was done and seen; the sanitizer findings and the log's error and
warning lines; and the curve: the runner's resident memory (its
/proc/self/statm, read by the runner's `memory` command while it waits, once
the allocator has given its free pages back), heap in use, live engine objects and nodes on screen, sampled K times
(--samples, default 50) and after drags 300 and 1,500. When a run of a build
without sanitizers reaches drag 1,500, the resident memory may grow by at
most --memory-bound KB (default 200) from drag 300 to drag 1,500.

Exit status 0 when the run is clean: the runner ended well with no sanitizer
finding, every drag was played, no playing board refused one, and the memory
bound (when checked) held; 1 otherwise, with the reasons; 2 for a bad
command line.
"""
import argparse
import hashlib
import json
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "game_flow"))
from check_flow import count, find  # noqa: E402
from check_play import centre, path_to, solution  # noqa: E402

MEMORY_MARKS = (300, 1500)
# The counts of the report, in its order.
FIGURES = ("drags", "reachedPlayingBoard", "refusedByPlayingBoard", "aimed", "clears", "pauseWindows",
           "pauseWindowsClosed", "titleFromPause", "moreAppsPressed", "helpOverlaysClosed", "backgroundPairs",
           "homeButtonTaps", "secondFingers", "cancels", "offBoard", "clearScreens", "nextStage", "homeFromClear",
           "messagesClosed", "titleScreens", "selectScreens", "turns")
# Screens counted each time they come up.
SCREEN_FIGURES = {"EndingScene": "clearScreens", "TitleScene": "titleScreens", "SelectScene": "selectScreens"}
# Turns that play no drag (fades, waits, buttons) before the soak calls itself stuck.
MOST_IDLE_TURNS = 400
FINDING = re.compile(r"runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer|SUMMARY: \w+Sanitizer")


# --- the runner on a pipe -------------------------------------------------------

class Runner:
    """One runner process fed through its standard input."""

    def __init__(self, args, log_path, env, trace_path):
        self.log = open(log_path, "w")
        self.trace = open(trace_path, "w")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                     text=True, env=env)
        self.digest = hashlib.sha256()

    def send(self, lines):
        text = "\n".join(lines) + "\n"
        self.digest.update(text.encode())
        self.trace.write(text)
        self.proc.stdin.write(text)

    def scene(self):
        """The running scene after what was sent; None when the runner has gone."""
        return self.ask("dump -")

    def memory(self):
        """The runner's own figures ("residentKB", "heapBytes", "liveObjects"); None when it has gone."""
        return self.ask("memory")

    def ask(self, line):
        try:
            self.send([line])
            self.proc.stdin.flush()
        except BrokenPipeError:
            return None
        # A wrapper (a profiler, say) may write lines of its own first.
        for answer in self.proc.stdout:
            if answer.startswith("{"):
                return json.loads(answer)
        return None

    def finish(self):
        try:
            self.send(["quit"])
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        status = self.proc.wait(timeout=600)
        self.log.close()
        self.trace.close()
        return status


# --- what is on screen ----------------------------------------------------------

def enabled_button(node, tag=None):
    """The first enabled image button (with `tag`, when given) at or below `node`."""
    trail = path_to(node, lambda n: n["class"] == "ImageButton" and n.get("enabled")
                    and (tag is None or n.get("tag") == tag))
    return trail[-1] if trail else None


def screen_of(tree):
    """(class, node) of the screen the running scene holds; ("fade", None) during a fade."""
    if tree.get("class") != "Scene" or not tree.get("children"):
        return "fade", None
    node = tree["children"][0]
    return node["class"], node


def button(screen, tag=None, under=None):
    """The window point of the enabled button with `tag` below `under` (or
    anywhere on `screen`, the screen node at the window's origin), or None."""
    found = enabled_button(under if under is not None else screen, tag)
    return centre(screen, lambda n: n is found) if found else None


def tap(point):
    return "tap %.3f %.3f" % point


# --- one turn -------------------------------------------------------------------

class Soak:
    def __init__(self, opts, runner):
        self.opts, self.runner = opts, runner
        self.rng = random.Random(opts.seed)
        w, h = (int(v) for v in opts.size.split("x"))
        self.width = 320.0 if w < h else 480.0
        self.height = self.width * h / w
        self.screen = None  # the screen node of the scene being handled
        self.figures = dict.fromkeys(FIGURES, 0)
        self.curve = []
        self.refusals = []
        self.stuck = None
        self.stuck_scene = None
        self.stages = []  # [mode, stage] of each play screen entered, in order
        self.last_screen = None
        self.cleared = False  # the current play screen's stage has been counted as cleared
        self.pause_open = False  # the last scene showed a pause window
        self.pause_firsts = ["more", "title"]  # what the first pause windows press

    def count(self, key, n=1):
        self.figures[key] += n

    def run(self):
        tree = self.runner.scene()
        idle = 0
        marks = set(MEMORY_MARKS) | self.sample_points()
        while tree is not None and self.figures["drags"] < self.opts.drags:
            self.count("turns")
            played = self.turn(tree)
            tree = self.runner.scene()
            if tree is None:
                break
            if played:
                idle = 0
                if self.figures["drags"] in marks:
                    self.sample(tree)
            else:
                idle += 1
                if idle > MOST_IDLE_TURNS:
                    self.stuck = "no drag for %d turns on %s" % (idle, screen_of(tree)[0])
                    self.stuck_scene = tree
                    break
        return tree

    def sample_points(self):
        n, k = self.opts.drags, max(1, self.opts.samples)
        return {max(1, round(n * i / k)) for i in range(1, k + 1)}

    def sample(self, tree):
        memory = self.runner.memory() or {}
        self.curve.append({"drag": self.figures["drags"], "residentKB": memory.get("residentKB", -1),
                           "heapBytes": memory.get("heapBytes", -1), "liveObjects": memory.get("liveObjects", -1),
                           "nodes": count_nodes(tree)})

    def turn(self, tree):
        """Sends one turn for the scene `tree`; True when it played a drag."""
        screen, node = screen_of(tree)
        self.screen = node
        if screen != "fade":
            self.note(screen, node)
        handlers = {"GameScene": self.play_screen, "EndingScene": self.clear_screen,
                    "TitleScene": self.title_screen, "SelectScene": self.select_screen}
        if screen not in handlers:
            self.runner.send(["wait 0.1"])
            return False
        return handlers[screen](node) is True

    def note(self, screen, node):
        """Counts the screens and pause windows that came up since the last turn."""
        if screen != self.last_screen:
            if screen in SCREEN_FIGURES:
                self.count(SCREEN_FIGURES[screen])
            if screen == "GameScene":
                self.stages.append([node["mode"], node["stage"]])
                self.cleared = False
        self.last_screen = screen
        paused = screen == "GameScene" and find(node, "PauseLayer", 10) is not None
        if paused and not self.pause_open:
            self.count("pauseWindows")
        elif self.pause_open and not paused:
            self.count("pauseWindowsClosed")
        self.pause_open = paused

    def play_screen(self, game):
        board = find(game, "GameLayer", 1)
        # A clear ends play with the board stopped; the title from the pause
        # window ends it with the board still playing.
        if board and game["gameOver"] and not board["playing"] and not self.cleared:
            self.cleared = True
            self.count("clears")
        pause = find(game, "PauseLayer", 10)
        if pause:
            self.close_pause(pause)
            return False
        if find(game, "HelpLayer", 6):
            self.runner.send(["tap %.3f %.3f" % (self.width * 0.5, self.height * 0.5), "wait 0.2"])
            self.count("helpOverlaysClosed")
            return False
        if not board:
            self.runner.send(["wait 0.1"])
            return False
        self.drag(game, board)
        return True

    def close_pause(self, pause):
        back = button(self.screen, 0, pause)
        if not back:
            self.runner.send(["wait 0.1"])
            return
        # The first two windows press more apps, then the title: every button
        # the soak uses has been drawn pressed before the memory's first
        # reading at drag 300, which then measures growth, not first sights.
        first = self.pause_firsts.pop(0) if self.pause_firsts else None
        lines = []
        more = button(self.screen, 2, pause)
        if more and (first == "more" or self.rng.random() < 0.1):
            lines += [tap(more), "frames 2"]
            self.count("moreAppsPressed")
        title = button(self.screen, 1, pause)
        if title and (first == "title" or self.rng.random() < 0.03):
            self.runner.send(lines + [tap(title), "wait 0.1"])
            self.count("titleFromPause")
            return
        self.runner.send(lines + [tap(back), "wait 0.1"])

    def clear_screen(self, ending):
        alert = find(ending, "AlertLayer", 5)
        if alert:
            ok = button(ending, None, alert)
            if ok:
                self.runner.send([tap(ok), "wait 0.3"])
                self.count("messagesClosed")
                return
        frame = find(ending, "Sprite", 2)
        # The buttons show once the frame has faded in.
        if not frame or frame["opacity"] < 255:
            self.runner.send(["wait 0.1"])
            return
        # Mostly the next stage; home now and then, and after a mode's last stage.
        following = button(ending, 1, frame)
        home = button(ending, 0, frame)
        if following and (not home or self.rng.random() >= 0.1):
            self.count("nextStage")
            self.runner.send([tap(following), "wait 0.2"])
        elif home:
            self.count("homeFromClear")
            self.runner.send([tap(home), "wait 0.2"])
        else:
            self.runner.send(["wait 0.1"])

    def title_screen(self, title):
        modes = [p for p in (button(title, tag) for tag in (6, 7, 8)) if p]
        self.runner.send(([tap(self.rng.choice(modes))] if modes else []) + ["wait 0.3"])

    def select_screen(self, select):
        stages = []

        def collect(node):
            if node["class"] == "SelectMenu":
                for b in node.get("children", []):
                    if b["class"] == "ImageButton" and b.get("enabled"):
                        point = button(select, b["tag"], node)
                        if point and 0 <= point[0] <= self.width and 0 <= point[1] <= self.height:
                            stages.append(point)
            for c in node.get("children", []):
                collect(c)

        collect(select)
        self.runner.send(([tap(self.rng.choice(stages))] if stages else []) + ["wait 0.3"])

    # --- the drag -------------------------------------------------------------

    def random_point(self):
        """Anywhere in the window or a little beyond it."""
        return (self.rng.uniform(-20, self.width + 20), self.rng.uniform(-20, self.height + 20))

    def drag(self, game, board):
        rng = self.rng
        finger = rng.randrange(10)
        x0, y0, size, _ = board["gridRegion"]
        unit = board["gridUnit"]
        start = (x0 + rng.uniform(0.02, 0.98) * size, y0 + rng.uniform(0.02, 0.98) * size)
        steps = rng.randint(1, 10)
        aimed = self.aimed(game) if rng.random() < self.opts.aim else None
        if aimed:
            start, end = aimed
            self.count("aimed")
        elif rng.random() < 0.15:
            end = self.random_point()
            self.count("offBoard")
        else:
            along = rng.uniform(-6.5, 6.5) * unit
            end = (start[0] + along, start[1]) if rng.random() < 0.5 else (start[0], start[1] + along)
        playing = board["playing"] and not board.get("paused")
        cancel = not aimed and rng.random() < 0.1

        # The drag's lines, step by step; step 0 is the touch-down.
        timeline = {t: [] for t in range(steps + 3)}
        timeline[0].append("down %d %.3f %.3f" % ((finger,) + start))
        for t in range(1, steps + 1):
            f = t / steps
            timeline[t].append("move %d %.3f %.3f" % (finger, start[0] + (end[0] - start[0]) * f,
                                                      start[1] + (end[1] - start[1]) * f))
        timeline[steps + 1].append("cancel %d" % finger if cancel else "up %d %.3f %.3f" % ((finger,) + end))
        if cancel:
            self.count("cancels")
        last = steps + 1
        if not aimed and rng.random() < 0.3:
            last = self.second_finger(timeline, finger, steps, board)
        if not aimed and rng.random() < 0.05:
            self.background_pair(timeline, rng.randint(1, last))

        lines = []
        for t in range(steps + 3):
            lines += timeline[t] + ["frames 1"]
            if t == 0:
                self.runner.send(lines)
                lines = []
                self.reached(self.runner.scene(), finger, playing)
        if not aimed and rng.random() < 0.02:
            menu = find(game, "Menu", 9)
            home = button(game, None, menu) if menu else None
            if home:
                # The window opens after the button's press pulse.
                lines += [tap(home), "wait 0.3"]
                self.count("homeButtonTaps")
        lines.append("frames %d" % rng.randint(0, 20))
        self.runner.send(lines)
        self.count("drags")

    def second_finger(self, timeline, finger, steps, board):
        """Another finger, down after the drag's, on the board or anywhere; the last step it uses."""
        rng = self.rng
        other = rng.choice([f for f in range(10) if f != finger])
        x0, y0, size, _ = board["gridRegion"]
        on_board = rng.random() < 0.5
        point = (x0 + rng.random() * size, y0 + rng.random() * size) if on_board else self.random_point()
        # After the drag's first frame: a finger down before a slide starts
        # takes the drag over.
        down = rng.randint(1, steps + 1)
        up = rng.randint(down + 1, steps + 2)
        timeline[down].append("down %d %.3f %.3f" % ((other,) + point))
        moved = self.random_point()
        if up - down > 1:
            timeline[rng.randint(down + 1, up - 1)].append("move %d %.3f %.3f" % ((other,) + moved))
        timeline[up].append("up %d %.3f %.3f" % ((other,) + moved))
        self.count("secondFingers")
        return up

    def background_pair(self, timeline, at):
        lines = ["background"]
        if self.rng.random() < 0.5:
            lines.append("wait %.2f" % self.rng.uniform(0.05, 1.0))
        timeline[at] += lines + ["foreground"]
        self.count("backgroundPairs")

    def aimed(self, game):
        """(start, end) of the drag that clears the board in one move, or None."""
        found = solution(game, self.height)
        if not found:
            return None
        words = found[0].split()
        x1, y1, x2, y2 = (float(v) for v in words[2:6])
        return (x1, y1), (x2, y2)

    def reached(self, tree, finger, playing):
        """After the drag's first frame: did the board take its finger? A
        board still in play, not paused and under no window that does not
        is a refusal (a fault of the game)."""
        if tree is None:
            return
        screen, game = screen_of(tree)
        board = find(game, "GameLayer", 1) if screen == "GameScene" else None
        if board and board["touching"] and board.get("touchId") == finger and board["playing"]:
            self.count("reachedPlayingBoard")
            return
        # A press of the home button by the last turn's second finger opens
        # the window only after the button's pulse, maybe just now.
        open_to_touch = board and board["playing"] and not board.get("paused") and not find(game, "PauseLayer", 10)
        if playing and open_to_touch:
            self.count("refusedByPlayingBoard")
            if len(self.refusals) < 5:
                self.refusals.append({"drag": self.figures["drags"] + 1, "finger": finger,
                                      "stage": self.stages[-1] if self.stages else None, "board": board})


def count_nodes(tree):
    return 1 + sum(count_nodes(c) for c in tree.get("children", []) + tree.get("shown", []))


# --- the report -----------------------------------------------------------------

def sanitizer_build(runner_path):
    with open(runner_path, "rb") as f:
        binary = f.read()
    return b"__asan_init" in binary or b"__ubsan_handle" in binary


def scan_log(path):
    findings, errors = [], []
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if FINDING.search(line):
                findings.append(line)
            elif line.startswith("E/") or line.startswith("W/"):
                errors.append(line)
    return findings, errors


def memory_verdict(curve, bound_kb, sanitized):
    at = {s["drag"]: s for s in curve}
    first, last = (at.get(m) for m in MEMORY_MARKS)
    if not first or not last:
        return {"checked": False, "why": "the run ended before drag %d" % MEMORY_MARKS[1]}
    growth = last["residentKB"] - first["residentKB"]
    verdict = {"growthKB": growth, "boundKB": bound_kb, "from": first["residentKB"], "to": last["residentKB"],
               "heapGrowthBytes": last["heapBytes"] - first["heapBytes"] if first["heapBytes"] >= 0 else None,
               "liveObjectsGrowth": last["liveObjects"] - first["liveObjects"]}
    if sanitized:
        verdict.update(checked=False, why="a sanitizer build keeps freed memory in quarantine")
    else:
        verdict.update(checked=True, ok=growth <= bound_kb)
    return verdict


def print_report(report):
    f = report["figures"]
    print("soak: seed %d, %s, %d drags (%s)" % (report["seed"], report["runner"], f["drags"], report["size"]))
    print("  drags that reached a playing board: %d of %d" % (f["reachedPlayingBoard"], f["drags"]))
    for key in FIGURES[2:]:
        print("  %-24s %d" % (key, f[key]))
    print("  stages reached: %s" % " ".join("%d-%d" % tuple(s) for s in report["stages"]))
    print("  runner exit status: %s%s" % (report["exitStatus"], "" if not report["stuck"] else
                                          " (stuck: %s)" % report["stuck"]))
    print("  sanitizer findings: %d" % len(report["findings"]))
    for line in report["findings"][:10]:
        print("    " + line)
    print("  error and warning lines of the log: %d" % len(report["logErrors"]))
    for line in sorted(set(report["logErrors"]))[:10]:
        print("    " + line)
    print("  after drag: resident memory, heap in use, live engine objects, nodes on screen:")
    for s in report["curve"]:
        heap = "%10d B" % s["heapBytes"] if s["heapBytes"] >= 0 else "%12s" % "-"
        print("    %6d  %8d KB  %s  %6d objects  %5d nodes" % (s["drag"], s["residentKB"], heap, s["liveObjects"],
                                                            s["nodes"]))
    m = report["memory"]
    if "growthKB" in m:
        heap = ", heap %+d bytes" % m["heapGrowthBytes"] if m["heapGrowthBytes"] is not None else ""
        print("  from drag 300 to 1500: resident %+d KB (%d -> %d KB)%s, live objects %+d"
              % (m["growthKB"], m["from"], m["to"], heap, m["liveObjectsGrowth"]))
    if m.get("checked"):
        print("  memory bound (resident growth at most %d KB): %s" % (m["boundKB"], "ok" if m["ok"] else "FAIL"))
    else:
        print("  memory bound not checked: %s" % m["why"])
    print("  digest of the input: %s" % report["digest"])
    print("  replay: %s" % report["replay"])
    print("soak: %s" % ("ok" if report["ok"] else "FAILED: " + "; ".join(report["faults"])))


# --- main -----------------------------------------------------------------------

def options():
    p = argparse.ArgumentParser(description="A long random game in the headless runner.")
    p.add_argument("--runner", default=os.path.join(ROOT, "build", "asan", "runner", "slidora"))
    p.add_argument("--assets", help="asset folder (default: the runner's build tree's)")
    p.add_argument("--drags", type=int, default=1000)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--play", type=int, nargs=2, default=[0, 1], metavar=("MODE", "STAGE"))
    p.add_argument("--size", default="640x960")
    p.add_argument("--lang", default="en", choices=("ja", "en"))
    p.add_argument("--work", help="folder for the settings and the runner's log (default: a new one)")
    p.add_argument("--report", help="write the report as JSON to this file")
    p.add_argument("--aim", type=float, default=0.1)
    p.add_argument("--samples", type=int, default=50)
    p.add_argument("--memory-bound", type=int, default=200, metavar="KB")
    opts = p.parse_args()
    if opts.drags < 1 or not 0 <= opts.seed <= 0xFFFFFFFF or not 0 <= opts.aim <= 1:
        p.error("--drags wants 1 or more, --seed 0..4294967295, --aim 0..1")
    if not re.fullmatch(r"\d+x\d+", opts.size):
        p.error("--size wants WxH")
    if not os.access(opts.runner, os.X_OK):
        p.error("no runner at %s (build it, or name it with --runner)" % opts.runner)
    return opts


def main():
    opts = options()
    work = opts.work or tempfile.mkdtemp(prefix="slidora-soak-")
    os.makedirs(work, exist_ok=True)
    settings = os.path.join(work, "settings.xml")
    if os.path.exists(settings):
        os.remove(settings)
    args = [opts.runner, "--headless", "--script", "-", "--out", os.path.join(work, "out"),
            "--settings", settings, "--size", opts.size, "--lang", opts.lang, "--seed", str(opts.seed),
            "--play", str(opts.play[0]), str(opts.play[1])]
    if opts.assets:
        args += ["--assets", opts.assets]
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    # Findings are counted, not fatal, where the sanitizer can go on.
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=0")
    log_path = os.path.join(work, "runner.log")
    runner = Runner(args, log_path, env, os.path.join(work, "input.script"))
    soak = Soak(opts, runner)
    soak.run()
    status = runner.finish()
    findings, errors = scan_log(log_path)
    sanitized = sanitizer_build(opts.runner)
    memory = memory_verdict(soak.curve, opts.memory_bound, sanitized)
    report = {"seed": opts.seed, "runner": opts.runner, "size": opts.size, "lang": opts.lang,
              "play": opts.play, "figures": soak.figures, "stages": soak.stages, "exitStatus": status,
              "stuck": soak.stuck, "findings": findings, "logErrors": errors, "curve": soak.curve,
              "memory": memory, "refusals": soak.refusals, "digest": runner.digest.hexdigest(),
              "work": work, "replay": "rm -f %s; %s < %s" % (shlex.quote(settings), " ".join(shlex.quote(a) for a in args),
                                                            shlex.quote(os.path.join(work, "input.script")))}
    faults = []
    if status != 0:
        faults.append("the runner's exit status is %s" % status)
    if findings:
        faults.append("%d sanitizer findings" % len(findings))
    if soak.stuck:
        faults.append("stuck: " + soak.stuck)
    elif soak.figures["drags"] != opts.drags:
        faults.append("the runner ended after %d drags" % soak.figures["drags"])
    if soak.figures["refusedByPlayingBoard"]:
        faults.append("%d drags refused by a playing board" % soak.figures["refusedByPlayingBoard"])
    if not memory.get("ok", True):
        faults.append("the memory grew by %d KB from drag 300 to 1500" % memory["growthKB"])
    report["faults"] = faults
    report["ok"] = not faults
    if soak.stuck_scene:
        with open(os.path.join(work, "stuck.json"), "w") as f:
            json.dump(soak.stuck_scene, f)
    if opts.report:
        with open(opts.report, "w") as f:
            json.dump(report, f, indent=1)
    print_report(report)
    return 0 if report["ok"] else 1


if __name__ == "__main__":
    sys.exit(main())
