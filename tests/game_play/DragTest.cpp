// One drag through the engine's real touch dispatch: the overlay's
// single-touch listener is served before the input layer's multi-touch
// listener, which forwards the finger to the board.
#include "engine/scene/Scene.h"
#include "play/InputLayer.h"
#include "play/SlideCubeLayer.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/GameLayer.h"
#include "tests/game_play/FakeScreens.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

constexpr float kUnit = 44.75f;

class DragTest : public PlayTest {
protected:
    void start(_GameMode mode, const GoalRows& goal, const std::vector<std::string>& rows)
    {
        writeStages(mode, {goal});
        board = GameLayer::create(mode, selectStage(mode, 1), &screen);
        ASSERT_NE(board, nullptr);
        board->setCubesData(boardFrom(rows));
        InputLayer* input = InputLayer::create();
        ASSERT_NE(input, nullptr);
        game.board = board;
        input->setDelegate(&game);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(board, 1, 1);
        scene->addChild(input, 2, 2);
        runScene(scene);
    }

    engine::Vec2 at(int x, int y) const { return board->getGridPosition({x, y}); }
    engine::Vec2 contentShift() const
    {
        const engine::Rect region = board->getGridRegion();
        return board->getSlideCube()->getContentOffset() + region.size.toVec2();
    }

    FakeScreen screen;
    FakeGame game;
    GameLayer* board = nullptr;
};

TEST_F(DragTest, TheLineFollowsTheFingerAndTheReleaseRotatesIt)
{
    start(GameModeNormal, {{"4"}}, {"", "", "", "123123", "", ""});
    const engine::Vec2 p = at(1, 2);
    down(0, p);
    move(0, p + engine::Vec2(10.f, 0.f)); // the board starts the slide at 10 points
    EXPECT_FLOAT_EQ(contentShift().x, 10.f);
    move(0, p + engine::Vec2(20.f, 0.f)); // the overlay's first move only takes the point
    EXPECT_FLOAT_EQ(contentShift().x, 10.f);
    move(0, p + engine::Vec2(20.f + kUnit, 3.f)); // then follows, along the row only
    EXPECT_FLOAT_EQ(contentShift().x, 10.f + kUnit);
    EXPECT_FLOAT_EQ(contentShift().y, 0.f);
    move(0, p + engine::Vec2(10.f + 2 * kUnit, 0.f));
    up(0, p + engine::Vec2(10.f + 2 * kUnit, 0.f));
    EXPECT_EQ(rowOf(board->getCubesData(), 2), "231231");
    EXPECT_EQ(contentShift(), engine::Vec2());
}

TEST_F(DragTest, AColumnDraggedDownMovesDown)
{
    start(GameModeNormal, {{"4"}}, {"3", "", "", "", "", "1"});
    const engine::Vec2 p = at(0, 3);
    down(0, p);
    move(0, p - engine::Vec2(0.f, 30.f));
    up(0, p - engine::Vec2(0.f, 30.f));
    EXPECT_EQ(columnOf(board->getCubesData(), 0), "000031");
}

TEST_F(DragTest, ASecondFingerBeforeTheLineHasMovedStopsIt)
{
    start(GameModeNormal, {{"4"}}, {"", "", "", "", "", "120000"});
    const engine::Vec2 p = at(0, 0);
    down(0, p);
    move(0, p + engine::Vec2(30.f, 0.f)); // slide starts at 30 points
    down(1, at(3, 4));                    // claimed by the overlay: the line stops
    move(0, p + engine::Vec2(30.f + 2 * kUnit, 0.f));
    move(1, at(3, 4) + engine::Vec2(2 * kUnit, 0.f));
    EXPECT_FLOAT_EQ(contentShift().x, 30.f);
    up(1, at(3, 4) + engine::Vec2(2 * kUnit, 0.f)); // the followed finger releases
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "012000") << "30 points round to one cell";
    up(0, p);
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "012000");
}

TEST_F(DragTest, ASecondFingerAfterTheLineHasMovedIsNotClaimed)
{
    start(GameModeNormal, {{"4"}}, {"", "", "", "", "", "120000"});
    const engine::Vec2 p = at(0, 0);
    down(0, p);
    move(0, p + engine::Vec2(10.f, 0.f));
    move(0, p + engine::Vec2(20.f, 0.f));
    down(1, at(3, 4)); // not claimed: the line keeps following the first finger
    move(0, p + engine::Vec2(20.f + 2 * kUnit, 0.f));
    EXPECT_FLOAT_EQ(contentShift().x, 10.f + 2 * kUnit);
    up(1, at(3, 4));
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "001200");
    up(0, p);
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "001200");
}

TEST_F(DragTest, ADragThatFormsTheGoalEndsPlay)
{
    start(GameModeEasy, {{"12"}}, {"", "", "", "", "020000", "100000"});
    const engine::Vec2 p = at(1, 1);
    down(0, p);
    move(0, p - engine::Vec2(0.f, 10.f));
    move(0, p - engine::Vec2(0.f, 20.f));
    move(0, p - engine::Vec2(0.f, 10.f + kUnit));
    up(0, p - engine::Vec2(0.f, 10.f + kUnit));
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "120000");
    EXPECT_FALSE(board->getIsPlaying());
    EXPECT_EQ(board->getGoalPosition(), (_PosIdx{0, 0}));
    EXPECT_EQ(screen.endGames, 1);
    EXPECT_EQ(playedSounds().back(), "SE_Success.wav");
}

TEST_F(DragTest, AWholeTurnLeavesTheRowButStillSearches)
{
    start(GameModeEasy, {{"1"}}, {"", "", "", "", "", "000100"});
    const engine::Rect region = board->getGridRegion();
    const engine::Vec2 p(region.minX() + 0.1f, at(0, 0).y);
    down(0, p);
    move(0, p + engine::Vec2(9.f, 0.f));
    move(0, p + engine::Vec2(9.5f, 0.f));
    move(0, {region.maxX(), p.y});
    up(0, {region.maxX(), p.y});
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "000100");
    EXPECT_FALSE(board->getIsPlaying()) << "six cells: the goal dealt in place is found";
    EXPECT_EQ(board->getGoalPosition(), (_PosIdx{3, 0}));
}

TEST_F(DragTest, ACancelledSlideGoesBackAndTheNextTouchIsServed)
{
    start(GameModeNormal, {{"4"}}, {"", "", "", "", "", "120000"});
    const engine::Vec2 p = at(0, 0);
    down(0, p);
    move(0, p + engine::Vec2(30.f, 0.f));
    clearSounds();
    cancel(0, p + engine::Vec2(30.f, 0.f)); // the system takes the finger away
    EXPECT_FALSE(board->getIsTouching());
    EXPECT_FALSE(board->getSlideCube()->getIsSliding());
    EXPECT_EQ(contentShift(), engine::Vec2());
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "120000");
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(board->getCube(x, 0)->isVisible()) << x;
    EXPECT_TRUE(playedSounds().empty());

    // The next finger drags its own line as usual.
    const engine::Vec2 q = at(1, 3);
    down(1, q);
    move(1, q - engine::Vec2(0.f, 30.f));
    up(1, q - engine::Vec2(0.f, 30.f));
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "100000");
    EXPECT_EQ(rowOf(board->getCubesData(), 5), "020000");
}

} // namespace
