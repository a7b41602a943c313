/*
 * Tries the goal at one board position after another until a constructed board also passes the
 * game's own goal search, and returns that board as the proof. The dealt cubes are worked out
 * once, so the attempts differ only in the needs their position gives. When every position fails,
 * whyNot looks at the goal alone to word a reason, which plays no part in the verdict.
 */
#include "tools/stagetool/Prover.h"

#include <map>

#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalSearch.h"
#include "tools/stagetool/CellNeeds.h"

namespace stagetool {

namespace {

// A plain reason for the commonest ways a goal cannot be dealt.
std::string whyNot(const rules::GoalPattern& goal, _GameMode mode)
{
    if (goal.width < 1 || goal.height < 1) return "the goal has no cells";
    if (goal.colouredCount() == 0) return "the goal has no coloured cell";
    // Colour totals are not a reason in easy mode, so an easy goal with a coloured cell gets the
    // general message at the end.
    if (mode != GameModeEasy) {
        for (int c = 1; c <= kColorCount; ++c)
            if (goal.countOf(c) > rules::kCubesPerColour)
                return "the goal needs " + std::to_string(goal.countOf(c)) + " cubes of colour " + std::to_string(c) +
                       " but the deal has " + std::to_string(rules::kCubesPerColour);
    }
    if (mode == GameModeHard) {
        std::map<std::pair<int, int>, int> seen;
        for (int gx = 0; gx < goal.width; ++gx) {
            for (int gy = 0; gy < goal.height; ++gy) {
                const _CubeData& g = goal.at(gx, gy);
                if (g.color <= 0) continue;
                if (g.number < 1 || g.number > rules::kCubesPerColour)
                    return "a cube of colour " + std::to_string(g.color) + " has number " + std::to_string(g.number) +
                           ", the deal numbers 1.." + std::to_string(rules::kCubesPerColour);
                if (++seen[{g.color, g.number}] == 2)
                    return "the goal needs cube " + std::to_string(g.color) + "/" + std::to_string(g.number) +
                           " twice; the deal has one";
            }
        }
    }
    return "no placement leaves room for the border rule with the dealt cubes";
}

} // namespace

Proof prove(const rules::GoalPattern& goal, _GameMode mode)
{
    Proof proof;
    if (goal.width >= 1 && goal.height >= 1 && goal.colouredCount() > 0) {
        const std::vector<_CubeData> cubes = dealtCubes(goal, mode);
        // The last start is kBoardCells minus the goal's size: a goal as wide as the board is
        // tried at x = 0 only, and a wider one is never tried. Both loops test clearable, so the
        // first proof ends the search.
        for (int x = 0; x <= kBoardCells - goal.width && !proof.clearable; ++x) {
            for (int y = 0; y <= kBoardCells - goal.height && !proof.clearable; ++y) {
                const auto board = constructBoard(placementNeeds(goal, {x, y}, mode), cubes, mode);
                if (!board) continue;
                // The game's own search must agree; the construction is not trusted.
                const auto found = rules::findGoal(goal, *board, mode);
                if (!found) continue;
                proof.clearable = true;
                proof.board = *board;
                proof.found = *found;
            }
        }
    }
    if (!proof.clearable) proof.reason = whyNot(goal, mode);
    return proof;
}

} // namespace stagetool
