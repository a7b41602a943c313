#include <gtest/gtest.h>

#include <map>
#include <set>

#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/Deal.h"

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
