// The desktop's keys on the play screen, through the engine's key dispatch:
// Escape is the home button, the pause window's way back is Escape, Enter or
// Space, the help overlay goes on Escape; each does what the touch does, with
// the same sounds and calls, and windows keep every key from the board.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyEvent.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "play/GameScene.h"
#include "play/HelpLayer.h"
#include "play/PauseLayer.h"
#include "puzzle/GameLayer.h"
#include "tests/game_play/PlayScreenTest.h"

namespace {

using engine::KeyCode;

class PlayScreenKeysTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        writeStages(GameModeEasy, {{{"1"}}, {{"12"}}});
    }

    // A fresh press and its release; whether the press was used.
    static bool key(KeyCode code, bool held = false)
    {
        engine::Director* director = engine::Director::getInstance();
        const bool used = director->dispatchKey(engine::KeyEvent(code, engine::KeyAction::Pressed, false, held));
        director->dispatchKey(engine::KeyEvent(code, engine::KeyAction::Released));
        return used;
    }

    static engine::Node* homeButton(GameScene* game) { return game->getPauseMenu()->getChildren().front(); }
    static PauseLayer* windowOf(GameScene* game)
    {
        return dynamic_cast<PauseLayer*>(game->getChildByTag(GameScene::kTagPauseLayer));
    }

    // What a player hears and what reaches the Java side.
    struct Record {
        std::vector<std::string> sounds;
        std::vector<std::string> calls;
        bool operator==(const Record&) const = default;
    };
    Record take()
    {
        Record r{playedSounds(), takeBridgeCalls()};
        clearSounds();
        return r;
    }
};

// Pausing by Escape and coming back by each of the window's keys go the way
// of the home button and the back-to-the-game button under a finger: the
// same pulse, sounds and calls, one window, the board paused and resumed.
TEST_F(PlayScreenKeysTest, EscapeIsTheHomeButtonAndTheWindowsKeysLeadBackToTheGame)
{
    struct Way {
        const char* name;
        std::function<void(GameScene*)> pause;
        std::function<void(GameScene*)> resume;
    };
    const auto tapHome = [this](GameScene* game) { tap(centreOf(homeButton(game))); };
    const auto tapBack = [this](GameScene* game) {
        tap(centreOf(windowOf(game)->getButton(PauseLayer::kButtonGame)));
    };
    const auto byKey = [](KeyCode code) { return [code](GameScene*) { EXPECT_TRUE(key(code)); }; };
    const Way ways[] = {
        {"touch", tapHome, tapBack},
        {"escape, escape", byKey(KeyCode::Escape), byKey(KeyCode::Escape)},
        {"escape, enter", byKey(KeyCode::Escape), byKey(KeyCode::Enter)},
        {"escape, space", byKey(KeyCode::Escape), byKey(KeyCode::Space)},
    };
    std::vector<Record> paused, resumed;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GameScene* game = open(GameModeEasy, 2);
        ASSERT_NE(game, nullptr);
        take();
        way.pause(game);
        advance(0.1);
        EXPECT_NEAR(homeButton(game)->getScale(), 1.2f, 0.01f) << "the home button pulses";
        EXPECT_EQ(windowOf(game), nullptr);
        advance(0.2);
        ASSERT_NE(windowOf(game), nullptr);
        EXPECT_EQ(countOf<PauseLayer>(game), 1);
        EXPECT_TRUE(game->getGameLayer()->isPaused());
        paused.push_back(take());

        // The window keeps every other key, and a held Escape does nothing.
        EXPECT_TRUE(key(KeyCode::Right));
        EXPECT_TRUE(key(KeyCode::Escape, true));
        EXPECT_FALSE(game->getGameLayer()->getIsCursorShown());
        EXPECT_NE(windowOf(game), nullptr);

        way.resume(game);
        advance(0.1);
        EXPECT_EQ(windowOf(game), nullptr);
        EXPECT_FALSE(game->getGameLayer()->isPaused());
        resumed.push_back(take());
        EXPECT_TRUE(key(KeyCode::Right));
        EXPECT_TRUE(game->getGameLayer()->getIsCursorShown()) << "the board has its keys again";
    }
    EXPECT_EQ(paused.front().sounds, (std::vector<std::string>{"SE_Enter.wav"}));
    EXPECT_EQ(resumed.front().sounds, (std::vector<std::string>{"SE_Enter.wav"}));
    for (std::size_t i = 1; i < paused.size(); ++i) {
        EXPECT_EQ(paused[i], paused.front()) << ways[i].name;
        EXPECT_EQ(resumed[i], resumed.front()) << ways[i].name;
    }
}

// While the help overlay is up the board gets no key; Escape (Enter, Space)
// closes it as a touch does, once, and only then is Escape the home button.
TEST_F(PlayScreenKeysTest, TheHelpOverlayGoesOnEscapeAndKeepsTheKeysUntilThen)
{
    for (KeyCode close : {KeyCode::Escape, KeyCode::Enter, KeyCode::Space}) {
        SCOPED_TRACE(engine::KeyEvent::nameOf(close));
        GameScene* game = open(GameModeEasy, 1);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->getChildByTag(GameScene::kTagHelpLayer), nullptr);
        take();
        EXPECT_TRUE(key(KeyCode::Right));
        EXPECT_FALSE(game->getGameLayer()->getIsCursorShown());
        EXPECT_TRUE(key(close));
        advance(0.05);
        EXPECT_NE(game->getChildByTag(GameScene::kTagHelpLayer), nullptr) << "it fades for 0.1 s";
        EXPECT_TRUE(key(KeyCode::Escape)) << "kept by the fading overlay";
        advance(0.1);
        EXPECT_EQ(game->getChildByTag(GameScene::kTagHelpLayer), nullptr);
        advance(0.3);
        EXPECT_EQ(windowOf(game), nullptr) << "the Escape during the fade paused nothing";
        EXPECT_EQ(take(), (Record{{}, {"showIconAd(0)"}})) << "as the touch: no sound, icon ads hidden";
        EXPECT_TRUE(key(KeyCode::Escape));
        advance(0.3);
        EXPECT_NE(windowOf(game), nullptr);
    }
}

// The home button works in the 0.75 s between a match and the clear screen,
// by Escape as by touch; the board's keys are over.
TEST_F(PlayScreenKeysTest, EscapeAfterTheMatchStillOpensThePauseWindow)
{
    GameScene* game = open(GameModeEasy, 1);
    ASSERT_NE(game, nullptr);
    key(KeyCode::Escape); // the help overlay
    advance(0.2);
    GameLayer* board = game->getGameLayer();
    ASSERT_TRUE(key(KeyCode::Right)); // a cursor on view...
    board->endGame();                 // ...when the goal is matched
    EXPECT_TRUE(key(KeyCode::Right));
    EXPECT_FALSE(board->getIsCursorShown());
    EXPECT_TRUE(key(KeyCode::Escape));
    advance(0.3);
    EXPECT_NE(windowOf(game), nullptr);
    EXPECT_TRUE(game->getIsGameOver());
}

} // namespace
