/*
 * Checks the cyclic shift of six cells at three levels: a single line, a row or column of a board,
 * and a move with its inverse. The fixtures give each cell its own number, so a cell can be
 * followed even where colours repeat. Positive counts move cells towards higher indexes, right in
 * a row and up in a column, and what leaves one end enters at the other.
 */
#include <gtest/gtest.h>

#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/LineShift.h"
#include "puzzle/rules/Move.h"

namespace {

// The six cells P..U stand for colours with distinct numbers.
rules::Line letters()
{
    rules::Line line;
    for (int i = 0; i < kBoardCells; ++i) line[static_cast<std::size_t>(i)] = {1, i + 1};
    return line;
}

std::string spell(const rules::Line& line)
{
    std::string s;
    // Number 1 becomes P and number 6 becomes U, the reverse of letters(); the shared colour plays
    // no part.
    for (const auto& cell : line) s += static_cast<char>('P' + cell.number - 1);
    return s;
}

struct RotationCase {
    int count;
    const char* expected;
};

class RotateLineTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotateLineTest, MovesEveryEntryByTheCount)
{
    rules::Line line = letters();
    rules::rotateLine(line, GetParam().count);
    EXPECT_EQ(spell(line), GetParam().expected);
}

// Counts work modulo 6, so 7 acts as 1 and -5 as 1. The last case is the smallest int, which has
// no positive counterpart to negate to; it leaves remainder -2, two cells left.
INSTANTIATE_TEST_SUITE_P(Counts, RotateLineTest,
                         ::testing::Values(RotationCase{2, "TUPQRS"},   // two cells right
                                           RotationCase{-1, "QRSTUP"},  // one cell left
                                           RotationCase{1, "UPQRST"}, RotationCase{0, "PQRSTU"},
                                           RotationCase{6, "PQRSTU"}, RotationCase{-6, "PQRSTU"},
                                           RotationCase{-5, "UPQRST"}, RotationCase{7, "UPQRST"},
                                           RotationCase{-2147483647 - 1, "RSTUPQ"}));

CubeTable numberedBoard()
{
    CubeTable board{};
    // Colours repeat, as at (0, 0) and (4, 0), but the numbers 0 to 35 do not.
    for (int x = 0; x < kBoardCells; ++x)
        for (int y = 0; y < kBoardCells; ++y)
            board[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = {1 + (x + y) % 4, x * 6 + y};
    return board;
}

TEST(ShiftBoardTest, RowMovesRightAndLeavesOtherRows)
{
    CubeTable board = numberedBoard();
    const CubeTable before = board;
    rules::shiftBoard(board, {4, 2}, SlideDirectionHorizontal, 2);
    for (int x = 0; x < kBoardCells; ++x) {
        for (int y = 0; y < kBoardCells; ++y) {
            // Adding 4 is stepping back 2 modulo 6: x = 0 receives old cell 4, x = 2 old cell 0.
            // Only the y of the index picks the row.
            const int from = y == 2 ? (x + 4) % 6 : x;
            EXPECT_EQ(board[x][y], before[from][y]) << x << "," << y;
        }
    }
}

TEST(ShiftBoardTest, ColumnOneUpMovesBottomToRowOneAndTopToRowZero)
{
    CubeTable board = numberedBoard();
    const CubeTable before = board;
    rules::shiftBoard(board, {3, 0}, SlideDirectionVertical, 1);
    EXPECT_EQ(board[3][1], before[3][0]);
    EXPECT_EQ(board[3][0], before[3][5]);
    EXPECT_EQ(board[2], before[2]);
}

TEST(ShiftBoardTest, OtherDirectionsAndBadIndexesChangeNothing)
{
    const CubeTable before = numberedBoard();
    // The count is 1 for all four, so a shift that slipped through would alter the board.
    for (const auto& [index, direction] : {std::pair{_PosIdx{1, 1}, SlideDirectionNone},
                                           std::pair{_PosIdx{0, 6}, SlideDirectionHorizontal},
                                           std::pair{_PosIdx{-1, 0}, SlideDirectionVertical},
                                           std::pair{_PosIdx{1, 1}, static_cast<_SlideDirection>(7)}}) {
        CubeTable board = before;
        rules::shiftBoard(board, index, direction, 1);
        EXPECT_EQ(board, before);
    }
}

TEST(MoveTest, InverseUndoesAndShortestCountKeepsSix)
{
    CubeTable board = numberedBoard();
    const rules::Move move{SlideDirectionVertical, 4, 2};
    rules::applyMove(board, move);
    rules::applyMove(board, rules::inverse(move));
    EXPECT_EQ(board, numberedBoard());
    EXPECT_EQ(rules::shortestCount(5), -1);
    EXPECT_EQ(rules::shortestCount(-4), 2);
    EXPECT_EQ(rules::shortestCount(3), 3);
    // A full turn stays 6 instead of becoming 0, although the cells end where they began. Other
    // counts take the shorter way: 5 becomes -1.
    EXPECT_EQ(rules::shortestCount(-6), 6);
    EXPECT_EQ(rules::describe(move), "col 4 +2");
    EXPECT_EQ(rules::describe({SlideDirectionHorizontal, 0, -1}), "row 0 -1");
}

} // namespace
