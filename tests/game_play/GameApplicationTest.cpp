// The application's start-up, background and foreground, and the entry hook.
#include <cmath>
#include <functional>

#include "app/GameApplication.h"
#include "app/NativeCallRecord.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileSystem.h"
#include "engine/platform/EntryPoint.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/resources/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/View.h"
#include "play/GameScene.h"
#include "play/PauseLayer.h"
#include "puzzle/DealSeed.h"
#include "puzzle/GameLayer.h"
#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/Deal.h"
#include "screens/EndingScene.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

// Drives the application through launch, background, foreground and the entry hook, and reads the
// results from the engine's singletons. A test first writes its stages and sets the launch
// options, then builds the application and launches it; the running screen is then found by its
// tag, with null meaning that another screen is up. The director, launch options, recorded sounds
// and native calls are shared state, so the tests that launch several times rebuild the director
// before each launch.
class GameApplicationTest : public PlayTest {
protected:
    // A fresh engine whose view has a frame of `frame` pixels (none when 0).
    static void freshEngine(engine::Size frame)
    {
        engine::Director::destroyInstance();
        // Drained once the director is gone, so that objects it left in the pool are released
        // before the next getInstance() makes a new director.
        drainPool();
        if (frame.width > 0.f) engine::Director::getInstance()->setView(engine::View::create("host", frame));
    }

    // The launch, then one frame so that the first scene is entered.
    static void launch(GameApplication& app)
    {
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper,
        // not the test that called it.
        ASSERT_TRUE(app.didFinishLaunching());
        engine::Director::getInstance()->mainLoop(1.0 / 60.0);
    }

    // The screen is a child of the running scene, not the scene itself. Null comes back when no
    // scene runs, when no child has the tag, or when that child is of another type.
    static TitleScene* runningTitle()
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<TitleScene*>(scene->getChildByTag(TitleScene::kSceneTag)) : nullptr;
    }

    // Works as runningTitle() does; a null result also serves as proof that the launch opened no
    // stage.
    static GameScene* runningGame()
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kSceneTag)) : nullptr;
    }
};

TEST_F(GameApplicationTest, TheDesignSizeKeepsItsWidthAndFollowsTheFrame)
{
    struct Case {
        engine::Size frame;
        engine::Size window; // points
    };
    // Portrait frames get a width of 320 points and the others 480; the height is that width times
    // frame height over frame width, so 1280 x 720 gives 480 * 720 / 1280 = 270.
    const Case cases[] = {
        {{720.f, 1280.f}, {320.f, 320.f * 1280.f / 720.f}}, // a tall phone: about 320 x 569
        {{640.f, 960.f}, {320.f, 480.f}},
        {{800.f, 800.f}, {480.f, 480.f}},                   // square counts as landscape
        {{960.f, 640.f}, {480.f, 320.f}},
        {{1280.f, 720.f}, {480.f, 270.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + " x " + std::to_string(c.frame.height));
        freshEngine(c.frame);
        // The application lives for one turn of the loop, so each case launches a new one on the
        // director just rebuilt.
        GameApplication app;
        launch(app);
        engine::Director* director = engine::Director::getInstance();
        EXPECT_FLOAT_EQ(director->getWinSize().width, c.window.width);
        EXPECT_NEAR(director->getWinSize().height, c.window.height, 0.01f);
        // The content scale does not follow the frame: it is 2 even for 720 pixels across 320
        // points, a ratio of 2.25.
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.f);
        EXPECT_EQ(director->getView()->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    }
    // The last case's application is already destroyed here; the window size belongs to the
    // director and keeps its 270 points.
    EXPECT_NEAR(engine::Director::getInstance()->getWinSize().height, 270.f, 0.01f);
}

TEST_F(GameApplicationTest, TheLaunchConfiguresTheEngineAndRunsTheFirstScene)
{
    writeStages(GameModeEasy, {{{"12"}}});
    engine::Director* director = engine::Director::getInstance();
    // The stats, the frame interval, the search paths and the frame cache all start out different
    // from what is expected, so the checks below pass only if the launch itself sets them.
    director->setDisplayStats(true);
    director->setAnimationInterval(1.0 / 30.0);
    engine::FileSystem::getInstance()->setSearchPaths({"elsewhere"});
    engine::FrameCache::getInstance()->clear();

    GameApplication app;
    launch(app);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    // The whole list is compared, so the launch must replace "elsewhere" rather than add to it,
    // and the order counts too.
    EXPECT_EQ(engine::FileSystem::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"data", "fonts", "images", "sounds"}));
    EXPECT_TRUE(engine::FrameCache::getInstance()->isSheetLoaded("main_gameimage.plist"));

    // The sounds load just after the first frame, which does not wait for them.
    engine::SilentAudioBackend* silent = engine::AudioEngine::getInstance()->silentBackend();
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(silent->preloaded().empty());
    // The second frame runs the scheduled task. It is registered by name with no target, hence the
    // null in the lookup.
    director->mainLoop(1.0 / 60.0);
    EXPECT_FALSE(director->getScheduler()->isScheduled("preload sounds", nullptr)) << "once, then gone";
    const std::vector<std::string> expected = {"SE_Enter.wav", "SE_Slide_On.wav", "SE_Slide_Off.wav",
                                               "SE_Success.wav"};
    // Asserted before the loop, which indexes preloaded() by position. The entries may carry a
    // folder, so each is only searched for its file name, in the expected order.
    ASSERT_EQ(silent->preloaded().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(silent->preloaded()[i].find(expected[i]), std::string::npos) << silent->preloaded()[i];

    // The first scene is the title, told that the app is starting up.
    TitleScene* title = runningTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->getIsStartingUp());
    EXPECT_EQ(runningGame(), nullptr);
}

TEST_F(GameApplicationTest, WithoutAViewTheLaunchMakesOne)
{
    // A zero width makes freshEngine() skip the view; the assertion after it ensures that the view
    // found later was made by the launch.
    freshEngine({});
    ASSERT_EQ(engine::Director::getInstance()->getView(), nullptr);
    GameApplication app;
    launch(app);
    engine::View* view = engine::Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Orvex Game");
}

TEST_F(GameApplicationTest, PlayAndSeedOptionsOpenThePlayScreenOfThatStageAndSeedEveryDeal)
{
    // Stage 2: a lone cube off the edge, which three deals in four show.
    writeStages(GameModeNormal, {{{"1"}}, {{"000", "010", "000"}}});
    // The options live in a singleton that the launch consults, so they must be set before
    // launch() is called.
    engine::LaunchOptions& options = *engine::LaunchOptions::getInstance();
    options.playMode = GameModeNormal;
    options.playStage = 2;
    options.seed = 5;
    GameApplication app;
    launch(app);
    GameScene* game = runningGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStageData(), (_StageData{GameModeNormal, 2, 3, 3}));
    // The deal the stage tools show for the seed, dealt again past the goal.
    const auto goal = rules::parseGoal({". . .", ". 1 .", ". . ."});
    ASSERT_TRUE(goal);
    // The expected board comes from the rules alone. The screen can match it only by dealing with
    // the same goal, mode and seed.
    const rules::Deal deal = rules::dealStage(*goal, GameModeNormal, 5u);
    // At least one redeal shows that seed 5 really produces a first deal that had to be thrown
    // away; without one, the comparison would not cover that path.
    EXPECT_GT(deal.redeals, 0);
    EXPECT_EQ(game->getGameLayer()->getCubesData(), deal.board);
    EXPECT_FALSE(logLinesWith("1-2th stage: (3, 3)").empty());

    // The select and clear screens open their stages long after the launch;
    // the seed deals each of them as the tools show it, so a whole flow
    // replays exactly.
    const auto lone = rules::parseGoal({"1"});
    ASSERT_TRUE(lone);
    const CubeTable stage1 = rules::dealStage(*lone, GameModeNormal, 5u).board;
    // Returning to stage 1 after stage 2 shows that the seed starts afresh for each deal instead
    // of running on from the previous one.
    for (int stage : {1, 2, 1}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        engine::Director::getInstance()->replaceScene(
            engine::FadeTransition::create(0.3, GameScene::createScene(GameModeNormal, stage)));
        // Half a second outlasts the 0.3 second fade, so the new scene is the running one when it
        // is looked up.
        advance(0.5);
        ASSERT_NE(runningGame(), nullptr);
        EXPECT_EQ(runningGame()->getStageData().level, stage);
        EXPECT_EQ(runningGame()->getGameLayer()->getCubesData(), stage == 1 ? stage1 : deal.board);
    }
}

TEST_F(GameApplicationTest, AnEasyStageDealsTheGoalsOwnCubes)
{
    writeStages(GameModeEasy, {{{"120", "031"}}});
    engine::LaunchOptions::getInstance()->playMode = GameModeEasy;
    engine::LaunchOptions::getInstance()->playStage = 1;
    GameApplication app;
    launch(app);
    GameScene* game = runningGame();
    ASSERT_NE(game, nullptr);
    // The goal's digits are 1, 2, 0, 0, 3, 1: two cubes of colour 1, one each of colours 2 and 3,
    // and zeros for empty cells.
    EXPECT_EQ(game->getCubesCount(1), 2);
    EXPECT_EQ(game->getCubesCount(2), 1);
    EXPECT_EQ(game->getCubesCount(3), 1);
    EXPECT_EQ(game->getCubesCount(4), 0);
    int empty = 0;
    for (const auto& column : game->getGameLayer()->getCubesData())
        for (const _CubeData& cell : column) empty += cell.color == 0;
    // The 6 x 6 board has 36 cells; less the goal's four cubes that leaves 32, so no extra cube
    // was dealt.
    EXPECT_EQ(empty, 32);
}

TEST_F(GameApplicationTest, ABadPlayRequestIsReportedAndTheDefaultSceneRuns)
{
    writeStages(GameModeEasy, {{{"1"}}});
    // Only the mode is out of range here; stage 1 is a number the catalogue does have.
    engine::LaunchOptions::getInstance()->playMode = 7;
    engine::LaunchOptions::getInstance()->playStage = 1;
    GameApplication app;
    launch(app);
    EXPECT_FALSE(logLinesWith("--play: no mode 7").empty());
    const TitleScene* title = runningTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->getIsStartingUp());
}

TEST_F(GameApplicationTest, AStageBeyondTheCatalogueIsReported)
{
    writeStages(GameModeEasy, {{{"1"}}});
    engine::LaunchOptions::getInstance()->playMode = GameModeEasy;
    engine::LaunchOptions::getInstance()->playStage = 9;
    GameApplication app;
    launch(app);
    EXPECT_FALSE(logLinesWith("mode 0 has no stage 9 (1 stages)").empty());
    // Unlike a bad mode, a stage number that is too high still opens the play screen, but its
    // stage data stays at the default values.
    ASSERT_NE(runningGame(), nullptr);
    EXPECT_EQ(runningGame()->getStageData(), _StageData{});
}

TEST_F(GameApplicationTest, BackgroundPausesAStageInPlayOnceAndStopsTheFrameLoop)
{
    enum class Before { Nothing, Cleared, TitleChosen };
    struct Case {
        const char* name;
        Before before;   // what happened before the app left
        int backgrounds; // times the app goes to the background
        int windows;     // pause windows expected on the play screen
    };
    const Case cases[] = {
        {"mid-play", Before::Nothing, 1, 1},
        {"twice", Before::Nothing, 2, 1},
        {"cleared stage", Before::Cleared, 1, 0},
        {"title chosen", Before::TitleChosen, 1, 0},
    };
    writeStages(GameModeEasy, {{{"1", "2"}}, {{"12"}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*engine::LaunchOptions::getInstance()).playMode = GameModeEasy;
        (*engine::LaunchOptions::getInstance()).playStage = 2;
        // Each case gets a new director, so no pause window or stopped frame loop carries over
        // from the case before.
        freshEngine({640.f, 960.f});
        GameApplication app;
        launch(app);
        engine::Director* director = engine::Director::getInstance();
        GameScene* game = runningGame();
        ASSERT_NE(game, nullptr);
        // The pause is tied to a stage in play, so a game that had not started would make the
        // expected window counts meaningless.
        ASSERT_TRUE(game->getIsGameStart());
        if (c.before == Before::Cleared) game->getGameLayer()->endGame();
        if (c.before == Before::TitleChosen) game->titleTouched();
        // Cleared after the two actions above, so that the checks below see only the sounds and
        // native calls that come from the background and foreground.
        clearSounds();
        NativeCallRecord::getInstance()->clear();
        for (int i = 0; i < c.backgrounds; ++i) {
            app.didEnterBackground();
            // rfind() with position 0 can match only at the start of the string, so this rejects
            // any call whose name begins with "show".
            for (const std::string& call : NativeCallRecord::getInstance()->getCalls())
                EXPECT_EQ(call.rfind("show", 0), std::string::npos) << "the background asked for " << call;
            EXPECT_FALSE(director->isAnimating());
            app.willEnterForeground();
            EXPECT_TRUE(director->isAnimating());
            // In the "twice" case this frame runs with the pause window already open; the second
            // background then has to leave it alone instead of adding another.
            director->mainLoop(1.0 / 60.0);
        }
        int windows = 0;
        // Counted by type over all children, because a lookup by tag would return one window even
        // if two had been opened.
        for (engine::Node* child : game->getChildren()) windows += dynamic_cast<PauseLayer*>(child) != nullptr;
        EXPECT_EQ(windows, c.windows);
        // The board must be paused exactly when a window is open; a cleared stage, or one being
        // left for the title, stays unpaused.
        EXPECT_EQ(game->getGameLayer()->isPaused(), c.windows > 0);
        if (c.windows > 0) {
            // Asked only where a window is expected, since the other cases have none to look up.
            EXPECT_EQ(game->getChildByTag(GameScene::kTagPauseLayer)->getLocalZOrder(), 10);
        }
        EXPECT_TRUE(playedSounds().empty()) << "the background pauses without a sound";
        clearSounds();
    }
}

TEST_F(GameApplicationTest, BackgroundOffThePlayScreenOnlyStopsTheFrameLoop)
{
    writeStages(GameModeEasy, {{{"1"}}, {{"2"}}});
    GameApplication app;
    launch(app);
    engine::Director* director = engine::Director::getInstance();
    struct Case {
        const char* screen;
        std::function<engine::Scene*()> open; // null: the title of the launch
    };
    // The title has to come first: its empty function means the scene the launch left running,
    // which the later cases replace.
    const Case cases[] = {
        {"title", nullptr},
        {"stage select", [] { return SelectScene::createScene(GameModeEasy); }},
        {"clear screen", [] { return EndingScene::createScene(GameModeEasy, 1, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        if (c.open) {
            director->replaceScene(c.open());
            // One frame lets the replacement become the running scene before it is inspected.
            director->mainLoop(1.0 / 60.0);
        }
        // Taken as the scene's first child rather than by tag, so the same line serves all three
        // screens.
        engine::Node* screen = director->getRunningScene()->getChildren().front();
        // A pause window is added as a child of its screen, so an unchanged count means none was
        // opened.
        const std::size_t children = screen->getChildrenCount();
        app.didEnterBackground();
        EXPECT_FALSE(director->isAnimating());
        // Stopping the frame loop and pausing the director are separate states; the background
        // changes only the first.
        EXPECT_FALSE(director->isPaused());
        EXPECT_EQ(screen->getChildrenCount(), children) << "no window opens";
        app.willEnterForeground();
        EXPECT_TRUE(director->isAnimating());
    }
}

TEST_F(GameApplicationTest, TheSurfaceHasEightBitChannelsDepthAndStencil)
{
    // No launch comes first, so the attributes must not depend on one.
    GameApplication app;
    const engine::SurfaceAttributes bits = app.getSurfaceAttributes();
    EXPECT_EQ(bits.redBits, 8);
    EXPECT_EQ(bits.greenBits, 8);
    EXPECT_EQ(bits.blueBits, 8);
    EXPECT_EQ(bits.alphaBits, 8);
    EXPECT_EQ(bits.depthBits, 24);
    EXPECT_EQ(bits.stencilBits, 8);
}

TEST_F(GameApplicationTest, TheEntryHookCreatesTheRegisteredApplication)
{
    // With no application registered beforehand, the one found below can only come from the hook.
    // The other tests keep theirs on the stack, where each is destroyed at the end of its scope.
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    slidora_main(nullptr, nullptr);
    engine::Application* app = engine::Application::getInstance();
    EXPECT_NE(dynamic_cast<GameApplication*>(app), nullptr);
    EXPECT_FALSE(logLinesWith("slidora_main").empty());
    // The hook leaves its application alive, so the test deletes it; the destructor must also
    // clear the registered instance, or getInstance() would return a dangling pointer.
    delete app;
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

} // namespace
