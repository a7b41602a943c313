#pragma once

#include <optional>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"

namespace rules {

// Goal matching. A placement puts the pattern's cell [0][0] on board cell
// `pos`; goal cell [gx][gy] then covers board cell (pos.x + gx, pos.y + gy).
// Placements that would reach outside the board never match. None of these
// functions allocates.

// Every coloured goal cell has the board cell's colour, and in hard mode its
// number too. Wildcards (colour <= 0) match anything.
bool cellsMatch(const GoalPattern& goal, const CubeTable& board, const _PosIdx& pos, _GameMode mode);

// The border rule. Easy: always true. Normal and hard: false when a coloured
// goal cell has a side neighbour (left, right, below, above; on the board)
// that is outside the pattern or under a wildcard and holds a cube of the
// goal cell's colour. Corners, empty cells and numbers never count.
bool borderHolds(const GoalPattern& goal, const CubeTable& board, const _PosIdx& pos, _GameMode mode);

// cellsMatch and then borderHolds.
bool placementMatches(const GoalPattern& goal, const CubeTable& board, const _PosIdx& pos, _GameMode mode);

// The first matching placement, x outer from 0 to 6 - width, y inner from 0 to
// 6 - height (the leftmost, then the lowest); none for an empty pattern.
std::optional<_PosIdx> findGoal(const GoalPattern& goal, const CubeTable& board, _GameMode mode);

} // namespace rules
