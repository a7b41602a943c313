// Keys reach the running scene's key listeners as touches reach touch
// listeners: front-most first, never a paused node or one off the running
// scene, nothing during a fade; a used key, or a swallowing listener (a
// window over the screen), keeps the key from everyone behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/KeyListener.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Layer.h"
#include "tests/engine_scene/SceneTestSupport.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

const KeyEvent kEscape(KeyCode::Escape, KeyAction::Pressed);

class KeyDispatchTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        scene = Scene::create();
        show(scene);
    }
    KeyDispatcher& keys() { return *director().getKeyDispatcher(); }
    Node* child(Node* parent, int z)
    {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // A listener named `name` on `node` that notes each key and uses it
    // when `uses` says so.
    KeyListener* listen(const std::string& name, Node* node, bool uses = false, bool swallows = false)
    {
        auto* l = KeyListener::create();
        l->setSwallowKeys(swallows);
        l->onKeyPressed = [this, name, uses](const KeyEvent& k) {
            journal.push_back(name + " " + KeyEvent::nameOf(k.getKey()));
            return uses;
        };
        l->onKeyReleased = [this, name](const KeyEvent& k) {
            journal.push_back(name + " released " + KeyEvent::nameOf(k.getKey()));
            return false;
        };
        keys().addListener(l, node);
        return l;
    }
    Journal take() { return std::exchange(journal, {}); }

    Scene* scene = nullptr;
    Journal journal;
};

TEST_F(KeyDispatchTest, FrontMostFirstUntilOneUsesIt)
{
    Node* back = child(scene, 1);
    Node* front = child(scene, 2);
    listen("B", back, true);
    listen("F", front);
    listen("F2", front);
    listen("S", scene); // the scene itself is drawn before its children
    EXPECT_TRUE(director().dispatchKey(kEscape));
    EXPECT_EQ(take(), (Journal{"F escape", "F2 escape", "B escape"})) << "B uses it: S never sees it";
    EXPECT_FALSE(director().dispatchKey(KeyEvent(KeyCode::Up, KeyAction::Released)));
    EXPECT_EQ(take(), (Journal{"F released up", "F2 released up", "B released up", "S released up"}));
}

TEST_F(KeyDispatchTest, ASwallowingListenerCoversEverythingBehind)
{
    listen("screen", child(scene, 1), true);
    KeyListener* window = listen("window", child(scene, 5), false, true);
    EXPECT_FALSE(director().dispatchKey(kEscape)) << "swallowed, not used";
    EXPECT_EQ(take(), (Journal{"window escape"}));
    window->setEnabled(false); // a disabled listener is skipped
    EXPECT_TRUE(director().dispatchKey(kEscape));
    EXPECT_EQ(take(), (Journal{"screen escape"}));
}

TEST_F(KeyDispatchTest, PausedOffStageAndFadingGetNothing)
{
    Node* paused = child(scene, 1);
    listen("P", paused);
    paused->pause();
    Node* loose = Node::create(); // never added to the running scene
    listen("L", loose);
    listen("S", scene);
    director().dispatchKey(kEscape);
    EXPECT_EQ(take(), (Journal{"S escape"}));

    // During a fade keys reach no one, neither scene.
    Scene* next = Scene::create();
    listen("N", next);
    director().replaceScene(FadeTransition::create(0.5, next));
    frames(2);
    ASSERT_TRUE(director().isInTransition());
    EXPECT_FALSE(director().dispatchKey(kEscape));
    EXPECT_EQ(take(), Journal{});
    frames(40);
    ASSERT_FALSE(director().isInTransition());
    director().dispatchKey(kEscape);
    EXPECT_EQ(take(), (Journal{"N escape"})) << "the old scene's listeners left with it";
    keys().removeListenersForNode(loose);
    EXPECT_EQ(keys().getListenerCount(), 1u);
}

TEST_F(KeyDispatchTest, ListenersRemovedDuringDispatchAreSkippedAndReleasedAfter)
{
    Node* front = child(scene, 2);
    Node* back = child(scene, 1);
    KeyListener* behind = listen("B", back);
    auto* remover = KeyListener::create();
    remover->onKeyPressed = [&](const KeyEvent&) {
        journal.push_back("R");
        keys().removeListener(behind);
        back->removeFromParentAndCleanup(true); // its node goes too
        return false;
    };
    keys().addListener(remover, front);
    director().dispatchKey(kEscape);
    EXPECT_EQ(take(), (Journal{"R"}));
    EXPECT_EQ(keys().getListenerCount(), 1u);
}

TEST_F(KeyDispatchTest, BadRegistrationsAreRefusedWithALogLine)
{
    KeyListener* l = listen("S", scene);
    keys().addListener(l, scene);
    EXPECT_TRUE(logged("already registered"));
    keys().addListener(nullptr, scene);
    EXPECT_TRUE(logged("needs both"));
    EXPECT_EQ(keys().getListenerCount(), 1u);
}

// A layer with the keyboard enabled gets keys while it is on screen; a
// layer that swallows keys (the base of the game's windows does) covers the
// layers beneath.
class KeyLayer : public Layer {
public:
    static KeyLayer* create(Journal* journal, const char* name, bool uses)
    {
        auto* layer = new KeyLayer();
        layer->journal_ = journal;
        layer->name_ = name;
        layer->uses_ = uses;
        return autoreleased(layer, layer->init());
    }
    bool onKeyPressed(const KeyEvent& key) override
    {
        journal_->push_back(name_ + " " + KeyEvent::nameOf(key.getKey()) + (key.isShift() ? " with shift" : ""));
        return uses_;
    }

private:
    Journal* journal_ = nullptr;
    std::string name_;
    bool uses_ = false;
};

TEST_F(KeyDispatchTest, LayersFollowTheirPlaceOnScreen)
{
    KeyLayer* board = KeyLayer::create(&journal, "board", true);
    board->setKeyboardEnabled(true);
    scene->addChild(board, 1);
    director().dispatchKey(KeyEvent(KeyCode::Left, KeyAction::Pressed, true));
    EXPECT_EQ(take(), (Journal{"board left with shift"}));

    KeyLayer* window = KeyLayer::create(&journal, "window", false);
    window->setKeyboardEnabled(true);
    window->setSwallowKeys(true);
    scene->addChild(window, 10);
    director().dispatchKey(kEscape);
    EXPECT_EQ(take(), (Journal{"window escape"})) << "the board beneath is covered";

    window->removeFromParentAndCleanup(true);
    board->setKeyboardEnabled(false);
    director().dispatchKey(kEscape);
    EXPECT_EQ(take(), Journal{});
    board->setKeyboardEnabled(true); // on again while on screen: registered at once
    director().dispatchKey(kEscape);
    EXPECT_EQ(take(), (Journal{"board escape"}));
    EXPECT_EQ(keys().getListenerCount(), 1u);
}

TEST(KeyNames, RoundTripAndUnknownNamesAreRefused)
{
    for (KeyCode k : {KeyCode::Escape, KeyCode::Enter, KeyCode::Space, KeyCode::Left, KeyCode::Right, KeyCode::Up,
                      KeyCode::Down}) {
        EXPECT_EQ(KeyEvent::fromName(KeyEvent::nameOf(k)), k);
    }
    EXPECT_FALSE(KeyEvent::fromName("Escape").has_value()) << "names are lower case";
    EXPECT_FALSE(KeyEvent::fromName("").has_value());
    EXPECT_EQ(KeyEvent::allNames(), "escape, enter, space, left, right, up, down");
}

} // namespace
} // namespace engine::test
