#pragma once

#include <array>

#include "puzzle/GameTypes.h"

namespace rules {

// One row or column of the board, listed from index 0 (left, or bottom).
using Line = std::array<_CubeData, kBoardCells>;

// Rotates a line cyclically by `count` cells: a positive count moves every
// entry toward the higher index (new[i] = old[(i - count) mod 6]), a negative
// one toward the lower index. Multiples of 6 leave the line unchanged.
void rotateLine(Line& line, int count);

// Rotates row index.y (SlideDirectionHorizontal; positive = right) or column
// index.x (SlideDirectionVertical; positive = up) of `board` by `count`.
// Any other direction, or an index outside 0..5, changes nothing.
void shiftBoard(CubeTable& board, const _PosIdx& index, _SlideDirection direction, int count);

} // namespace rules
