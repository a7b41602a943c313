/*
 * Searches a board for a placement of the goal pattern. findGoal tries the positions in a fixed
 * order and asks placementMatches about each, which compares the covered cells first and their
 * surroundings second. Nothing here changes the goal or the board.
 */
#include "puzzle/rules/GoalSearch.h"

#include "puzzle/rules/GoalBorder.h"

namespace rules {

namespace {

const _CubeData& boardAt(const CubeTable& board, int x, int y)
{
    return board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

bool placementFits(const GoalPattern& goal, const _PosIdx& pos)
{
    // boardAt and visitBorder index without checking the placement, so both callers must pass this
    // test first.
    return goal.width >= 1 && goal.height >= 1 && goal.width <= kBoardCells && goal.height <= kBoardCells &&
           pos.x >= 0 && pos.y >= 0 && pos.x + goal.width <= kBoardCells && pos.y + goal.height <= kBoardCells;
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
    // Easy mode answers before the placement is checked, so this returns true even for a position
    // off the board; cellsMatch does the rejecting in placementMatches.
    if (mode == GameModeEasy) return true;
    if (!placementFits(goal, pos)) return false;
    // Visiting the coloured cells' uncovered neighbours covers the same pairs
    // as scanning every uncovered cell for coloured neighbours.
    return visitBorder(goal, pos, [&board](int x, int y, int colour) { return boardAt(board, x, y).color != colour; });
}

bool placementMatches(const GoalPattern& goal, const CubeTable& board, const _PosIdx& pos, _GameMode mode)
{
    return cellsMatch(goal, board, pos, mode) && borderHolds(goal, board, pos, mode);
}

std::optional<_PosIdx> findGoal(const GoalPattern& goal, const CubeTable& board, _GameMode mode)
{
    // A goal 2 wide and 3 high is tried at x 0..4 and y 0..3, at most 20 placements. A goal of
    // wildcards alone matches at once at (0, 0).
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
