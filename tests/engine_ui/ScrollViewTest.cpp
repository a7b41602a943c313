/*
 * Drives a scroll view through the director, much as a running app would: the fixture's touch
 * helpers send fingers in, and the tests read back the offset, the drag flags, the delegate calls
 * and the draw list. The view sits in a live scene, since both touches and drawing reach it from
 * there. One test swaps in a subclass that overrides the four touch handlers and works on the
 * touch state kept by the base class. Offsets are zero or negative, because scrolling moves the
 * container down and left under a fixed window.
 */
#include <gtest/gtest.h>

#include "engine/input/SingleTouchListener.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine_ui/UiTestSupport.h"

namespace engine::test {
namespace {

// A 100 x 100 view at (50, 50) over 300 x 300 of content, bounce off.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override
    {
        // Must run first: it makes the scene that the view is added to below.
        UiTest::SetUp();
        view = ScrollView::create({100, 100});
        view->setPosition(50, 50);
        // Content of 300 in a view of 100 leaves offsets from -200 to 0 on each axis.
        view->setContentSize({300, 300});
        view->setBounceable(false);
        view->setTouchEnabled(true);
        // Order 1 puts the view above the floor node that the touch test adds at order 0.
        scene->addChild(view, 1);
    }

    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ViewAndContentSizesAreKeptApart)
{
    EXPECT_EQ(view->getViewSize(), Size(100, 100));
    // The view answers with its own window size here, although SetUp passed 300 x 300 to
    // setContentSize; that size went to the container.
    EXPECT_EQ(view->getContentSize(), Size(100, 100));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(300, 300));
    EXPECT_EQ(view->getContentSizeOfContainer(), Size(300, 300));
    EXPECT_EQ(view->getViewRect(), Rect(50, 50, 100, 100));
    EXPECT_EQ(view->getContainer()->getParent(), view);
}

TEST_F(ScrollViewTest, OffsetIsClampedToViewMinusContentWhenBounceIsOff)
{
    // Each axis is clamped by itself to -200 .. 0, as 100 - 300 = -200. Asking for (-250, 10)
    // therefore gives (-200, 0): x is raised to the minimum and y is lowered to the maximum.
    const struct {
        Vec2 asked, expected;
    } cases[] = {
        {{-100, -100}, {-100, -100}}, {{-250, 10}, {-200, 0}}, {{50, -50}, {0, -50}},
        {{-200, -200}, {-200, -200}}, {{0, 0}, {0, 0}},        {{-201, -300.5f}, {-200, -200}},
    };
    for (const auto& c : cases) {
        view->setContentOffset(c.asked, false);
        EXPECT_EQ(view->getContentOffset(), c.expected) << c.asked.x << "," << c.asked.y;
    }
    EXPECT_EQ(view->minContainerOffset(), Vec2(-200, -200));
    view->setBounceable(true);
    view->setContentOffset({-250, 10});
    EXPECT_EQ(view->getContentOffset(), Vec2(-250, 10)) << "bounce on: not clamped";
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsSlide)
{
    view->setContentOffset({-100, -50}, true);
    // No frame has run yet, so an animated offset must still read as the start.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    // The slide has to be over within these twelve frames.
    frames(12);
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -50));
}

TEST_F(ScrollViewTest, DragMovesTheContentAlongTheDirection)
{
    // The finger goes from (100, 100) to (110, 105), a total of (10, 5). From (-100, -100) that
    // gives (-90, -95) when both axes are free, and a locked axis stays at -100.
    const struct {
        ScrollDirection direction;
        Vec2 expected;
    } cases[] = {{ScrollDirection::Both, {-90, -95}},
                 {ScrollDirection::Horizontal, {-90, -100}},
                 {ScrollDirection::Vertical, {-100, -95}},
                 {ScrollDirection::None, {-100, -100}}};
    int id = 0;
    for (const auto& c : cases) {
        // Starts in the middle of the range, so that clamping with bounce off cannot hide or
        // shorten a move.
        view->setContentOffset({-100, -100});
        view->setDirection(c.direction);
        ++id;
        down(id, {100, 100});
        EXPECT_TRUE(view->isDragging());
        move(id, {104, 102});
        move(id, {110, 105});
        // Holds for direction None too: the touch counts as moved even when the content may not
        // follow.
        EXPECT_TRUE(view->isTouchMoved());
        up(id, {110, 105});
        EXPECT_EQ(view->getContentOffset(), c.expected) << static_cast<int>(c.direction);
        EXPECT_FALSE(view->isDragging());
        EXPECT_FALSE(view->isTouchMoved());
    }
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWithTouchOffAreNotClaimed)
{
    std::vector<std::string> below;
    Node* floor = Node::create();
    scene->addChild(floor, 0);
    auto* l = SingleTouchListener::create();
    // Records the touches that get down to the floor node, and declines each of them by returning
    // false.
    l->onTouchBegan = [&](Touch*, Event*) {
        below.push_back("began");
        return false;
    };
    director().getTouchDispatcher()->addListener(l, floor);

    // The view covers 50 to 150 on both axes, so (10, 10) misses it and (100, 100) is its middle.
    down(1, {10, 10}); // outside
    EXPECT_FALSE(view->isDragging());
    up(1, {10, 10});
    down(2, {100, 100}); // inside: claimed, but not swallowed
    EXPECT_TRUE(view->isDragging());
    up(2, {100, 100});
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isTouchEnabled());
    down(3, {100, 100});
    EXPECT_FALSE(view->isDragging());
    up(3, {100, 100});
    // One for each touch: the one outside, the one the view claimed without swallowing, and the
    // one with touch off.
    EXPECT_EQ(below.size(), 3u);
}

struct CountingDelegate : ScrollViewDelegate {
    int scrolled = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
};

TEST_F(ScrollViewTest, DelegateHearsOfEveryScroll)
{
    CountingDelegate delegate;
    view->setDelegate(&delegate);
    view->setContentOffset({-10, -10});
    view->setDirection(ScrollDirection::Both);
    down(1, {100, 100});
    move(1, {101, 100});
    up(1, {101, 100});
    // One call for the direct offset and one for the move by a point; putting the finger down and
    // lifting it add none.
    EXPECT_EQ(delegate.scrolled, 2);
    ScrollViewDelegate plain; // the default bodies do nothing
    plain.scrollViewDidScroll(view);
    plain.scrollViewDidZoom(view);
    // The delegate lives on this stack frame but the view belongs to the fixture's scene, so it is
    // detached before it goes out of scope.
    view->setDelegate(nullptr);
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheView)
{
    // Content that draws (an empty view draws nothing, clip included).
    view->getContainer()->addChild(ColorLayer::create(Color4B{10, 20, 30, 255}, 300, 300));
    director().buildDrawList();
    const std::vector<DrawCommand>& drawn = director().getDrawList().commands();
    // An ASSERT, because the indexing below needs all three commands to be there.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, DrawCommand::Kind::PushClip);
    // The clip is the view's 100 x 100 window at its place in the scene, not the 300 x 300 of the
    // content.
    EXPECT_EQ(drawn[0].target, Rect(50, 50, 100, 100));
    EXPECT_EQ(drawn[1].kind, DrawCommand::Kind::SolidRect);
    EXPECT_EQ(drawn[2].kind, DrawCommand::Kind::PopClip);
}

TEST_F(ScrollViewTest, SecondFingerStopsTheDragUntilAllAreLifted)
{
    view->setDirection(ScrollDirection::Both);
    view->setContentOffset({-100, -100});
    down(1, {100, 100});
    down(2, {120, 120});
    EXPECT_FALSE(view->isDragging());
    // Were the drag still on, this move by (10, 10) would take the offset to (-90, -90).
    move(1, {110, 110});
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, -100));
    up(2, {120, 120});
    EXPECT_FALSE(view->isDragging()) << "stays still until every finger is up";
    up(1, {110, 110});
    down(3, {100, 100});
    EXPECT_TRUE(view->isDragging());
    // A cancelled touch must end the drag just as a lifted one does.
    cancel(3, {100, 100});
    EXPECT_FALSE(view->isDragging());
}

// A subclass that replaces the handlers wholesale, using the view's held
// touches and flags, as the game's slide overlay does.
class ReplacingView : public ScrollView {
public:
    static ReplacingView* create()
    {
        auto* v = new ReplacingView();
        return autoreleased(v, v->initWithViewSize({100, 100}));
    }
    bool onTouchBegan(Touch* touch, Event*) override
    {
        if (!getViewRect().containsPoint(touch->getLocation())) return false;
        holdTouch(touch);
        // The start point is stored once and not updated by later moves, so each entry in moves is
        // the whole distance from the start, not the last step.
        setTouchPoint(convertToNodeSpace(touch->getLocation()));
        setDragging(true);
        return true;
    }
    void onTouchMoved(Touch* touch, Event*) override
    {
        // Skips touches that onTouchBegan turned down and so never held.
        if (!isHolding(touch)) return;
        moves.push_back(convertToNodeSpace(touch->getLocation()) - getTouchPoint());
        setTouchMoved(true);
    }
    void onTouchEnded(Touch* touch, Event*) override { releaseTouch(touch); }
    void onTouchCancelled(Touch* touch, Event*) override { releaseTouch(touch); }
    std::size_t held() const { return getHeldTouches().size(); }
    std::vector<Vec2> moves;
};

TEST_F(ScrollViewTest, SubclassCanReplaceTheTouchHandling)
{
    // Takes the standard view out, leaving the replacement as the only scroll view in the scene.
    view->removeFromParent();
    ReplacingView* v = ReplacingView::create();
    ASSERT_NE(v, nullptr);
    v->setTouchEnabled(true);
    scene->addChild(v);
    down(1, {10, 10});
    EXPECT_EQ(v->held(), 1u);
    // From (10, 10) to (13, 14) is the (3, 4) expected below.
    move(1, {13, 14});
    EXPECT_EQ(v->moves, std::vector<Vec2>{Vec2(3, 4)});
    EXPECT_TRUE(v->isTouchMoved());
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0)) << "the standard drag did not run";
    down(2, {20, 20});
    EXPECT_EQ(v->held(), 2u);
    v->removeFromParent(); // leaving lets the held touches go (the fixture checks for leaks)
    up(1, {13, 14});
    up(2, {20, 20});
}

} // namespace
} // namespace engine::test
