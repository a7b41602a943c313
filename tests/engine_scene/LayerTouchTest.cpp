#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace engine::test {
namespace {

class LayerTouch : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        scene = Scene::create();
        show(scene);
        layer = Layer::create();
        scene->addChild(layer);
        auto* listener = SingleTouchListener::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touches;
            return true;
        };
        layer->setTouchListener(listener);
        director().getTouchDispatcher()->addListener(listener, layer);
    }
    void tap()
    {
        director().touchBegan(0, Vec2(5, 5));
        director().touchEnded(0, Vec2(5, 5));
    }

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    int touches = 0;
};

TEST_F(LayerTouch, ALayerIsWindowSizedAndHoldsItsListener)
{
    EXPECT_EQ(layer->getContentSize(), director().getWinSize());
    ASSERT_NE(layer->getTouchListener(), nullptr);
    tap();
    EXPECT_EQ(touches, 1);
}

TEST_F(LayerTouch, APausedLayerGetsNoTouches)
{
    layer->pause();
    tap();
    EXPECT_EQ(touches, 0);
    layer->resume();
    tap();
    EXPECT_EQ(touches, 1);
}

TEST_F(LayerTouch, RemovalWithCleanupUnregistersItsListeners)
{
    const auto before = director().getTouchDispatcher()->getListenerCount();
    layer->removeFromParent();
    EXPECT_EQ(director().getTouchDispatcher()->getListenerCount(), before - 1);
    tap();
    EXPECT_EQ(touches, 0);
}

} // namespace
} // namespace engine::test
