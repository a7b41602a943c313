// Goal matching on the board: the stage's pattern is loaded from the
// catalogue and searched by the rules of each mode.
#include <optional>
#include <ostream>

#include "engine/scene/Director.h"
#include "puzzle/GameLayer.h"
#include "puzzle/StageList.h"
#include "tests/game_play/FakeScreens.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

// Builds a board around a goal written to the stage catalogue, lays out the cubes by hand and
// compares what the search finds with the expected place. The screen handed to the board is a
// member of the fixture, so the pointer stays valid for the whole test body.
class GoalMatchTest : public PlayTest {
protected:
    // Makes the goal stage 1 of the mode and selects it from there, so the pattern takes the
    // catalogue's path to the board. Colour rows come first in the goal, number rows second.
    GameLayer* boardFor(_GameMode mode, const GoalRows& goal)
    {
        writeStages(mode, {goal});
        return GameLayer::create(mode, selectStage(mode, 1), &screen);
    }

    FakeScreen screen;
};

TEST_F(GoalMatchTest, TheGoalIsTheTopLeftCornerOfTheLayout)
{
    // Rows are written from the top, so the last ones, colours "10" and numbers "50", become gy =
    // 0: colour 1 with number 5, then a cell of zeros. Two characters by three rows give the size
    // 2 x 3.
    GameLayer* board = boardFor(GameModeHard, {{"12", "34", "10"}, {"12", "34", "50"}});
    ASSERT_NE(board, nullptr);
    const GoalTable& goal = board->getGoalData();
    EXPECT_EQ(goal.width, 2);
    EXPECT_EQ(goal.height, 3);
    // [gx][gy]: gy = 0 is the bottom row of the pattern.
    EXPECT_EQ(goal.at(0, 0), (_CubeData{1, 5}));
    EXPECT_EQ(goal.at(1, 0), (_CubeData{0, 0}));
    EXPECT_EQ(goal.at(0, 1), (_CubeData{3, 3}));
    EXPECT_EQ(goal.at(1, 2), (_CubeData{2, 2}));
}

// One search and its result. An empty string stands for an empty row, and found is the pattern's
// lower left cell as column and row from the bottom; no value means no match.
struct MatchCase {
    const char* name;
    _GameMode mode;
    GoalRows goal;
    std::vector<std::string> board;        // top row first
    std::vector<std::string> boardNumbers; // hard mode
    std::optional<_PosIdx> found;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

// The parameter interface is added beside the fixture, so the table cases can use boardFor() and
// screen.
class GoalCases : public GoalMatchTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(GoalCases, SearchFindsTheFirstPlacementByTheModesRules)
{
    const MatchCase& c = GetParam();
    GameLayer* board = boardFor(c.mode, c.goal);
    ASSERT_NE(board, nullptr);
    board->setCubesData(boardFrom(c.board, c.boardNumbers));
    // Read before the search because a failed search has to leave the position as it was.
    const _PosIdx before = board->getGoalPosition();
    EXPECT_EQ(board->checkGoal(), c.found.has_value());
    EXPECT_EQ(board->getGoalPosition(), c.found.value_or(before));
}

// Easy compares colours only, and 0 in a goal matches anything. Normal also fails when a cell
// beside a coloured goal cell has that colour: in "112000" the pair "12" fits at column 1, but the
// 1 at column 0 breaks it. A cell under a wildcard counts as such a neighbour, so "101" fails on
// "111". Hard adds equal numbers, while its border still looks at colours alone. Columns are
// searched from the left and each from the bottom, so (0, 5) comes before (1, 0).
const MatchCase kCases[] = {
    {"EasyPairInColumnsOneAndTwo", GameModeEasy, {{"12"}}, {"", "", "", "", "", "012000"}, {}, _PosIdx{1, 0}},
    {"EasyIgnoresSameColoursBeside", GameModeEasy, {{"12"}}, {"", "", "", "", "010000", "112200"}, {},
     _PosIdx{1, 0}},
    {"NormalBorderFailsThenSearchGoesOn", GameModeNormal, {{"12"}},
     {"", "", "001200", "", "", "112000"}, {}, _PosIdx{2, 3}},
    {"NormalSideContactBreaksTheBorder", GameModeNormal, {{"1"}}, {"", "", "", "", "", "110000"}, {},
     std::nullopt},
    {"NormalCornerContactIsAllowed", GameModeNormal, {{"1"}}, {"", "", "", "000100", "001000", ""}, {},
     _PosIdx{2, 1}},
    {"NormalEmptyCellsNeverBreakIt", GameModeNormal, {{"1"}}, {"", "", "", "", "020000", "102000"}, {},
     _PosIdx{0, 0}},
    {"NormalSameColourBesideTheSecondCellBreaksIt", GameModeNormal, {{"12"}}, {"", "", "", "", "343400", "122100"}, {},
     std::nullopt},
    {"NormalOtherColoursBesideAreFine", GameModeNormal, {{"12"}}, {"", "", "", "", "343400", "412300"}, {},
     _PosIdx{1, 0}},
    {"EasyWildcardMatchesAnything", GameModeEasy, {{"101"}}, {"", "", "", "", "", "111000"}, {},
     _PosIdx{0, 0}},
    {"NormalWildcardOfTheColourBesideBreaksIt", GameModeNormal, {{"101"}}, {"", "", "", "", "", "111000"}, {},
     std::nullopt},
    {"HardWildcardOfTheColourBesideBreaksIt", GameModeHard, {{"101"}, {"102"}},
     {"", "", "", "", "", "111000"}, {"", "", "", "", "", "132000"}, std::nullopt},
    {"HardNumbersMustAgree", GameModeHard, {{"12"}, {"35"}}, {"", "", "", "", "", "120000"},
     {"", "", "", "", "", "360000"}, std::nullopt},
    {"HardColoursAndNumbersAgree", GameModeHard, {{"12"}, {"35"}}, {"", "", "", "", "", "120000"},
     {"", "", "", "", "", "350000"}, _PosIdx{0, 0}},
    {"HardBorderLooksOnlyAtColours", GameModeHard, {{"1"}, {"1"}}, {"", "", "", "", "", "110000"},
     {"", "", "", "", "", "120000"}, std::nullopt},
    {"PatternOnTheBoardsEdge", GameModeNormal, {{"1", "2"}}, {"", "", "", "", "000001", "000002"}, {},
     _PosIdx{5, 0}},
    {"PatternInTheTopRightCorner", GameModeNormal, {{"34"}}, {"000034", "000012", "", "", "", ""}, {},
     _PosIdx{4, 5}},
    {"SmallerXWins", GameModeEasy, {{"3"}}, {"300000", "", "", "", "", "030000"}, {}, _PosIdx{0, 5}},
    {"EqualXLowerWins", GameModeEasy, {{"3"}}, {"030000", "", "", "", "", "030000"}, {}, _PosIdx{1, 0}},
    {"SixBySixOnlyAtTheOrigin", GameModeNormal,
     {{"123412", "341234", "123412", "341234", "123412", "341234"}},
     {"123412", "341234", "123412", "341234", "123412", "341234"}, {}, _PosIdx{0, 0}},
    {"SixBySixOneCellOff", GameModeNormal, {{"123412", "341234", "123412", "341234", "123412", "341234"}},
     {"123412", "341234", "123412", "341234", "123412", "341231"}, {}, std::nullopt},
    {"AllWildcardsEasy", GameModeEasy, {{"00", "00"}}, {"111111", "111111", "", "", "", ""}, {}, _PosIdx{0, 0}},
    {"AllWildcardsNormal", GameModeNormal, {{"00"}}, {"", "", "", "", "", "111111"}, {}, _PosIdx{0, 0}},
    {"AllWildcardsHard", GameModeHard, {{"0"}}, {"", "", "", "", "", "123400"}, {}, _PosIdx{0, 0}},
    {"NoMatchKeepsThePosition", GameModeEasy, {{"44"}}, {"", "", "", "", "", "404000"}, {}, std::nullopt},
};

// The name of each row becomes part of the test's name, so GoogleTest needs it to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, GoalCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MatchCase>& param) { return param.param.name; });

TEST_F(GoalMatchTest, TheNamedStepsAgreeWithTheSearch)
{
    GameLayer* board = boardFor(GameModeNormal, {{"12"}});
    board->setCubesData(boardFrom({"", "", "", "", "", "112000"}));
    const CubeTable& cells = board->getCubesData();
    const GoalTable& goal = board->getGoalData();
    // The cells agree at (1, 0) but the 1 at (0, 0) touches the pattern's 1.
    EXPECT_FALSE(board->checkArrayContainArray(goal, cells, {0, 0}));
    EXPECT_FALSE(board->checkBorderColor(goal, cells, {1, 0}));
    // The cells agree here, so this false shows that in normal mode the containment check includes
    // the border check.
    EXPECT_FALSE(board->checkArrayContainArray(goal, cells, {1, 0}));
    // The cells around (3, 3) are empty, so the border holds although the pattern is not there:
    // this step looks at neighbours, not at the match itself.
    EXPECT_TRUE(board->checkBorderColor(goal, cells, {3, 3}));
}

TEST_F(GoalMatchTest, AStageOfNoSizeNeverMatches)
{
    writeStages(GameModeEasy, {{{"1234567"}}}); // seven wide: not a valid stage
    // Discards the current catalogue instance, so the stage is selected through a new one.
    StageList::destroyInstance();
    GameLayer* board = GameLayer::create(GameModeEasy, selectStage(GameModeEasy, 1), &screen);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getGoalData().width, 0);
    // A goal of width 0 has no cells to disagree, yet it must not count as found, unlike a goal
    // made only of wildcards, which matches at once.
    EXPECT_FALSE(board->checkGoal());
    EXPECT_FALSE(logLinesWith("WIDTH").empty()) << "the bad width is reported";
}

} // namespace
