#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"

namespace stagetool {

// What one board cell must hold for the goal to be found at a placement.
// Together the 36 needs say exactly what rules::placementMatches checks: the
// pattern's coloured cells need their cube (colour; number too in hard), and
// in normal and hard their uncovered side neighbours must not be of the
// neighbouring goal cell's colour.
struct CellNeed {
    enum class Kind { Any, Exact, NotColours };
    Kind kind = Kind::Any;
    _CubeData cube;           // Exact: the cube (its number counts in hard)
    unsigned forbidden = 0;   // NotColours: bit c set = colour c not allowed

    bool accepts(const _CubeData& cell, _GameMode mode) const;
    // Colours 0..4 this need allows, as bits.
    unsigned allowedColours() const;
};

using NeedTable = std::array<std::array<CellNeed, kBoardCells>, kBoardCells>;

NeedTable placementNeeds(const rules::GoalPattern& goal, const _PosIdx& pos, _GameMode mode);

// The cubes the mode deals for this goal (36 entries, empties included).
std::vector<_CubeData> dealtCubes(const rules::GoalPattern& goal, _GameMode mode);

// Whether cubes `pool` can fill the cells whose needs are `needs` (one cube
// per cell, every cube used or left over). Exact needs take their cube (in
// hard the very cube, else any of that colour); the rest is decided per
// colour by Hall's condition over the colour sets the needs allow.
bool canFill(const std::vector<CellNeed>& needs, const std::vector<_CubeData>& pool, _GameMode mode);

// A board holding exactly `cubes` (36) on which every need of `needs` is
// met, or none when there is no such board.
std::optional<CubeTable> constructBoard(const NeedTable& needs, const std::vector<_CubeData>& cubes, _GameMode mode);

} // namespace stagetool
