#pragma once

#include <string>
#include <vector>

// Launch times to the first frame shown in a window: each command is started
// `runs` times afresh, in turn (one, the other, one...), so that the
// machine's changing load weighs on both alike; each run prints "first frame
// shown at S" (seconds on the monotonic clock, see the runner's
// --quit-after-first-frame). The seconds from each start to that moment,
// per command. False, with `error` set, when a run fails.
bool launchTimes(const std::vector<std::vector<std::string>>& commands, int runs,
                 std::vector<std::vector<double>>& times, std::string& error);

// The median of `values` (empty: 0).
double median(std::vector<double> values);
