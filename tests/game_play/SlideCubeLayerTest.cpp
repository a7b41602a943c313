// The slide overlay on its own: its cross of cube copies, the lines it shows
// and the rounding of a released line.
#include "engine/scene/Scene.h"
#include "play/SlideCubeLayer.h"
#include "puzzle/CubeSprite.h"
#include "tests/game_play/FakeScreens.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

constexpr float kUnit = 44.75f;
// Six cells of 44.75 points make a board side of 268.5 points.
constexpr float kSide = 6 * kUnit;

// The overlay gets the address of `grid`, a member of the fixture, which therefore outlives the
// scene that TearDown takes down. `slide` is a plain pointer; the scene it was added to keeps the
// overlay alive.
class SlideCubeLayerTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        slide = SlideCubeLayer::create(&grid);
        ASSERT_NE(slide, nullptr);
        runInScene(slide);
    }

    int visibleCubes() const
    {
        int visible = 0;
        // Walks the 18 x 18 square around the cross. getCube gives null in the corners, which the
        // condition passes over.
        for (int x = -6; x < 12; ++x)
            for (int y = -6; y < 12; ++y)
                if (CubeSprite* cube = slide->getCube(x, y); cube && cube->isVisible()) ++visible;
        return visible;
    }

    FakeGrid grid;
    SlideCubeLayer* slide = nullptr;
};

TEST_F(SlideCubeLayerTest, HoldsACrossOf180LitHiddenCubes)
{
    // The board's 36 cells and four arms of 36 make 180: two bands of 18 x 6 that share the 6 x 6
    // middle.
    EXPECT_EQ(slide->getContainer()->getChildrenCount(), 180u);
    EXPECT_EQ(slide->getViewSize(), engine::Size(kSide, kSide));
    EXPECT_EQ(slide->getContainer()->getContentSize(), engine::Size(3 * kSide, 3 * kSide));
    // The container is three boards wide and high, so shifting it back by one board side puts the
    // middle board in view.
    EXPECT_EQ(slide->getContentOffset(), engine::Vec2(-kSide, -kSide));
    EXPECT_TRUE(slide->isClippingToBounds());
    EXPECT_EQ(visibleCubes(), 0);

    struct Case {
        int x, y;
        bool exists;
    };
    // A cube exists when one index lies in 0 to 5 and the other in -6 to 11. (6, -1) has neither
    // on the board, (-7, 0) is one past the end of an arm, and (11, 5) is the last cube of one.
    const Case cases[] = {{6, -1, false}, {-1, -1, false}, {-7, 0, false}, {12, 0, false}, {0, 12, false},
                          {0, -7, false}, {-6, 0, true},   {11, 5, true},  {0, -6, true},  {5, 11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        CubeSprite* cube = slide->getCube(c.x, c.y);
        ASSERT_EQ(cube != nullptr, c.exists);
        if (!cube) continue;
        EXPECT_NE(cube->getChildByTag(CubeSprite::kTagLight), nullptr) << "lit";
        // Positions count from the container's corner, one board side before cell (0, 0): that
        // cell's centre is at 268.5 + 22.375 = 290.875 on both axes.
        EXPECT_EQ(cube->getPosition(), engine::Vec2(kSide + (static_cast<float>(c.x) + 0.5f) * kUnit,
                                                     kSide + (static_cast<float>(c.y) + 0.5f) * kUnit));
    }
}

TEST_F(SlideCubeLayerTest, EveryCopyShowsItsBoardCell)
{
    CubeTable table{};
    // Neighbours differ in colour along rows and columns alike, so a copy taken from the cell next
    // door would show up.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            table[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = {1 + (x + 2 * y) % 4, 0};
    slide->setCubesData(table);
    // Copies repeat every six cells in both directions: column -6 shows column 0, row 8 shows row
    // 2 and column 11 shows column 5.
    EXPECT_EQ(slide->getCube(-6, 2)->getData(), table[0][2]);
    EXPECT_EQ(slide->getCube(0, 8)->getData(), table[0][2]);
    EXPECT_EQ(slide->getCube(3, 2)->getData(), table[3][2]);
    EXPECT_EQ(slide->getCube(11, 4)->getData(), table[5][4]);
    EXPECT_EQ(slide->getCube(5, -6)->getData(), table[5][0]);
}

TEST_F(SlideCubeLayerTest, CrossLinesThenASlideKeepOnlyTheSlidLine)
{
    slide->showCrossLines({2, 3});
    // A row of 18 and a column of 18 share the crossing cube, which leaves 35.
    EXPECT_EQ(visibleCubes(), 35);
    EXPECT_EQ(slide->getCrossIdx(), (_PosIdx{2, 3}));

    slide->startSlide(true, 10.f);
    EXPECT_EQ(visibleCubes(), 18);
    for (int x = -6; x < 12; ++x) EXPECT_TRUE(slide->getCube(x, 3)->isVisible()) << x;
    EXPECT_EQ(slide->getContentOffset(), engine::Vec2(-kSide + 10.f, -kSide));
    EXPECT_EQ(slide->getDirection(), engine::ScrollDirection::Horizontal);
    EXPECT_TRUE(slide->getIsSliding());

    // 10 points are about 0.22 of a cell, which rounds to no move; the release still hides the
    // line and resets offset, direction and crossing.
    EXPECT_EQ(slide->endSlide(), 0);
    EXPECT_EQ(visibleCubes(), 0);
    EXPECT_EQ(slide->getContentOffset(), engine::Vec2(-kSide, -kSide));
    EXPECT_EQ(slide->getDirection(), engine::ScrollDirection::None);
    EXPECT_EQ(slide->getCrossIdx(), (_PosIdx{0, 0}));
    EXPECT_FALSE(slide->getIsSliding());
}

TEST_F(SlideCubeLayerTest, AVerticalSlideHidesTheRow)
{
    slide->showCrossLines({4, 1});
    slide->startSlide(false, -12.f);
    EXPECT_EQ(visibleCubes(), 18);
    for (int y = -6; y < 12; ++y) EXPECT_TRUE(slide->getCube(4, y)->isVisible()) << y;
    // A vertical slide shifts y alone: -268.5 - 12 = -280.5, while x stays at rest.
    EXPECT_EQ(slide->getContentOffset(), engine::Vec2(-kSide, -kSide - 12.f));
}

TEST_F(SlideCubeLayerTest, TheReleaseRoundsToTheNearestCellAwayFromZero)
{
    struct Case {
        bool horizontal;
        float cells;
        int expected;
    };
    // Halves round away from zero, so 0.5 gives 1 and -0.5 gives -1, and the result is held within
    // six cells: 6.5 and 7 both give 6, -9 gives -6. 44.75 and its half are exact in a float, so
    // the 0.5 cases sit right on the boundary.
    const Case cases[] = {
        {true, 0.49f, 0},  {true, 0.5f, 1},   {true, -0.5f, -1}, {true, 1.6f, 2},    {true, 0.2f, 0},
        {true, -0.2f, 0},  {true, 0.21f, 0},  {true, 2.49f, 2},  {true, 7.f, 6},     {true, -9.f, -6},
        {false, 1.6f, 2},  {false, -1.6f, -2}, {false, 0.5f, 1}, {false, 6.5f, 6},  {true, 0.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "row " : "column ") + std::to_string(c.cells));
        // Needed for each case, because endSlide hides the lines and resets the crossing.
        slide->showCrossLines({1, 1});
        slide->startSlide(c.horizontal, c.cells * kUnit);
        EXPECT_EQ(slide->endSlide(), c.expected);
    }
    EXPECT_EQ(slide->endSlide(), 0) << "no slide in progress";
}

TEST_F(SlideCubeLayerTest, TheShownGoalIsUnlit)
{
    GoalTable goal;
    goal.width = 2;
    goal.height = 2;
    goal.at(0, 0) = {1, 0};
    goal.at(1, 1) = {2, 0}; // the other two cells are wildcards
    // The position is where the goal's (0, 0) goes, so its (1, 1) lands on (4, 5). Cells left at
    // their default stay hidden.
    slide->showGoal(goal, {3, 4});
    EXPECT_EQ(visibleCubes(), 2);
    for (_PosIdx p : {_PosIdx{3, 4}, _PosIdx{4, 5}}) {
        EXPECT_TRUE(slide->getCube(p)->isVisible());
        EXPECT_EQ(slide->getCube(p)->getChildByTag(CubeSprite::kTagLight), nullptr);
    }
}

// The line is where the board puts it; fingers over the overlay move nothing
// by themselves.
TEST_F(SlideCubeLayerTest, TheLineMovesOnlyWhereItIsPut)
{
    EXPECT_FALSE(slide->isTouchEnabled());
    slide->setSlideOffset(20.f);
    EXPECT_EQ(slide->getContentOffset(), engine::Vec2(-kSide, -kSide)) << "no slide runs";

    slide->showCrossLines({2, 2});
    slide->startSlide(false, 10.f);
    // The finger travels 150 points along the sliding column; the offset has to stay at the 10
    // points given to startSlide.
    down(0, {100.f, 100.f});
    move(0, {100.f, 200.f});
    move(0, {100.f, 250.f});
    EXPECT_FLOAT_EQ(slide->getSlideOffset(), 10.f);
    up(0, {100.f, 250.f});

    struct Case {
        float delta, shown;
    };
    // The offset is limited to one board side: 7 cells would be 313.25 points and are held at
    // 268.5, and -9 cells at -268.5.
    const Case cases[] = {{-30.f, -30.f}, {2.5f * kUnit, 2.5f * kUnit}, {7.f * kUnit, kSide}, {-9.f * kUnit, -kSide}};
    for (const Case& c : cases) {
        slide->setSlideOffset(c.delta);
        EXPECT_FLOAT_EQ(slide->getSlideOffset(), c.shown) << c.delta;
        EXPECT_FLOAT_EQ(slide->getContentOffset().x, -kSide) << "along the column only";
    }
    // The last case left the line a full board side down, hence six cells.
    EXPECT_EQ(slide->endSlide(), -6);
    EXPECT_FLOAT_EQ(slide->getSlideOffset(), 0.f);
}

TEST_F(SlideCubeLayerTest, WhileARowSlidesTheCellsComingInAreItsOwn)
{
    CubeTable table{};
    for (int x = 0; x < 6; ++x) table[static_cast<std::size_t>(x)][2] = {1 + x % 4, 0};
    slide->setCubesData(table);
    slide->showCrossLines({0, 2});
    slide->startSlide(true, 1.5f * kUnit);
    // Overlay column -1 now lies over board column 0: it shows cell (5, 2).
    CubeSprite* entering = slide->getCube(-1, 2);
    EXPECT_TRUE(entering->isVisible());
    EXPECT_EQ(entering->getData(), table[5][2]);
    EXPECT_NE(entering->getChildByTag(CubeSprite::kTagLight), nullptr);
    const float shownAt = entering->getPosition().x + slide->getContentOffset().x;
    EXPECT_FLOAT_EQ(shownAt, kUnit); // moved 1.5 cells right from its rest at -0.5 cells
    slide->endSlide();
}

// Lines that run partly outside the cross (an index of 6, a goal reaching
// past the board) show, hide and reveal only the cubes that exist.
TEST_F(SlideCubeLayerTest, CubesOutsideTheCrossAreSkipped)
{
    slide->showCrossLines({6, 6});
    EXPECT_EQ(visibleCubes(), 12) << "row 6 of the board columns, column 6 of the board rows";
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(slide->getCube(x, 6)->isVisible()) << x;
    for (int y = 0; y < 6; ++y) EXPECT_TRUE(slide->getCube(6, y)->isVisible()) << y;

    slide->startSlide(true, 10.f);
    EXPECT_EQ(visibleCubes(), 6) << "column 6 hidden; the cross cell (6, 6) does not exist";
    // Ends the slide so that row 6 is hidden again; cubes left showing would be counted with the
    // goal below.
    EXPECT_EQ(slide->endSlide(), 0);

    GoalTable goal;
    goal.width = 2;
    goal.height = 2;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) goal.at(i, j) = {3, 0};
    slide->showGoal(goal, {5, 5});
    EXPECT_EQ(visibleCubes(), 3) << "(5, 5), (5, 6) and (6, 5); (6, 6) is skipped";
    EXPECT_EQ(slide->getCube(6, 5)->getChildByTag(CubeSprite::kTagLight), nullptr);
}

TEST_F(SlideCubeLayerTest, ANullBoardIsRefused)
{
    // Refusal means a null result and a log line, which the fixture's sink has captured for the
    // check below.
    EXPECT_EQ(SlideCubeLayer::create(nullptr), nullptr);
    EXPECT_FALSE(logLinesWith("slide overlay").empty());
}

} // namespace
