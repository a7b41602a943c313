// The desktop's Escape on the menu screens, through the engine's key
// dispatch: the title quits, the stage select and the clear screen press
// their home button as a finger would, a message window on top takes it
// first, and nothing hears a key during a fade.
#include <functional>
#include <string>
#include <vector>

#include "common/PrivateUserDefault.h"
#include "engine/input/KeyEvent.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "puzzle/StageList.h"
#include "screens/AlertLayer.h"
#include "screens/EndingScene.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"
#include "tests/game_screens/ScreenTestEnv.h"
#include "tests/support/Required.h"

namespace {

using engine::KeyCode;

class ScreenKeysTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        writeStageCount(GameModeEasy, 12);
    }

    // A fresh press and its release; whether the press was used.
    static bool key(KeyCode code, bool held = false)
    {
        engine::Director* director = engine::Director::getInstance();
        const bool used = director->dispatchKey(engine::KeyEvent(code, engine::KeyAction::Pressed, false, held));
        director->dispatchKey(engine::KeyEvent(code, engine::KeyAction::Released));
        return used;
    }
    static bool ending() { return engine::Director::getInstance()->isEnding(); }

    SelectScene* openSelect()
    {
        StageList::destroyInstance();
        runScene(SelectScene::createScene(GameModeEasy));
        return required(shown<SelectScene>(), "the stage select");
    }
    EndingScene* openEnding(int stage, bool unlocked)
    {
        StageList::destroyInstance();
        StageList::initInstance(GameModeEasy);
        runScene(EndingScene::createScene(GameModeEasy, stage, unlocked));
        return required(shown<EndingScene>(), "the clear screen");
    }
    static engine::Node* homeOf(SelectScene* select)
    {
        return required(select->getChildByTag(SelectScene::kTagHome), "the home menu")->getChildren().front();
    }
    static engine::Node* titleButtonOf(EndingScene* screen)
    {
        return screen->getChildByTag(EndingScene::kTagFrame)
            ->getChildByTag(EndingScene::kTagMenu)
            ->getChildByTag(EndingScene::kButtonTitle);
    }
};

TEST_F(ScreenKeysTest, EscapeOnTheTitleQuitsAndItsOtherKeysAreNoOnes)
{
    runScene(TitleScene::sceneWithStartingUp(true));
    advance(1.0);
    for (KeyCode other : {KeyCode::Enter, KeyCode::Space, KeyCode::Left, KeyCode::Down}) {
        EXPECT_FALSE(key(other)) << engine::KeyEvent::nameOf(other);
    }
    EXPECT_TRUE(key(KeyCode::Escape, true)) << "a held Escape is the title's, and ends nothing";
    EXPECT_FALSE(ending());
    EXPECT_TRUE(key(KeyCode::Escape));
    EXPECT_TRUE(ending());
}

// Escape on the stage select is its home button under a finger: pulse,
// button disabled, the sound, 0.8 s to the title; a second Escape meanwhile
// neither counts again nor quits; during the fade no key reaches anyone.
TEST_F(ScreenKeysTest, EscapeOnTheStageSelectIsItsHomeButton)
{
    const std::vector<std::pair<const char*, std::function<void(SelectScene*)>>> ways = {
        {"touch", [this](SelectScene* select) { tap(homeOf(select)); }},
        {"escape", [](SelectScene*) { EXPECT_TRUE(key(KeyCode::Escape)); }},
    };
    for (const auto& [name, press] : ways) {
        SCOPED_TRACE(name);
        SelectScene* select = openSelect();
        ASSERT_NE(select, nullptr);
        clearSounds();
        press(select);
        auto* home = required(dynamic_cast<engine::MenuItem*>(homeOf(select)), "the home button");
        EXPECT_FALSE(home->isEnabled());
        advance(0.1);
        EXPECT_GT(home->getScale(), 1.1f);
        EXPECT_TRUE(key(KeyCode::Escape)) << "used, though the button is pressed already";
        advance(0.1);
        EXPECT_EQ(playedSounds(), (std::vector<std::string>{"SE_Enter.wav"}));
        ASSERT_TRUE(inTransition());
        EXPECT_FALSE(key(KeyCode::Escape)) << "no one hears a key during the fade";
        advance(0.9);
        EXPECT_NE(shown<TitleScene>(), nullptr);
        EXPECT_FALSE(ending());
    }
}

// On the clear screen Escape is its home button (0.3 s to the title); while
// a message window is open Escape is that window's button instead.
TEST_F(ScreenKeysTest, EscapeOnTheClearScreenClosesItsMessageThenLeadsHome)
{
    struct Case {
        const char* name;
        int stage;
        bool unlocked;
    };
    for (const Case& c : {Case{"no message", 4, false}, Case{"the unlock message", 1, true},
                          Case{"the last stage's message", 12, false}}) {
        SCOPED_TRACE(c.name);
        EndingScene* screen = openEnding(c.stage, c.unlocked);
        ASSERT_NE(screen, nullptr);
        const bool message = screen->getChildByTag(EndingScene::kTagAlert) != nullptr;
        EXPECT_EQ(message, c.unlocked || c.stage == 12);
        advance(0.3);
        clearSounds();
        if (message) {
            EXPECT_TRUE(key(KeyCode::Escape));
            advance(0.15);
            EXPECT_EQ(screen->getChildByTag(EndingScene::kTagAlert), nullptr);
            EXPECT_FALSE(inTransition()) << "the message's button only closes it";
            advance(0.1);
            EXPECT_EQ(titleButtonOf(screen)->getDisplayedOpacity(), 255) << "the buttons came in";
        }
        EXPECT_TRUE(key(KeyCode::Escape));
        advance(1.0 / 60.0);
        EXPECT_EQ(playedSounds(), (std::vector<std::string>{"SE_Enter.wav"}));
        ASSERT_TRUE(inTransition());
        auto* fade = required(dynamic_cast<engine::FadeTransition*>(engine::Director::getInstance()->getRunningScene()),
                              "the fade");
        EXPECT_DOUBLE_EQ(fade->getDuration(), 0.3);
        advance(0.35);
        EXPECT_NE(shown<TitleScene>(), nullptr);
    }
}

} // namespace
