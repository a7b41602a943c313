#pragma once

#include <string>
#include <vector>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"
#include "puzzle/rules/Move.h"

namespace stagetool {

// Plays the game through the puzzle rules: finds row and column shifts after
// which the goal search succeeds, on a given (dealt) board.
//
// Method: first every sequence of one or two shifts; failing that, for the
// most promising placements of the goal, cells are brought in one at a time
// (the pattern's cubes, then the border cells that must not repeat a colour),
// each by a single shift where one keeps the cells already placed, else by a
// three-cube cycle (a row and a column shift and their undoing, lined up by
// up to two setup shifts that are undone after) that moves nothing else
// (PlacementSolver).
// The shortest result is kept, cancelling shifts merged and cut at the first
// shift after which the game would already find the goal.
struct SolveOptions {
    int placements = 4;      // placements tried by the constructive method
    bool quickSearch = true; // try every one- and two-shift sequence first
};

struct Solution {
    bool solved = false;
    std::vector<rules::Move> moves;  // counts in -2..3, or 6 (see below)
    _PosIdx found;                   // where the game finds the goal
    std::string failure;             // why not, when not solved
};

// A board that already shows the goal needs one shift before the game looks:
// the answer is then a single drag of six cells, which leaves the line as it
// was.
Solution solve(const rules::GoalPattern& goal, _GameMode mode, const CubeTable& board, const SolveOptions& options = {});

// Merges shifts of one line that follow each other (shifts of different rows,
// or of different columns, commute) and drops those that cancel out.
std::vector<rules::Move> simplify(const std::vector<rules::Move>& moves);

} // namespace stagetool
