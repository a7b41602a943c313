#include "puzzle/rules/GoalSearch.h"

namespace rules {

namespace {

const _CubeData& boardAt(const CubeTable& board, int x, int y)
{
    return board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

bool placementFits(const GoalPattern& goal, const _PosIdx& pos)
{
    return goal.width >= 1 && goal.height >= 1 && goal.width <= kBoardCells && goal.height <= kBoardCells &&
           pos.x >= 0 && pos.y >= 0 && pos.x + goal.width <= kBoardCells && pos.y + goal.height <= kBoardCells;
}

// The colour the placement mask holds at board cell (x, y): the covering goal
// cell's colour, or 0 outside the pattern.
int maskAt(const GoalPattern& goal, const _PosIdx& pos, int x, int y)
{
    const int gx = x - pos.x;
    const int gy = y - pos.y;
    if (gx < 0 || gy < 0 || gx >= goal.width || gy >= goal.height) return 0;
    return goal.at(gx, gy).color;
}

} // namespace

bool cellsMatch(const GoalPattern& goal, const CubeTable& board, const _PosIdx& pos, _GameMode mode)
{
    if (!placementFits(goal, pos)) return false;
    for (int gx = 0; gx < goal.width; ++gx) {
        for (int gy = 0; gy < goal.height; ++gy) {
            const _CubeData& g = goal.at(gx, gy);
            if (g.color <= 0) continue;
            const _CubeData& b = boardAt(board, pos.x + gx, pos.y + gy);
            if (g.color != b.color) return false;
            if (mode == GameModeHard && g.number != b.number) return false;
        }
    }
    return true;
}

bool borderHolds(const GoalPattern& goal, const CubeTable& board, const _PosIdx& pos, _GameMode mode)
{
    if (mode == GameModeEasy) return true;
    if (!placementFits(goal, pos)) return false;
    // Walk the pattern's coloured cells and look at their side neighbours:
    // the same pairs as scanning every uncovered cell for coloured neighbours.
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int gx = 0; gx < goal.width; ++gx) {
        for (int gy = 0; gy < goal.height; ++gy) {
            const int colour = goal.at(gx, gy).color;
            if (colour <= 0) continue;
            for (const auto& step : kSteps) {
                const int x = pos.x + gx + step[0];
                const int y = pos.y + gy + step[1];
                if (x < 0 || y < 0 || x >= kBoardCells || y >= kBoardCells) continue;
                if (maskAt(goal, pos, x, y) > 0) continue;
                if (boardAt(board, x, y).color == colour) return false;
            }
        }
    }
    return true;
}

bool placementMatches(const GoalPattern& goal, const CubeTable& board, const _PosIdx& pos, _GameMode mode)
{
    return cellsMatch(goal, board, pos, mode) && borderHolds(goal, board, pos, mode);
}

std::optional<_PosIdx> findGoal(const GoalPattern& goal, const CubeTable& board, _GameMode mode)
{
    if (goal.width < 1 || goal.height < 1 || goal.width > kBoardCells || goal.height > kBoardCells) return {};
    for (int x = 0; x <= kBoardCells - goal.width; ++x) {
        for (int y = 0; y <= kBoardCells - goal.height; ++y) {
            const _PosIdx pos{x, y};
            if (placementMatches(goal, board, pos, mode)) return pos;
        }
    }
    return {};
}

} // namespace rules
