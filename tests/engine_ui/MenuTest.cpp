/*
 * Checks how a menu turns touches into button presses, by sending touches through the fixture's
 * helpers and watching button state and callbacks. A press selects the button under the finger, a
 * move shifts or drops the selection, and a release activates whatever is selected then. Callbacks
 * append to one list and a listener beneath the menu to another, which shows who received each
 * touch. Further tests cover layout, removal from within a callback, a subclass that cancels
 * releases, toggle buttons and the scene dump.
 */
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "engine/input/SingleTouchListener.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/SceneDump.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ToggleButton.h"
#include "tests/engine_ui/UiTestSupport.h"

namespace engine::test {
namespace {

// Two 100 x 40 buttons stacked with 10 points between them, on a menu at the
// window centre (160, 240): A spans y 245..285, B spans y 195..235.
class MenuTest : public UiTest {
protected:
    // The menu goes in at order 1, above the node at order 0 that listenBelow adds, so it is
    // offered each touch first.
    void SetUp() override
    {
        UiTest::SetUp();
        a = button("A");
        b = button("B");
        menu = Menu::createWithItems({a, b});
        menu->alignItemsVertically(10.f);
        scene->addChild(menu, 1);
    }

    ImageButton* button(const std::string& name)
    {
        Node* normal = image({100, 40});
        Node* pressed = image({100, 40});
        // The name is captured by value because the callback runs long after this function has
        // returned.
        return ImageButton::create(normal, pressed, [this, name](MenuItem*) { activated.push_back(name); });
    }

    // Records whether a listener below the menu sees each phase.
    void listenBelow()
    {
        Node* floor = Node::create();
        scene->addChild(floor, 0);
        auto* l = SingleTouchListener::create();
        // Returning true claims the touch. Without that the listener would not be sent the end of
        // it, and the tests count both phases.
        l->onTouchBegan = [this](Touch*, Event*) {
            below.push_back("began");
            return true;
        };
        l->onTouchEnded = [this](Touch*, Event*) { below.push_back("ended"); };
        director().getTouchDispatcher()->addListener(l, floor);
    }

    // The middle of A in window coordinates: the menu's 240 plus A's 25. B lies as far below the
    // centre, at 215, and the third point is clear of both, as the buttons reach from x 110 to
    // 210.
    static constexpr Vec2 onA{160, 265};
    static constexpr Vec2 onB{160, 215};
    static constexpr Vec2 offAll{300, 400};

    ImageButton* a = nullptr;
    ImageButton* b = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> activated;
    std::vector<std::string> below;
};

TEST_F(MenuTest, SitsAtTheWindowCentreWithItemsStacked)
{
    EXPECT_EQ(menu->getContentSize(), Size(320, 480));
    EXPECT_EQ(menu->getPosition(), Vec2(160, 240));
    // Two heights of 40 and the gap of 10 make 90, so the stack runs from 45 down to -45 around
    // the menu's origin. A fills 45 to 5 and so has its middle at 25.
    EXPECT_EQ(a->getPosition(), Vec2(0, 25));
    EXPECT_EQ(b->getPosition(), Vec2(0, -25));
    // The box is in the menu's coordinates, not the window's: 25 less half the height of 40 gives
    // 5.
    EXPECT_EQ(a->getBoundingBox(), Rect(-50, 5, 100, 40));
}

TEST_F(MenuTest, PressShowsThePressedImageAndReleaseActivates)
{
    down(1, onA);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getPressedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    EXPECT_EQ(menu->getSelectedItem(), a);
    up(1, onA);
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_FALSE(a->getPressedImage()->isVisible());
}

TEST_F(MenuTest, DragOffAndReleaseActivatesNothing)
{
    down(1, onA);
    move(1, offAll);
    EXPECT_FALSE(a->isSelected());
    // Leaving the button clears the selection but not the menu's hold on the touch, which is why
    // dragging back in the next test can select it again.
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    up(1, offAll);
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, DragBackOntoTheButtonActivatesIt)
{
    down(1, onA);
    move(1, offAll);
    move(1, onA);
    EXPECT_TRUE(a->isSelected());
    up(1, onA);
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
}

TEST_F(MenuTest, PressFollowsTheFingerFromButtonToButton)
{
    down(1, onA);
    move(1, onB);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    up(1, onB);
    EXPECT_EQ(activated, std::vector<std::string>{"B"});
}

TEST_F(MenuTest, CancelUnselectsWithoutActivating)
{
    down(1, onA);
    // The finger is still on the button here, so it is the cancel itself, not the position, that
    // keeps the callback from running.
    cancel(1, onA);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(activated.empty());
    // The menu takes the next touch as usual.
    down(2, onB);
    up(2, onB);
    EXPECT_EQ(activated, std::vector<std::string>{"B"});
}

TEST_F(MenuTest, DisabledButtonsHiddenOrDisabledMenusClaimNothing)
{
    listenBelow();
    a->setEnabled(false);
    down(1, onA);
    up(1, onA);
    // Each obstacle is lifted before the next is set, so every touch is turned away for one reason
    // alone.
    a->setEnabled(true);
    menu->setEnabled(false);
    down(2, onA);
    up(2, onA);
    menu->setEnabled(true);
    scene->setVisible(false); // a hidden parent hides the menu too
    down(3, onA);
    up(3, onA);
    EXPECT_TRUE(activated.empty());
    // Three touches with a began and an ended each make 6.
    EXPECT_EQ(below.size(), 6u) << "every touch went on to the listener below";
}

TEST_F(MenuTest, ClaimedTouchesAreSwallowedUnlessToldNot)
{
    listenBelow();
    down(1, onA);
    up(1, onA);
    EXPECT_TRUE(below.empty());
    down(2, offAll); // off every button: not claimed, so not swallowed
    up(2, offAll);
    EXPECT_EQ(below, (std::vector<std::string>{"began", "ended"}));

    below.clear();
    // The menu still claims the touch and activates B, but the listener below now hears of it as
    // well.
    menu->setSwallowTouches(false);
    down(3, onB);
    up(3, onB);
    EXPECT_EQ(below, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(activated, (std::vector<std::string>{"A", "B"}));
}

TEST_F(MenuTest, ButtonWithoutPressedImageShowsItsNormalOne)
{
    Node* normal = image({50, 50});
    Node* disabled = image({50, 50});
    // A null pressed image is allowed. Selecting the button then has to leave the normal image
    // showing, or the button would vanish while held.
    ImageButton* plain = ImageButton::create(normal, nullptr, disabled);
    plain->selected();
    EXPECT_TRUE(normal->isVisible());
    plain->unselected();
    plain->setEnabled(false);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());
    plain->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu)
{
    // The callback runs while the menu is still handling the release, so the menu and its item
    // have to outlive their own removal until that call returns.
    a->setCallback([this](MenuItem* item) {
        activated.push_back(item == a ? "A" : "?");
        menu->removeFromParent(); // a window closing itself from its button
    });
    down(1, onA);
    up(1, onA);
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A second touch at the same spot shows that the removed menu no longer listens.
    down(2, onA);
    up(2, onA);
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, AlignsHorizontallyCentredOnItsOrigin)
{
    Menu* row = Menu::createWithItems({ImageButton::create(image({30, 10})),
                                       ImageButton::create(image({50, 20}))});
    // Scaling doubles the width from 50 to 100, and the layout has to count the scaled width.
    row->getChildren()[1]->setScale(2.f);
    row->alignItemsHorizontally(10.f);
    // 30 + 10 + 100 = 140 wide: from -70 to 70.
    EXPECT_EQ(row->getChildren()[0]->getPosition(), Vec2(-55, 0));
    // From the left edge at -70, the first item takes 30 and the gap 10, so the second starts at
    // -30 and has its middle 50 further on, at 20. The first one's middle is -70 + 15 = -55.
    EXPECT_EQ(row->getChildren()[1]->getPosition(), Vec2(20, 0));
}

// The paging menu's pattern: a subclass that turns a release into a cancel
// when the page moved during the touch.
class MovingMenu : public Menu {
public:
    static MovingMenu* create(const std::vector<MenuItem*>& items)
    {
        auto* m = new MovingMenu();
        return autoreleased(m, m->initWithItems(items));
    }
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        // Cleared at the start of each touch, so a page that moved during one touch does not
        // cancel the next.
        moving = false;
        return Menu::onTouchBegan(touch, event);
    }
    void onTouchEnded(Touch* touch, Event* event) override
    {
        // The base class gets exactly one of the two endings. Calling neither would leave the
        // button selected.
        if (moving) {
            Menu::onTouchCancelled(touch, event);
        } else {
            Menu::onTouchEnded(touch, event);
        }
    }
    bool moving = false;
};

TEST_F(MenuTest, SubclassCanTurnAReleaseIntoACancel)
{
    // Takes the fixture's own menu away, so that the subclass is the one menu offered the touches.
    menu->removeFromParent();
    ImageButton* c = button("C");
    MovingMenu* paging = MovingMenu::create({c});
    scene->addChild(paging);
    down(1, {160, 240});
    // Has to be set between the press and the release, because onTouchBegan clears it.
    paging->moving = true;
    up(1, {160, 240});
    EXPECT_TRUE(activated.empty());
    EXPECT_FALSE(c->isSelected());
    // The flag is still true from the last touch, so this activates C only because the new press
    // resets it.
    down(2, {160, 240});
    up(2, {160, 240});
    EXPECT_EQ(activated, std::vector<std::string>{"C"});
}

// --- toggle -------------------------------------------------------------------------

TEST_F(MenuTest, ToggleSwitchesItsIndexBeforeTheCallback)
{
    menu->removeFromParent();
    std::vector<std::size_t> seen;
    MenuItem* looks[3] = {ImageButton::create(image({40, 40})), ImageButton::create(image({40, 40})),
                          ImageButton::create(image({40, 40}))};
    // The callback reads the index while it runs, so it records whether the switch has been made
    // by then. It captures the local list by reference, which holds because the touches are all
    // sent within this test.
    ToggleButton* toggle = ToggleButton::create(
        [&](MenuItem* item) { seen.push_back(static_cast<ToggleButton*>(item)->getSelectedIndex()); },
        {looks[0], looks[1], looks[2]});
    scene->addChild(Menu::createWithItems({toggle}));
    EXPECT_EQ(toggle->getContentSize(), Size(40, 40));
    for (int i = 0; i < 4; ++i) {
        down(i, {160, 240});
        up(i, {160, 240});
    }
    // Four taps on three looks starting from 0 go to 1 and 2, wrap round to 0 and end on 1, so the
    // second look is the visible one.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 0, 1}));
    EXPECT_TRUE(looks[1]->isVisible());
    EXPECT_FALSE(looks[0]->isVisible());
    EXPECT_FALSE(looks[2]->isVisible());

    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedItem(), looks[0]);
    EXPECT_TRUE(looks[0]->isVisible());
    // Valid indexes are 0 to 2. One past the end is logged and ignored, leaving the index at 0.
    toggle->setSelectedIndex(3);
    EXPECT_TRUE(logged("index 3"));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

// --- the scene dump ------------------------------------------------------------------

TEST_F(MenuTest, TheDumpShowsEachButtonsState)
{
    Node* disabledLook = image({100, 40});
    ImageButton* c = ImageButton::create(image({100, 40}), image({100, 40}), disabledLook);
    MenuItem* looks[2] = {ImageButton::create(image({40, 40})), ImageButton::create(image({40, 40}))};
    ToggleButton* toggle = ToggleButton::create({}, {looks[0], looks[1]});
    // The last argument is the tag, under which the dump is looked up below: 3 for this button and
    // 4 for the toggle.
    menu->addChild(c, 2, 3);
    menu->addChild(toggle, 3, 4);
    a->setTag(1);
    b->setTag(2);
    // The dumped button of each tag.
    const auto dumped = [this] {
        const auto tree = nlohmann::json::parse(SceneDump::toJson(menu));
        std::map<int, nlohmann::json> byTag;
        // Keyed by tag so that the checks do not depend on the order in which the dump lists the
        // children.
        for (const auto& item : tree["children"]) byTag[item["tag"].get<int>()] = item;
        return byTag;
    };
    const auto state = [](const nlohmann::json& button) {
        // Joins the three fields into one string to compare, such as "true true pressed". A button
        // whose dump has no image field gives "-" in its place.
        return button["enabled"].dump() + " " + button["pressed"].dump() + " " + button.value("image", "-");
    };

    // The touch is held down while the dump is taken, as the pressed state would be gone after the
    // release.
    down(0, onA);
    b->setEnabled(false);
    c->setEnabled(false);
    toggle->setSelectedIndex(1);
    auto buttons = dumped();
    EXPECT_EQ(state(buttons[1]), "true true pressed");
    EXPECT_EQ(state(buttons[2]), "false false normal") << "no disabled picture: the normal one shows";
    EXPECT_EQ(state(buttons[3]), "false false disabled");
    EXPECT_EQ(buttons[4]["class"], "ToggleButton");
    EXPECT_EQ(buttons[4]["index"], 1);

    up(0, onA);
    menu->setEnabled(false);
    buttons = dumped();
    // The button's own flag stays true although its menu is disabled. The menu's state is reported
    // on the menu itself, as the next line checks.
    EXPECT_EQ(state(buttons[1]), "true false normal");
    EXPECT_EQ(nlohmann::json::parse(SceneDump::toJson(menu))["enabled"], false);
}

TEST_F(MenuTest, ItemsAreFoundByTag)
{
    a->setTag(9);
    b->setTag(10);
    EXPECT_EQ(menu->getChildByTag(10), b);
    // A tag that no item carries gives null rather than some other item.
    EXPECT_EQ(menu->getChildByTag(11), nullptr);
}

} // namespace
} // namespace engine::test
