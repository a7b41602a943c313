#pragma once

#include <string>

// The goal search as the board runs it after a drag, timed over many boards:
// the normal and hard stages of the shipped catalogue in `stageDir`, each on
// boards dealt for it and shifted by a different move before every search.
// Returns the mean microseconds of one search (the shifts timed apart and
// taken off), or a negative number with `error` set.
double goalSearchMicros(const std::string& stageDir, std::string& error);
