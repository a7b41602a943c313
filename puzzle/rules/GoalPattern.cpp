/*
 * Builds goal patterns from stage records or board columns and counts their coloured cells. Both
 * builders start from a 0 x 0 pattern and set its size before filling any cell. The counts loop
 * over that size alone, so an empty pattern counts as 0.
 */
#include "puzzle/rules/GoalPattern.h"

#include <algorithm>

namespace rules {

namespace {

bool validSize(int n) { return n >= 1 && n <= kBoardCells; }
bool validColour(int c) { return c >= 0 && c <= kColorCount; }

} // namespace

int GoalPattern::colouredCount() const
{
    int n = 0;
    for (int gx = 0; gx < width; ++gx)
        for (int gy = 0; gy < height; ++gy)
            if (at(gx, gy).color > 0) ++n;
    return n;
}

int GoalPattern::countOf(int colour) const
{
    if (colour < 1 || colour > kColorCount) return 0;
    int n = 0;
    for (int gx = 0; gx < width; ++gx)
        for (int gy = 0; gy < height; ++gy)
            if (at(gx, gy).color == colour) ++n;
    return n;
}

GoalPattern goalFromRecord(const StageRecord& stage, const NumberRecord* numbers)
{
    GoalPattern goal;
    if (!validSize(stage.width) || !validSize(stage.height)) return goal;
    goal.width = stage.width;
    goal.height = stage.height;
    for (int gx = 0; gx < goal.width; ++gx) {
        for (int gy = 0; gy < goal.height; ++gy) {
            // The goal occupies the top rows of the layout: with height 2, gy 0 reads layout row 4
            // and gy 1 reads row 5.
            const int y = kBoardCells - goal.height + gy;
            const int colour = stage.cell(gx, y);
            goal.at(gx, gy) = {validColour(colour) ? colour : 0, numbers ? numbers->cell(gx, y) : 0};
        }
    }
    return goal;
}

GoalPattern goalFromColumns(const std::vector<std::vector<_CubeData>>& columns)
{
    GoalPattern goal;
    if (columns.empty()) return goal;
    // Starts at the board's limit and shrinks to the shortest column: columns of 3, 5 and 2 cells
    // give a pattern 3 wide and 2 high.
    std::size_t height = static_cast<std::size_t>(kBoardCells);
    for (const auto& column : columns) height = std::min(height, column.size());
    goal.width = static_cast<int>(std::min(columns.size(), static_cast<std::size_t>(kBoardCells)));
    goal.height = static_cast<int>(height);
    // One empty column makes the height 0, and the width follows so that an empty pattern has a
    // single form.
    if (goal.height == 0) goal.width = 0;
    for (int gx = 0; gx < goal.width; ++gx)
        for (int gy = 0; gy < goal.height; ++gy)
            goal.at(gx, gy) = columns[static_cast<std::size_t>(gx)][static_cast<std::size_t>(gy)];
    return goal;
}

} // namespace rules
