/*
 * Deals boards, asks the solver for a list of shifts and replays that list on the same deal with
 * the game's own rules, so a solution is judged by what the game would find and not by the
 * solver's word. The seeded cases run this in all three modes. Single tests cover a goal that is
 * on the board from the start, a goal that cannot be dealt, and the merging of shifts.
 */
#include <gtest/gtest.h>

#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalSearch.h"
#include "tools/stagetool/Solver.h"

namespace {

using rules::Move;

rules::GoalPattern goal(const std::vector<std::string>& rows)
{
    const auto g = rules::parseGoal(rows);
    EXPECT_TRUE(g);
    // ASSERT macros cannot be used in a function that returns a value, so a goal that does not
    // parse is recorded as a failure and the test goes on with an empty pattern.
    return g.value_or(rules::GoalPattern{});
}

// The game looks after every shift: the goal must first appear after the last.
int firstFind(const rules::GoalPattern& g, _GameMode mode, CubeTable board, const std::vector<Move>& moves)
{
    for (std::size_t i = 0; i < moves.size(); ++i) {
        rules::applyMove(board, moves[i]);
        // Counted from 1 to compare with the number of moves: a goal that shows too early gives a
        // smaller number, and an empty list gives -1.
        if (rules::findGoal(g, board, mode)) return static_cast<int>(i) + 1;
    }
    return -1;
}

struct SolveCase {
    const char* name;
    _GameMode mode;
    std::vector<std::string> goal;
};

std::ostream& operator<<(std::ostream& out, const SolveCase& c) { return out << c.name; }

class SolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveTest, ClearsSeededDeals)
{
    const rules::GoalPattern g = goal(GetParam().goal);
    const _GameMode mode = GetParam().mode;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const CubeTable deal = rules::dealStage(g, mode, seed).board;
        const stagetool::Solution s = stagetool::solve(g, mode, deal);
        ASSERT_TRUE(s.solved) << "seed " << seed << ": " << s.failure;
        EXPECT_EQ(firstFind(g, mode, deal, s.moves), static_cast<int>(s.moves.size())) << "seed " << seed;
        for (const Move& m : s.moves) {
            // A line has six cells, so shifts are given the short way round: 3 stays 3, but 4
            // becomes -2. A count of 6 is a full drag, which leaves the line as it was.
            EXPECT_TRUE(m.count == 6 || (m.count >= -2 && m.count <= 3 && m.count != 0)) << rules::describe(m);
            EXPECT_GE(m.index, 0);
            EXPECT_LT(m.index, 6);
        }
    }
}

const SolveCase kSolveCases[] = {
    {"EasyOneCube", GameModeEasy, {"3"}},
    {"EasyBlock", GameModeEasy, {"1 2 3", "4 . 1", "2 3 4"}},
    {"EasyFullFourByFour", GameModeEasy, {"1 2 3 4", "2 3 4 1", "3 4 1 2", "4 1 2 3"}},
    {"NormalPair", GameModeNormal, {"1 1"}},
    {"NormalRingAroundAWildcard", GameModeNormal, {"2 2 2", "2 . 2", "2 2 2"}},
    {"NormalNineOfOneColour", GameModeNormal, {"4 4 4", "4 4 4", "4 4 4"}},
    {"NormalWide", GameModeNormal, {"1 2 3 4 1 2", "3 4 1 2 3 4"}},
    {"HardLine", GameModeHard, {"11 12 13"}},
    {"HardCheckers", GameModeHard, {"11 21 12", "22 13 23", "14 24 15"}},
    {"HardFrame", GameModeHard, {"11 12 13 14", "21 . . 22", "31 . . 32", "41 42 43 44"}},
    // Every one of the 36 cubes has its cell: half the deals need an odd permutation.
    {"HardWholeBoard", GameModeHard,
     {"11 21 31 41 12 22", "32 42 13 23 33 43", "14 24 34 44 15 25", "35 45 16 26 36 46", "17 27 37 47 18 28",
      "38 48 19 29 39 49"}},
};

// The name becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Goals, SolveTest, ::testing::ValuesIn(kSolveCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SolveEdgeTest, ABoardThatAlreadyShowsTheGoalNeedsOneFullDrag)
{
    const rules::GoalPattern g = goal({"1 2"});
    CubeTable board{};
    board[2][3] = {1, 0};
    board[3][3] = {2, 0};
    const stagetool::Solution s = stagetool::solve(g, GameModeEasy, board);
    ASSERT_TRUE(s.solved);
    // An empty list would not do, as the game looks only after a shift; six steps bring a line
    // back to where it was.
    ASSERT_EQ(s.moves.size(), 1u);
    EXPECT_EQ(s.moves[0].count, 6);
    EXPECT_EQ(s.found, (_PosIdx{2, 3}));
}

TEST(SolveEdgeTest, UndealableGoalIsReportedNotSolved)
{
    // Hard has one cube of each kind, and this goal asks for cube 23 twice.
    const rules::GoalPattern g = goal({"23 . 23"});
    const CubeTable deal = rules::dealBoard(rules::dealCounts(g, GameModeHard), GameModeHard, 1u);
    const stagetool::Solution s = stagetool::solve(g, GameModeHard, deal);
    EXPECT_FALSE(s.solved);
    EXPECT_FALSE(s.failure.empty());
}

TEST(SimplifyTest, MergesCommutingShiftsOfOneLine)
{
    const Move r0{SlideDirectionHorizontal, 0, 1};
    const Move r1{SlideDirectionHorizontal, 1, 2};
    const Move c0{SlideDirectionVertical, 0, 1};
    struct Case {
        std::vector<Move> in, out;
    };
    const Case cases[] = {
        {{r0, rules::inverse(r0)}, {}},
        {{r0, r1, rules::inverse(r0)}, {r1}},                          // past another row
        {{r0, c0, rules::inverse(r0)}, {r0, c0, rules::inverse(r0)}},  // a column blocks
        {{r1, r1, r1}, {}},                                            // 2 + 2 + 2 = a whole turn
        {{r0, r0, r0, r0}, {{SlideDirectionHorizontal, 0, -2}}},       // 4 is -2 the short way
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stagetool::simplify(c.in), c.out) << "case " << (&c - cases);
    }
}

} // namespace
