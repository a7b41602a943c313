// Drags through the engine's real touch dispatch, with several fingers, fast
// moves and moves off the board: the input layer forwards every finger, the
// board keeps the one that owns the drag and puts the overlay's line where
// that finger is.
#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "play/SlideCubeLayer.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/GameLayer.h"
#include "tests/game_play/BoardFixture.h"

namespace {

// One touch of a case: 'd' down, 'm' move, 'u' up, 'c' cancel; the point in
// cells from the board's bottom-left corner (window points outside it).
struct Step {
    char phase;
    int id;
    float cx, cy;
};

class DragTest : public BoardFixture {
protected:
    // A point `cx`, `cy` cells from the board's bottom-left corner.
    engine::Vec2 cells(float cx, float cy) const
    {
        return board->getGridRegion().origin + engine::Vec2(cx, cy) * kUnit;
    }
    engine::Vec2 at(int x, int y) const { return board->getGridPosition({x, y}); }
    // The overlay line's displacement, in cells.
    float lineCells() const { return board->getSlideCube()->getSlideOffset() / kUnit; }

    void play(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            const engine::Vec2 p = cells(s.cx, s.cy);
            if (s.phase == 'd') down(s.id, p);
            if (s.phase == 'm') move(s.id, p);
            if (s.phase == 'u') up(s.id, p);
            if (s.phase == 'c') cancel(s.id, p);
        }
    }
};

// Each case: the touches, then the lines a player expects to have turned and
// by how many cells, and the slide sounds heard. The board is checked right
// after the last touch, with any finger still down.
TEST_F(DragTest, EachDragTurnsTheLineItsOwnerDraggedByTheCellsItCovered)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Shift> shifts;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"a fast two-move drag of 3.35 cells turns row 2 by 3",
         {{'d', 0, 1.5f, 2.5f}, {'m', 0, 2.5f, 2.5f}, {'m', 0, 4.85f, 2.5f}, {'u', 0, 4.85f, 2.5f}},
         {{'r', 2, 3}},
         {"on", "off"}},
        {"the first move after the start counts: 1.1 cells turn row 1 by 1",
         {{'d', 0, 0.5f, 1.5f}, {'m', 0, 0.8f, 1.5f}, {'m', 0, 1.6f, 1.5f}, {'u', 0, 1.6f, 1.5f}},
         {{'r', 1, 1}},
         {"on", "off"}},
        {"under a fifth of a cell nothing slides",
         {{'d', 0, 2.5f, 2.5f}, {'m', 0, 2.6f, 2.6f}, {'u', 0, 2.6f, 2.6f}},
         {},
         {"on", "off"}},
        {"the release point does not move the line: row 2 by 1, not 3",
         {{'d', 0, 1.5f, 2.5f}, {'m', 0, 2.7f, 2.5f}, {'u', 0, 4.5f, 2.5f}},
         {{'r', 2, 1}},
         {"on", "off"}},
        {"column 3 dragged down 2.85 cells to the edge, then far below the window, turns by -3",
         {{'d', 0, 3.5f, 2.85f}, {'m', 0, 3.5f, 2.3f}, {'m', 0, 3.5f, 1.f}, {'m', 0, 3.5f, -20.f}},
         {{'c', 3, -3}},
         {"on", "off"}},
        {"leaving sideways counts where the finger crossed the right edge: row 1 by 1",
         {{'d', 0, 4.6f, 1.5f}, {'m', 0, 5.f, 1.5f}, {'m', 0, 8.6f, 3.5f}},
         {{'r', 1, 1}},
         {"on", "off"}},
        {"leaving diagonally through the top: column 2 by 2",
         {{'d', 0, 2.5f, 4.4f}, {'m', 0, 2.5f, 4.9f}, {'m', 0, 3.5f, 8.9f}},
         {{'c', 2, 2}},
         {"on", "off"}},
        {"a drag not yet started, 0.7 cells from the left edge, starts there as it leaves: row 3 by -1",
         {{'d', 0, 0.7f, 3.5f}, {'m', 0, -5.f, 3.5f}},
         {{'r', 3, -1}},
         {"on", "off"}},
        {"a drag not yet started, 0.1 cells from the edge, leaves without a slide",
         {{'d', 0, 0.1f, 3.5f}, {'m', 0, -5.f, 3.5f}},
         {},
         {"on", "off"}},
        {"a finger that left the board owns nothing while it stays down",
         {{'d', 0, 1.5f, 1.3f}, {'m', 0, 1.5f, 1.8f}, {'m', 0, 1.5f, -1.f}, {'m', 0, 1.5f, 3.f},
          {'m', 0, 4.f, 3.f}, {'d', 1, 4.5f, 4.5f}, {'m', 1, 5.7f, 4.5f}, {'m', 0, 1.f, 3.f}, {'u', 1, 5.7f, 4.5f},
          {'u', 0, 1.f, 3.f}},
         {{'c', 1, -1}, {'r', 4, 1}},
         {"on", "off", "on", "off"}},
        {"a second finger before the slide takes the drag over: row 4 by 1, row 0 stays",
         {{'d', 0, 0.5f, 0.5f}, {'d', 1, 2.5f, 4.5f}, {'m', 0, 2.5f, 0.5f}, {'m', 1, 3.7f, 4.5f},
          {'u', 1, 3.7f, 4.5f}, {'m', 0, 4.f, 0.5f}, {'u', 0, 4.f, 0.5f}},
         {{'r', 4, 1}},
         {"on", "on", "off"}},
        {"a finger down outside the board before the slide takes nothing over: row 1 by 1",
         {{'d', 0, 1.5f, 1.5f}, {'d', 1, -0.5f, -1.f}, {'m', 0, 2.7f, 1.5f}, {'u', 0, 2.7f, 1.5f}},
         {{'r', 1, 1}},
         {"on", "off"}},
        {"a finger down while the owner slides is ignored, even after the owner lifts: row 0 by 2",
         {{'d', 0, 0.5f, 0.5f}, {'m', 0, 1.f, 0.5f}, {'d', 1, 3.5f, 3.5f}, {'m', 1, 3.5f, 5.5f},
          {'m', 0, 2.7f, 0.5f}, {'u', 0, 2.7f, 0.5f}, {'m', 1, 3.5f, 1.f}, {'u', 1, 3.5f, 1.f}},
         {{'r', 0, 2}},
         {"on", "off"}},
        {"a tap outside the board does not hold back the release: row 1 by 1 with that finger still down",
         {{'d', 0, 1.5f, 1.5f}, {'m', 0, 2.7f, 1.5f}, {'d', 1, -0.5f, 8.f}, {'u', 0, 2.7f, 1.5f}},
         {{'r', 1, 1}},
         {"on", "off"}},
        {"another finger's release does not apply the owner's drag",
         {{'d', 0, 1.5f, 2.5f}, {'m', 0, 2.7f, 2.5f}, {'d', 1, 4.5f, 4.5f}, {'u', 1, 4.5f, 4.5f}},
         {},
         {"on"}},
        {"another finger's cancel changes nothing: row 2 by 1",
         {{'d', 0, 1.5f, 2.5f}, {'m', 0, 2.7f, 2.5f}, {'d', 1, 4.5f, 4.5f}, {'c', 1, 4.5f, 4.5f},
          {'u', 0, 2.7f, 2.5f}},
         {{'r', 2, 1}},
         {"on", "off"}},
        {"the owner's cancel drops its drag silently; the next finger drags column 0 by -1",
         {{'d', 0, 1.5f, 2.5f}, {'m', 0, 3.7f, 2.5f}, {'c', 0, 3.7f, 2.5f}, {'d', 1, 0.5f, 5.5f},
          {'m', 1, 0.5f, 4.3f}, {'u', 1, 0.5f, 4.3f}},
         {{'c', 0, -1}},
         {"on", "on", "off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(GameModeNormal, {{"4"}}, kNoGoalBoard);
        const CubeTable before = board->getCubesData();
        clearSounds();
        play(c.steps);
        EXPECT_EQ(board->getCubesData(), shifted(before, c.shifts));
        EXPECT_EQ(slideSounds(), c.sounds);
        engine::Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
        EXPECT_FALSE(board->getIsTouching());
    }
}

// Between the start of a slide and its release the line is exactly the
// owner's displacement from its touch-down point along the slide's axis.
TEST_F(DragTest, TheLineIsTheOwnersDisplacementAtEveryMove)
{
    start(GameModeNormal, {{"4"}}, kNoGoalBoard);
    struct Case {
        Step step;
        float line; // cells
    };
    const Case cases[] = {
        {{'d', 0, 2.5f, 2.5f}, 0.f},
        {{'m', 0, 2.6f, 2.55f}, 0.f},    // under a fifth of a cell: no slide yet
        {{'m', 0, 2.85f, 2.6f}, 0.35f},  // the slide starts at its full distance
        {{'m', 0, 4.f, 3.1f}, 1.5f},     // across the row's axis is ignored
        {{'d', 1, 0.5f, 0.5f}, 1.5f},    // another finger touches down: nothing
        {{'m', 1, 5.f, 0.5f}, 1.5f},     // and moves: nothing
        {{'m', 0, 1.1f, 2.f}, -1.4f},    // back past the start
        {{'m', 0, 5.9f, 2.5f}, 3.4f},    // a jump of 4.8 cells in one move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.step.phase) + std::to_string(c.step.id) + " at " + std::to_string(c.step.cx) +
                     ", " + std::to_string(c.step.cy));
        play({c.step});
        EXPECT_NEAR(lineCells(), c.line, 1e-4f);
        EXPECT_EQ(board->getTouchId(), 0);
    }
    EXPECT_EQ(board->getSlideDirection(), SlideDirectionHorizontal);
    for (int x = 0; x < 6; ++x) EXPECT_FALSE(board->getCube(x, 2)->isVisible()) << "only the overlay's row is seen";
    const CubeTable before = board->getCubesData();
    up(0, cells(5.9f, 2.5f));
    EXPECT_EQ(board->getCubesData(), shifted(before, {{'r', 2, 3}}));
    EXPECT_FLOAT_EQ(lineCells(), 0.f);
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(board->getCube(x, 2)->isVisible());
    up(1, cells(5.f, 0.5f));
    EXPECT_EQ(board->getCubesData(), shifted(before, {{'r', 2, 3}}));
}

TEST_F(DragTest, TwoFingersDownInOneEventLeaveTheLastTheOwner)
{
    start(GameModeNormal, {{"4"}}, kNoGoalBoard);
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    dispatcher->dispatch(engine::TouchPhase::Began, {{4, cells(0.5f, 0.5f)}, {5, cells(2.5f, 3.5f)}});
    EXPECT_EQ(board->getTouchId(), 5);
    EXPECT_EQ(board->getTouchedIndex(), (_PosIdx{2, 3}));
    const CubeTable before = board->getCubesData();
    dispatcher->dispatch(engine::TouchPhase::Moved, {{4, cells(3.5f, 0.5f)}, {5, cells(2.5f, 1.3f)}});
    dispatcher->dispatch(engine::TouchPhase::Ended, {{4, cells(3.5f, 0.5f)}, {5, cells(2.5f, 1.3f)}});
    EXPECT_EQ(board->getCubesData(), shifted(before, {{'c', 2, -2}}));
}

TEST_F(DragTest, ADragThatFormsTheGoalEndsPlay)
{
    start(GameModeEasy, {{"12"}}, {"", "", "", "", "020000", "100000"});
    const engine::Vec2 p = at(1, 1);
    down(0, p);
    move(0, p - engine::Vec2(0.f, 10.f));
    move(0, p - engine::Vec2(0.f, kUnit));
    up(0, p - engine::Vec2(0.f, kUnit));
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "120000");
    EXPECT_FALSE(board->getIsPlaying());
    EXPECT_EQ(board->getGoalPosition(), (_PosIdx{0, 0}));
    EXPECT_EQ(screen.endGames, 1);
    EXPECT_EQ(playedSounds().back(), "SE_Success.wav");
    // Once play has ended another finger's drag turns nothing.
    const CubeTable after = board->getCubesData();
    down(1, at(3, 3));
    move(1, at(5, 3));
    up(1, at(5, 3));
    EXPECT_EQ(board->getCubesData(), after);
}

TEST_F(DragTest, AWholeTurnLeavesTheRowButStillSearches)
{
    start(GameModeEasy, {{"1"}}, {"", "", "", "", "", "000100"});
    const engine::Rect region = board->getGridRegion();
    const engine::Vec2 p(region.minX() + 0.1f, at(0, 0).y);
    down(0, p);
    move(0, p + engine::Vec2(9.f, 0.f));
    move(0, {region.maxX(), p.y});
    up(0, {region.maxX(), p.y});
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "000100");
    EXPECT_FALSE(board->getIsPlaying()) << "six cells: the goal dealt in place is found";
    EXPECT_EQ(board->getGoalPosition(), (_PosIdx{3, 0}));
}

TEST_F(DragTest, ACancelledSlideGoesBackAndShowsTheBoardsLineAgain)
{
    start(GameModeNormal, {{"4"}}, {"", "", "", "", "", "120000"});
    const engine::Vec2 p = at(0, 0);
    down(0, p);
    move(0, p + engine::Vec2(30.f, 0.f));
    clearSounds();
    cancel(0, p + engine::Vec2(30.f, 0.f)); // the system takes the finger away
    EXPECT_FALSE(board->getIsTouching());
    EXPECT_FALSE(board->getSlideCube()->getIsSliding());
    EXPECT_FLOAT_EQ(lineCells(), 0.f);
    EXPECT_EQ(board->getSlideCube()->getContentOffset(), -board->getGridRegion().size.toVec2());
    EXPECT_EQ(rowOf(board->getCubesData(), 0), "120000");
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(board->getCube(x, 0)->isVisible()) << x;
    EXPECT_TRUE(playedSounds().empty());
}

} // namespace
