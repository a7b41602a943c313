#pragma once

#include <string>
#include <vector>

// Launch times to the first frame shown in a window: `command` is started
// `runs` times afresh, each run printing "first frame shown at S" (seconds
// on the monotonic clock, see the runner's --quit-after-first-frame); the
// seconds from each start to that moment, in order. Empty, with `error`
// set, when a run fails.
std::vector<double> launchTimes(const std::vector<std::string>& command, int runs, std::string& error);

// The median of `values` (empty: 0).
double median(std::vector<double> values);
