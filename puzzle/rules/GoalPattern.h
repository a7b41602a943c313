#pragma once

#include <array>
#include <vector>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/StageRecord.h"

namespace rules {

// A stage's goal pattern: `width` columns of `height` cells, [gx][gy], gx = 0
// the pattern's left column and gy = 0 its bottom row. A cell of colour 0
// (or below) is a wildcard. Fixed storage, so searching allocates nothing.
struct GoalPattern {
    int width = 0;
    int height = 0;
    std::array<std::array<_CubeData, kBoardCells>, kBoardCells> cells{};

    const _CubeData& at(int gx, int gy) const
    {
        return cells[static_cast<std::size_t>(gx)][static_cast<std::size_t>(gy)];
    }
    _CubeData& at(int gx, int gy) { return cells[static_cast<std::size_t>(gx)][static_cast<std::size_t>(gy)]; }

    // Coloured (non-wildcard) cells.
    int colouredCount() const;
    // Coloured cells of colour `colour` (1..4); 0 for any other colour.
    int countOf(int colour) const;
};

// The goal of a stage record: goal cell [gx][gy] comes from layout cell
// (gx, 6 - height + gy). Numbers come from `numbers` when given, else 0.
// A size outside 1..6 gives an empty (0 x 0) pattern; a colour outside 0..4
// reads as 0 (a wildcard).
GoalPattern goalFromRecord(const StageRecord& stage, const NumberRecord* numbers = nullptr);

// The same pattern from `width` columns of `height` cells (the board's own
// table). Columns beyond 6, and cells beyond 6 or beyond the shortest
// column, are left out, so a ragged table cannot be read past its end.
GoalPattern goalFromColumns(const std::vector<std::vector<_CubeData>>& columns);

} // namespace rules

// The goal pattern under the name the board and its slide overlay share
// (the board's own table is CubeTable, in puzzle/GameTypes.h).
using GoalTable = rules::GoalPattern;
