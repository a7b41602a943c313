/*
 * Tests the prover, which decides whether a goal can be cleared in a given mode. A positive answer
 * is not taken on trust: its board must satisfy the goal search at the position the proof names,
 * and must hold exactly the cubes the mode deals. A negative answer must give the expected reason.
 */
#include <gtest/gtest.h>

#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalSearch.h"
#include "tools/stagetool/Prover.h"

namespace {

// Turns rows of text into a goal. A parse error fails the test but returns an empty goal, so the
// caller can carry on without reading a missing value.
rules::GoalPattern goal(const std::vector<std::string>& rows)
{
    std::string error;
    const auto g = rules::parseGoal(rows, &error);
    EXPECT_TRUE(g) << error;
    return g.value_or(rules::GoalPattern{});
}

// The proof's board must hold exactly the cubes the mode deals.
void expectDealtCubes(const rules::GoalPattern& g, _GameMode mode, const CubeTable& board)
{
    // Both sides are flattened and sorted by colour, then number. Position is thereby ignored,
    // while a missing, extra or repeated cube still shows.
    auto expected = rules::dealList(rules::dealCounts(g, mode), mode);
    std::vector<_CubeData> got;
    for (const auto& column : board) got.insert(got.end(), column.begin(), column.end());
    const auto less = [](const _CubeData& a, const _CubeData& b) {
        return a.color != b.color ? a.color < b.color : a.number < b.number;
    };
    std::sort(expected.begin(), expected.end(), less);
    std::sort(got.begin(), got.end(), less);
    EXPECT_EQ(got, expected);
}

TEST(ProveTest, ClearableStagesComeWithABoardTheSearchAccepts)
{
    // The shapes go from a single cube to one with a hole in the middle and one with nine cubes of
    // colour 1, the most that normal and hard deal.
    const std::vector<std::vector<std::string>> goals = {
        {"11 "}, {"11 21"}, {"11 . 13", "14 15 16"}, {"11 12 13", "14 . 15", "16 17 18"},
        {"11 12 13 14 15 16", "17 18 19 . . ."}};
    for (const auto& rows : goals) {
        const rules::GoalPattern g = goal(rows);
        for (auto mode : {GameModeEasy, GameModeNormal, GameModeHard}) {
            const stagetool::Proof proof = stagetool::prove(g, mode);
            // Ends the test on failure, because the board and position below mean something only
            // for a clearable goal.
            ASSERT_TRUE(proof.clearable) << rows[0] << " mode " << mode << ": " << proof.reason;
            EXPECT_EQ(rules::findGoal(g, proof.board, mode), proof.found);
            expectDealtCubes(g, mode, proof.board);
        }
    }
}

TEST(ProveTest, TenCubesOfOneColourCannotBeDealtInNormalOrHard)
{
    const rules::GoalPattern g = goal({"1 1 1 1 1", "1 1 1 1 1"});
    EXPECT_TRUE(stagetool::prove(g, GameModeEasy).clearable);  // easy deals the goal's own cubes
    for (auto mode : {GameModeNormal, GameModeHard}) {
        const stagetool::Proof proof = stagetool::prove(g, mode);
        EXPECT_FALSE(proof.clearable);
        EXPECT_EQ(proof.reason, "the goal needs 10 cubes of colour 1 but the deal has 9");
    }
}

TEST(ProveTest, TheSameNumberedCubeTwiceCannotBeClearedInHard)
{
    const rules::GoalPattern g = goal({"23 . 23"});
    // Normal matches colours alone, so two cubes written 23 are just two of colour 2. Hard needs
    // the same numbered cube in two places.
    EXPECT_TRUE(stagetool::prove(g, GameModeNormal).clearable);
    const stagetool::Proof proof = stagetool::prove(g, GameModeHard);
    EXPECT_FALSE(proof.clearable);
    EXPECT_EQ(proof.reason, "the goal needs cube 2/3 twice; the deal has one");
}

TEST(ProveTest, BorderWithNoRoomIsAFault)
{
    // Nine each of colours 1..3 and eight of colour 4: the one wildcard must
    // take the ninth cube of colour 4, and it touches a goal cube of colour 4.
    const rules::GoalPattern g = goal({"1 1 1 2 2 2", "1 1 1 2 2 2", "1 1 1 2 2 2", "3 3 3 4 4 4", "3 3 3 4 4 4",
                                       "3 3 3 4 4 ."});
    // Easy deals the goal's own 35 cubes, so no ninth cube of colour 4 has to go in the wildcard
    // cell.
    EXPECT_TRUE(stagetool::prove(g, GameModeEasy).clearable);
    const stagetool::Proof proof = stagetool::prove(g, GameModeNormal);
    EXPECT_FALSE(proof.clearable);
    EXPECT_EQ(proof.reason, "no placement leaves room for the border rule with the dealt cubes");
}

TEST(ProveTest, EmptyOrWildcardOnlyGoalsAreFaults)
{
    // A goal without cells and a goal made of wildcards are told apart by their reasons.
    EXPECT_EQ(stagetool::prove(rules::GoalPattern{}, GameModeEasy).reason, "the goal has no cells");
    EXPECT_EQ(stagetool::prove(goal({". ."}), GameModeNormal).reason, "the goal has no coloured cell");
}

} // namespace
