/*
 * Checks the stage catalogue: which files a mode opens, how a stage and its numbers are selected,
 * and what reads return for missing or malformed data. StageList is a singleton that keeps its
 * mode until destroyed, and it holds two separate selections, one for the stage record and one for
 * the number record. Reads answer from the current selection and use their stage argument only
 * when nothing usable is selected. Tests that change mode therefore destroy the instance first,
 * and tests that change the asset root do so before opening it.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "puzzle/StageList.h"
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

// Fixture stage files (fixtures/data):
//   STAGES_1.plist  easy: levels 1, 2, 3 (1 x 1, 2 x 3, 6 x 6)
//   STAGES_2.plist  normal and hard: levels 11, 12, 13 (2 x 2, 1 x 2, 3 x 1)
//   STAGES_3.plist  numbers of hard: four records, one more than STAGES_2
namespace {

using StageListTest = CatalogueTest;

// Without an earlier initInstance, getInstance creates the catalogue itself; the second call must
// return the same object.
TEST_F(StageListTest, GetInstanceOpensEasyMode)
{
    StageList* list = StageList::getInstance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mode, GameModeEasy);
    EXPECT_EQ(list->getStagesCount(), 3);
    EXPECT_EQ(list->getStage(1).level, 1);
    EXPECT_EQ(StageList::getInstance(), list);
}

TEST_F(StageListTest, InitInstanceKeepsAnExistingCatalogue)
{
    StageList::initInstance(GameModeEasy);
    StageList::initInstance(GameModeHard);
    EXPECT_EQ(StageList::getInstance()->mode, GameModeEasy);
    // The second call asked for hard mode; the empty numbers show that its file was not loaded
    // either.
    EXPECT_TRUE(StageList::getInstance()->numbers.empty());

    StageList::destroyInstance();
    StageList::initInstance(GameModeHard);
    EXPECT_EQ(StageList::getInstance()->mode, GameModeHard);
}

TEST_F(StageListTest, EachModeReadsItsFiles)
{
    struct Case {
        _GameMode mode;
        int count;
        int firstLevel;
        std::size_t numberRecords;
    } cases[] = {
        {GameModeEasy, 3, 1, 0},
        {GameModeNormal, 3, 11, 0},
        // Hard counts the number file, not the stage file.
        {GameModeHard, 4, 11, 4},
    };
    // The log is not cleared between modes, so the single mismatch line expected at the end also
    // shows that easy and normal do not report one.
    for (const Case& c : cases) {
        StageList::destroyInstance();
        StageList::initInstance(c.mode);
        StageList* list = StageList::getInstance();
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        EXPECT_EQ(list->getStagesCount(), c.count);
        // In hard mode this stays 3 while getStagesCount says 4, so the count is not a safe bound
        // for the stage records.
        EXPECT_EQ(list->stages.size(), 3u);
        EXPECT_EQ(list->numbers.size(), c.numberRecords);
        EXPECT_EQ(list->getStage(1).level, c.firstLevel);
    }
    // The fixture's extra number record is pointed out.
    EXPECT_EQ(logLinesWith("STAGES_3.plist has 4 number records but STAGES_2.plist has 3 stages").size(), 1u);
}

TEST_F(StageListTest, SelectionAcceptsOnlyStagesOfTheFile)
{
    StageList::initInstance(GameModeHard);
    StageList* list = StageList::getInstance();
    // Stages are numbered from 1. Stage 4 has a number record but no stage record, so only
    // initNumbers accepts it. The two extremes guard the index arithmetic: INT_MIN - 1 would
    // overflow.
    struct Case {
        int stage;
        bool stageOk;
        bool numbersOk;
    } cases[] = {{INT_MIN, false, false}, {-1, false, false}, {0, false, false}, {1, true, true},
                 {3, true, true},       {4, false, true},   {5, false, false},  {INT_MAX, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(list->initStage(c.stage), c.stageOk) << c.stage;
        EXPECT_EQ(list->initNumbers(c.stage), c.numbersOk) << c.stage;
    }
}

// Stages 0 and 4 lie just outside the file's three. Refusing them must leave the selected record
// untouched, not cleared.
TEST_F(StageListTest, AFailedSelectionKeepsTheCurrentOne)
{
    StageList* list = StageList::getInstance();
    ASSERT_TRUE(list->initStage(2));
    EXPECT_FALSE(list->initStage(0));
    EXPECT_FALSE(list->initStage(4));
    EXPECT_EQ(list->getStage(2).level, 2);
    EXPECT_EQ(list->stageMap.at("LEVEL").asInt(), 2);
}

TEST_F(StageListTest, ReadsAnswerForTheSelectedStageWhateverTheArgument)
{
    StageList* list = StageList::getInstance();
    ASSERT_TRUE(list->initStage(3));
    // Stage 7 does not exist, but the argument is not looked at while stage 3 is selected.
    const _StageData stage = list->getStage(7);
    EXPECT_EQ(stage, (_StageData{GameModeEasy, 3, 6, 6}));
    // Cell (0, 5) is colour 1 in stage 3, colour 3 in stage 1.
    EXPECT_EQ(list->getCube(1, {0, 5}), 1);
    // A later selection replaces the earlier one.
    ASSERT_TRUE(list->initStage(1));
    EXPECT_EQ(list->getStage(7), (_StageData{GameModeEasy, 1, 1, 1}));
    EXPECT_EQ(list->getCube(7, {0, 5}), 3);
}

TEST_F(StageListTest, NothingSelectedSelectsTheAskedStage)
{
    StageList* list = StageList::getInstance();
    EXPECT_TRUE(list->stageMap.empty());
    // This read selects stage 2 as a side effect, and the selection stays: the next call asks for
    // stage 1 and still gets level 2.
    EXPECT_EQ(list->getCube(2, {1, 3}), 4);
    EXPECT_EQ(list->getStage(1).level, 2);
}

TEST_F(StageListTest, NoRecordGivesZeros)
{
    StageList* list = StageList::getInstance();
    // The asked stage has no record, so the read returns an all-default value and leaves nothing
    // selected.
    EXPECT_EQ(list->getStage(9), (_StageData{}));
    EXPECT_EQ(list->getCube(9, {0, 5}), 0);
    EXPECT_EQ(list->getCubeNumber(9, {0, 5}), 0);
    EXPECT_TRUE(list->stageMap.empty());
}

TEST_F(StageListTest, CellKeys)
{
    StageList* list = StageList::getInstance();
    // The key is x * 6 + y, written in decimal: (2, 5) gives 2 * 6 + 5 = 17. Keys therefore run
    // down a column before moving to the next.
    struct Case {
        _PosIdx pos;
        const char* key;
    } cases[] = {{{0, 0}, "0"}, {{0, 5}, "5"}, {{2, 5}, "17"}, {{1, 0}, "6"}, {{5, 5}, "35"}};
    for (const Case& c : cases) EXPECT_EQ(list->convertPosIdxToKey(c.pos), c.key);
}

TEST_F(StageListTest, GoalCellsOfAStage)
{
    StageList* list = StageList::getInstance();
    ASSERT_TRUE(list->initStage(2)); // 2 x 3: columns 0..1, rows 3..5
    // A goal starts at column 0 and fills the last rows up to 5, so height 3 means rows 3 to 5.
    // The range check has to come before the key is formed: (-1, 6) would give -6 + 6 = 0, and (1,
    // -1) would give 6 - 1 = 5, the key of the coloured cell (0, 5).
    struct Case {
        _PosIdx pos;
        int colour;
    } cases[] = {
        {{0, 3}, 1}, {{0, 4}, 0}, {{0, 5}, 2}, // (0, 5) is written as the string "2"
        {{1, 3}, 4}, {{1, 4}, 1}, {{1, 5}, 3},
        {{2, 5}, 0},  // outside the goal: the record's colour there is never read
        {{0, 2}, 0},  // below the goal
        {{-1, 6}, 0}, // off the board: key "0" must not be reached from here
        {{1, -1}, 0}, {{6, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(list->getCube(2, c.pos), c.colour) << c.pos.x << "," << c.pos.y;
}

TEST_F(StageListTest, NumbersOnlyInHardMode)
{
    for (_GameMode mode : {GameModeEasy, GameModeNormal}) {
        StageList::destroyInstance();
        StageList::initInstance(mode);
        StageList* list = StageList::getInstance();
        EXPECT_FALSE(list->initNumbers(1)) << mode;
        // All 36 cells are tried, since without number records no cell may show a number.
        for (int x = 0; x < kBoardCells; ++x)
            for (int y = 0; y < kBoardCells; ++y) EXPECT_EQ(list->getCubeNumber(1, {x, y}), 0);
    }

    StageList::destroyInstance();
    StageList::initInstance(GameModeHard);
    StageList* list = StageList::getInstance();
    ASSERT_TRUE(list->initStage(1));
    ASSERT_TRUE(list->initNumbers(1));
    EXPECT_EQ(list->getCubeNumber(1, {0, 4}), 7);
    EXPECT_EQ(list->getCubeNumber(1, {0, 5}), 1);
    EXPECT_EQ(list->getCubeNumber(1, {1, 4}), 9);
    EXPECT_EQ(list->getCubeNumber(1, {1, 5}), 2);
    // Only the number selection moves to record 3; stage 1 stays selected. The cell (2, 5) lies
    // outside that 2 x 2 goal, yet its number is read, so number reads are not limited to the
    // goal's size.
    ASSERT_TRUE(list->initNumbers(3));
    EXPECT_EQ(list->getCubeNumber(1, {2, 5}), 6);
}

TEST_F(StageListTest, MissingFilesGiveNoStages)
{
    useAssetRoot(fixturesDir("nowhere"));
    for (_GameMode mode : {GameModeEasy, GameModeNormal, GameModeHard}) {
        StageList::destroyInstance();
        // Cleared for each mode so the file name found below was logged by this mode. Hard mode is
        // checked by its stage file, the same one normal uses.
        clearLog();
        StageList::initInstance(mode);
        StageList* list = StageList::getInstance();
        EXPECT_EQ(list->getStagesCount(), 0) << mode;
        EXPECT_FALSE(list->initStage(1));
        EXPECT_EQ(list->getStage(1), (_StageData{}));
        EXPECT_EQ(list->getCube(1, {0, 5}), 0);
        EXPECT_FALSE(logLinesWith(mode == GameModeEasy ? "STAGES_1.plist" : "STAGES_2.plist").empty());
    }
}

TEST_F(StageListTest, MalformedRecordsAreReportedAndReadAsZero)
{
    useAssetRoot(fixturesDir("bad"));
    StageList* list = StageList::getInstance();
    ASSERT_EQ(list->getStagesCount(), 5);
    // Each record has one fault, and only the faulty value becomes 0: stage 1 loses its level but
    // keeps its size and colour. The quoted cell keys follow x * 6 + y, so "11" is cell (1, 5) and
    // "5" is cell (0, 5).
    struct Case {
        int stage;
        const char* key;
        _StageData data;
        int colourAt05;
    } cases[] = {
        {1, "\"LEVEL\"", {GameModeEasy, 0, 1, 1}, 1},
        {2, "\"WIDTH\"", {GameModeEasy, 2, 0, 1}, 0}, // zero size: no goal cell is read
        {3, "\"5\"", {GameModeEasy, 3, 1, 1}, 0},     // colour 7 reads as empty
        {4, "\"11\"", {GameModeEasy, 4, 2, 1}, 1},    // cell (1, 5) missing
        {5, "\"HEIGHT\"", {GameModeEasy, 5, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        clearLog();
        // A malformed record can still be selected; initStage fails only when there is no record.
        ASSERT_TRUE(list->initStage(c.stage));
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
        // Collected before the first read, so the fault must have been logged by the selection
        // itself.
        const auto lines = logLinesWith("STAGES_1.plist: stage " + std::to_string(c.stage) + ": key " + c.key);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(list->getStage(c.stage), c.data);
        EXPECT_EQ(list->getCube(c.stage, {0, 5}), c.colourAt05);
        EXPECT_EQ(list->getCube(c.stage, {1, 5}), 0);
    }
}

// Records that select but hold nothing usable (no dictionary, an empty one):
// their faults are logged once, when selected, not again at every cell read;
// asking for another stage still selects it.
TEST_F(StageListTest, AnUnusableRecordIsReportedOnceAndReadsAsZero)
{
    useAssetRoot(fixturesDir("unusable"));
    StageList::initInstance(GameModeHard);
    StageList* list = StageList::getInstance();
    ASSERT_EQ(list->getStagesCount(), 3);
    // A record that is no dictionary gives one line, while an empty one gives a line for each of
    // its three missing keys; the fault text stops at the quote so that it matches all three.
    struct Case {
        int stage;
        const char* stageFault;   // in STAGES_2.plist
        const char* numbersFault; // in STAGES_3.plist; nullptr: none
        std::size_t stageLines;
    } cases[] = {
        {1, "stage 1: not a dict", "stage 1: not a dict", 1},
        {2, "stage 2: key \"", nullptr, 3}, // LEVEL, WIDTH and HEIGHT missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage);
        clearLog();
        ASSERT_TRUE(list->initStage(c.stage));
        ASSERT_TRUE(list->initNumbers(c.stage));
        // Three rounds of reads follow the selection; the line counts after the loop would rise if
        // a read logged the fault again.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(list->getStage(c.stage), _StageData{});
            EXPECT_EQ(list->getCube(c.stage, {0, 5}), 0);
            // Stage 2 has a usable number record, so its number is still found although the stage
            // record gives no goal size.
            EXPECT_EQ(list->getCubeNumber(c.stage, {0, 5}), c.stage == 2 ? 2 : 0);
        }
        EXPECT_EQ(logLinesWith(std::string("STAGES_2.plist: ") + c.stageFault).size(), c.stageLines);
        if (c.numbersFault) {
            EXPECT_EQ(logLinesWith(std::string("STAGES_3.plist: ") + c.numbersFault).size(), 1u);
        }
    }
    // Nothing usable is selected, so a read of another stage selects it.
    EXPECT_EQ(list->getCube(3, {0, 5}), 4);
    // The cell read above has made stage 3 the selection, so its full record is now returned.
    EXPECT_EQ(list->getStage(3), (_StageData{GameModeHard, 3, 1, 1}));
}

// A file that exists but has the wrong shape ends like a missing one, with no stages, but the log
// names the reason once.
TEST_F(StageListTest, AStageFileThatIsNoArrayGivesNoStages)
{
    useAssetRoot(fixturesDir("bad"));
    StageList::initInstance(GameModeNormal);
    EXPECT_EQ(StageList::getInstance()->getStagesCount(), 0);
    EXPECT_EQ(logLinesWith("STAGES_2.plist: root is not an array").size(), 1u);
}

} // namespace
