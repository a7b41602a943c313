#pragma once

#include <string>
#include <vector>

// Launch times to the first frame shown in a window: each command is started
// `runs` times afresh, in turn (one, the other, one...), so that the
// machine's changing load weighs on both alike; each run prints "first frame
// shown at S" (seconds on the monotonic clock, see the runner's
// --quit-after-first-frame). The seconds from each start to that moment,
// per command. False, with `error` set, when a run fails.
//
// Each start waits `settleSeconds` after the run before it: the X server
// tears the last program's window and connection down after it has gone,
// and a program connecting meanwhile waits for that (up to 40 ms under
// Xvfb), which would time the one before, not the one started.
bool launchTimes(const std::vector<std::vector<std::string>>& commands, int runs, double settleSeconds,
                 std::vector<std::vector<double>>& times, std::string& error);

// The median of `values` (empty: 0).
double median(std::vector<double> values);
