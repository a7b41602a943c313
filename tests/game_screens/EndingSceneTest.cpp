// The stage-clear screen: its messages, the layouts of three and four
// buttons, the fade-in that waits for the message window, and where its
// buttons lead.
#include <string>

#include "engine/base/Language.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TextLabel.h"
#include "puzzle/StageList.h"
#include "screens/AlertLayer.h"
#include "screens/EndingScene.h"
#include "screens/TitleScene.h"
#include "tests/game_screens/ScreenTestEnv.h"
#include "tests/support/Required.h"

namespace {

// The number of the last stage in both modes written here; hard mode gets no stages.
constexpr int kStages = 12;
// The entry fade of the clear screen is the play screen's (0.8 s); here the
// screen is simply run. The frame fades in over 0.05 s.
constexpr double kFadeIn = 0.1;

class EndingSceneTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        writeStageCount(GameModeEasy, kStages);
        writeStageCount(GameModeNormal, kStages);
    }
    void TearDown() override
    {
        // Removes the forced language so that it does not carry over into the next test.
        engine::Language::getInstance()->clearOverride();
        ScreenTest::TearDown();
    }

    EndingScene* openEnding(_GameMode mode, int stage, bool unlocked)
    {
        // The list is rebuilt for the mode under test, because whether `stage` is the last one
        // depends on the stages in its file.
        StageList::destroyInstance();
        StageList::initInstance(mode);
        runScene(EndingScene::createScene(mode, stage, unlocked));
        return required(shown<EndingScene>(), "the clear screen");
    }

    static AlertLayer* alertOf(EndingScene* ending)
    {
        // Null when no window is open: getChildByTag finds nothing, and dynamic_cast of a null
        // pointer is null again.
        return dynamic_cast<AlertLayer*>(ending->getChildByTag(EndingScene::kTagAlert));
    }

    static std::string messageOf(AlertLayer* alert)
    {
        auto* label = dynamic_cast<engine::TextLabel*>(
            alert->getChildByTag(AlertLayer::kTagFrame)->getChildByTag(AlertLayer::kTagMessage));
        return label ? label->getString() : "";
    }

    static engine::Node* okButton(AlertLayer* alert)
    {
        // Takes the first child of the window's menu, so that menu must not be empty.
        return alert->getChildByTag(AlertLayer::kTagFrame)->getChildByTag(AlertLayer::kTagMenu)->getChildren().front();
    }

    static engine::Node* frameOf(EndingScene* ending) { return ending->getChildByTag(EndingScene::kTagFrame); }

    static engine::Node* button(EndingScene* ending, int index)
    {
        // The index is the button's tag. The result is null for a button that was not built, which
        // the layout test uses to recognise the last stage.
        return frameOf(ending)->getChildByTag(EndingScene::kTagMenu)->getChildByTag(index);
    }
};

TEST_F(EndingSceneTest, TheMessageNamesTheOpenedModeOrTheModesEndInTheDevicesLanguage)
{
    struct Case {
        _GameMode mode;
        int stage;
        bool unlocked;
        const char* language;
        const char* message; // "" for no window
    };
    // The unlock flag is handed in, so these cases choose it freely: stage 1 with the flag gives
    // the unlock message, and stage 12 without it gives the message for the end of the mode.
    const Case cases[] = {
        {GameModeEasy, 1, true, "en", "Now you can play\n in Normal mode!!"},
        {GameModeEasy, 1, true, "ja", "ノーマルモードが\nアンロックされました！"},
        {GameModeNormal, 1, true, "en", "Now you can play\n in Hard mode!!"},
        {GameModeNormal, 1, true, "ja", "ハードモードが\nアンロックされました！"},
        {GameModeEasy, kStages, false, "en", "Complete this mode !!"},
        {GameModeNormal, kStages, false, "ja", "最終レベルクリア！"},
        // Both hold: the unlock message wins.
        {GameModeEasy, kStages, true, "en", "Now you can play\n in Normal mode!!"},
        {GameModeEasy, 5, false, "en", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "-" + std::to_string(c.stage) + " " + c.language);
        // Has to come before the screen is opened, so that the language is in force when the
        // window's text is made.
        engine::Language::getInstance()->setOverride(c.language);
        EndingScene* ending = openEnding(c.mode, c.stage, c.unlocked);
        AlertLayer* alert = alertOf(ending);
        if (*c.message == '\0') {
            EXPECT_EQ(alert, nullptr);
            continue;
        }
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(messageOf(alert), c.message);
        EXPECT_EQ(alert->getLocalZOrder(), 5);
    }
}

TEST_F(EndingSceneTest, FourButtonsInTwoRowsOrThreeWithTheTitleCentredAfterTheLastStage)
{
    for (int stage : {3, kStages}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        EndingScene* ending = openEnding(GameModeEasy, stage, false);
        const bool last = stage == kStages;
        EXPECT_EQ(ending->getIsLastStage(), last);
        const engine::Size frame = frameOf(ending)->getContentSize();
        // The gap the layout is measured in, a quarter of a button's height.
        const float g = button(ending, 0)->getContentSize().height * 0.25f;
        EXPECT_EQ(button(ending, 1) == nullptr, last);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            engine::Node* b = button(ending, i);
            // Button 1 may be absent, which was checked above; its place in the upper row is then
            // taken by button 0 in the centre.
            if (!b) continue;
            const engine::Size size = b->getContentSize();
            // Odd buttons stand on the right and even ones on the left, with 0 and 1 in the upper
            // row. For a button 40 points high the gap is 10, the lower centres are at 20 + 16 =
            // 36 and the upper at 60 + 24 = 84, leaving 8 points between the rows.
            const float side = i % 2 == 1 ? 1.f : -1.f;
            const float x = (i == 0 && last) ? frame.width * 0.5f : frame.width * 0.5f + side * (size.width + g) * 0.5f;
            const float y = i < 2 ? 1.5f * size.height + 2.4f * g : 0.5f * size.height + 1.6f * g;
            EXPECT_NEAR(b->getPositionX(), x, 0.01f);
            EXPECT_NEAR(b->getPositionY(), y, 0.01f);
        }
        // The frame's lower edge 65 points up; the header on the top edge.
        EXPECT_NEAR(frameOf(ending)->getBoundingBox().minY(), 65.f, 0.01f);
        engine::Node* header = ending->getChildByTag(EndingScene::kTagHeader);
        EXPECT_NEAR(header->getBoundingBox().maxY(), engine::Director::getInstance()->getWinSize().height, 0.01f);
    }
}

TEST_F(EndingSceneTest, HeaderAndButtonsFadeInAtOnceOrOnlyAfterTheWindowCloses)
{
    EndingScene* plain = openEnding(GameModeEasy, 4, false);
    // 0.1 s is six frames, twice the length of the frame's fade.
    advance(kFadeIn);
    EXPECT_EQ(frameOf(plain)->getOpacity(), 255);
    EXPECT_EQ(button(plain, 1)->getDisplayedOpacity(), 255);
    EXPECT_EQ(plain->getChildByTag(EndingScene::kTagHeader)->getOpacity(), 255);

    EndingScene* ending = openEnding(GameModeEasy, 1, true);
    // A full second is far longer than the fade, so an opacity still at 0 shows that the screen
    // waits for the window and not for time.
    advance(1.0);
    EXPECT_EQ(frameOf(ending)->getOpacity(), 0);
    EXPECT_EQ(ending->getChildByTag(EndingScene::kTagHeader)->getOpacity(), 0);
    // The buttons under the open window do not react.
    tap(button(ending, 0));
    EXPECT_EQ(playedCount("SE_Enter.wav"), 0);
    AlertLayer* alert = alertOf(ending);
    tap(okButton(alert));
    advance(0.125);
    // The window is gone from the screen by now, so `alert` must not be used after this point.
    EXPECT_EQ(alertOf(ending), nullptr);
    advance(kFadeIn);
    EXPECT_EQ(frameOf(ending)->getOpacity(), 255);
    EXPECT_EQ(ending->getChildByTag(EndingScene::kTagHeader)->getOpacity(), 255);
}

TEST_F(EndingSceneTest, TheTitleButtonLeadsToTheTitleThroughAShortFade)
{
    EndingScene* ending = openEnding(GameModeEasy, 4, false);
    advance(kFadeIn);
    tap(button(ending, EndingScene::kButtonTitle));
    EXPECT_EQ(playedCount("SE_Enter.wav"), 1);
    ASSERT_TRUE(inTransition());
    // While the fade runs, the director's running scene is the transition itself, so its duration
    // can be read from there.
    auto* fade = required(dynamic_cast<engine::FadeTransition*>(engine::Director::getInstance()->getRunningScene()),
                          "the fade");
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.3);
    // 21 frames outlast the 18 of the fade, so the title is now the scene on show and `ending` is
    // no longer to be used.
    advance(0.35);
    TitleScene* title = shown<TitleScene>();
    ASSERT_NE(title, nullptr);
    // The title is opened as a return and not as a launch.
    EXPECT_FALSE(title->getIsStartingUp());
}

TEST_F(EndingSceneTest, NextOnTheLastStageOnlyPlaysTheSound)
{
    EndingScene* ending = openEnding(GameModeEasy, kStages, false);
    // Called directly because the last stage has no Next button to tap.
    ending->nextTouched();
    advance(0.1);
    EXPECT_EQ(playedCount("SE_Enter.wav"), 1);
    EXPECT_FALSE(inTransition());
    // The same object is still on show, so the screen was not replaced by a new one either.
    EXPECT_EQ(shown<EndingScene>(), ending);
}

} // namespace
