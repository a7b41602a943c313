#!/usr/bin/env python3
"""The soak script run briefly, as CI runs it.

  check_soak.py CHECK SOAK_SCRIPT RUNNER BUILT_ASSETS WORK_DIR

CHECK "short": 120 random drags from easy stage 1 end clean (no sanitizer
finding, no error line in the log, the runner's exit status 0); nearly every
drag reached a playing board, a stage was cleared and the next one played, a
pause window was opened and closed, the title and stage select were passed
through, the curve has its samples and the live engine objects beyond the
nodes on screen stay level.
CHECK "replay": the same seed plays the same game twice (the same input
digest and figures), another seed another game.
"""
import json
import os
import shutil
import subprocess
import sys


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def soak(script, runner, assets, work, name, seed, drags):
    report = os.path.join(work, name + ".json")
    args = [sys.executable, script, "--runner", runner, "--assets", assets, "--drags", str(drags),
            "--seed", str(seed), "--size", "320x480", "--work", os.path.join(work, name), "--report", report,
            "--samples", "6"]
    done = subprocess.run(args, capture_output=True, text=True, timeout=280)
    print(done.stdout)
    if done.returncode != 0:
        fail("the soak failed (%d):\n%s%s" % (done.returncode, done.stdout[-3000:], done.stderr[-3000:]))
    with open(report) as f:
        return json.load(f)


def check_short(script, runner, assets, work):
    r = soak(script, runner, assets, work, "short", 7, 120)
    f = r["figures"]
    if f["drags"] != 120 or f["reachedPlayingBoard"] < 100:
        fail("%d of %d drags reached a playing board" % (f["reachedPlayingBoard"], f["drags"]))
    for key in ("clears", "nextStage", "pauseWindows", "pauseWindowsClosed", "titleFromPause", "titleScreens",
                "selectScreens", "backgroundPairs", "secondFingers", "cancels", "offBoard"):
        if f[key] < 1:
            fail("the short soak never saw %s" % key)
    if r["findings"] or r["logErrors"] or r["exitStatus"] != 0:
        fail("findings %s, log errors %s, exit status %s" % (r["findings"][:3], r["logErrors"][:3],
                                                              r["exitStatus"]))
    # Engine objects beyond the nodes on screen (frames, textures, fonts):
    # the same number whichever stage is on screen.
    off_screen = [s["liveObjects"] - s["nodes"] for s in r["curve"]]
    if len(off_screen) != 6 or min(off_screen) <= 0 or max(off_screen) - min(off_screen) > 20:
        fail("live engine objects off the screen along the soak: %s" % off_screen)


def check_replay(script, runner, assets, work):
    first = soak(script, runner, assets, work, "first", 11, 30)
    again = soak(script, runner, assets, work, "again", 11, 30)
    other = soak(script, runner, assets, work, "other", 12, 30)
    if first["digest"] != again["digest"] or first["figures"] != again["figures"]:
        fail("seed 11 played two games: %s / %s" % (first["figures"], again["figures"]))
    if first["digest"] == other["digest"]:
        fail("seeds 11 and 12 played the same game")


def main():
    check, script, runner, assets, work = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    {"short": check_short, "replay": check_replay}[check](script, runner, assets, work)
    print("ok: soak %s" % check)


if __name__ == "__main__":
    main()
