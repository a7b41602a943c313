#include <gtest/gtest.h>

#include <map>
#include <set>

#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalSearch.h"

namespace {

std::map<_CubeData, int, bool (*)(const _CubeData&, const _CubeData&)> tally(const CubeTable& board)
{
    std::map<_CubeData, int, bool (*)(const _CubeData&, const _CubeData&)> counts(
        [](const _CubeData& a, const _CubeData& b) { return a.color != b.color ? a.color < b.color : a.number < b.number; });
    for (const auto& column : board)
        for (const auto& cell : column) ++counts[cell];
    return counts;
}

TEST(DealTest, ListHoldsColoursInOrderPaddedToThirtySix)
{
    const auto list = rules::dealList({2, 0, 1, 0}, GameModeHard);
    ASSERT_EQ(list.size(), 36u);
    EXPECT_EQ(list[0], (_CubeData{1, 1}));
    EXPECT_EQ(list[1], (_CubeData{1, 2}));
    EXPECT_EQ(list[2], (_CubeData{3, 1}));
    EXPECT_EQ(list[3], (_CubeData{}));
    EXPECT_EQ(rules::dealList({2, 0, 0, 0}, GameModeNormal)[1], (_CubeData{1, 0}));
    EXPECT_EQ(rules::dealList({-5, 0, 0, 0}, GameModeNormal)[0], (_CubeData{}));
    EXPECT_EQ(rules::dealList({20, 20, 0, 0}, GameModeEasy).size(), 40u);
}

TEST(DealTest, BoardColumnsTakeSixEntriesEach)
{
    std::vector<_CubeData> list;
    for (int i = 0; i < 40; ++i) list.push_back({1, i});
    const CubeTable board = rules::boardFromList(list);
    EXPECT_EQ(board[0][0].number, 0);
    EXPECT_EQ(board[0][5].number, 5);
    EXPECT_EQ(board[1][0].number, 6);
    EXPECT_EQ(board[5][5].number, 35);
    const CubeTable shortBoard = rules::boardFromList({{2, 0}});
    EXPECT_EQ(shortBoard[0][0].color, 2);
    EXPECT_EQ(shortBoard[3][3].color, 0);
}

TEST(DealTest, HardDealsEachNumberOnceAndSeedsRepeat)
{
    const CubeTable board = rules::dealBoard({9, 9, 9, 9}, GameModeHard, 7u);
    const auto counts = tally(board);
    EXPECT_EQ(counts.size(), 36u);  // every (colour, number) exactly once
    for (const auto& [cell, n] : counts) {
        EXPECT_GE(cell.color, 1);
        EXPECT_GE(cell.number, 1);
        EXPECT_LE(cell.number, 9);
        EXPECT_EQ(n, 1);
    }
    EXPECT_EQ(rules::dealBoard({9, 9, 9, 9}, GameModeHard, 7u), board);
    EXPECT_NE(rules::dealBoard({9, 9, 9, 9}, GameModeHard, 8u), board);
}

TEST(DealTest, EasyDealsJustTheGoalsCubes)
{
    const auto goal = rules::parseGoal({"1.2", "33."});
    ASSERT_TRUE(goal);
    const rules::ColourCounts counts = rules::dealCounts(*goal, GameModeEasy);
    EXPECT_EQ(counts, (rules::ColourCounts{1, 1, 2, 0}));
    EXPECT_EQ(rules::dealCounts(*goal, GameModeNormal), (rules::ColourCounts{9, 9, 9, 9}));
    const auto cells = tally(rules::dealBoard(counts, GameModeEasy, 1u));
    EXPECT_EQ(cells.at(_CubeData{}), 32);
    EXPECT_EQ(cells.at((_CubeData{3, 0})), 2);
}

TEST(DealTest, OverfullCountsKeepThirtySixOfTheShuffledList)
{
    const auto cells = tally(rules::dealBoard({30, 30, 0, 0}, GameModeNormal, 3u));
    EXPECT_EQ(cells.count(_CubeData{}), 0u);
    EXPECT_EQ(cells.at((_CubeData{1, 0})) + cells.at((_CubeData{2, 0})), 36);
}

// A seed deals one board on every platform: these boards were checked against
// a separate implementation of the generator and the shuffle. A change here
// changes every seeded fixture.
TEST(DealTest, SeedsDealThesePinnedBoards)
{
    struct Case {
        rules::ColourCounts counts;
        _GameMode mode;
        std::uint32_t seed;
        const char* board;  // formatBoard, top row first
    };
    const Case cases[] = {
        {{9, 9, 9, 9}, GameModeNormal, 1u,
         "3 2 4 1 4 2\n1 4 3 2 3 3\n4 4 3 1 1 4\n3 1 1 2 2 2\n3 3 2 1 2 4\n1 2 3 1 4 4"},
        {{9, 9, 9, 9}, GameModeHard, 2026u,
         "27 35 17 24 41 47\n32 42 39 36 37 48\n46 22 18 31 15 44\n49 33 23 14 28 11\n38 12 45 29 21 25\n"
         "34 26 43 16 19 13"},
        {{2, 1, 0, 3}, GameModeEasy, 4000000000u,
         ". . . 2 . 1\n. . . 4 . .\n. . . . . .\n1 . . . . .\n. . . . 4 .\n. . . . 4 ."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::formatBoard(rules::dealBoard(c.counts, c.mode, c.seed), c.mode == GameModeHard), c.board)
            << "seed " << c.seed;
}

TEST(DealTest, DrawsBelowABoundWithoutModuloBias)
{
    std::mt19937 generator(11u);
    for (std::uint32_t bound : {1u, 2u, 6u, 36u, 0x80000001u, 0xffffffffu})
        for (int i = 0; i < 50; ++i) EXPECT_LT(rules::drawBelow(generator, bound), bound) << bound;
    // With a bound of 3 * 2^30 a plain modulo would give the lowest 2^30
    // values half the time; an even draw gives them a third of the time.
    const std::uint32_t bound = 0xc0000000u;
    int low = 0;
    for (int i = 0; i < 3000; ++i)
        if (rules::drawBelow(generator, bound) < 0x40000000u) ++low;
    EXPECT_NEAR(low, 1000, 120);
}

TEST(DealTest, ShuffleGivesEveryOrderAlike)
{
    // All six orders of three entries, each about a sixth of the time: an
    // off-by-one in the swap range would leave some out or favour others.
    std::mt19937 generator(5u);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        std::vector<_CubeData> list = {{1, 0}, {2, 0}, {3, 0}};
        rules::shuffleList(list, generator);
        ++orders[{list[0].color, list[1].color, list[2].color}];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, n] : orders) EXPECT_NEAR(n, 1000, 120);
}

TEST(DealTest, PlayDealsAgainWhileTheGoalIsOnTheBoard)
{
    // Easy, one cube with a wildcard to its right: five deals in six show it.
    const auto goal = rules::parseGoal({"1 ."});
    ASSERT_TRUE(goal);
    int dealtAgain = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const rules::Deal deal = rules::dealStage(*goal, GameModeEasy, seed);
        EXPECT_FALSE(deal.goalShown);
        EXPECT_FALSE(rules::findGoal(*goal, deal.board, GameModeEasy)) << "seed " << seed;
        EXPECT_EQ(rules::dealStage(*goal, GameModeEasy, seed).board, deal.board);
        if (deal.redeals == 0) {
            EXPECT_EQ(deal.board, rules::dealBoard({1, 0, 0, 0}, GameModeEasy, seed));
        }
        dealtAgain += deal.redeals > 0;
    }
    EXPECT_GT(dealtAgain, 40);
}

TEST(DealTest, PlayKeepsTheLastDealWhenEveryDealShowsTheGoal)
{
    for (const char* row : {"1", ". ."}) {  // one cube in easy; wildcards only
        const auto goal = rules::parseGoal({row});
        ASSERT_TRUE(goal);
        const rules::Deal deal = rules::dealForPlay(*goal, {1, 0, 0, 0}, GameModeEasy, 3u);
        EXPECT_TRUE(deal.goalShown) << row;
        EXPECT_EQ(deal.redeals, rules::kMaxRedeals) << row;
    }
}

TEST(DealTest, ShuffleReachesEveryCell)
{
    // Over many seeds the single cube lands on every cell: the shuffle is not
    // stuck on a part of the board.
    std::set<int> seen;
    for (std::uint32_t seed = 0; seed < 600; ++seed) {
        const CubeTable board = rules::dealBoard({1, 0, 0, 0}, GameModeEasy, seed);
        for (int i = 0; i < 36; ++i)
            if (board[static_cast<std::size_t>(i / 6)][static_cast<std::size_t>(i % 6)].color == 1) seen.insert(i);
    }
    EXPECT_EQ(seen.size(), 36u);
}

} // namespace
