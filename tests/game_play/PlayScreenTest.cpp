#include "tests/game_play/PlayScreenTest.h"

#include "app/NativeCallRecord.h"
#include "engine/base/Language.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "play/GameScene.h"
#include "puzzle/StageList.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr float kCellSide = 44.75f;
constexpr engine::Vec2 kBoardOrigin{25.75f, 72.375f};
} // namespace

void PlayScreenTest::TearDown()
{
    engine::Language::getInstance()->clearOverride();
    PlayTest::TearDown();
}

GameScene* PlayScreenTest::open(_GameMode mode, int stage)
{
    StageList::destroyInstance();
    StageList::initInstance(mode);
    engine::Scene* scene = GameScene::createScene(mode, stage);
    runScene(scene);
    return dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kSceneTag));
}

void PlayScreenTest::setWindow(engine::Size points)
{
    engine::View* view = engine::Director::getInstance()->getView();
    view->setFrameSize({points.width * 2.f, points.height * 2.f});
    view->setDesignResolutionSize(points.width, points.height, engine::ResolutionPolicy::FixedWidth);
}

engine::Vec2 PlayScreenTest::cell(int column, int row)
{
    return kBoardOrigin + engine::Vec2((static_cast<float>(column) + 0.5f) * kCellSide,
                                       (static_cast<float>(row) + 0.5f) * kCellSide);
}

engine::Vec2 PlayScreenTest::centreOf(const engine::Node* node)
{
    return node->convertToWorldSpace(node->getContentSize().toVec2() * 0.5f);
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

std::vector<std::string> PlayScreenTest::takeBridgeCalls()
{
    NativeCallRecord* record = NativeCallRecord::getInstance();
    std::vector<std::string> calls(record->getCalls().begin(), record->getCalls().end());
    record->clear();
    return calls;
}
