// Swipes and arrow turns of the paging layer, and the page menus that let a
// swipe through without pressing the button it started on.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/ImageButton.h"
#include "screens/PagingDelegate.h"
#include "screens/PagingLayer.h"
#include "screens/SelectMenu.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

// One turn of the page takes 0.2 + 0.05 + 0.04 s.
constexpr double kTurnTime = 0.29;
// On the 320 x 480 window the overshoot of 20 reference points is 20 points.
constexpr float kOvershoot = 20.f;
// A page rests where the layer's x is minus its index times this width: page 0 at 0, page 1 at
// -320, page 2 at -640.
constexpr float kPageWidth = 320.f;

// Logs the delegate calls in the order they arrive, so a test can check sequence and count
// together; an empty log means that no turn began.
class Recorder : public PagingDelegate {
public:
    void beforeIncreasePage() override { calls.push_back("beforeIncrease"); }
    void beforeDecreasePage() override { calls.push_back("beforeDecrease"); }
    void afterPaging() override { calls.push_back("after"); }
    std::vector<std::string> calls;
};

// Three pages, each with one 40 x 40 button centred at (100, 240) on its page.
class PagingLayerTest : public PlayTest {
protected:
    // Puts a new layer with pages 0 to lastPage on screen and opens it at startPage. Neither the
    // recorder nor `pressed` is cleared here, so a test that builds in a loop must clear what it
    // compares.
    void build(int lastPage, int startPage)
    {
        engine::Scene* scene = engine::Scene::create();
        layer = PagingLayer::createWithDelegate(&recorder);
        scene->addChild(layer, 3, 3);
        layer->setMaxPage(lastPage);
        for (int p = 0; p <= lastPage; ++p) {
            engine::Node* image = engine::Node::create();
            image->setContentSize({40.f, 40.f});
            auto* button = engine::ImageButton::create(image, nullptr, nullptr,
                                                       [this, p](engine::MenuItem*) { pressed.push_back(p); });
            // In layer coordinates page 1's button sits at 420, which the layer's offset of -320
            // brings back to 100. Whichever page is open, its button is therefore under the same
            // window point.
            button->setPosition(100.f + kPageWidth * static_cast<float>(p), 240.f);
            SelectMenu* menu = SelectMenu::createWithArray({button});
            menu->setPosition(0.f, 0.f);
            // All the page menus share tag 4; the locked-button test relies on a lookup by that
            // tag giving page 0's menu.
            layer->addChild(menu, 4, 4);
            layer->addMenu(menu);
        }
        // Must follow setMaxPage(), because a page outside the bounds is ignored.
        layer->goToPage(startPage);
        runScene(scene);
    }

    // A drag by finger 0 from (x, y) through each of `xs`, then released.
    void swipe(float x, float y, const std::vector<float>& xs)
    {
        // The values in `xs` are window positions, not offsets, and no time passes between the
        // events. The caller has to advance the clock for a slide to run.
        down(0, {x, y});
        for (float to : xs) move(0, {to, y});
        // With no moves the release falls on the starting point, which makes the swipe a plain
        // tap; back() may not be called on an empty vector.
        up(0, {xs.empty() ? x : xs.back(), y});
    }

    Recorder recorder;
    PagingLayer* layer = nullptr;
    std::vector<int> pressed;
};

TEST_F(PagingLayerTest, ADragTurnsOnlyPastFiftyPoints)
{
    struct Case {
        float dx;
        int page; // from page 1
        std::vector<std::string> calls;
    };
    // The threshold is strict: exactly 50 points stay on page 1, 50.5 turn. A drag to the right
    // leads to the previous page, and 200 points still turn only one.
    const Case cases[] = {
        {50.f, 1, {}},
        {-50.f, 1, {}},
        {50.5f, 0, {"beforeDecrease", "after"}},
        {-50.5f, 2, {"beforeIncrease", "after"}},
        {200.f, 0, {"beforeDecrease", "after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx));
        build(2, 1);
        recorder.calls.clear();
        swipe(200.f, 100.f, {200.f + c.dx});
        // The extra 0.02 s carries the clock past the end of the slide, so that afterPaging() has
        // been called.
        advance(kTurnTime + 0.02);
        EXPECT_EQ(layer->getPage(), c.page);
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_FLOAT_EQ(layer->getPositionX(), -kPageWidth * static_cast<float>(c.page));
        EXPECT_TRUE(layer->getCanPaging());
    }
}

TEST_F(PagingLayerTest, TheTurnHappensWhenTheDragCrossesTheThresholdNotOnRelease)
{
    build(2, 0);
    down(0, {250.f, 100.f});
    move(0, {220.f, 100.f});
    EXPECT_EQ(layer->getPage(), 0);
    // Distance counts from where the touch began: 250 to 199 is 51 points, although this move
    // alone covers only 21.
    move(0, {199.f, 100.f});
    EXPECT_EQ(layer->getPage(), 1);
    // The page number changes as the turn starts, while paging stays locked until the slide is
    // over.
    EXPECT_FALSE(layer->getCanPaging());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"beforeIncrease"});
    up(0, {199.f, 100.f});
}

TEST_F(PagingLayerTest, TheSlideOvershootsPausesAndSettlesBeforeAfterPaging)
{
    build(2, 0);
    layer->increasePage();
    advance(0.2);
    EXPECT_NEAR(layer->getPositionX(), -kPageWidth - kOvershoot, 0.01f);
    advance(0.05);
    EXPECT_NEAR(layer->getPositionX(), -kPageWidth - kOvershoot, 0.01f);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"beforeIncrease"});
    // Covers the final 0.04 s, in which the layer settles from -340 to -320.
    advance(0.05);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -kPageWidth);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"beforeIncrease", "after"}));

    layer->decreasePage();
    advance(0.2);
    // Going back overshoots on the other side, to 20 instead of 0.
    EXPECT_NEAR(layer->getPositionX(), kOvershoot, 0.01f);
    advance(0.1);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 0.f);
}

TEST_F(PagingLayerTest, OneTouchTurnsAtMostOnePageEvenWhenItReverses)
{
    build(2, 1);
    // Past -50 (next page), back past +50 of the start, and far on.
    swipe(200.f, 100.f, {140.f, 260.f, 400.f});
    // Time enough for three turns, so a wrongly queued second one would show.
    advance(kTurnTime * 3);
    EXPECT_EQ(layer->getPage(), 2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"beforeIncrease", "after"}));
    // The next touch may turn again.
    swipe(100.f, 100.f, {200.f});
    advance(kTurnTime + 0.02);
    EXPECT_EQ(layer->getPage(), 1);
}

TEST_F(PagingLayerTest, TurnsDuringTheAnimationAndBeyondTheBoundsAreRefused)
{
    build(2, 0);
    // Towards the previous page on the first page: nothing.
    layer->decreasePage();
    // A refused turn must not leave paging locked.
    EXPECT_TRUE(layer->getCanPaging());
    layer->increasePage();
    advance(0.1);
    // An arrow and a swipe while the slide runs.
    layer->increasePage();
    swipe(250.f, 100.f, {100.f});
    advance(kTurnTime);
    EXPECT_EQ(layer->getPage(), 1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"beforeIncrease", "after"}));
    layer->increasePage();
    advance(kTurnTime + 0.02);
    EXPECT_EQ(layer->getPage(), 2);
    layer->increasePage();
    EXPECT_TRUE(layer->getCanPaging());
    EXPECT_EQ(layer->getPage(), 2);
}

TEST_F(PagingLayerTest, ASinglePageTurnsNeitherWay)
{
    build(0, 0);
    swipe(250.f, 100.f, {100.f});
    swipe(100.f, 100.f, {250.f});
    layer->increasePage();
    layer->decreasePage();
    advance(kTurnTime);
    EXPECT_EQ(layer->getPage(), 0);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FLOAT_EQ(layer->getPositionX(), 0.f);
}

TEST_F(PagingLayerTest, GoToPageJumpsWithinTheBoundsOnly)
{
    build(2, 0);
    for (int bad : {3, -1}) {
        layer->goToPage(bad);
        EXPECT_EQ(layer->getPage(), 0);
        EXPECT_FLOAT_EQ(layer->getPositionX(), 0.f);
    }
    layer->goToPage(2);
    EXPECT_EQ(layer->getPage(), 2);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -2.f * kPageWidth);
    // A jump moves the layer at once and tells the delegate nothing, and that includes the jump
    // made in build().
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PagingLayerTest, ATapPressesItsButtonAndASwipeFromItPressesNothing)
{
    struct Case {
        const char* what;
        int startPage;
        std::vector<float> path; // x positions of the drag from the button (100)
        int page;
        std::vector<int> pressed;
    };
    // Crossing the threshold is what cancels the press, whether or not a page turns: 100 to 160 on
    // page 0 has nowhere to go, yet the button stays unpressed. Returning to 100 afterwards does
    // not revive it.
    const Case cases[] = {
        {"a tap", 1, {}, 1, {1}},
        {"a wobble under the threshold", 1, {120.f, 90.f, 100.f}, 1, {1}},
        {"a swipe to the next page", 1, {40.f}, 2, {}},
        {"a swipe back on the first page (turns nothing)", 0, {160.f}, 0, {}},
        {"a swipe that comes back onto the button", 1, {160.f, 100.f}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressed.clear();
        build(2, c.startPage);
        swipe(100.f, 240.f, c.path);
        advance(kTurnTime + 0.02);
        EXPECT_EQ(layer->getPage(), c.page);
        EXPECT_EQ(pressed, c.pressed);
    }
}

TEST_F(PagingLayerTest, ALockedButtonDoesNotStopASwipe)
{
    build(2, 0);
    auto* menu = dynamic_cast<SelectMenu*>(layer->getChildByTag(4));
    ASSERT_NE(menu, nullptr);
    dynamic_cast<engine::MenuItem*>(menu->getChildren().front())->setEnabled(false);
    // A move to the same x is a tap, which shows that the button really is locked before the swipe
    // is tried on it.
    swipe(100.f, 240.f, {100.f});
    EXPECT_TRUE(pressed.empty());
    swipe(100.f, 240.f, {30.f});
    advance(kTurnTime + 0.02);
    EXPECT_EQ(layer->getPage(), 1);
}

TEST_F(PagingLayerTest, ASecondFingerNeitherMovesTheStartNorTurnsAgain)
{
    build(2, 1);
    down(0, {100.f, 100.f});
    down(1, {200.f, 100.f});
    // Finger 0 hardly moves; measured from finger 1 it would be 99 points.
    move(0, {101.f, 100.f});
    EXPECT_EQ(layer->getPage(), 1);
    // Finger 1 travels 160 points here, but only the finger that began the touch can turn the
    // page.
    move(1, {40.f, 100.f});
    EXPECT_EQ(layer->getPage(), 1);
    move(0, {40.f, 100.f});
    EXPECT_EQ(layer->getPage(), 2);
    up(1, {40.f, 100.f});
    advance(kTurnTime + 0.02);
    // Still the same touch of finger 0: no second turn.
    move(0, {200.f, 100.f});
    // Finger 0 is now 100 points right of its start, enough to go back to page 1 if finger 1's
    // release had ended the touch.
    EXPECT_EQ(layer->getPage(), 2);
    up(0, {200.f, 100.f});
}

TEST_F(PagingLayerTest, ACancelledTouchLetsTheNextOneSwipe)
{
    build(2, 0);
    down(0, {250.f, 100.f});
    move(0, {150.f, 100.f});
    cancel(0, {150.f, 100.f});
    // The slide has to finish first, since a swipe during it would be refused for that reason and
    // say nothing about the cancel.
    advance(kTurnTime + 0.02);
    EXPECT_EQ(layer->getPage(), 1);
    swipe(250.f, 100.f, {150.f});
    advance(kTurnTime + 0.02);
    EXPECT_EQ(layer->getPage(), 2);
}

} // namespace
