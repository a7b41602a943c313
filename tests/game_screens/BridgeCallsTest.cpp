// What the menu screens ask of the Java side, with the codes and at the
// moments their screens give: icon ads on entering and leaving, the splash
// of a return to the title and of a clear above stage 10, the header's icon
// ad, sharing, ranking and the more-apps screen.
#include <string>
#include <vector>

#include "engine/ui/MenuItem.h"
#include "puzzle/StageList.h"
#include "screens/EndingScene.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"
#include "tests/game_screens/ScreenTestEnv.h"

namespace {

using Calls = std::vector<std::string>;

const std::string kShare = "launchTwitter(\"Android アプリゲーム「スリドラ」 #スリドラ\")";

// Compares whole lists of calls, so a missing, additional or reordered call fails a test. Taking
// the calls empties the record, which is why SetUp ends with a take: the lists then begin with the
// test's own actions.
class BridgeCallsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // With 30 stages, the stages opened below, 25 at most, are not the last of their list.
        writeStageCount(GameModeEasy, 30);
        writeStageCount(GameModeHard, 30);
        takeBridgeCalls();
    }

    // Runs `scene` as the first scene; the calls of its first frame.
    Calls enter(engine::Scene* scene)
    {
        runScene(scene);
        return takeBridgeCalls();
    }

    Calls afterTap(const engine::Node* node)
    {
        tap(node);
        return takeBridgeCalls();
    }

    static engine::Node* icon(TitleScene* title, int tag)
    {
        return title->getChildByTag(TitleScene::kTagSystemMenu)->getChildByTag(tag);
    }
};

const Calls kTitleEnters = {"attachIconAd()", "confirmNeedToDisplayAd()", "showIconAd(1)"};

TEST_F(BridgeCallsTest, TheTitleShowsItsIconAdsAndAReturnAsksForASplashAfterAMoment)
{
    for (bool startingUp : {true, false}) {
        SCOPED_TRACE(startingUp ? "launch" : "return");
        EXPECT_EQ(enter(TitleScene::sceneWithStartingUp(startingUp)), kTitleEnters);
        // The request has to fall between the two checks. 0.42 s runs 25 frames and 0.05 s three
        // more, and the scene's first frame came before them, so the checks stand after frames 26
        // and 29.
        advance(0.42);
        EXPECT_TRUE(takeBridgeCalls().empty());
        advance(0.05);
        EXPECT_EQ(takeBridgeCalls(), startingUp ? Calls{} : Calls{"showAdSplash(1)"});
        // Two more seconds show that the request is not repeated.
        advance(2.0);
        EXPECT_TRUE(takeBridgeCalls().empty());
    }
}

TEST_F(BridgeCallsTest, TheTitleIconsShareRankAndPromote)
{
    TitleScene* title = nullptr;
    // Opened as a launch because a return would ask for a splash during the wait below, and that
    // call would turn up in the first tap's list.
    enter(TitleScene::sceneWithStartingUp(true));
    title = shown<TitleScene>();
    advance(1.0);
    struct Case {
        int tag;
        Calls calls;
    };
    const Case cases[] = {
        {TitleScene::kTagTwitter, {kShare}},
        {TitleScene::kTagRanking, {"leaderBoard()"}},
        {TitleScene::kTagMoreApps, {"showAppliPromotion()"}},
        {TitleScene::kTagSound, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("icon " + std::to_string(c.tag));
        // Clears the effects of the previous tap, so the count below is for this icon alone. The
        // sound icon makes no bridge call and is expected to play no SE_Enter.wav.
        clearSounds();
        EXPECT_EQ(afterTap(icon(title, c.tag)), c.calls);
        EXPECT_EQ(playedCount("SE_Enter.wav"), c.calls.empty() ? 0 : 1);
    }
}

TEST_F(BridgeCallsTest, TheStageSelectShowsItsIconAdsWhileOnScreen)
{
    StageList::destroyInstance();
    EXPECT_EQ(enter(SelectScene::createScene(GameModeEasy)), (Calls{"attachIconAd()", "showIconAd(3)"}));
    // Putting an empty scene in its place makes the stage select leave the screen, which is when
    // code 0 is sent.
    runScene(engine::Scene::create());
    EXPECT_EQ(takeBridgeCalls(), Calls{"showIconAd(0)"});
}

TEST_F(BridgeCallsTest, TheClearScreenAsksForASplashAboveStage10)
{
    struct Case {
        _GameMode mode;
        int stage;
        Calls splash;
    };
    // Stage 10 and stage 11 stand on either side of the limit. Above it, easy and normal ask with
    // code 3 and hard with code 2.
    const Case cases[] = {
        {GameModeEasy, 10, {}},
        {GameModeEasy, 11, {"showAdSplash(3)"}},
        {GameModeNormal, 25, {"showAdSplash(3)"}},
        {GameModeHard, 10, {}},
        {GameModeHard, 11, {"showAdSplash(2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "-" + std::to_string(c.stage));
        StageList::destroyInstance();
        StageList::initInstance(c.mode);
        EXPECT_EQ(enter(EndingScene::createScene(c.mode, c.stage, false)),
                  (Calls{"attachIconAd()", "getNeedToDisplayAd()"}));
        // The header's icon ad after its 0.1 s fade; the splash 0.30 to 0.39 s
        // after the frame's 0.05 s fade.
        advance(0.1);
        EXPECT_EQ(takeBridgeCalls(), Calls{"showIconAd(2)"});
        // Together with the fade the splash is due between 0.35 and 0.44 s. The first two waits
        // run 6 + 14 = 20 frames, 0.333 s, and the last adds 7 to reach 0.45 s, so the checks
        // enclose that span.
        advance(0.23);
        EXPECT_TRUE(takeBridgeCalls().empty());
        advance(0.12);
        EXPECT_EQ(takeBridgeCalls(), c.splash);
        runScene(engine::Scene::create());
        EXPECT_EQ(takeBridgeCalls(), Calls{"showIconAd(0)"});
    }
}

TEST_F(BridgeCallsTest, TheClearScreenSharesAndPromotes)
{
    StageList::destroyInstance();
    StageList::initInstance(GameModeEasy);
    enter(EndingScene::createScene(GameModeEasy, 3, false));
    advance(1.0);
    // Forgets the calls made on entering, which would otherwise be returned with the first tap.
    takeBridgeCalls();
    auto* ending = shown<EndingScene>();
    engine::Node* menu = ending->getChildByTag(EndingScene::kTagFrame)->getChildByTag(EndingScene::kTagMenu);
    EXPECT_EQ(afterTap(menu->getChildByTag(EndingScene::kButtonTwitter)), Calls{kShare});
    EXPECT_EQ(afterTap(menu->getChildByTag(EndingScene::kButtonMoreApps)), Calls{"showAppliPromotion()"});
    // Both taps count here, since the sounds are not cleared between them: one effect for each
    // button.
    EXPECT_EQ(playedCount("SE_Enter.wav"), 2);
}

} // namespace
