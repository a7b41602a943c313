/*
 * Builds the gestures and points shared by the play-screen tests on top of single touches. A test
 * opens a stage, turns a column and row into a point, then taps, drags or presses there. A tap
 * sends both touches without advancing time, while a drag steps one frame per move and a press
 * waits afterwards for the button's effect.
 */
#include "tests/game_play/PlayScreenTest.h"

#include "engine/base/Language.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "play/GameScene.h"
#include "puzzle/StageList.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr float kCellSide = 44.75f;
constexpr engine::Vec2 kBoardOrigin{25.75f, 72.375f};
} // namespace

void PlayScreenTest::TearDown()
{
    // A language set by one test must not reach the next.
    engine::Language::getInstance()->clearOverride();
    PlayTest::TearDown();
}

GameScene* PlayScreenTest::open(_GameMode mode, int stage)
{
    // The list is a shared instance, so it is rebuilt for this mode before the scene is created.
    StageList::destroyInstance();
    StageList::initInstance(mode);
    engine::Scene* scene = GameScene::createScene(mode, stage);
    runScene(scene);
    return dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kSceneTag));
}

engine::Vec2 PlayScreenTest::cell(int column, int row)
{
    // The half aims at the cell's middle: cell(0, 0) is 25.75 + 22.375 = 48.125 across and 72.375
    // + 22.375 = 94.75 up.
    return kBoardOrigin + engine::Vec2((static_cast<float>(column) + 0.5f) * kCellSide,
                                       (static_cast<float>(row) + 0.5f) * kCellSide);
}

void PlayScreenTest::tap(engine::Vec2 p)
{
    down(0, p);
    up(0, p);
}

void PlayScreenTest::drag(engine::Vec2 from, engine::Vec2 by, int steps, int id)
{
    down(id, from);
    advance(kFrame);
    for (int i = 1; i <= steps; ++i) {
        // Worked out from the start each time, so rounding does not add up and the last move lands
        // on the release point.
        move(id, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        advance(kFrame);
    }
    up(id, from + by);
    advance(kFrame);
}

void PlayScreenTest::press(const engine::Node* button, double settle)
{
    tap(centreOf(button));
    advance(settle);
}
