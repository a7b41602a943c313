#pragma once

#include <string>
#include <vector>

#include "puzzle/GameTypes.h"

namespace rules {

// One drag of the player: row `index` (horizontal; positive = right) or
// column `index` (vertical; positive = up) rotated by `count` cells.
struct Move {
    _SlideDirection direction = SlideDirectionNone;
    int index = 0;
    int count = 0;
    constexpr bool operator==(const Move&) const = default;
};

// Applies the move to `board` the way the board's shift does.
void applyMove(CubeTable& board, const Move& move);
void applyMoves(CubeTable& board, const std::vector<Move>& moves);
// Every shift that changes the board: each row and column by -2..3.
std::vector<Move> everyShift();
// The move that undoes `move`.
Move inverse(const Move& move);
// The count reduced to -2..3 (the shortest drag that does the same), keeping
// 6 as 6: a drag of six cells leaves the line but still counts as a shift.
int shortestCount(int count);
// "row 2 +3", "col 0 -1".
std::string describe(const Move& move);

} // namespace rules
