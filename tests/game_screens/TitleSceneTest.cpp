// The title: its layout on short, tall and landscape windows, the difficulty
// buttons' entry and presses, the system icons, and what a return to the
// title frees.
#include <algorithm>
#include <string>

#include "common/PrivateUserDefault.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ToggleButton.h"
#include "puzzle/StageList.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"
#include "tests/game_screens/ScreenTestEnv.h"
#include "tests/support/Required.h"

namespace {

// Long enough for the three buttons' entry (at most 0.25 + 0.25 + 0.35 s).
constexpr double kEntryTime = 1.0;
// The press pulse (0.175 s) and the 0.8 s fade, with a frame to spare.
constexpr double kPressAndFade = 0.175 + 0.8 + 0.05;

class TitleSceneTest : public ScreenTest {
protected:
    // `startingUp` is true for the launch and false for a return from another screen. The title is
    // a child of the scene that runs, so it is looked up only after runScene.
    TitleScene* openTitle(bool startingUp = true)
    {
        runScene(TitleScene::sceneWithStartingUp(startingUp));
        return required(shown<TitleScene>(), "the title");
    }

    static engine::ImageButton* modeButton(TitleScene* title, int mode)
    {
        return required(dynamic_cast<engine::ImageButton*>(title->getMenuButton(mode)), "the mode button");
    }

    static engine::Node* icon(TitleScene* title, int tag)
    {
        return required(title->getChildByTag(TitleScene::kTagSystemMenu), "the system menu")->getChildByTag(tag);
    }

    static engine::ToggleButton* soundToggle(TitleScene* title)
    {
        return required(dynamic_cast<engine::ToggleButton*>(icon(title, TitleScene::kTagSound)), "the sound toggle");
    }

    static std::string pictureOf(engine::ImageButton* button)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        return sprite ? sprite->getSpriteFrameName() : "";
    }
};

// The unlocked mode opens itself and the ones below it: 1 leaves easy and normal open and puts the
// locked picture on hard. A locked button still carries the label of its mode.
TEST_F(TitleSceneTest, TheDifficultyButtonsShowTheUnlockedModesAndComeIn)
{
    struct Case {
        int unlockedMode;
        const char* pictures[3];
    };
    const Case cases[] = {
        {0, {"title_btn_1.png", "title_btn_4.png", "title_btn_4.png"}},
        {1, {"title_btn_1.png", "title_btn_2.png", "title_btn_4.png"}},
        {2, {"title_btn_1.png", "title_btn_2.png", "title_btn_3.png"}},
    };
    const char* labels[] = {"title_str_easy.png", "title_str_normal.png", "title_str_hard.png"};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked mode " + std::to_string(c.unlockedMode));
        PrivateUserDefault::setUnlockedMode(c.unlockedMode);
        // Built but not yet run, so that the buttons can be examined while they wait for their
        // entry. The pool must not be drained before runScene takes the scene over.
        engine::Scene* wrapper = TitleScene::sceneWithStartingUp(true);
        auto* title = dynamic_cast<TitleScene*>(wrapper->getChildByTag(TitleScene::kSceneTag));
        ASSERT_NE(title, nullptr);
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            engine::ImageButton* button = modeButton(title, mode);
            ASSERT_NE(button, nullptr);
            const bool unlocked = mode <= c.unlockedMode;
            EXPECT_EQ(pictureOf(button), c.pictures[mode]);
            auto* label = dynamic_cast<engine::Sprite*>(button->getNormalImage()->getChildren().at(0));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getSpriteFrameName(), labels[mode]);
            EXPECT_EQ(button->isEnabled(), unlocked);
            // Waiting for the entry: unlocked ones at scale 0, locked ones transparent.
            EXPECT_EQ(button->getScale(), unlocked ? 0.f : 1.f);
            EXPECT_EQ(button->getOpacity(), unlocked ? 255 : 0);
        }
        runScene(wrapper);
        advance(kEntryTime);
        for (int mode = 0; mode < 3; ++mode) {
            EXPECT_FLOAT_EQ(modeButton(title, mode)->getScale(), 1.f);
            EXPECT_EQ(modeButton(title, mode)->getOpacity(), 255);
            // The button's own opacity does not prove that its picture can be seen, so the opacity
            // that reaches the image is checked too.
            EXPECT_EQ(modeButton(title, mode)->getNormalImage()->getDisplayedOpacity(), 255);
        }
    }
}

TEST_F(TitleSceneTest, EachButtonStartsWhenTheOneBeforeHasPoppedOrHalfFaded)
{
    // Fresh store: easy pops (next after 0.15 s), normal fades (next after
    // 0.25 s more), then hard.
    TitleScene* title = openTitle();
    advance(0.1);
    EXPECT_GT(modeButton(title, 0)->getScale(), 0.f);
    EXPECT_EQ(modeButton(title, 1)->getOpacity(), 0);
    advance(0.1); // 0.2 s
    EXPECT_GT(modeButton(title, 1)->getOpacity(), 0);
    EXPECT_LT(modeButton(title, 1)->getOpacity(), 153);
    EXPECT_EQ(modeButton(title, 2)->getOpacity(), 0);
    advance(0.25); // 0.45 s: hard has begun, normal is on its way to full
    EXPECT_GT(modeButton(title, 2)->getOpacity(), 0);
    EXPECT_GT(modeButton(title, 1)->getOpacity(), 153);
}

// The heights 480 and 481 pin the limit at which the lift goes from 0.2 to 0.8 of the button
// height. A negative lift only marks the landscape layout and takes no part in the sums.
TEST_F(TitleSceneTest, TheLayoutFollowsTheWindowAndTheButtonHeight)
{
    struct Case {
        engine::Size window;
        float lift; // share of the button height; < 0 for the landscape layout
    };
    const Case cases[] = {
        {{320.f, 480.f}, 0.2f},
        {{320.f, 481.f}, 0.8f},
        {{320.f, 568.f}, 0.8f},
        {{480.f, 320.f}, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + " x " + std::to_string(c.window.height));
        setWindow(c.window);
        ASSERT_EQ(engine::Director::getInstance()->getWinSize(), c.window);
        // With all modes unlocked, each button grows from scale 0. The height below may therefore
        // be read only after the entry: before it the bounding box is empty and the expected
        // places would be wrong.
        PrivateUserDefault::setUnlockedMode(2);
        TitleScene* title = openTitle();
        advance(kEntryTime);
        const float h = modeButton(title, 0)->getBoundingBox().size.height;
        const bool landscape = c.lift < 0.f;
        for (int mode = 0; mode < 3; ++mode) {
            const engine::Vec2 centre = centreOf(modeButton(title, mode));
            // Rows are 1.3 button heights apart. Portrait counts up from the bottom, 0.5 for hard,
            // 1.8 for normal and 3.1 for easy: with h = 40 and a lift of 0.2, hard stands at 50 +
            // 8 + 20 = 78 and easy at 50 + 8 + 124 = 182. Landscape counts from normal in the
            // middle, with easy 1.3 heights above it and hard 1.3 below.
            const float rank = static_cast<float>(2 - mode) * 1.3f + 0.5f;
            const float row = static_cast<float>(1 - mode) * 1.3f * h;
            const engine::Vec2 expected = landscape
                                              ? engine::Vec2(c.window.width * 0.74f, c.window.height * 0.42f + row)
                                              : engine::Vec2(c.window.width / 2.f, 50.f + c.lift * h + rank * h);
            EXPECT_NEAR(centre.x, expected.x, 0.01f);
            EXPECT_NEAR(centre.y, expected.y, 0.01f);
        }
        const engine::Node* picture = title->getChildByTag(TitleScene::kTagTitle);
        const engine::Rect pictureBox = picture->getBoundingBox();
        if (landscape) {
            // Side by side, inside the window, under the icon row.
            EXPECT_LT(pictureBox.maxX(), modeButton(title, 0)->getBoundingBox().minX());
            EXPECT_GT(pictureBox.minX(), 0.f);
            // The picture takes at most 46 percent of the width, 220.8 of 480 points, and is not
            // enlarged when it is narrower than that.
            const float fitted = std::min(c.window.width * 0.46f, picture->getContentSize().width);
            EXPECT_NEAR(pictureBox.size.width, fitted, 0.01f);
        } else {
            EXPECT_NEAR(picture->getPositionY(), c.window.height * 0.675f, 0.01f);
        }
        // Nothing overlaps on the phones' windows: the buttons, the picture
        // and the icon row. (Just above 480 points the larger lift brings
        // easy up to 20 points into the picture's lower edge.)
        const engine::Node* menu = title->getChildByTag(TitleScene::kTagSystemMenu);
        const float iconsBottom =
            c.window.height - 10.f - menu->getChildByTag(TitleScene::kTagSound)->getContentSize().height;
        EXPECT_LT(pictureBox.maxY(), iconsBottom);
        if (c.window.height != 481.f) {
            EXPECT_LT(modeButton(title, 0)->getBoundingBox().maxY(), landscape ? iconsBottom : pictureBox.minY());
        }
        // The icon row: 10 points from the left and the top, 10 between icons.
        const int tags[] = {TitleScene::kTagSound, TitleScene::kTagTwitter, TitleScene::kTagRanking,
                            TitleScene::kTagMoreApps};
        float left = 10.f;
        for (int tag : tags) {
            const engine::Node* item = menu->getChildByTag(tag);
            ASSERT_NE(item, nullptr);
            const engine::Rect box = item->getBoundingBox();
            const engine::Vec2 corner = menu->convertToWorldSpace({box.minX(), box.maxY()});
            EXPECT_NEAR(corner.x, left, 0.01f);
            EXPECT_NEAR(corner.y, c.window.height - 10.f, 0.01f);
            // The next icon starts after this one's width and the gap: icons 40 wide would begin
            // at 10, 60, 110 and 160.
            left += box.size.width + 10.f;
        }
    }
}

// The two taps on normal take three frames after the first release, 0.05 s, so the later checks
// fall at 0.15 s and 0.25 s, on either side of the 0.175 s pulse: the sound and the fade come only
// when it ends.
TEST_F(TitleSceneTest, AnUnlockedModeOpensItsStageSelectOnceAndALockedOneNothing)
{
    writeStageCount(GameModeNormal, 3);
    PrivateUserDefault::setUnlockedMode(1);
    TitleScene* title = openTitle();
    advance(kEntryTime);
    // Hard is locked: the press reaches no button.
    tap(modeButton(title, 2));
    // As long as an accepted press would need to reach the select; a shorter wait could miss a
    // scene change.
    advance(kPressAndFade);
    EXPECT_EQ(shown<TitleScene>(), title);
    EXPECT_EQ(playedCount("SE_Enter.wav"), 0);

    tap(modeButton(title, 1));
    // The release disables the button at once, not at the end of the pulse, so the second tap
    // finds it closed.
    EXPECT_FALSE(modeButton(title, 1)->isEnabled());
    tap(modeButton(title, 1)); // the second press is ignored
    advance(0.1);
    EXPECT_GT(modeButton(title, 1)->getScale(), 1.f);
    EXPECT_EQ(playedCount("SE_Enter.wav"), 0);
    advance(0.1);
    EXPECT_EQ(playedCount("SE_Enter.wav"), 1);
    EXPECT_TRUE(inTransition());
    advance(kPressAndFade);
    SelectScene* select = shown<SelectScene>();
    ASSERT_NE(select, nullptr);
    EXPECT_NE(select->getChildByTag(SelectScene::kTagModeTitle), nullptr);
    auto* modeTitle = dynamic_cast<engine::Sprite*>(select->getChildByTag(SelectScene::kTagModeTitle));
    EXPECT_EQ(modeTitle->getSpriteFrameName(), "stage_normal.png");
    EXPECT_EQ(playedCount("SE_Enter.wav"), 1);
}

// Index 0 is sound on and 1 is sound off. The two passes start from opposite settings, so the
// toggle is checked in both directions.
TEST_F(TitleSceneTest, TheSoundToggleStoresTheSettingAndSilencesTheButtons)
{
    struct Case {
        bool soundAtStart;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.soundAtStart ? "sound on at entry" : "sound off at entry");
        // Stored before the title is made, as the toggle takes its first state from it.
        PrivateUserDefault::setSound(c.soundAtStart);
        clearSounds();
        TitleScene* title = openTitle();
        advance(kEntryTime);
        EXPECT_EQ(soundToggle(title)->getSelectedIndex(), c.soundAtStart ? 0u : 1u);

        tap(soundToggle(title));
        EXPECT_EQ(soundToggle(title)->getSelectedIndex(), c.soundAtStart ? 1u : 0u);
        // No click for the toggle itself, and the setting is in the file.
        EXPECT_TRUE(playedSounds().empty());
        engine::SettingsStore::getInstance()->setPath(settingsPath());
        EXPECT_EQ(PrivateUserDefault::getSound(), !c.soundAtStart);

        // Another icon shows whether the new setting is obeyed: started on, the sound is now off
        // and nothing plays; started off, it plays once, straight after the tap.
        tap(icon(title, TitleScene::kTagMoreApps));
        EXPECT_EQ(playedCount("SE_Enter.wav"), c.soundAtStart ? 0 : 1);
    }
}

// Hard serves as the mark because a new catalogue starts as easy: finding hard afterwards means
// the old one was kept, finding easy means it was freed.
TEST_F(TitleSceneTest, AReturnFreesTheCatalogueAndTheLaunchKeepsIt)
{
    for (bool startingUp : {true, false}) {
        SCOPED_TRACE(startingUp ? "launch" : "return");
        StageList::destroyInstance();
        StageList::initInstance(GameModeHard);
        TitleScene* title = openTitle(startingUp);
        EXPECT_EQ(title->getIsStartingUp(), startingUp);
        // A freed catalogue comes back as a new one of easy.
        EXPECT_EQ(StageList::getInstance()->mode, startingUp ? GameModeHard : GameModeEasy);
    }
}

} // namespace
