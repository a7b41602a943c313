/*
 * Describes player drags as values that can be applied, listed, undone, shortened and printed,
 * leaving the actual rotation to shiftBoard.
 */
#include "puzzle/rules/Move.h"

#include "puzzle/rules/LineShift.h"

namespace rules {

void applyMove(CubeTable& board, const Move& move)
{
    // The index goes into both coordinates because shiftBoard reads y for a row and x for a
    // column.
    shiftBoard(board, {move.index, move.index}, move.direction, move.count);
}

void applyMoves(CubeTable& board, const std::vector<Move>& moves)
{
    for (const Move& m : moves) applyMove(board, m);
}

std::vector<Move> everyShift()
{
    std::vector<Move> moves;
    // Gives 2 x 6 x 5 = 60 moves, rows first. A count of -3 is left out because it equals +3.
    for (auto direction : {SlideDirectionHorizontal, SlideDirectionVertical})
        for (int index = 0; index < kBoardCells; ++index)
            for (int count = -2; count <= 3; ++count)
                if (count != 0) moves.push_back({direction, index, count});
    return moves;
}

Move inverse(const Move& move) { return {move.direction, move.index, -move.count}; }

int shortestCount(int count)
{
    // Must come before the modulo, which would turn 6 into 0.
    if (count == kBoardCells || count == -kBoardCells) return kBoardCells;
    int c = ((count % kBoardCells) + kBoardCells) % kBoardCells;
    // 4 becomes -2 and 5 becomes -1, while 3 stays 3.
    if (c > kBoardCells / 2) c -= kBoardCells;
    return c;
}

std::string describe(const Move& move)
{
    const char* line = move.direction == SlideDirectionHorizontal ? "row"
                       : move.direction == SlideDirectionVertical ? "col"
                                                                  : "none";
    return std::string(line) + " " + std::to_string(move.index) + " " + (move.count >= 0 ? "+" : "") +
           std::to_string(move.count);
}

} // namespace rules
