/*
 * Checks where a goal pattern is found on a six by six board, how patterns are built from stage
 * records or columns, and how boards and goals are read from text. The table cases run parseGoal
 * and parseBoard first and hand both results to findGoal. Text lists the top row first, while the
 * parsed table is indexed [x][y] with y = 0 at the bottom, and the expected positions use those
 * table indexes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/GoalSearch.h"

namespace {

using Rows = std::vector<std::string>;

struct SearchCase {
    const char* name;
    // Easy compares colours inside the goal and ignores its surroundings. Normal also refuses a
    // placement when a coloured goal cell has its own colour beside, above or below it outside the
    // goal's coloured cells; corners do not count. Hard adds equal numbers inside the goal, yet
    // its border still compares colours only, so a 19 left of 13 breaks it.
    _GameMode mode;
    // '.' is a wildcard that accepts any cell, but in normal mode the cell under it still counts
    // as border: "1.2" fails on "112" because the middle 1 touches the goal's own 1, and holds on
    // "132".
    Rows goal;   // top row first
    Rows board;  // top row (y = 5) first
    // Bottom left cell of the placement, or nullopt for none. Columns are tried from the left and
    // each column from the bottom, so (1, 4) wins over (5, 0), and (2, 1) over (2, 4).
    std::optional<_PosIdx> found;
};

std::ostream& operator<<(std::ostream& out, const SearchCase& c) { return out << c.name; }

class FindGoalTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindGoalTest, FindsTheFirstMatchingPlacement)
{
    const SearchCase& c = GetParam();
    std::string error;
    const auto goal = rules::parseGoal(c.goal, &error);
    ASSERT_TRUE(goal) << error;
    const auto board = rules::parseBoard(c.board, &error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ(rules::findGoal(*goal, *board, c.mode), c.found);
}

// Boards below: '.' is an empty cell; in the normal and hard cases the empty
// cells stand in for cubes of no interest (an empty cell never breaks the border).
const SearchCase kCases[] = {
    {"EasyPairAtColumnOne", GameModeEasy, {"12"},
     {"......", "......", "2.....", "1.....", "......", ".12..."}, _PosIdx{1, 0}},
    {"EasyIgnoresSameColouredNeighbours", GameModeEasy, {"12"},
     {"......", "......", "......", ".1....", "1122..", ".12..."}, _PosIdx{1, 0}},
    {"NormalBorderBrokenSearchGoesOnToXTwo", GameModeNormal, {"12"},
     {"......", "..12..", "......", "......", "......", "112..."}, _PosIdx{2, 4}},
    {"NormalSameCellsButEasyFindsColumnOne", GameModeEasy, {"12"},
     {"......", "..12..", "......", "......", "......", "112..."}, _PosIdx{1, 0}},
    {"NormalNeighbourAboveBreaks", GameModeNormal, {"12"},
     {"......", "......", "......", "......", "..2...", ".12..."}, std::nullopt},
    {"NormalCornerContactAllowed", GameModeNormal, {"12"},
     {"......", "......", "......", "......", "1..2..", ".12..."}, _PosIdx{1, 0}},
    {"NormalOtherColoursAroundAreFine", GameModeNormal, {"12"},
     {"......", "......", "......", "......", "3443..", "4123.."}, _PosIdx{1, 0}},
    {"NormalWildcardOverOwnColourBreaks", GameModeNormal, {"1.2"},
     {"......", "......", "......", "......", "......", "112..."}, std::nullopt},
    {"NormalWildcardOverOtherColourHolds", GameModeNormal, {"1.2"},
     {"......", "......", "......", "......", "......", "132..."}, _PosIdx{0, 0}},
    {"EasyWildcardOverOwnColourHolds", GameModeEasy, {"1.2"},
     {"......", "......", "......", "......", "......", "112..."}, _PosIdx{0, 0}},
    {"NormalBoardEdgesAreNotLookedPast", GameModeNormal, {"3"},
     {".....3", "....44", "......", "......", "4.....", "34...."}, _PosIdx{0, 0}},
    {"NormalTopRightCorner", GameModeNormal, {"3"},
     {"4....3", "....44", "......", "......", "......", "......"}, _PosIdx{5, 5}},
    {"LowerOfTwoInOneColumnWins", GameModeNormal, {"2"},
     {"......", "..2...", "......", "......", "..2...", "......"}, _PosIdx{2, 1}},
    {"SmallerXWinsOverLowerY", GameModeNormal, {"2"},
     {"......", ".2....", "......", "......", "......", ".....2"}, _PosIdx{1, 4}},
    {"SixBySixOnlyAtOrigin", GameModeNormal, {"11....", "1.....", "......", "......", "......", "......"},
     {"113344", "134444", "333333", "333333", "333333", "333333"}, _PosIdx{0, 0}},
    {"SixBySixBorderUnderWildcard", GameModeNormal, {"11....", "1.....", "......", "......", "......", "......"},
     {"111344", "134444", "333333", "333333", "333333", "333333"}, std::nullopt},
    {"AllWildcardsMatchAtOriginEasy", GameModeEasy, {"..", ".."},
     {"111111", "111111", "111111", "111111", "111111", "111111"}, _PosIdx{0, 0}},
    {"AllWildcardsMatchAtOriginNormal", GameModeNormal, {"..", ".."},
     {"111111", "111111", "111111", "111111", "111111", "111111"}, _PosIdx{0, 0}},
    {"AllWildcardsMatchAtOriginHard", GameModeHard, {"..."},
     {"121212", "212121", "121212", "212121", "121212", "212121"}, _PosIdx{0, 0}},
    {"HardNumbersAgree", GameModeHard, {"13 25"},
     {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "32 13 25 . . ."}, _PosIdx{1, 0}},
    {"HardOneNumberDiffers", GameModeHard, {"13 25"},
     {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "31 13 24 . . ."}, std::nullopt},
    {"NormalIgnoresNumbers", GameModeNormal, {"13 25"},
     {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "31 13 24 . . ."}, _PosIdx{1, 0}},
    {"HardBorderLooksAtColoursOnly", GameModeHard, {"13 25"},
     {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "19 13 25 . . ."}, std::nullopt},
    {"TallGoalBottomRowFirst", GameModeEasy, {"4", "3"},
     {"......", "......", "......", "..4...", "..3...", "..4..."}, _PosIdx{2, 1}},
};

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FindGoalTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FindGoalEdgeTest, EmptyOrOversizedPatternNeverMatches)
{
    const CubeTable board{};
    rules::GoalPattern empty;
    EXPECT_EQ(rules::findGoal(empty, board, GameModeEasy), std::nullopt);
    rules::GoalPattern wide;
    wide.width = 7;
    wide.height = 1;
    EXPECT_EQ(rules::findGoal(wide, board, GameModeNormal), std::nullopt);
    // A single cell fits the board, so the origin is what rules these out: x = 6 is one past the
    // last column, x = -1 one before the first.
    rules::GoalPattern one;
    one.width = one.height = 1;
    EXPECT_FALSE(rules::placementMatches(one, board, {6, 0}, GameModeEasy));
    EXPECT_FALSE(rules::placementMatches(one, board, {-1, 0}, GameModeEasy));
}

TEST(GoalPatternTest, BuiltFromTheTopLeftCornerOfTheLayout)
{
    rules::StageRecord record;
    // The goal fills the top left corner of the record, so two by three covers x 0..1 and y 3..5.
    record.width = 2;
    record.height = 3;
    rules::NumberRecord numbers;
    for (int x = 0; x < kBoardCells; ++x) {
        for (int y = 0; y < kBoardCells; ++y) {
            record.cells[rules::cellIndex(x, y)] = 1 + (x + y) % 4;
            // Each cell gets its own number, so reading the wrong cell cannot pass unseen behind a
            // repeated colour.
            numbers.cells[rules::cellIndex(x, y)] = 1 + x * 6 + y;
        }
    }
    record.cells[rules::cellIndex(1, 4)] = 9;  // a bad colour reads as a wildcard
    const rules::GoalPattern goal = rules::goalFromRecord(record, &numbers);
    ASSERT_EQ(goal.width, 2);
    ASSERT_EQ(goal.height, 3);
    for (int gx = 0; gx < 2; ++gx) {
        for (int gy = 0; gy < 3; ++gy) {
            const int y = 3 + gy;
            // Pattern cell (1, 1) comes from record cell (1, 4): its colour 9 becomes 0, but its
            // number 1 + 6 + 4 = 11 is kept.
            const int colour = gx == 1 && y == 4 ? 0 : 1 + (gx + y) % 4;
            EXPECT_EQ(goal.at(gx, gy), (_CubeData{colour, 1 + gx * 6 + y})) << gx << "," << gy;
        }
    }
    EXPECT_EQ(goal.colouredCount(), 5);
    // Keys are x * 6 + y in decimal: 2 * 6 + 5 = 17.
    EXPECT_EQ(rules::cellKey(2, 5), "17");
    EXPECT_EQ(rules::cellKey(0, 0), "0");
    record.width = 0;
    EXPECT_EQ(rules::goalFromRecord(record).width, 0);
}

TEST(GoalPatternTest, FromRaggedColumnsReadsOnlyWhatExists)
{
    const std::vector<std::vector<_CubeData>> columns = {{{1, 0}, {2, 0}, {3, 0}}, {{4, 0}, {1, 0}}};
    const rules::GoalPattern goal = rules::goalFromColumns(columns);
    EXPECT_EQ(goal.width, 2);
    // The shorter column sets the height; the third entry of the first column is dropped.
    EXPECT_EQ(goal.height, 2);
    // Columns are listed bottom up, so entry 1 of column 1 is the second row from below.
    EXPECT_EQ(goal.at(1, 1).color, 1);
    EXPECT_EQ(rules::goalFromColumns({}).width, 0);
    EXPECT_EQ(rules::goalFromColumns({{}, {}}).width, 0);
}

TEST(BoardTextTest, RoundTripsAndExplainsBadText)
{
    const Rows rows = {"12 . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                              ". . . . . 49"};
    std::string error;
    const auto board = rules::parseBoard(rows, &error);
    ASSERT_TRUE(board) << error;
    EXPECT_EQ((*board)[0][5], (_CubeData{1, 2}));
    EXPECT_EQ((*board)[5][0], (_CubeData{4, 9}));
    const std::string text = rules::formatBoard(*board, true);
    EXPECT_EQ(text.substr(0, 3), "12 ");
    EXPECT_FALSE(rules::parseBoard({"1"}, &error));
    EXPECT_NE(error.find("6 rows"), std::string::npos);
    // Without a space each character is a cell of its own, so this is colour 1 beside colour 5,
    // and colours end at 4.
    EXPECT_FALSE(rules::parseGoal({"15"}, &error));
    EXPECT_FALSE(rules::parseGoal({"12", "1"}, &error));
    // Rows must be equally long; the message counts them from 1, starting at the top.
    EXPECT_NE(error.find("row 2"), std::string::npos);
}

} // namespace
