// The modal base and the message window: what it blocks, how it opens, how
// its button closes it, through the engine's real touch dispatch.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/KeyListener.h"
#include "engine/resources/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TextLabel.h"
#include "screens/AlertDelegate.h"
#include "screens/AlertLayer.h"
#include "tests/engine_input/TouchRecorder.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

// Notes, when told, whether the window was still a child of its owner.
class RecordingOwner : public AlertDelegate {
public:
    virtual ~RecordingOwner() = default;
    void alertClosedCallback() override
    {
        ++closes;
        // A window that has already been detached has no parent, so a true value here proves the
        // owner was told before the removal and not after it.
        stillShown = window && window->getParent() != nullptr;
    }
    // Set by the test after the window is made, because the window needs its delegate first; while
    // it is null, stillShown stays false.
    engine::Node* window = nullptr;
    int closes = 0;
    bool stillShown = false;
};

class AlertLayerTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // A fatal failure in SetUp skips the test body, so no window is ever built without these
        // frames loaded.
        ASSERT_TRUE(engine::FrameCache::getInstance()->addFramesWithFile("ending_gameimage.plist"));
        scene = engine::Scene::create();
        below = engine::Layer::create();
        scene->addChild(below, 0);
        // One listener of each kind sits on the layer under the window, so an empty take() shows
        // that neither way of receiving touches got through.
        recorder.single("below", below);
        recorder.multi("belowMulti", below);
        // The scene has to be running before show() adds a window, since the tests expect the
        // opening to start on being added.
        runScene(scene);
    }

    // A window added to the running scene as the clear screen adds it.
    AlertLayer* show(const std::string& message, AlertDelegate* delegate = nullptr)
    {
        AlertLayer* alert = AlertLayer::create(message, "OK");
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value; the null goes back to the caller instead.
        EXPECT_NE(alert, nullptr);
        if (!alert) return nullptr;
        alert->setDelegate(delegate);
        alert->setPosition(0.f, 0.f);
        // Order 5 puts the window above the layer at 0. Tag 5 lets a test ask the scene whether
        // the window is still there without using a pointer that may have died with it.
        scene->addChild(alert, 5, 5);
        return alert;
    }

    static engine::Sprite* frameOf(AlertLayer* alert)
    {
        return dynamic_cast<engine::Sprite*>(alert->getChildByTag(AlertLayer::kTagFrame));
    }
    // The label hangs on the frame, not on the window itself, so it scales with the frame as that
    // opens.
    static engine::TextLabel* messageOf(AlertLayer* alert)
    {
        return dynamic_cast<engine::TextLabel*>(frameOf(alert)->getChildByTag(AlertLayer::kTagMessage));
    }
    static engine::MenuItem* buttonOf(AlertLayer* alert)
    {
        auto* menu = frameOf(alert)->getChildByTag(AlertLayer::kTagMenu);
        // Takes the menu's first child as the button, so the menu must hold at least one item; a
        // missing menu gives null.
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildren().front()) : nullptr;
    }
    // Both halves go through the touch dispatch with finger 0 and no time passes between them, so
    // a caller must advance the clock itself to see what the tap leads to.
    void tap(engine::Vec2 p)
    {
        down(0, p);
        up(0, p);
    }

    engine::Scene* scene = nullptr;
    engine::Layer* below = nullptr;
    engine::test::TouchRecorder recorder;
};

TEST_F(AlertLayerTest, TheWindowIsBuiltShutAndOpensWhenAdded)
{
    AlertLayer* alert = show("Normal mode is open!");
    ASSERT_NE(alert, nullptr);
    auto* backdrop = dynamic_cast<engine::ColorLayer*>(alert->getChildByTag(AlertLayer::kTagBackdrop));
    engine::Sprite* frame = frameOf(alert);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(backdrop->getLocalZOrder(), 0);
    EXPECT_EQ(frame->getLocalZOrder(), 1);
    EXPECT_EQ(frame->getSpriteFrameName(), "ending_frame.png");
    EXPECT_EQ(backdrop->getContentSize(), engine::Director::getInstance()->getWinSize());
    // The middle of a 320 by 480 window.
    EXPECT_EQ(frame->getPosition(), (engine::Vec2{160.f, 240.f}));

    engine::TextLabel* message = messageOf(alert);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getColor(), (engine::Color3B{26, 86, 164}));
    EXPECT_EQ(message->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(message->getFontSize(), 18.f);
    auto* menu = dynamic_cast<engine::Menu*>(frame->getChildByTag(AlertLayer::kTagMenu));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 3);
    engine::MenuItem* button = buttonOf(alert);
    ASSERT_NE(button, nullptr);
    const engine::Size f = frame->getContentSize();
    // In the frame's own coordinates: centred across, and one button height up from the bottom
    // edge.
    EXPECT_EQ(menu->getPosition(), (engine::Vec2{f.width * 0.5f, button->getContentSize().height}));

    // Added to a running scene, the window starts opening at once.
    EXPECT_EQ(backdrop->getOpacity(), 0);
    EXPECT_FLOAT_EQ(frame->getScale(), 0.f);
    // The frame overshoots to about 1.1 at 0.2 s and settles at exactly 1 by 0.3 s, which is why
    // other tests wait 0.3 s for an open window.
    advance(0.2);
    EXPECT_NEAR(frame->getScale(), 1.1f, 0.01f);
    advance(0.1);
    // 102 is 40 percent of 255, so the screen below stays visible through the backdrop.
    EXPECT_EQ(backdrop->getOpacity(), 102);
    EXPECT_FLOAT_EQ(frame->getScale(), 1.f);
}

TEST_F(AlertLayerTest, TheMessageKeepsTo95PercentOfTheFrameAndItsTopAt85Percent)
{
    struct Case {
        const char* name;
        std::string message;
        // Whether the text is too wide at its natural size, so that the label must be scaled down
        // to fit.
        bool shrunk;
    };
    const Case cases[] = {
        {"short", "OK?", false},
        {"wider than the frame", std::string(60, 'W'), true},
        {"two lines", "Complete\nthis mode !!", false},
        {"Japanese", "このモードをクリアしました！", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Never added to a scene, so only the layout made by create() is measured.
        AlertLayer* alert = AlertLayer::create(c.message, "OK");
        ASSERT_NE(alert, nullptr);
        const engine::Size f = frameOf(alert)->getContentSize();
        engine::TextLabel* label = messageOf(alert);
        ASSERT_NE(label, nullptr);
        const engine::Size size = label->getContentSize();
        // An empty label would make the checks below say nothing about the text, so a font without
        // glyphs stops the test here.
        ASSERT_GT(size.width, 0.f) << "the system font gave an empty label";
        if (c.shrunk) {
            // The content size is unscaled, so the width on view is size times scale: for a frame
            // 200 wide it must come to 190.
            EXPECT_NEAR(size.width * label->getScale(), f.width * 0.95f, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(label->getScale(), 1.f);
        }
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextAlignment::Center);
        EXPECT_FLOAT_EQ(label->getPositionX(), f.width * 0.5f);
        // The position is the label's middle, so its top is half the scaled height above that.
        // Holding the top fixed makes a second line grow downwards, not up out of the frame.
        const float top = label->getPositionY() + size.height * label->getScaleY() * 0.5f;
        EXPECT_NEAR(top, f.height * 0.85f, 0.01f);
    }
    // None of these windows got a parent, so the pool is drained here to let them go before the
    // test ends.
    drainPool();
}

TEST_F(AlertLayerTest, ATouchOutsideTheButtonReachesNothingBelow)
{
    AlertLayer* alert = show("Hello");
    // The window must be fully open, or the points taken from the frame and the button would still
    // be moving.
    advance(0.3);
    // A corner, a point near the top edge and the middle of the frame: the window must swallow
    // touches on its frame as well as around it.
    for (engine::Vec2 p : {engine::Vec2{5.f, 5.f}, engine::Vec2{160.f, 470.f}, centreOf(frameOf(alert))}) {
        tap(p);
        EXPECT_TRUE(recorder.take().empty()) << "at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(alert->getParent(), scene) << "only its button closes the window";
    // Once it is gone the screen below gets its touches again.
    tap(centreOf(buttonOf(alert)));
    // Longer than the 0.125 s a press takes, so the window has gone by the next line.
    advance(0.2);
    EXPECT_EQ(scene->getChildByTag(5), nullptr);
    // Throws away whatever the closing tap left, so that the comparison below covers the next tap
    // alone.
    recorder.take();
    tap({5.f, 5.f});
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"below began 0", "belowMulti began 0", "below ended 0", "belowMulti ended 0"}));
}

// Keys stop at the window too: the screen beneath gets none while it is
// open, and gets them again once it has gone.
// Every key stops at the window, those it has no use for too: an Escape
// there would otherwise end the run on the desktop.
TEST_F(AlertLayerTest, KeysReachNothingBelowWhileTheWindowIsOpen)
{
    std::vector<std::string> belowKeys;
    auto* keys = engine::KeyListener::create();
    keys->onKeyPressed = [&](const engine::KeyEvent& k) {
        belowKeys.push_back(engine::KeyEvent::nameOf(k.getKey()));
        // Returning true claims the key, so once the window has gone this listener is what makes
        // dispatchKey report it as used.
        return true;
    };
    engine::Director::getInstance()->getKeyDispatcher()->addListener(keys, below);
    const engine::KeyEvent left(engine::KeyCode::Left, engine::KeyAction::Pressed);
    // The last two arguments are shift and held: this is the keyboard's repeat, not a fresh press.
    const engine::KeyEvent heldEscape(engine::KeyCode::Escape, engine::KeyAction::Pressed, false, true);
    AlertLayer* alert = show("Hello");
    advance(0.3);
    EXPECT_TRUE(engine::Director::getInstance()->dispatchKey(left)) << "kept by the window";
    EXPECT_TRUE(engine::Director::getInstance()->dispatchKey(heldEscape)) << "a held Escape presses nothing";
    // Waits well past the 0.125 s of a press, so a close wrongly started by the held key would
    // have finished and shown up here.
    advance(0.3);
    EXPECT_EQ(alert->getParent(), scene);
    EXPECT_TRUE(belowKeys.empty());
    alert->removeFromParentAndCleanup(true);
    EXPECT_TRUE(engine::Director::getInstance()->dispatchKey(left));
    // Exactly one entry: the key sent while the window was open is not delivered late.
    EXPECT_EQ(belowKeys, (std::vector<std::string>{"left"}));
}

TEST_F(AlertLayerTest, TheButtonTellsTheOwnerWhileShownThenTheWindowGoes)
{
    struct Case {
        const char* name;
        double openFor;  // seconds of the opening before the press
        bool withOwner;
        int presses;
        std::optional<engine::KeyCode> key = {}; // pressed by this key, else tapped
    };
    const Case cases[] = {
        {"open", 0.3, true, 1},
        {"still opening", 0.1, true, 1},
        {"pressed twice", 0.3, true, 2},
        {"no owner", 0.3, false, 1},
        // On the desktop the one button is Enter, Space and Escape too.
        {"by Enter", 0.3, true, 1, engine::KeyCode::Enter},
        {"by Space while still opening", 0.1, true, 1, engine::KeyCode::Space},
        {"by Escape twice", 0.3, true, 2, engine::KeyCode::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh owner for each case, so the counts start at zero.
        RecordingOwner owner;
        AlertLayer* alert = show("Message", c.withOwner ? &owner : nullptr);
        owner.window = alert;
        advance(c.openFor);
        engine::MenuItem* button = buttonOf(alert);
        // The button's centre is worked out anew for each tap, since the frame's scale moves it
        // while the window is still opening.
        for (int i = 0; i < c.presses; ++i) {
            if (c.key)
                EXPECT_TRUE(engine::Director::getInstance()->dispatchKey(
                    engine::KeyEvent(*c.key, engine::KeyAction::Pressed)));
            else
                tap(centreOf(button));
            advance(1.0 / 60.0);
        }
        EXPECT_TRUE(button->isEnabled());
        // Brings the time since the first press to 0.1 s however many presses there were: 1/60 +
        // 5/60 for one, 2/60 + 4/60 for two.
        advance(0.1 - c.presses / 60.0);
        EXPECT_EQ(alert->getParent(), scene) << "the press takes 0.125 s";
        EXPECT_EQ(owner.closes, 0);
        // Now 0.133 s after the first press. A second press that restarted the 0.125 s would end
        // only at about 0.142 s, so this also shows that it does not delay the close.
        advance(1.0 / 30.0);
        EXPECT_EQ(scene->getChildByTag(5), nullptr);
        EXPECT_EQ(owner.closes, c.withOwner ? 1 : 0);
        EXPECT_EQ(owner.stillShown, c.withOwner);
        // Leaves time for a second press to cause a second call, if it were going to.
        advance(0.2);
        EXPECT_EQ(owner.closes, c.withOwner ? 1 : 0) << "told once";
        EXPECT_TRUE(recorder.take().empty());
    }
}

} // namespace
