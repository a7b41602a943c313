// The pause window and the play screen's pause and resume, through the
// engine's real touch dispatch.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Language.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "play/GameScene.h"
#include "play/PauseDelegate.h"
#include "play/PauseLayer.h"
#include "play/SlideCubeLayer.h"
#include "puzzle/CubeSprite.h"
#include "puzzle/GameLayer.h"
#include "tests/game_play/PlayScreenTest.h"

namespace {

// Counts what the window tells it.
class CountingDelegate : public PauseDelegate {
public:
    virtual ~CountingDelegate() = default;
    engine::Menu* getPauseMenu() override { return nullptr; }
    void restartTouched() override { ++restarts; }
    void titleTouched() override { ++titles; }
    // Counters rather than flags, so a button that told the delegate twice would show up as 2.
    int restarts = 0;
    int titles = 0;
};

// Shared setup for the window on its own and for the window over a real play screen. Tests of the
// whole screen go through play() or paused(), which drop earlier sounds and bridge calls, so each
// expectation covers only what the test itself did.
class PauseLayerTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        writeStages(GameModeEasy, {{{"1"}}, {{"12"}}});
    }

    // Easy stage 2 on screen (no help overlay).
    GameScene* play()
    {
        // Stage 2, because stage 1 would open under the help overlay, and that keeps the first
        // touch from the screen.
        GameScene* screen = open(GameModeEasy, 2);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_NE(screen, nullptr);
        clearSounds();
        takeBridgeCalls();
        return screen;
    }

    // Easy stage 2 paused, its window open and its header shown.
    PauseLayer* paused()
    {
        game = play();
        // Pauses directly, so the window opens without the home button's pulse or its sound.
        game->pauseGame();
        // Longer than the header's 0.05 s fade, so the icon ad call made at its end is among those
        // dropped below.
        advance(0.1);
        clearSounds();
        takeBridgeCalls();
        PauseLayer* window = windowOf(game);
        EXPECT_NE(window, nullptr);
        return window;
    }

    // The home button is taken to be the first child of the pause menu.
    static engine::Node* homeButton(GameScene* screen) { return screen->getPauseMenu()->getChildren().front(); }
    static PauseLayer* windowOf(GameScene* screen)
    {
        // Null when no window is open; the tests rely on this to check that it has closed.
        return dynamic_cast<PauseLayer*>(screen->getChildByTag(GameScene::kTagPauseLayer));
    }
    static engine::ImageButton* buttonOf(PauseLayer* window, int tag)
    {
        engine::Node* frame = window->getChildByTag(PauseLayer::kTagFrame);
        // The buttons sit two levels down, in the menu inside the frame. A missing step gives
        // null, which the caller's assertion can report, instead of a crash.
        engine::Node* menu = frame ? frame->getChildByTag(PauseLayer::kTagMenu) : nullptr;
        return menu ? dynamic_cast<engine::ImageButton*>(menu->getChildByTag(tag)) : nullptr;
    }
    static std::string pictureOf(engine::ImageButton* button)
    {
        return dynamic_cast<engine::Sprite*>(button->getNormalImage())->getSpriteFrameName();
    }

    // Set by paused() or by the test itself, and null until then. The running scene holds the
    // screen.
    GameScene* game = nullptr;
};

TEST_F(PauseLayerTest, TheHomeButtonPulsesThenPausesTheBoardUnderOneWindow)
{
    game = play();
    engine::Node* home = homeButton(game);
    tap(centreOf(home));
    // The pulse takes 0.2 s: the button is at its largest, 1.2, after 0.1 s and back at 1 when the
    // window opens.
    advance(0.1);
    EXPECT_NEAR(home->getScale(), 1.2f, 0.01f);
    EXPECT_EQ(windowOf(game), nullptr) << "the window waits for the pulse";
    tap(centreOf(home)); // a second press during the pulse is not counted again
    advance(0.1);
    EXPECT_FLOAT_EQ(home->getScale(), 1.f);
    PauseLayer* window = windowOf(game);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), 10);
    EXPECT_EQ(countOf<PauseLayer>(game), 1);
    EXPECT_TRUE(game->getGameLayer()->isPaused());
    // One sound for two presses shows that the second had no effect.
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"SE_Enter.wav"}));
    // The wall ad once; the header asks for the icon ad once it has faded in.
    advance(0.05);
    EXPECT_EQ(takeBridgeCalls(), (std::vector<std::string>{"getNeedToDisplayAd()", "showAdImobileWall()",
                                                           "showIconAd(2)"}));

    // Paused twice (the app leaving as well): still one window.
    game->pauseGame();
    EXPECT_EQ(countOf<PauseLayer>(game), 1);
}

TEST_F(PauseLayerTest, TheWindowIsLaidOutFromItsPicturesOnEveryWindow)
{
    // The base shape, a taller one and a landscape one, so that a position fixed for one size
    // would fail on another.
    for (engine::Size size : {engine::Size{320.f, 480.f}, engine::Size{320.f, 568.f}, engine::Size{480.f, 320.f}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        setWindow(size);
        CountingDelegate delegate;
        PauseLayer* window = PauseLayer::createWithDelegate(&delegate);
        ASSERT_NE(window, nullptr);
        auto* backdrop = dynamic_cast<engine::ColorLayer*>(window->getChildByTag(PauseLayer::kTagBackdrop));
        ASSERT_NE(backdrop, nullptr);
        // 128 of 255 leaves the game half visible behind the window.
        EXPECT_EQ(backdrop->getOpacity(), 128);
        EXPECT_EQ(backdrop->getColor(), engine::Color3B::black());
        EXPECT_EQ(backdrop->getContentSize(), size);

        auto* frame = dynamic_cast<engine::Sprite*>(window->getChildByTag(PauseLayer::kTagFrame));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getSpriteFrameName(), "pause_frame.png");
        // The frame stands 65 above the bottom edge whatever the window's height; only its x
        // follows the window's size.
        EXPECT_NEAR(frame->getBoundingBox().origin.y, 65.f, 1e-3f) << "its lower edge";
        EXPECT_FLOAT_EQ(frame->getPositionX(), size.width * 0.5f);

        engine::Node* menu = frame->getChildByTag(PauseLayer::kTagMenu);
        ASSERT_NE(menu, nullptr);
        // The menu is a child of the frame, so this is the frame's middle in the frame's own
        // coordinates, not a point on the screen.
        EXPECT_EQ(menu->getPosition(), frame->getContentSize().toVec2() * 0.5f);
        engine::ImageButton* top = buttonOf(window, 0);
        engine::ImageButton* middle = buttonOf(window, 1);
        engine::ImageButton* bottom = buttonOf(window, 2);
        ASSERT_TRUE(top && middle && bottom);
        // A box's origin is its lower edge, so the middle button's upper edge is its origin plus
        // its height. With buttons 40 high and the middle one starting at 100, it ends at 140 and
        // the top one has to start at 150, a gap of 10.
        const float gap = top->getBoundingBox().origin.y - (middle->getBoundingBox().origin.y +
                                                            middle->getContentSize().height);
        EXPECT_NEAR(gap, top->getContentSize().height * 0.25f, 1e-3f);
        EXPECT_GT(middle->getPositionY(), bottom->getPositionY());

        auto* header = dynamic_cast<engine::Sprite*>(window->getChildByTag(PauseLayer::kTagHeader));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->getSpriteFrameName(), "pause_header.png");
        // Anchored at the middle of its upper edge, the header hangs down from the top of the
        // window at any height.
        EXPECT_EQ(header->getAnchorPoint(), (engine::Vec2{0.5f, 1.f}));
        EXPECT_EQ(header->getPosition(), (engine::Vec2{size.width * 0.5f, size.height}));
        // This window is never added to a scene, so the fade-in has not begun.
        EXPECT_EQ(header->getOpacity(), 0);
        drainPool();
    }
}

TEST_F(PauseLayerTest, TheButtonsShowTheDeviceLanguagesPictures)
{
    struct Case {
        const char* language;
        std::vector<std::string> pictures;
    };
    // The pictures are listed by button tag, from 0 to 2. French shows that a language without its
    // own pictures falls back to the English ones.
    const Case cases[] = {
        {"ja", {"pause_game.png", "pause_title.png", "pause_moreapps.png"}},
        {"en", {"pause_game_en.png", "pause_title_en.png", "pause_moreapps_en.png"}},
        {"fr", {"pause_game_en.png", "pause_title_en.png", "pause_moreapps_en.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Language::getInstance()->setOverride(std::string_view(c.language));
        // No delegate is needed here, because no button is pressed.
        PauseLayer* window = PauseLayer::createWithDelegate(nullptr);
        ASSERT_NE(window, nullptr);
        for (int tag = 0; tag < 3; ++tag) {
            engine::ImageButton* button = buttonOf(window, tag);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(pictureOf(button), c.pictures[static_cast<std::size_t>(tag)]);
            auto* twin = dynamic_cast<engine::Sprite*>(button->getPressedImage());
            ASSERT_NE(twin, nullptr);
            // The pressed look is a sprite tinted to 166 of 255, about 65 % of full brightness.
            EXPECT_EQ(twin->getColor(), (engine::Color3B{166, 166, 166}));
        }
        drainPool();
    }
    EXPECT_TRUE(logLinesWith("no frame").empty());
}

TEST_F(PauseLayerTest, ATapBesideTheButtonsIsLoggedAndKeptFromTheBoard)
{
    ASSERT_NE(paused(), nullptr);
    for (engine::Vec2 p : {cell(0, 0), cell(5, 5), engine::Vec2{5.f, 470.f}}) {
        // The 60 points are more than one cell's 44.75, enough to slide a line if the board heard
        // the drag.
        drag(p, {60.f, 0.f});
        EXPECT_FALSE(game->getGameLayer()->getIsTouching());
    }
    // Three drags give three lines: one for each touch down and none for the moves.
    EXPECT_EQ(logLinesWith("PauseLayer::onTouchBegan").size(), 3u);
    EXPECT_TRUE(playedSounds().empty()) << "no cross was lit";
    EXPECT_NE(windowOf(game), nullptr);
    // The home button is under the window too.
    tap(centreOf(homeButton(game)));
    // Longer than the 0.2 s pulse, so a press that got through would have run its course by now.
    advance(0.3);
    EXPECT_EQ(countOf<PauseLayer>(game), 1);
}

TEST_F(PauseLayerTest, BackToTheGameClosesTheWindowAndResumesTheBoard)
{
    PauseLayer* window = paused();
    ASSERT_NE(window, nullptr);
    press(buttonOf(window, PauseLayer::kButtonGame));
    EXPECT_EQ(windowOf(game), nullptr);
    EXPECT_FALSE(game->getGameLayer()->isPaused());
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"SE_Enter.wav"}));
    EXPECT_EQ(takeBridgeCalls(), (std::vector<std::string>{"showIconAd(0)"})) << "the icon ads go with the window";
    // Play goes on: a drag reaches the board again.
    clearSounds();
    down(0, cell(2, 2));
    // Checked with a real touch as well, since an unpaused board could still be cut off by a
    // window that kept its listener.
    EXPECT_TRUE(game->getGameLayer()->getIsTouching());
    up(0, cell(2, 2));
}

TEST_F(PauseLayerTest, MoreAppsLeavesTheWindowOpenAndSoundsEachTime)
{
    PauseLayer* window = paused();
    ASSERT_NE(window, nullptr);
    press(buttonOf(window, PauseLayer::kButtonMoreApps));
    press(buttonOf(window, PauseLayer::kButtonMoreApps));
    // Compared by pointer, so a window that closed and opened again would not pass.
    EXPECT_EQ(windowOf(game), window);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"SE_Enter.wav", "SE_Enter.wav"}));
    EXPECT_EQ(takeBridgeCalls(), (std::vector<std::string>{"showAppliPromotion()", "showAppliPromotion()"}));
}

TEST_F(PauseLayerTest, TheFirstTwoButtonsTellTheDelegateThenClose)
{
    struct Case {
        const char* name;
        int button;
        bool withDelegate;
        int restarts;
        int titles;
    };
    const Case cases[] = {
        {"game", PauseLayer::kButtonGame, true, 1, 0},
        {"title", PauseLayer::kButtonTitle, true, 0, 1},
        {"game, no delegate", PauseLayer::kButtonGame, false, 0, 0},
        {"title, no delegate", PauseLayer::kButtonTitle, false, 0, 0},
    };
    // A bare scene instead of a play screen, so the counting delegate is the only one that can be
    // told anything.
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh delegate for each case starts the counts at zero. It is declared ahead of the
        // window and has to stay valid until the button has been pressed.
        CountingDelegate delegate;
        PauseLayer* window = PauseLayer::createWithDelegate(c.withDelegate ? &delegate : nullptr);
        ASSERT_NE(window, nullptr);
        scene->addChild(window, 10, 10);
        advance(0.1);
        press(buttonOf(window, c.button));
        // The window has to remove itself even without a delegate; the tag is the one it was added
        // under just above.
        EXPECT_EQ(scene->getChildByTag(10), nullptr);
        EXPECT_EQ(delegate.restarts, c.restarts);
        EXPECT_EQ(delegate.titles, c.titles);
    }
}

TEST_F(PauseLayerTest, TheHeaderFadesInOnceTheWindowIsOnScreen)
{
    game = play();
    game->pauseGame();
    auto* header = dynamic_cast<engine::Sprite*>(windowOf(game)->getChildByTag(PauseLayer::kTagHeader));
    ASSERT_NE(header, nullptr);
    // Read before any time passes, so the fade cannot have finished yet.
    EXPECT_LT(header->getOpacity(), 255);
    // Opened by pauseGame() and not by the home button, the window is expected to ask about the ad
    // but not to show the wall ad.
    EXPECT_EQ(takeBridgeCalls(), (std::vector<std::string>{"getNeedToDisplayAd()"}));
    advance(0.05);
    EXPECT_EQ(header->getOpacity(), 255);
    EXPECT_EQ(takeBridgeCalls(), (std::vector<std::string>{"showIconAd(2)"})) << "after the 0.05 s fade";
}

TEST_F(PauseLayerTest, ADragUnderWayIsDroppedWhenTheWindowOpens)
{
    game = play();
    GameLayer* board = game->getGameLayer();
    // Kept from before the drag, to prove at the end that no cube changed place.
    const CubeTable before = board->getCubesData();
    // Finger 1 drags row 2 half way; finger 0 presses the home button.
    down(1, cell(0, 2));
    advance(1.0 / 60.0);
    // Six moves of 10 points take the finger from x = 48.125 to 108.125, one frame apart, so the
    // board sees a steady drag and not a jump.
    for (int i = 1; i <= 6; ++i) {
        move(1, cell(0, 2) + engine::Vec2{10.f * static_cast<float>(i), 0.f});
        advance(1.0 / 60.0);
    }
    // Fatal, because the checks below would prove nothing if no slide had begun.
    ASSERT_TRUE(board->getIsSliding());
    // press() uses finger 0, so finger 1 stays down from here until after the game has resumed.
    press(homeButton(game));
    ASSERT_NE(windowOf(game), nullptr);
    EXPECT_FALSE(board->getIsSliding());
    EXPECT_FALSE(board->getIsTouching());
    EXPECT_FLOAT_EQ(board->getSlideCube()->getSlideOffset(), 0.f) << "the line went back";
    // No cube of the dragged row may stay hidden once the slide is dropped.
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(board->getCube(x, 2)->isVisible());
    // Finger 1 keeps moving under the open window, and this must not bring the slide back.
    move(1, cell(3, 2));
    advance(1.0 / 60.0);
    // Back in the game, the finger still down owns nothing.
    press(buttonOf(windowOf(game), PauseLayer::kButtonGame));
    ASSERT_EQ(windowOf(game), nullptr);
    // Finger 1 went down before the pause. Only a new touch down may start a drag, so this move
    // and the release below must leave the row alone.
    move(1, cell(4, 2));
    advance(1.0 / 60.0);
    up(1, cell(4, 2));
    advance(0.1);
    EXPECT_EQ(board->getCubesData(), before) << "nothing shifted";
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(board->getCube(x, 2)->isVisible());
    // Held in one variable so that begin and end belong to the same list. Only the slide's release
    // sound is counted, because the two buttons add sounds of their own.
    const std::vector<std::string> sounds = playedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SE_Slide_Off.wav"), 0) << "no release was heard";
}

} // namespace
