/*
 * Rotates one row or column of the board in place, with cells that leave one end coming back at
 * the other.
 */
#include "puzzle/rules/LineShift.h"

namespace rules {

namespace {

bool inBoard(int i) { return i >= 0 && i < kBoardCells; }

} // namespace

void rotateLine(Line& line, int count)
{
    // Reduce first so that no count, however large, overflows below.
    const int shift = ((count % kBoardCells) + kBoardCells) % kBoardCells;
    // A count of -1 has become shift 5 here, and 6 or -12 has become 0.
    if (shift == 0) return;
    // The copy is needed because writing in place would overwrite entries that are still to be
    // moved.
    const Line old = line;
    for (int i = 0; i < kBoardCells; ++i) {
        line[static_cast<std::size_t>(i)] =
            old[static_cast<std::size_t>((i - shift + kBoardCells) % kBoardCells)];
    }
}

void shiftBoard(CubeTable& board, const _PosIdx& index, _SlideDirection direction, int count)
{
    if (direction == SlideDirectionHorizontal && inBoard(index.y)) {
        const auto row = static_cast<std::size_t>(index.y);
        // The board is stored by column, so a row has to be gathered into a line and written back,
        // while a column is rotated where it lies.
        Line line;
        for (std::size_t x = 0; x < line.size(); ++x) line[x] = board[x][row];
        rotateLine(line, count);
        for (std::size_t x = 0; x < line.size(); ++x) board[x][row] = line[x];
    } else if (direction == SlideDirectionVertical && inBoard(index.x)) {
        rotateLine(board[static_cast<std::size_t>(index.x)], count);
    }
}

} // namespace rules
