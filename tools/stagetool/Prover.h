#pragma once

#include <optional>
#include <string>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"

namespace stagetool {

// Proof that a stage can be cleared in a mode: a board holding exactly the
// cubes that mode deals on which the goal search finds the goal.
struct Proof {
    bool clearable = false;
    CubeTable board{};   // the constructed board, when clearable
    _PosIdx found;       // where the goal search finds the goal on it
    std::string reason;  // why not, when not clearable
};

Proof prove(const rules::GoalPattern& goal, _GameMode mode);

} // namespace stagetool
