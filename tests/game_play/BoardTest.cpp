// The board: its geometry, deal, shifts and the touch path of one drag.
#include <algorithm>
#include <map>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "play/SlideCubeLayer.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/DealSeed.h"
#include "puzzle/GameLayer.h"
#include "tests/game_play/FakeScreens.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

// The side of one cell in points: six of them make the board's 268.5.
constexpr float kUnit = 44.75f;

// Builds real boards and calls their touch methods directly, without the touch dispatch.
// makeBoard() keeps a single board in the scene, and the helpers compare the three things that
// must agree: the board's data, its own cube nodes and the overlay's repeated copies.
class BoardTest : public PlayTest {
protected:
    // A board of `mode` on stage 1 of the given goal, in a running scene.
    GameLayer* makeBoard(_GameMode mode, const GoalRows& goal, std::array<int, kColorCount> counts = {},
                         std::uint32_t seed = 7)
    {
        // One running scene holds the board of the moment (made first: its
        // first frame drains the autorelease pool).
        if (!scene) {
            scene = engine::Scene::create();
            runScene(scene);
        }
        // The stage must be written before selectStage() reads it back; the goal becomes stage 1
        // of this mode.
        writeStages(mode, {goal});
        const _StageData stage = selectStage(mode, 1);
        // Counts and seed are set before create(), because the board is dealt during it.
        screen.counts = counts;
        DealSeed::getInstance()->setSeed(seed);
        GameLayer* board = GameLayer::create(mode, stage, &screen);
        // The seed object is shared by the whole process, so it is cleared at once to keep the
        // fixed seed out of later deals.
        DealSeed::getInstance()->setSeed(std::nullopt);
        EXPECT_NE(board, nullptr);
        // The previous board leaves the scene here, so a pointer from an earlier call must not be
        // used afterwards.
        if (current) scene->removeChild(current);
        scene->addChild(board);
        current = board;
        return board;
    }

    static engine::Vec2 cellCentre(GameLayer* board, int x, int y) { return board->getGridPosition({x, y}); }

    // Every cube node and every overlay copy shows the board's data.
    static void expectNodesInStep(GameLayer* board)
    {
        const CubeTable& data = board->getCubesData();
        SlideCubeLayer* slide = board->getSlideCube();
        for (int x = 0; x < kBoardCells; ++x) {
            for (int y = 0; y < kBoardCells; ++y) {
                const _CubeData& cell = data[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                // A fatal failure here leaves only this helper; the calling test goes on.
                ASSERT_NE(board->getCube(x, y), nullptr);
                EXPECT_EQ(board->getCube(x, y)->getData(), cell) << "cube node " << x << "," << y;
                // The overlay repeats each row to the left and right and each column above and
                // below, so that a sliding line has cubes to bring in at the edges. Cell (2, 3) is
                // checked at (2, 3), (-4, 3), (8, 3), (2, 9) and (2, -3).
                for (_PosIdx copy : {_PosIdx{x, y}, _PosIdx{x - 6, y}, _PosIdx{x + 6, y}, _PosIdx{x, y + 6},
                                     _PosIdx{x, y - 6}})
                    EXPECT_EQ(slide->getCube(copy)->getData(), cell) << "overlay " << copy.x << "," << copy.y;
            }
        }
    }

    static int visibleOverlayCubes(GameLayer* board)
    {
        int visible = 0;
        // Covers the board and one board's width on every side. The overlay need not have a cube
        // at each position, so a null is skipped.
        for (int x = -6; x < 12; ++x)
            for (int y = -6; y < 12; ++y)
                if (CubeSprite* cube = board->getSlideCube()->getCube(x, y); cube && cube->isVisible()) ++visible;
        return visible;
    }

    // Stands in for the play screen: it supplies the colour counts for the deal and counts how
    // often the board ends the game.
    FakeScreen screen;
    engine::Scene* scene = nullptr;
    // The board now in the scene, remembered only so that the next makeBoard() can remove it.
    GameLayer* current = nullptr;
};

TEST_F(BoardTest, GeometryOnA320PointWindow)
{
    GameLayer* board = makeBoard(GameModeNormal, {{"1"}});
    const engine::Rect region = board->getGridRegion();
    EXPECT_FLOAT_EQ(board->getGridUnit(), kUnit);
    // Half of 268.5 is 134.25, so the board is centred across the window with its left edge at
    // 25.75.
    EXPECT_FLOAT_EQ(region.origin.x, 160.f - 134.25f);
    EXPECT_FLOAT_EQ(region.origin.y, 72.375f);
    EXPECT_FLOAT_EQ(region.size.width, 268.5f);
    EXPECT_FLOAT_EQ(region.size.height, 268.5f);
    for (int i = 0; i < kBoardCells; ++i) {
        const engine::Vec2 centre = cellCentre(board, i, i);
        // Cell 0 has its centre half a cell in: 25.75 + 22.375 = 48.125 across, and 72.375 +
        // 22.375 = 94.75 up.
        EXPECT_FLOAT_EQ(centre.x, region.origin.x + kUnit * (static_cast<float>(i) + 0.5f));
        EXPECT_FLOAT_EQ(centre.y, region.origin.y + kUnit * (static_cast<float>(i) + 0.5f));
        EXPECT_EQ(board->getCube(i, i)->getPosition(), centre);
    }
    // An index off either end gives null and not a wrapped cell; only the overlay has cubes out
    // there.
    EXPECT_EQ(board->getCube(-1, 0), nullptr);
    EXPECT_EQ(board->getCube(0, 6), nullptr);
}

TEST_F(BoardTest, ChildrenCarryTheirTagsAndZOrders)
{
    GameLayer* board = makeBoard(GameModeNormal, {{"1"}});
    auto* bg = dynamic_cast<engine::Sprite*>(board->getChildByTag(GameLayer::kTagBackground));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getSpriteFrameName(), "main_bg.png");
    EXPECT_FLOAT_EQ(bg->getBoundingBox().size.width, 320.f);
    EXPECT_FLOAT_EQ(bg->getBoundingBox().size.height, 480.f);

    auto* backing = dynamic_cast<engine::ColorLayer*>(board->getChildByTag(GameLayer::kTagBacking));
    ASSERT_NE(backing, nullptr);
    EXPECT_EQ(backing->getBoundingBox(), board->getGridRegion());
    EXPECT_EQ(backing->getOpacity(), 255);

    int cubes = 0;
    for (engine::Node* child : board->getChildren()) {
        // The tag doubles as the drawing order, so changing a tag constant also moves that child
        // in front of or behind the others.
        EXPECT_EQ(child->getLocalZOrder(), child->getTag());
        if (child->getTag() == GameLayer::kTagCube) ++cubes;
    }
    // All the cubes share one tag, so a single cube has to be found through getCube() and not by
    // its tag.
    EXPECT_EQ(cubes, 36);
    ASSERT_NE(board->getSlideCube(), nullptr);
    // With its origin on the grid's lower left corner, the overlay's cell (x, y) lies exactly over
    // the board's.
    EXPECT_EQ(board->getSlideCube()->getPosition(), board->getGridRegion().origin);
    // The veil does not exist until the goal has been found.
    EXPECT_EQ(board->getChildByTag(GameLayer::kTagVeil), nullptr);
}

// How many cubes of each colour, and of each (colour, number), a board holds.
std::map<std::pair<int, int>, int> census(const CubeTable& board)
{
    std::map<std::pair<int, int>, int> count;
    // Empty cells are counted too, under {0, 0}, so the counts always add up to 36.
    for (const auto& column : board)
        for (const _CubeData& cell : column) ++count[{cell.color, cell.number}];
    return count;
}

TEST_F(BoardTest, DealsTheScreensCountsForEachMode)
{
    struct Case {
        _GameMode mode;
        std::array<int, kColorCount> counts;
        std::map<std::pair<int, int>, int> expected;
    };
    // Four colours times nine numbers is 36, so a hard board holds every pairing exactly once.
    std::map<std::pair<int, int>, int> hard;
    for (int colour = 1; colour <= 4; ++colour)
        for (int number = 1; number <= 9; ++number) hard[{colour, number}] = 1;
    // Normal cubes carry no number, so they are counted under 0. The easy case deals 2 + 3 cubes
    // and leaves the other 31 of the 36 cells empty.
    const Case cases[] = {
        {GameModeNormal, {9, 9, 9, 9}, {{{1, 0}, 9}, {{2, 0}, 9}, {{3, 0}, 9}, {{4, 0}, 9}}},
        {GameModeHard, {9, 9, 9, 9}, hard},
        {GameModeEasy, {2, 3, 0, 0}, {{{0, 0}, 31}, {{1, 0}, 2}, {{2, 0}, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GameLayer* board = makeBoard(c.mode, {{"1"}, {"1"}}, c.counts);
        EXPECT_EQ(census(board->getCubesData()), c.expected);
        expectNodesInStep(board);
    }
}

TEST_F(BoardTest, NoScreenDealsAnEmptyBoard)
{
    writeStages(GameModeNormal, {{{"1"}}});
    GameLayer* board = GameLayer::create(GameModeNormal, selectStage(GameModeNormal, 1), nullptr);
    ASSERT_NE(board, nullptr);
    // With no screen there are no counts to deal from; a value-initialised table is one with every
    // cell empty.
    EXPECT_EQ(board->getCubesData(), CubeTable{});
}

TEST_F(BoardTest, AFixedSeedGivesTheSameDeal)
{
    writeStages(GameModeNormal, {{{"1"}}});
    const _StageData stage = selectStage(GameModeNormal, 1);
    screen.counts = {9, 9, 9, 9};
    DealSeed::getInstance()->setSeed(42);
    // The table is copied out, so the board itself need not be kept.
    const CubeTable first = GameLayer::create(GameModeNormal, stage, &screen)->getCubesData();
    // Made under the same setSeed() call as the first. The two can only match if each deal starts
    // afresh from the seed instead of carrying on one random sequence.
    const CubeTable second = GameLayer::create(GameModeNormal, stage, &screen)->getCubesData();
    DealSeed::getInstance()->setSeed(43);
    const CubeTable other = GameLayer::create(GameModeNormal, stage, &screen)->getCubesData();
    DealSeed::getInstance()->setSeed(std::nullopt);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

// Shifts on a board whose cells carry their column (rows) or row (columns) as
// numbers, so each cell's travel shows.
TEST_F(BoardTest, ShiftRotatesDataNodesAndOverlayTogether)
{
    struct Case {
        _SlideDirection direction;
        int count;
        const char* expected; // numbers of row 2 (horizontal) or column 3 (vertical), from index 0
    };
    // Positive counts go right or up. By 2 to the right, the cubes 5 and 6 wrap to the front and
    // give 561234; by 1 up, the top 6 comes round to the bottom. Six cells either way is a full
    // turn, and no direction means no change whatever the count.
    const Case cases[] = {
        {SlideDirectionHorizontal, 2, "561234"},  {SlideDirectionHorizontal, -1, "234561"},
        {SlideDirectionHorizontal, 6, "123456"},  {SlideDirectionHorizontal, -6, "123456"},
        {SlideDirectionVertical, 1, "612345"},    {SlideDirectionVertical, -2, "345612"},
        {SlideDirectionNone, 2, "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " by " + std::to_string(c.count));
        GameLayer* board = makeBoard(GameModeHard, {{"1"}});
        const bool vertical = c.direction == SlideDirectionVertical;
        CubeTable table{};
        // The number tells where a cube began along the line being turned, and the colour varies
        // with x + y so that the cells beside it differ. Cell (3, 2) of a horizontal case gets
        // colour 2 and number 4.
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                table[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = {1 + (x + y) % 4,
                                                                                    1 + (vertical ? y : x)};
        board->setCubesData(table);
        // One index serves both directions: a horizontal shift takes its row from y = 2, a
        // vertical one its column from x = 3.
        board->shiftCubes({3, 2}, c.direction, c.count);
        std::string line;
        for (int i = 0; i < 6; ++i) {
            const int x = vertical ? 3 : i;
            const int y = vertical ? i : 2;
            // One character a cube is enough, as the numbers here run from 1 to 6.
            line += static_cast<char>(
                '0' + board->getCubesData()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].number);
        }
        EXPECT_EQ(line, c.expected);
        expectNodesInStep(board);
    }
}

TEST_F(BoardTest, ATapLightsAndHidesTheCrossAndChangesNothing)
{
    GameLayer* board = makeBoard(GameModeNormal, {{"1"}}, {9, 9, 9, 9});
    const CubeTable before = board->getCubesData();
    clearSounds();
    board->touchBegan(0, cellCentre(board, 2, 3));
    EXPECT_TRUE(board->getIsTouching());
    EXPECT_EQ(board->getTouchedIndex(), (_PosIdx{2, 3}));
    // The cross is a row and a column of 18 cubes each, three boards long, which share the touched
    // cube: 35.
    EXPECT_EQ(visibleOverlayCubes(board), 18 + 18 - 1);
    // The far ends of the two arms: the leftmost copy in row 3, then the topmost copy in column 2.
    EXPECT_TRUE(board->getSlideCube()->getCube(-6, 3)->isVisible());
    EXPECT_TRUE(board->getSlideCube()->getCube(2, 11)->isVisible());

    board->touchEnded(0, cellCentre(board, 2, 3));
    EXPECT_FALSE(board->getIsTouching());
    EXPECT_EQ(visibleOverlayCubes(board), 0);
    EXPECT_EQ(board->getCubesData(), before);
    // Even a tap that turns nothing plays both sounds.
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"SE_Slide_On.wav", "SE_Slide_Off.wav"}));
    EXPECT_TRUE(board->getIsPlaying());
}

TEST_F(BoardTest, ASlideStartsAtAFifthOfACellAlongItsMainAxis)
{
    struct Case {
        float dx, dy;
        bool starts;
        _SlideDirection direction;
    };
    // A fifth of 44.75 is 8.95, so 8.9 is too short and 9 is enough. Each axis is measured by
    // itself: (4, 8.9) is about 9.8 long as a line and still starts nothing. Equal distances go to
    // the horizontal.
    const Case cases[] = {
        {8.9f, 0.f, false, SlideDirectionNone},       {9.f, 0.f, true, SlideDirectionHorizontal},
        {-9.f, 3.f, true, SlideDirectionHorizontal},  {0.f, -9.f, true, SlideDirectionVertical},
        {4.f, 8.9f, false, SlideDirectionNone},       {9.f, 9.f, true, SlideDirectionHorizontal},
        {-12.f, 12.f, true, SlideDirectionHorizontal}, {6.f, 6.f, false, SlideDirectionNone},
    };
    GameLayer* board = makeBoard(GameModeNormal, {{"1"}}, {9, 9, 9, 9});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const engine::Vec2 start = cellCentre(board, 2, 2);
        board->touchBegan(0, start);
        board->touchMoved(0, start + engine::Vec2(c.dx, c.dy));
        EXPECT_EQ(board->getIsSliding(), c.starts);
        EXPECT_EQ(board->getSlideDirection(), c.direction);
        EXPECT_EQ(board->getSlideCube()->getIsSliding(), c.starts);
        board->touchEnded(0, start); // back to where it began: the line never moves a whole cell
        EXPECT_EQ(board->getSlideDirection(), SlideDirectionNone);
    }
}

TEST_F(BoardTest, TheTouchedCellCountsTheRightAndTopEdgesAsTheLastLine)
{
    struct Case {
        float fx, fy; // fractions of the board
        _PosIdx cell;
    };
    // A point on the line between two cells belongs to the higher one, so 1/6 is column 1 and 0.5
    // is row 3. At 1.0 the division gives 6, which has to be held to 5.
    const Case cases[] = {
        {0.f, 0.f, {0, 0}}, {1.f, 1.f, {5, 5}}, {1.f, 0.5f, {5, 3}}, {0.999f, 0.001f, {5, 0}},
        {1.f / 6.f, 2.f / 6.f, {1, 2}},
    };
    GameLayer* board = makeBoard(GameModeNormal, {{"1"}}, {9, 9, 9, 9});
    const engine::Rect region = board->getGridRegion();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fx) + ", " + std::to_string(c.fy));
        board->touchBegan(0, region.origin + engine::Vec2(region.size.width * c.fx, region.size.height * c.fy));
        EXPECT_TRUE(board->getIsTouching());
        EXPECT_EQ(board->getTouchedIndex(), c.cell);
        EXPECT_EQ(board->getSlideCube()->getCrossIdx(), c.cell);
        // The point given does not matter, as nothing is sliding; this only ends the touch before
        // the next case.
        board->touchEnded(0, {});
    }
    // Just outside is no touch at all, and its moves and end are ignored.
    clearSounds();
    // A hundredth of a point past the right edge, where the edge itself still counted as column 5.
    board->touchBegan(0, region.origin + engine::Vec2(region.size.width + 0.01f, 10.f));
    board->touchMoved(0, region.origin + engine::Vec2(10.f, 10.f));
    board->touchEnded(0, region.origin + engine::Vec2(10.f, 10.f));
    EXPECT_FALSE(board->getIsTouching());
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(BoardTest, DraggingARowTwoCellsRightRotatesIt)
{
    GameLayer* board = makeBoard(GameModeNormal, {{"4"}}, {});
    // Rows are listed from the top down, so the fourth string is row 2. The goal 4 is nowhere on
    // the board, so this slide can't end play.
    board->setCubesData(boardFrom({"", "", "", "123123", "", ""}));
    const engine::Vec2 start = cellCentre(board, 1, 2);
    board->touchBegan(0, start);
    // One large move both starts the slide and sets its full distance; no small first move is
    // needed.
    board->touchMoved(0, start + engine::Vec2(2 * kUnit, 0.f));
    // While it slides only the overlay's copy of the row is seen.
    for (int x = 0; x < 6; ++x) {
        EXPECT_FALSE(board->getCube(x, 2)->isVisible()) << x;
        EXPECT_TRUE(board->getCube(x, 3)->isVisible()) << x;
    }
    board->touchEnded(0, start + engine::Vec2(2 * kUnit, 0.f));
    // Each cube goes two to the right and the last two wrap round: 123123 becomes 231231.
    EXPECT_EQ(rowOf(board->getCubesData(), 2), "231231");
    expectNodesInStep(board);
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(board->getCube(x, 2)->isVisible()) << x;
}

TEST_F(BoardTest, LeavingTheBoardReleasesTheDragAtOnce)
{
    GameLayer* board = makeBoard(GameModeNormal, {{"4"}}, {});
    board->setCubesData(boardFrom({"", "", "", "", "", "120000"}));
    const engine::Vec2 start = cellCentre(board, 0, 0);
    board->touchBegan(0, start);
    board->touchMoved(0, start + engine::Vec2(0.f, kUnit)); // a column slide, one cell up
    EXPECT_TRUE(board->getIsSliding());
    // The slide keeps to its column although this move also goes sideways, and the height is still
    // one cell up, so the release turns the column by one.
    board->touchMoved(0, {5.f, start.y + kUnit});              // off the left edge
    EXPECT_FALSE(board->getIsTouching());
    for (int y = 0; y < 6; ++y) EXPECT_TRUE(board->getCube(0, y)->isVisible()) << y;
    // Read from the bottom: the 1 has gone from row 0 to row 1.
    EXPECT_EQ(columnOf(board->getCubesData(), 0), "010000");
    clearSounds();
    // The finger no longer owns a drag, so lifting it must not turn the column again, which would
    // give 001000.
    board->touchEnded(0, {5.f, start.y + kUnit});
    EXPECT_EQ(columnOf(board->getCubesData(), 0), "010000");
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(BoardTest, ADealShowingTheGoalIsDealtAgain)
{
    // Easy, one cube with a wildcard to its right: only a cube in the right
    // column is not the goal, and that is where every deal puts it.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        GameLayer* board = makeBoard(GameModeEasy, {{"10"}}, {1, 0, 0, 0}, seed);
        EXPECT_NE(columnOf(board->getCubesData(), 5).find('1'), std::string::npos) << "seed " << seed;
        EXPECT_FALSE(board->checkGoal());
    }
    // The warning belongs to a board whose deals all showed the goal, so there must be none here.
    EXPECT_TRUE(logLinesWith("deals").empty());
}

TEST_F(BoardTest, AGoalEveryDealShowsIsLoggedAndOnlyFoundAfterAShift)
{
    // One cube in easy always shows a 1 x 1 goal: the last deal is kept.
    GameLayer* board = makeBoard(GameModeEasy, {{"1"}}, {1, 0, 0, 0});
    // One line for the whole run of deals, not one for each.
    EXPECT_EQ(logLinesWith("mode 0, stage 1: the goal is on the board in all 101 deals; play starts with it formed")
                  .size(),
              1u);
    EXPECT_TRUE(board->getIsPlaying());
    board->touchBegan(0, cellCentre(board, 0, 0)); // a tap shifts nothing, so nothing is searched
    board->touchEnded(0, cellCentre(board, 0, 0));
    EXPECT_TRUE(board->getIsPlaying());
    EXPECT_EQ(screen.endGames, 0);
}

TEST_F(BoardTest, AMatchDimsTheBoardShowsTheGoalAndEndsPlay)
{
    GameLayer* board = makeBoard(GameModeEasy, {{"12"}}, {1, 1, 0, 0});
    // The 1 is at (0, 0) and the 2 at (1, 1). Bringing column 1 down a cell puts the 2 beside the
    // 1, so row 0 reads 120000 and the goal 12 is formed with its corner at (0, 0).
    board->setCubesData(boardFrom({"", "", "", "", "020000", "100000"}));
    clearSounds();
    const engine::Vec2 start = cellCentre(board, 1, 1); // column 1 one cell down
    board->touchBegan(0, start);
    board->touchMoved(0, start - engine::Vec2(0.f, kUnit));
    board->touchEnded(0, start - engine::Vec2(0.f, kUnit));

    EXPECT_FALSE(board->getIsPlaying());
    EXPECT_EQ(board->getGoalPosition(), (_PosIdx{0, 0}));
    EXPECT_EQ(screen.endGames, 1);
    // The line is released before the goal is announced, so the order matters here as well as the
    // set of sounds.
    EXPECT_EQ(playedSounds(),
              (std::vector<std::string>{"SE_Slide_On.wav", "SE_Slide_Off.wav", "SE_Success.wav"}));

    engine::Node* veil = board->getChildByTag(GameLayer::kTagVeil);
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getLocalZOrder(), GameLayer::kTagVeil);
    EXPECT_EQ(veil->getBoundingBox(), board->getGridRegion());
    // Gives the veil time to reach its half opacity, 128 of 255.
    advance(0.15);
    EXPECT_TRUE(veil->isVisible());
    EXPECT_EQ(veil->getOpacity(), 128);

    // The found cells are shown unlit over the veil; nothing else of the overlay.
    SlideCubeLayer* slide = board->getSlideCube();
    for (int x : {0, 1}) {
        CubeSprite* cube = slide->getCube(x, 0);
        EXPECT_TRUE(cube->isVisible());
        EXPECT_EQ(cube->getChildByTag(CubeSprite::kTagLight), nullptr);
    }
    // Just the two cells of the goal: the cross of the drag has been hidden again.
    EXPECT_EQ(visibleOverlayCubes(board), 2);

    // From now on the board ignores every touch.
    clearSounds();
    const CubeTable after = board->getCubesData();
    board->touchBegan(0, cellCentre(board, 3, 3));
    board->touchMoved(0, cellCentre(board, 4, 3));
    board->touchEnded(0, cellCentre(board, 4, 3));
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_EQ(board->getCubesData(), after);
    EXPECT_EQ(screen.endGames, 1);
}

TEST_F(BoardTest, TouchesWaitWhileTheMainLoopIsPaused)
{
    GameLayer* board = makeBoard(GameModeNormal, {{"1"}}, {9, 9, 9, 9});
    engine::Director::getInstance()->pause();
    // Called on the board directly, so the refusal is the board's own and does not depend on the
    // touch dispatch.
    board->touchBegan(0, cellCentre(board, 1, 1));
    EXPECT_FALSE(board->getIsTouching());
    engine::Director::getInstance()->resume();
    board->touchBegan(0, cellCentre(board, 1, 1));
    EXPECT_TRUE(board->getIsTouching());
}

TEST_F(BoardTest, ASecondFingerDuringASlideIsIgnoredAndOnlyTheOwnerReleases)
{
    GameLayer* board = makeBoard(GameModeNormal, {{"4"}}, {});
    board->setCubesData(boardFrom({"", "", "", "", "200000", "100000"}));
    const engine::Vec2 start = cellCentre(board, 0, 0);
    board->touchBegan(0, start);
    board->touchMoved(0, start + engine::Vec2(kUnit, 0.f)); // row 0 slides one cell right
    // Drops the sound of the first finger's touch, so that anything heard next would come from the
    // second.
    clearSounds();
    board->touchBegan(1, cellCentre(board, 4, 4));
    // Three cells down column 4, far more than a slide needs, so only the first finger's hold on
    // the drag prevents one.
    board->touchMoved(1, cellCentre(board, 4, 1));
    board->touchEnded(1, cellCentre(board, 4, 1));
    EXPECT_TRUE(playedSounds().empty()) << "no cross, no release";
    EXPECT_TRUE(board->getIsSliding());
    EXPECT_EQ(board->getTouchId(), 0);
    // The data turns only on release; until then the slide exists in the overlay alone.
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "100000");
    board->touchEnded(0, start + engine::Vec2(kUnit, 0.f));
    // The first finger's slide survived untouched: row 0 turns by its one cell and row 1 stays as
    // it was.
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "010000");
    EXPECT_EQ(rowOf(board->getCubesData(), 1), "200000");
}

TEST_F(BoardTest, ASecondFingerBeforeASlideTakesTheDragOver)
{
    GameLayer* board = makeBoard(GameModeNormal, {{"1"}}, {9, 9, 9, 9});
    board->touchBegan(0, cellCentre(board, 0, 0));
    board->touchBegan(1, cellCentre(board, 4, 4));
    EXPECT_EQ(board->getTouchId(), 1);
    EXPECT_EQ(board->getTouchedIndex(), (_PosIdx{4, 4}));
    // Overlay cell (0, 1) lies in the first cross, through column 0, but not in the second, which
    // is column 4 and row 4.
    EXPECT_FALSE(board->getSlideCube()->getCube(0, 1)->isVisible()) << "the first cross is hidden";
    EXPECT_TRUE(board->getSlideCube()->getCube(4, 1)->isVisible());
    // 35 is a single cross, so nothing of the first one is left showing.
    EXPECT_EQ(visibleOverlayCubes(board), 35);
    board->touchEnded(0, cellCentre(board, 0, 0)); // the first finger owns nothing now
    EXPECT_TRUE(board->getIsTouching());
}

} // namespace
