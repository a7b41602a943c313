/*
 * Looks for shifts that make the goal search succeed, trying the cheapest means first: a board
 * that already shows the goal, then one or two shifts, then PlacementSolver on the best-ranked
 * placements. Sequences from the last two are replayed from the starting board by cutAtFirstFind,
 * which supplies the position found. Constructed sequences are merged by simplify before that
 * replay, and the shortest one is kept.
 */
#include "tools/stagetool/Solver.h"

#include <algorithm>
#include <optional>

#include "puzzle/rules/GoalSearch.h"
#include "tools/stagetool/CellNeeds.h"
#include "tools/stagetool/PlacementSolver.h"

namespace stagetool {

using rules::Move;

namespace {

constexpr int kCells = kBoardCells;

const _CubeData& at(const CubeTable& board, const _PosIdx& p)
{
    return board[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
}

// The first moves after which the game finds the goal, or none.
std::optional<std::vector<Move>> cutAtFirstFind(const rules::GoalPattern& goal, _GameMode mode, CubeTable board,
                                                const std::vector<Move>& moves, _PosIdx& found)
{
    // The search runs after each shift but not on the untouched board, so a result holds at least
    // one shift; a hit at i = 2 keeps three. found is written only on a hit.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        rules::applyMove(board, moves[i]);
        if (const auto pos = rules::findGoal(goal, board, mode)) {
            found = *pos;
            return std::vector<Move>(moves.begin(), moves.begin() + static_cast<long>(i) + 1);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Move>> quickSearch(const rules::GoalPattern& goal, _GameMode mode, const CubeTable& start)
{
    const std::vector<Move> moves = rules::everyShift();
    for (const Move& first : moves) {
        CubeTable board = start;
        rules::applyMove(board, first);
        if (rules::findGoal(goal, board, mode)) return std::vector<Move>{first};
    }
    for (const Move& first : moves) {
        CubeTable once = start;
        rules::applyMove(once, first);
        for (const Move& second : moves) {
            // Two shifts of one line amount to a single shift of that line, so such a pair is
            // skipped.
            if (second.direction == first.direction && second.index == first.index) continue;
            CubeTable board = once;
            rules::applyMove(board, second);
            if (rules::findGoal(goal, board, mode)) return std::vector<Move>{first, second};
        }
    }
    return std::nullopt;
}

// Ranks a placement by the needs the board already meets. Cells of kind Any are left out so that
// they don't raise the score.
int acceptedCount(const NeedTable& needs, const CubeTable& board, _GameMode mode)
{
    int n = 0;
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            if (needs[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].kind != CellNeed::Kind::Any &&
                needs[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].accepts(at(board, {x, y}), mode))
                ++n;
    return n;
}

} // namespace

std::vector<Move> simplify(const std::vector<Move>& moves)
{
    // Within a run of shifts in one direction, out holds at most one entry per line, so the first
    // match found looking back is the only one.
    std::vector<Move> out;
    for (Move m : moves) {
        m.count = rules::shortestCount(m.count);
        // A full turn of six becomes 0 and is dropped here.
        if (m.count == 0) continue;
        bool merged = false;
        // Look back past shifts of other lines of the same direction: they commute.
        for (std::size_t i = out.size(); i-- > 0 && out[i].direction == m.direction;) {
            if (out[i].index != m.index) continue;
            const int sum = rules::shortestCount(out[i].count + m.count);
            // Counts 2 and 2 sum to 4, which becomes -2; 3 and 3 make a full turn and the entry
            // goes. Erasing can bring an earlier run back in reach: row 0 by 1, column 2 by 1,
            // column 2 by -1, row 0 by 2 ends as row 0 by 3.
            if (sum == 0) out.erase(out.begin() + static_cast<long>(i));
            else out[i].count = sum;
            merged = true;
            break;
        }
        if (!merged) out.push_back(m);
    }
    return out;
}

Solution solve(const rules::GoalPattern& goal, _GameMode mode, const CubeTable& board, const SolveOptions& options)
{
    Solution solution;
    if (goal.width < 1 || goal.height < 1 || goal.width > kCells || goal.height > kCells) {
        solution.failure = "the goal has no valid size";
        return solution;
    }
    if (const auto pos = rules::findGoal(goal, board, mode)) {
        solution.solved = true;
        // Set directly, because simplify would drop a full turn.
        solution.moves = {{SlideDirectionHorizontal, 0, kCells}};
        solution.found = *pos;
        return solution;
    }
    if (options.quickSearch) {
        if (const auto moves = quickSearch(goal, mode, board)) {
            // The replay is needed for the position. It can't shorten the pair, since quickSearch
            // would have returned a single shift first.
            solution.solved = static_cast<bool>(cutAtFirstFind(goal, mode, board, *moves, solution.found));
            solution.moves = *moves;
            return solution;
        }
    }
    // Placements the dealt cubes can fill, those nearest to done first.
    std::vector<std::pair<int, _PosIdx>> ranked;
    // Shifts only move cubes about, so one pool serves for every placement.
    std::vector<_CubeData> cubes;
    for (const auto& column : board) cubes.insert(cubes.end(), column.begin(), column.end());
    for (int x = 0; x <= kCells - goal.width; ++x) {
        for (int y = 0; y <= kCells - goal.height; ++y) {
            const NeedTable needs = placementNeeds(goal, {x, y}, mode);
            std::vector<CellNeed> all;
            for (const auto& column : needs) all.insert(all.end(), column.begin(), column.end());
            if (canFill(all, cubes, mode)) ranked.push_back({-acceptedCount(needs, board, mode), {x, y}});
        }
    }
    // Scores are negated, so ascending order puts nine met needs (-9) before four (-4). The stable
    // sort keeps equal scores in scan order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ranked.empty()) {
        solution.failure = "no placement of the goal can be filled with these cubes";
        return solution;
    }
    // At least one placement is tried even if the option is 0 or negative, and no more than were
    // ranked.
    const std::size_t tries = std::min(ranked.size(), static_cast<std::size_t>(std::max(1, options.placements)));
    for (std::size_t i = 0; i < tries; ++i) {
        PlacementSolver placement(mode, board, placementNeeds(goal, ranked[i].second, mode));
        if (!placement.run()) continue;
        _PosIdx found;
        // Merging changes the boards between shifts, so the cut must be made on the merged list.
        // With no shifts, or no find along the way, there is no result and the placement is passed
        // over.
        const auto moves = cutAtFirstFind(goal, mode, board, simplify(placement.moves()), found);
        if (moves && (!solution.solved || moves->size() < solution.moves.size())) {
            solution.solved = true;
            solution.moves = *moves;
            solution.found = found;
        }
    }
    if (!solution.solved) solution.failure = "the constructive method found no way at the placements tried";
    return solution;
}

} // namespace stagetool
