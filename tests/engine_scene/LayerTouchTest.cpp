/*
 * Checks how a layer's touch handling follows its place on the stage, by tapping through the
 * director and reading which handlers ran. The fixture builds a running scene and a layer with
 * touch switched on, but leaves the layer off the scene, so a case decides when it enters.
 * Handlers append to a list the fixture owns, and the dispatcher's listener count shows
 * registration independently of delivery. Cases about what lies beneath add a second listener tied
 * to the scene itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace engine::test {
namespace {

// A layer whose touch handlers write down what reaches them.
class HandLayer : public Layer {
public:
    static HandLayer* create(std::vector<std::string>* seen)
    {
        auto* layer = new HandLayer();
        layer->seen_ = seen;
        return autoreleased(layer, layer->init());
    }
    bool onTouchBegan(Touch*, Event*) override
    {
        seen_->push_back("began");
        return claims;
    }
    void onTouchMoved(Touch*, Event*) override { seen_->push_back("moved"); }
    void onTouchEnded(Touch*, Event*) override { seen_->push_back("ended"); }
    void onTouchCancelled(Touch*, Event*) override { seen_->push_back("cancelled"); }

    // The answer of onTouchBegan: true claims the touch, which brings its later moves and its end
    // to this layer; one case flips it between taps.
    bool claims = true;

private:
    HandLayer() = default;
    std::vector<std::string>* seen_ = nullptr;
};

class LayerTouch : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        scene = Scene::create();
        show(scene);
        layer = HandLayer::create(&seen);
        ASSERT_NE(layer, nullptr);
        // Switched on while off the scene, so the listener exists already but is registered when
        // the layer enters.
        layer->setTouchEnabled(true);
    }
    void tap()
    {
        director().touchBegan(0, Vec2(5, 5));
        director().touchEnded(0, Vec2(5, 5));
    }
    std::size_t listeners() { return director().getTouchDispatcher()->getListenerCount(); }

    Scene* scene = nullptr;
    HandLayer* layer = nullptr;
    std::vector<std::string> seen;
};

TEST_F(LayerTouch, ALayerIsWindowSizedAndClaimsNothingByDefault)
{
    EXPECT_EQ(layer->getContentSize(), director().getWinSize());
    Layer* plain = Layer::create();
    plain->setTouchEnabled(true);
    scene->addChild(plain);
    int below = 0;
    auto* floor = SingleTouchListener::create();
    // Counts the touch-down and claims it, since the incremented count is above zero.
    floor->onTouchBegan = [&below](Touch*, Event*) { return ++below > 0; };
    director().getTouchDispatcher()->addListener(floor, scene);
    tap();
    // The one tap got past the plain layer, whose own onTouchBegan is left as it is.
    EXPECT_EQ(below, 1);
}

TEST_F(LayerTouch, TheListenerIsRegisteredWhileTheLayerIsInTheRunningScene)
{
    const std::size_t before = listeners();
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->getTouchListener()->isRegistered()) << "not on stage yet";
    scene->addChild(layer);
    EXPECT_EQ(listeners(), before + 1);
    EXPECT_EQ(layer->getTouchListener()->getNode(), layer);
    tap();
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));

    // Off the stage without cleanup and back: registered again, once.
    layer->retain();
    // The extra reference taken above keeps the layer alive while no parent holds it.
    layer->removeFromParentAndCleanup(false);
    EXPECT_EQ(listeners(), before);
    tap();
    EXPECT_EQ(seen.size(), 2u);
    scene->addChild(layer);
    layer->release();
    EXPECT_EQ(listeners(), before + 1);
    tap();
    // Two more entries for one more tap; a listener registered twice would have written more.
    EXPECT_EQ(seen.size(), 4u);

    layer->removeFromParent();
    EXPECT_EQ(listeners(), before);
}

TEST_F(LayerTouch, TouchesGoOnAndOffAtOnceOnStage)
{
    scene->addChild(layer);
    layer->setTouchEnabled(false);
    EXPECT_EQ(layer->getTouchListener(), nullptr);
    tap();
    EXPECT_TRUE(seen.empty());
    layer->setTouchEnabled(true);
    tap();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LayerTouch, ASwallowingLayerKeepsItsClaimsFromTheListenersBeneath)
{
    struct Case {
        bool claims, swallows;
        int below; // touch-downs reaching the listener beneath
    };
    // A touch is withheld from below when it is both claimed and swallowed; either one alone lets
    // it through.
    const Case cases[] = {{true, true, 0}, {true, false, 1}, {false, true, 1}};
    int below = 0;
    auto* floor = SingleTouchListener::create();
    floor->onTouchBegan = [&below](Touch*, Event*) { return ++below > 0; };
    director().getTouchDispatcher()->addListener(floor, scene);
    scene->addChild(layer);
    for (const Case& c : cases) {
        below = 0;
        layer->claims = c.claims;
        layer->setSwallowTouches(c.swallows);
        tap();
        EXPECT_EQ(below, c.below) << "claims " << c.claims << ", swallows " << c.swallows;
    }
}

TEST_F(LayerTouch, APausedLayerGetsNoTouches)
{
    scene->addChild(layer);
    layer->pause();
    tap();
    EXPECT_TRUE(seen.empty());
    layer->resume();
    tap();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LayerTouch, ALayerLeavingMidTouchHearsNoMore)
{
    scene->addChild(layer);
    director().touchBegan(0, Vec2(5, 5));
    director().touchMoved(0, Vec2(6, 6));
    layer->removeFromParent();
    director().touchMoved(0, Vec2(7, 7));
    director().touchEnded(0, Vec2(7, 7));
    // The exact list also shows that leaving sends no "cancelled", which the layer would have
    // written down.
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved"}));
}

} // namespace
} // namespace engine::test
