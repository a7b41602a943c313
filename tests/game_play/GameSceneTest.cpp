// The play screen: what it builds for a stage, its layout on short and tall
// windows, and the end of a stage with the progress rules.
#include <string>

#include "common/PrivateUserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapLabel.h"
#include "engine/ui/Menu.h"
#include "play/GameScene.h"
#include "play/HelpLayer.h"
#include "play/InputLayer.h"
#include "play/PauseLayer.h"
#include "puzzle/GameLayer.h"
#include "puzzle/GoalLayer.h"
#include "screens/EndingScene.h"
#include "screens/TitleScene.h"
#include "tests/game_play/PlayScreenTest.h"
#include "tests/support/Required.h"

namespace {

// Opens stages on the play screen and checks what it builds, where things are placed, and how
// ending a stage changes the stored progress and the screen shown. Each test calls open() with a
// mode and a stage, then drives the screen with drags, presses, direct endGame() calls or the
// advancing clock. The stage list and the values in PrivateUserDefault are shared by the screens
// one test opens, so the tables that end stages store their starting progress again before each
// open().
class GameSceneTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        // Stage 1 of each mode holds one cube; easy stage 2 is the pair "12".
        writeStages(GameModeEasy, {{{"1"}}, {{"12"}}, {{"3"}}});
        // The first row list holds colours and the second numbers, so normal stage 1 is one cube
        // of colour 1 with number 5. The count of three matters in both modes: easy stage 9 has to
        // lie outside the list, and normal stage 3 has to be the last.
        writeStages(GameModeNormal, {{{"1"}, {"5"}}, {{"2"}, {"6"}}, {{"3"}, {"7"}}});
    }

    // Adds each comparison as 0 or 1. The board has 36 cells, so 36 means nothing was dealt and 0
    // means the board is full.
    static int emptyCells(const GameLayer* board)
    {
        int empty = 0;
        for (const auto& column : board->getCubesData())
            for (const _CubeData& c : column) empty += c.color == 0;
        return empty;
    }
};

TEST_F(GameSceneTest, TheSceneHoldsThePlayLayerUnderTag1WithItsChildren)
{
    // Normal stage 2 opens without the help overlay, so that layer does not join the children
    // checked here.
    GameScene* game = open(GameModeNormal, 2);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getParent()->getChildrenCount(), 1u);
    // The last two values are the goal's width and height, 1 by 1 for the single cube of this
    // stage; the log line prints the same pair.
    EXPECT_EQ(game->getStageData(), (_StageData{GameModeNormal, 2, 1, 1}));
    EXPECT_FALSE(logLinesWith("1-2th stage: (1, 1)").empty());
    struct Child {
        int tag;
        const char* className;
    };
    for (const Child& c : {Child{1, "GameLayer"}, Child{2, "InputLayer"}, Child{3, "Sprite"}, Child{4, "BitmapLabel"},
                           Child{5, "GoalLayer"}, Child{9, "Menu"}}) {
        SCOPED_TRACE(c.tag);
        engine::Node* child = game->getChildByTag(c.tag);
        ASSERT_NE(child, nullptr);
        EXPECT_STREQ(child->className(), c.className);
        // One number is checked both as tag and as local z order, so the two have to change
        // together.
        EXPECT_EQ(child->getLocalZOrder(), c.tag);
    }
    EXPECT_EQ(required(dynamic_cast<engine::Sprite*>(game->getChildByTag(3)), "level sprite")->getSpriteFrameName(),
              "main_level.png");
    EXPECT_EQ(required(dynamic_cast<engine::BitmapLabel*>(game->getChildByTag(4)), "stage label")->getString(), "2");
    EXPECT_EQ(game->getGameLayer(), game->getChildByTag(1));
    EXPECT_EQ(game->getClearedSprite(), nullptr);
    EXPECT_EQ(game->getPauseMenu(), game->getChildByTag(9));
    EXPECT_TRUE(game->getIsGameStart()) << "started when its entry finished";
    // The whole list is compared, so an extra call fails the test, and so does showing the icon
    // before attaching it.
    EXPECT_EQ(takeBridgeCalls(), (std::vector<std::string>{"attachIconAd()", "showIconAd(0)"}));
    EXPECT_FALSE(game->getIsGameOver());
    EXPECT_FALSE(game->getIsRetryReady());
    EXPECT_FALSE(game->getIsGameCleared());
}

TEST_F(GameSceneTest, TheFirstStageOfEasyAndNormalShowsTheHelpOverlay)
{
    struct Case {
        _GameMode mode;
        int stage;
        bool help;
    };
    // Hard 1 shows that the mode matters as well as the stage, and the two stage 2 rows show the
    // reverse.
    for (const Case& c : {Case{GameModeEasy, 1, true}, Case{GameModeNormal, 1, true}, Case{GameModeHard, 1, false},
                          Case{GameModeEasy, 2, false}, Case{GameModeNormal, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.mode) + "-" + std::to_string(c.stage));
        GameScene* game = open(c.mode, c.stage);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getIsHelpShown(), c.help);
        engine::Node* help = game->getChildByTag(GameScene::kTagHelpLayer);
        // A dynamic_cast of a null pointer gives null, so this line covers both outcomes. A node
        // of another class under the tag would not count as help.
        EXPECT_EQ(dynamic_cast<HelpLayer*>(help) != nullptr, c.help);
        if (help) {
            // Order 6 puts the overlay above the goal at 5 and below the menu at 9.
            EXPECT_EQ(help->getLocalZOrder(), 6);
        }
    }
}

TEST_F(GameSceneTest, EasyDealsTheGoalsOwnCubesNormalAndHardNineOfEach)
{
    writeStages(GameModeEasy, {{{"11", "22"}}, {{"1202", "0012"}}});
    struct Case {
        _GameMode mode;
        int stage;
        std::array<int, 4> counts;
        int empty;
    };
    // The rows "1202" and "0012" hold two 1s and three 2s, and their 0s deal nothing, so 36 - 5 =
    // 31 cells stay empty. In the other modes 4 colours of 9 cubes fill all 36 cells.
    for (const Case& c : {Case{GameModeEasy, 2, {2, 3, 0, 0}, 31}, Case{GameModeNormal, 2, {9, 9, 9, 9}, 0},
                          Case{GameModeHard, 2, {9, 9, 9, 9}, 0}}) {
        SCOPED_TRACE(c.mode);
        GameScene* game = open(c.mode, c.stage);
        ASSERT_NE(game, nullptr);
        for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(game->getCubesCount(colour), c.counts[colour - 1]);
        // Colours outside 1 to 4 count as zero. In the easy case this holds even though 31 cells
        // have colour 0.
        EXPECT_EQ(game->getCubesCount(0), 0);
        EXPECT_EQ(game->getCubesCount(5), 0);
        EXPECT_EQ(emptyCells(game->getGameLayer()), c.empty);
    }
}

TEST_F(GameSceneTest, TheHeadsUpDisplayFollowsTheWindow)
{
    struct Case {
        engine::Size window;
        bool shortLayout;
    };
    // Heights 480 and 481 pin the switch: 480 still gets the short layout and 481 the tall one.
    // The 480 x 320 row is wide but short, so it is the height that decides.
    for (const Case& c : {Case{{320.f, 480.f}, true}, Case{{320.f, 568.f}, false}, Case{{480.f, 320.f}, true},
                          Case{{320.f, 481.f}, false}}) {
        SCOPED_TRACE(std::to_string(c.window.width) + " x " + std::to_string(c.window.height));
        setWindow(c.window);
        GameScene* game = open(GameModeNormal, 2);
        ASSERT_NE(game, nullptr);
        const float w = c.window.width, h = c.window.height;

        auto* menu = dynamic_cast<engine::Menu*>(game->getChildByTag(9));
        const engine::Size home = menu->getChildren().front()->getBoundingBox().size;
        // For a home button 40 high in a window 480 high, the menu sits at 480 - (20 + 20) = 440.
        // The line belowHome, from which the rest is placed, is 480 - 40 - 10 = 430.
        EXPECT_EQ(menu->getPosition(), (engine::Vec2{home.width * 0.5f + 10.f, h - (home.height * 0.5f + 20.f)}));
        const float belowHome = h - home.height - 10.f;

        auto* badge = dynamic_cast<engine::Sprite*>(game->getChildByTag(3));
        const engine::Size b = badge->getContentSize();
        EXPECT_EQ(badge->getAnchorPoint(), (engine::Vec2{0.7f, 0.5f}));
        // The short layout rests the badge's lower edge on belowHome near the right side; the tall
        // one centres it a full badge height lower. With a badge 30 high and the same button, that
        // is 430 + 15 = 445 at height 480, and 518 - 30 = 488 at height 568.
        const engine::Vec2 badgeAt = c.shortLayout ? engine::Vec2{w - b.width * 0.95f, belowHome + b.height * 0.5f}
                                                   : engine::Vec2{w * 0.5f, belowHome - b.height};
        EXPECT_NEAR(badge->getPositionX(), badgeAt.x, 1e-3f);
        EXPECT_NEAR(badge->getPositionY(), badgeAt.y, 1e-3f);
        const float belowBadge = badgeAt.y - b.height * 0.5f;

        engine::Node* number = game->getChildByTag(4);
        EXPECT_EQ(number->getAnchorPoint(), (engine::Vec2{0.f, 0.5f}));
        // The badge's anchor at 0.7 leaves 0.3 of its width to the right of its position, so the
        // number starts 5 past the right edge. A badge 100 wide at x = 160 ends at 190 and the
        // number starts at 195.
        EXPECT_NEAR(number->getPositionX(), badgeAt.x + b.width * 0.3f + 5.f, 1e-3f);
        EXPECT_NEAR(number->getPositionY(), badgeAt.y, 1e-3f);

        engine::Node* goal = game->getChildByTag(5);
        EXPECT_NEAR(goal->getPositionX(), w * 0.5f, 1e-3f);
        // Continuing the example, belowBadge is 430 in the short layout and 473 in the tall one,
        // which puts the goal at 440 and 468.
        EXPECT_NEAR(goal->getPositionY(), c.shortLayout ? belowBadge + 10.f : belowBadge - 5.f, 1e-3f);
        EXPECT_FLOAT_EQ(goal->getScale(), c.shortLayout ? 0.35f : 0.5f);
        EXPECT_EQ(goal->getAnchorPoint(), (engine::Vec2{0.f, 0.f}));
    }
}

TEST_F(GameSceneTest, AStageOutsideTheCatalogueIsLoggedAndBuiltEmpty)
{
    struct Case {
        int stage;
        const char* logged;
    };
    // One stage lies past the end of the list and one before its start, and each has its own
    // message.
    for (const Case& c : {Case{9, "mode 0 has no stage 9 (3 stages)"}, Case{0, "no stage 0: stages count from 1"}}) {
        SCOPED_TRACE(c.stage);
        GameScene* game = open(GameModeEasy, c.stage);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(logLinesWith(c.logged).empty());
        // The screen falls back to default stage data and an empty board, but its label still
        // shows the number that was asked for.
        EXPECT_EQ(game->getStageData(), _StageData{});
        EXPECT_EQ(emptyCells(game->getGameLayer()), 36);
        EXPECT_EQ(required(dynamic_cast<engine::BitmapLabel*>(game->getChildByTag(4)), "stage label")->getString(),
                  std::to_string(c.stage));
    }
}

TEST_F(GameSceneTest, AClearingDragEndsPlayAndStoresTheNextStage)
{
    GameScene* game = open(GameModeEasy, 2);
    ASSERT_NE(game, nullptr);
    GameLayer* board = game->getGameLayer();
    // The 1 at (0, 1) and the 2 at (1, 0): column 1 up by one forms "12".
    board->setCubesData(boardFrom({"000000", "000000", "000000", "000000", "100000", "020000"}));
    // Moving up 60 is one cell: the 2 goes from (1, 0) to (1, 1), to the right of the 1 at (0, 1).
    drag(cell(1, 0), {0.f, 60.f});
    EXPECT_FALSE(board->getIsPlaying());
    EXPECT_TRUE(game->getIsGameOver());
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(GameModeEasy), 3);
    EXPECT_FALSE(game->getIsModeUnlocked()) << "only stage 1 opens a mode";
    EXPECT_EQ(PrivateUserDefault::getUnlockedMode(), 0);
    // A second end changes nothing.
    PrivateUserDefault::setUnlockedStage(GameModeEasy, 2);
    // The stored stage was put back to 2 so that a repeated store would show as 3. A second wait
    // would likewise raise the action count below to 2.
    game->endGame();
    EXPECT_EQ(PrivateUserDefault::getUnlockedStage(GameModeEasy), 2);
    EXPECT_EQ(game->getNumberOfRunningActions(), 1u) << "one wait for the clear screen";
}

TEST_F(GameSceneTest, ProgressOnlyGrowsAndStage1OfTheHighestOpenModeOpensTheNext)
{
    struct Case {
        const char* name;
        _GameMode mode;
        int stage;
        int storedStage;
        int storedMode;
        int stageAfter;
        int modeAfter;
        bool unlocked;
    };
    // The stage afterwards is the larger of the stored one and the cleared one plus 1: easy 3
    // gives 4, but a stored 10 stays. The mode grows by one only when stage 1 is cleared in the
    // mode that equals the stored one, and it stops at 2, so hard 1 opens nothing. Clearing the
    // last stage still stores 4.
    const Case cases[] = {
        {"easy 3 with 10 open", GameModeEasy, 3, 10, 0, 10, 0, false},
        {"easy 3 highest", GameModeEasy, 3, 3, 0, 4, 0, false},
        {"first clear of easy 1", GameModeEasy, 1, 1, 0, 2, 1, true},
        {"easy 1 again", GameModeEasy, 1, 2, 1, 2, 1, false},
        {"easy 1 with hard open", GameModeEasy, 1, 2, 2, 2, 2, false},
        {"first clear of normal 1", GameModeNormal, 1, 1, 1, 2, 2, true},
        {"normal 1 below the open mode", GameModeNormal, 1, 1, 2, 2, 2, false},
        {"hard 1", GameModeHard, 1, 1, 2, 2, 2, false},
        {"last stage", GameModeNormal, 3, 3, 1, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateUserDefault::setUnlockedStage(c.mode, c.storedStage);
        PrivateUserDefault::setUnlockedMode(c.storedMode);
        GameScene* game = open(c.mode, c.stage);
        ASSERT_NE(game, nullptr);
        // Ending the board directly needs no match on it. The board passes the end on to the
        // scene, which stores the progress.
        game->getGameLayer()->endGame();
        EXPECT_TRUE(game->getIsGameOver());
        EXPECT_EQ(PrivateUserDefault::getUnlockedStage(c.mode), c.stageAfter);
        EXPECT_EQ(PrivateUserDefault::getUnlockedMode(), c.modeAfter);
        EXPECT_EQ(game->getIsModeUnlocked(), c.unlocked);
    }
}

// The flows that leave the screen: to the clear screen 0.75 s after a match
// (the home button between them only pauses), or to the title from the
// pause window, which cancels the clear screen.
TEST_F(GameSceneTest, AMatchLeadsToTheClearScreenUnlessTheTitleIsChosenFirst)
{
    struct Case {
        const char* name;
        int stage;
        bool homeDuringWait; // the pause window opened during the 0.75 s
        bool titleChosen;    // and its title button pressed
        bool alert;          // the clear screen opens with the unlock message
    };
    const Case cases[] = {
        {"first clear of stage 1", 1, false, false, true},
        {"stage 2", 2, false, false, false},
        {"home during the wait", 2, true, false, false},
        {"title during the wait", 2, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case raises both values, so each case starts again from stage 1 and mode 0.
        // Otherwise the unlock message would depend on the order of the rows.
        PrivateUserDefault::setUnlockedStage(GameModeEasy, 1);
        PrivateUserDefault::setUnlockedMode(0);
        GameScene* game = open(GameModeEasy, c.stage);
        ASSERT_NE(game, nullptr);
        game->getGameLayer()->endGame();
        if (c.homeDuringWait) {
            press(game->getPauseMenu()->getChildren().front());
            ASSERT_NE(game->getChildByTag(GameScene::kTagPauseLayer), nullptr);
        }
        if (c.titleChosen) {
            engine::Node* window = game->getChildByTag(GameScene::kTagPauseLayer);
            // The 0.0 keeps the press from using up clock time, so the 0.3 s fade is measured from
            // here.
            press(window->getChildByTag(PauseLayer::kTagFrame)
                      ->getChildByTag(PauseLayer::kTagMenu)
                      ->getChildByTag(PauseLayer::kButtonTitle), 0.0);
            advance(0.3 + 1.0 / 30.0);
            EXPECT_NE(shownScreen<TitleScene>(), nullptr);
            EXPECT_FALSE(engine::Director::getInstance()->isInTransition()) << "a 0.3 s fade";
            // Two seconds go well past the 0.75 s wait, so a wait that was still running would
            // have opened the clear screen by now.
            advance(2.0);
            EXPECT_NE(shownScreen<TitleScene>(), nullptr) << "the clear screen was cancelled";
            EXPECT_EQ(shownScreen<EndingScene>(), nullptr);
            continue;
        }
        // Stops 1/30 s before the wait ends. The press on the home button has already used 0.25 s,
        // and the wait goes on under the pause window, so that case advances about 0.467 s instead
        // of 0.717 s.
        advance(0.75 - (c.homeDuringWait ? 0.25 : 0.0) - 1.0 / 30.0);
        EXPECT_EQ(shownScreen<EndingScene>(), nullptr) << "the clear screen waits 0.75 s";
        // Two steps of 1/30 s lead from just before the 0.75 s mark to just after it, where the
        // fade has begun but not finished.
        advance(1.0 / 15.0);
        EXPECT_NE(shownScreen<EndingScene>(), nullptr);
        EXPECT_TRUE(engine::Director::getInstance()->isInTransition());
        advance(0.8);
        EXPECT_FALSE(engine::Director::getInstance()->isInTransition()) << "a 0.8 s fade";
        auto* ending = shownScreen<EndingScene>();
        ASSERT_NE(ending, nullptr);
        EXPECT_EQ(ending->getParent()->getChildByTag(EndingScene::kSceneTag), ending);
        EXPECT_EQ(ending->getChildByTag(EndingScene::kTagAlert) != nullptr, c.alert);
    }
}

TEST_F(GameSceneTest, AfterTheTitleIsChosenTheStageIsOverAndTheMainLoopRuns)
{
    GameScene* game = open(GameModeEasy, 2);
    ASSERT_NE(game, nullptr);
    game->getGameLayer()->endGame();
    ASSERT_EQ(game->getNumberOfRunningActions(), 1u);
    game->pauseGame();
    // Both the game and the main loop are paused, as the checks below need a paused state that
    // titleTouched() has to undo.
    engine::Director::getInstance()->pause();
    // Drops earlier sounds, since the list below is compared as a whole.
    clearSounds();
    game->titleTouched();
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u) << "the wait for the clear screen is cancelled";
    EXPECT_TRUE(game->getIsGameOver());
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"SE_Enter.wav"}));
    // This outlasts the 0.3 s fade to the title, which can only advance if the main loop runs
    // again.
    advance(0.4);
    EXPECT_NE(shownScreen<TitleScene>(), nullptr);
}

} // namespace
