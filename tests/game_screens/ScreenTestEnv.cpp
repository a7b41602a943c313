#include "tests/game_screens/ScreenTestEnv.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/View.h"

void ScreenTest::setWindow(engine::Size points)
{
    engine::View* view = engine::Director::getInstance()->getView();
    const bool portrait = points.width < points.height;
    view->setFrameSize({points.width * 2.f, points.height * 2.f});
    view->setDesignResolutionSize(portrait ? 320.f : 480.f, portrait ? 480.f : 320.f,
                                  engine::ResolutionPolicy::FixedWidth);
}

void ScreenTest::writeStageCount(_GameMode mode, int count)
{
    writeStages(mode, std::vector<GoalRows>(static_cast<std::size_t>(count), GoalRows({"1"})));
}

engine::Vec2 ScreenTest::centreOf(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

void ScreenTest::tap(const engine::Node* node) { tapAt(centreOf(node)); }

void ScreenTest::tapAt(engine::Vec2 point)
{
    down(0, point);
    advance(1.0 / 60.0);
    up(0, point);
    advance(1.0 / 60.0);
}

int ScreenTest::playedCount(const std::string& name) const
{
    const std::vector<std::string> sounds = playedSounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}
