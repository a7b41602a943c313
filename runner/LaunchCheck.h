#pragma once

#include <string>

namespace runner {

// Checks of the command line against the asset folder, made before the
// application is launched so that a request the game could not honour is
// refused with one line instead of a silent empty screen. Each returns ""
// when all is well, else what is wrong.

// The asset folder exists and is a folder. `given` says whether it came from
// --assets (and so is named as the user's) or is the build tree's default.
std::string checkAssetFolder(const std::string& root, bool given);

// --play MODE STAGE names a stage the mode has: STAGE within 1..count, the
// count read from the stage files under root/data as the game counts a
// mode's playable stages (hard: those with a stage and a number record).
std::string checkPlayStage(const std::string& root, int mode, int stage);

} // namespace runner
