// The stage select: the page it opens on and its arrows, the grid and its
// pictures, the number labels, and what taps and swipes on it do.
#include <string>

#include "common/PrivateUserDefault.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapLabel.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "puzzle/StageList.h"
#include "screens/PagingLayer.h"
#include "screens/SelectMenu.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"
#include "tests/game_screens/ScreenTestEnv.h"
#include "tests/support/Required.h"

namespace {

// Seconds allowed for a page turn; the tests add 0.05 s before they read the page or the arrows.
constexpr double kTurnTime = 0.29;

class SelectSceneTest : public ScreenTest {
protected:
    // Shows the select with `stages` one-cube stages, open up to `unlockedStage`. Both are written
    // before the scene is created, since the buttons and the opening page already depend on them
    // when this returns.
    SelectScene* openSelect(_GameMode mode, int stages, int unlockedStage)
    {
        writeStageCount(mode, stages);
        PrivateUserDefault::setUnlockedStage(mode, unlockedStage);
        // As after the title, which frees the catalogue of the mode before.
        StageList::destroyInstance();
        runScene(SelectScene::createScene(mode));
        return required(shown<SelectScene>(), "the stage select");
    }

    // Stages count from 1 and pages from 0, hence the minus one: with 20 to a page, stage 20 gives
    // 19 / 20 = 0 and stage 21 gives 20 / 20 = 1. A button's tag is its stage number in the whole
    // catalogue, not its place on the page.
    static engine::ImageButton* stageButton(SelectScene* select, int stage)
    {
        const int page = (stage - 1) / SelectScene::kStagesPerPage;
        const auto& menus = required(select->getPagingLayer(), "the paging layer")->getChildren();
        // A page past the last one becomes null here, so required() is handed the gap instead of
        // the vector being read out of range.
        engine::Node* menu = page < static_cast<int>(menus.size()) ? menus[static_cast<std::size_t>(page)] : nullptr;
        return required(dynamic_cast<engine::ImageButton*>(required(menu, "the page")->getChildByTag(stage)),
                        "the stage button");
    }

    // An image that is no sprite gives an empty string, which differs from the picture names the
    // tests expect.
    static std::string pictureOf(engine::ImageButton* button)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        return sprite ? sprite->getSpriteFrameName() : "";
    }

    static bool arrowShown(SelectScene* select, bool left)
    {
        return required(select->getPager(left), "the arrow")->isVisible();
    }
};

// Pages are the stages divided by 20 and rounded up, but at least one: 45 give 3, 15 give 1 and
// none still gives 1. The opening page is that of the unlocked stage, (21 - 1) / 20 = 1, except
// that 46, one past the last of 45, goes back to page 0.
TEST_F(SelectSceneTest, ItOpensOnThePageOfTheHighestUnlockedStage)
{
    struct Case {
        const char* what;
        int stages;
        int unlocked;
        int pages;
        int page;
        bool left;
        bool right;
    };
    const Case cases[] = {
        {"fresh settings", 45, 1, 3, 0, false, true},
        {"stage 21 open", 45, 21, 3, 1, true, true},
        {"the last stage open", 45, 45, 3, 2, true, false},
        {"every stage cleared", 45, 46, 3, 0, false, true},
        {"a single page", 15, 7, 1, 0, false, true},
        {"no stages", 0, 1, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectScene* select = openSelect(GameModeEasy, c.stages, c.unlocked);
        PagingLayer* layer = select->getPagingLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getMaxPage(), c.pages - 1);
        EXPECT_EQ(static_cast<int>(layer->getChildrenCount()), c.pages);
        EXPECT_EQ(layer->getPage(), c.page);
        EXPECT_FLOAT_EQ(layer->getPositionX(), -320.f * static_cast<float>(c.page));
        EXPECT_EQ(arrowShown(select, true), c.left);
        EXPECT_EQ(arrowShown(select, false), c.right);
        for (int stage = 1; stage <= c.stages; ++stage) {
            engine::ImageButton* button = stageButton(select, stage);
            ASSERT_NE(button, nullptr) << "stage " << stage;
            const bool open = stage <= c.unlocked;
            EXPECT_EQ(button->isEnabled(), open) << "stage " << stage;
            EXPECT_EQ(pictureOf(button), open ? "stage_btn_1.png" : "stage_btn_4.png") << "stage " << stage;
        }
    }
}

// Stage 2 is the last open one and stage 3 the first locked one. An open button takes the picture
// numbered mode + 1, so hard, mode 2, shows stage_btn_3.png; the locked picture is the same for
// the three modes.
TEST_F(SelectSceneTest, EachModeHasItsTitleAndButtonPicture)
{
    const char* titles[] = {"stage_easy.png", "stage_normal.png", "stage_hard.png"};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        SelectScene* select = openSelect(static_cast<_GameMode>(mode), 5, 2);
        auto* title = required(dynamic_cast<engine::Sprite*>(select->getChildByTag(SelectScene::kTagModeTitle)),
                               "the mode title");
        EXPECT_EQ(title->getSpriteFrameName(), titles[mode]);
        EXPECT_EQ(pictureOf(stageButton(select, 2)), "stage_btn_" + std::to_string(mode + 1) + ".png");
        EXPECT_EQ(pictureOf(stageButton(select, 3)), "stage_btn_4.png");
    }
}

// In portrait the grid is centred between the top of the lower background and the bottom of the
// title; in landscape it hangs from the title. With stage 45 unlocked the select opens on page 2,
// but button positions are read in their parent's coordinates, so page 1 can be checked without
// turning to it.
TEST_F(SelectSceneTest, TheGridLiesBetweenTheLowerBackgroundAndTheTitle)
{
    for (engine::Size window : {engine::Size{320.f, 480.f}, engine::Size{320.f, 568.f}, engine::Size{480.f, 320.f}}) {
        SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
        setWindow(window);
        SelectScene* select = openSelect(GameModeEasy, 45, 45);
        const bool landscape = window.width > window.height;
        const engine::Node* lower = select->getChildByTag(SelectScene::kTagStageBackground);
        const engine::Node* title = select->getChildByTag(SelectScene::kTagModeTitle);
        const engine::Rect t = title->getBoundingBox();
        const float h = lower->getContentSize().height;
        // Windows up to 480 points high lower the background by a third of its height. The
        // landscape branch does not use this value, so it matters for 320 x 480 alone.
        const float drop = window.height <= 480.f ? -h * 0.3333f : 0.f;
        EXPECT_NEAR(t.maxY(), window.height - (landscape ? 20.f : 90.f), 0.01f);
        // Stage 21 is the top-left button of page 1; stage 40 the bottom-right.
        const float centreX = window.width / 2.f;
        // Buttons carry their page's offset in their own x: in a window 320 wide, stage 21 stands
        // at 160 - 103.5 + 320 = 376.5. The spans fit five columns and four rows 51.75 apart: 4 x
        // 51.75 / 2 = 103.5 and 3 x 51.75 / 2 = 77.625.
        const float page1 = window.width;
        const engine::Vec2 first = stageButton(select, 21)->getPosition();
        const engine::Vec2 last = stageButton(select, 40)->getPosition();
        EXPECT_NEAR(first.x, centreX - 103.5f + page1, 0.01f);
        EXPECT_NEAR(last.x, centreX + 103.5f + page1, 0.01f);
        const float buttonHalf = stageButton(select, 21)->getContentSize().height * 0.5f;
        if (landscape) {
            // The top row 8 points under the title, the lower background under the grid.
            EXPECT_NEAR(first.y + buttonHalf, t.minY() - 8.f, 0.01f);
            EXPECT_LE(lower->getBoundingBox().maxY(), last.y - buttonHalf - 8.f + 0.01f);
        } else {
            EXPECT_NEAR(lower->getBoundingBox().minY(), 50.f + drop, 0.01f);
            const float middle = (lower->getBoundingBox().maxY() + t.minY()) * 0.5f;
            EXPECT_NEAR(first.y, middle + 77.625f, 0.01f);
            EXPECT_NEAR(last.y, middle - 77.625f, 0.01f);
        }
        EXPECT_LT(first.y + buttonHalf, t.minY());
        EXPECT_GT(last.y - buttonHalf, 0.f);
        // Arrows one arrow width outside the title, at its height; home in the corner.
        for (bool left : {true, false}) {
            const engine::Node* arrow = select->getPager(left);
            const float width = arrow->getChildren().front()->getContentSize().width;
            EXPECT_NEAR(arrow->getPositionX(), left ? t.minX() - width : t.maxX() + width, 0.01f);
            EXPECT_NEAR(arrow->getPositionY(), t.midY(), 0.01f);
        }
        const engine::Node* home = select->getChildByTag(SelectScene::kTagHome);
        const engine::Node* homeButton = home->getChildren().front();
        const engine::Vec2 corner =
            homeButton->convertToWorldSpace({0.f, homeButton->getContentSize().height});
        EXPECT_NEAR(corner.x, 10.f, 0.01f);
        EXPECT_NEAR(corner.y, window.height - 20.f, 0.01f);
    }
}

// Stage 100 needs a catalogue of more than 99 stages. The label's content size is its unscaled
// width, so a label that is too wide gets the scale limit / width: a limit of 40 and a label 50
// wide would give 0.8.
TEST_F(SelectSceneTest, WideNumbersShrinkToFourFifthsOfTheButtonOnBothImages)
{
    SelectScene* select = openSelect(GameModeEasy, 120, 120);
    for (int stage : {1, 100}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        engine::ImageButton* button = stageButton(select, stage);
        for (engine::Node* image : {button->getNormalImage(), button->getPressedImage()}) {
            auto* label = dynamic_cast<engine::BitmapLabel*>(image->getChildren().front());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), std::to_string(stage));
            const float limit = image->getContentSize().width * 0.8f;
            const float width = label->getContentSize().width;
            if (width > limit) EXPECT_NEAR(width * label->getScale(), limit, 0.01f);
            else EXPECT_FLOAT_EQ(label->getScale(), 1.f);
        }
        EXPECT_EQ(button->getPressedImage()->getColor(), (engine::Color3B{166, 166, 166}));
    }
    // The three-digit label of this font is wider than the limit.
    auto* wide = required(
        dynamic_cast<engine::BitmapLabel*>(stageButton(select, 100)->getNormalImage()->getChildren().front()),
        "the number label");
    // Without this check the loop above would also pass if no label needed shrinking.
    EXPECT_LT(wide->getScale(), 1.f);
}

// The steps run on one select, each starting from the page the last one left, so their order
// matters. The first taps the left arrow while it is hidden and must stay on page 0.
TEST_F(SelectSceneTest, TheArrowsTurnThePagesAndShowWhereThereIsMore)
{
    SelectScene* select = openSelect(GameModeEasy, 45, 1);
    struct Step {
        bool left;
        int page;
        bool leftShown;
        bool rightShown;
    };
    const Step steps[] = {
        {true, 0, false, true}, // nothing before the first page
        {false, 1, true, true},
        {false, 2, true, false},
        {true, 1, true, true},
    };
    for (const Step& s : steps) {
        tap(select->getPager(s.left)->getChildren().front());
        advance(kTurnTime + 0.05);
        EXPECT_EQ(select->getPagingLayer()->getPage(), s.page);
        EXPECT_EQ(arrowShown(select, true), s.leftShown);
        EXPECT_EQ(arrowShown(select, false), s.rightShown);
    }
}

// Only stage 1 is open. The 1.0 s wait is well beyond the 0.2 s or so in which a press on home
// sounds and starts its fade, so silence here means the tap was ignored.
TEST_F(SelectSceneTest, ALockedStageIgnoresATapAndASwipeAcrossItTurnsThePage)
{
    SelectScene* select = openSelect(GameModeEasy, 45, 1);
    tap(stageButton(select, 2));
    advance(1.0);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(playedCount("SE_Enter.wav"), 0);
    const engine::Vec2 from = centreOf(stageButton(select, 2));
    down(0, from);
    move(0, from - engine::Vec2(60.f, 0.f));
    up(0, from - engine::Vec2(60.f, 0.f));
    advance(kTurnTime + 0.05);
    EXPECT_EQ(select->getPagingLayer()->getPage(), 1);
    EXPECT_FALSE(inTransition());
}

TEST_F(SelectSceneTest, HomePulsesThenLeadsToTheTitle)
{
    SelectScene* select = openSelect(GameModeEasy, 5, 1);
    auto* home = required(dynamic_cast<engine::MenuItem*>(
                              required(select->getChildByTag(SelectScene::kTagHome), "the home menu")->getChildren().front()),
                          "the home button");
    tap(home);
    EXPECT_FALSE(home->isEnabled());
    advance(0.1);
    EXPECT_GT(home->getScale(), 1.1f);
    EXPECT_EQ(playedCount("SE_Enter.wav"), 0);
    advance(0.1);
    EXPECT_EQ(playedCount("SE_Enter.wav"), 1);
    ASSERT_TRUE(inTransition());
    // During a transition the running scene is the transition itself, so its duration can be read
    // from there.
    auto* fade = required(dynamic_cast<engine::FadeTransition*>(engine::Director::getInstance()->getRunningScene()),
                          "the fade");
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.8);
    advance(0.9);
    EXPECT_NE(shown<TitleScene>(), nullptr);
}

} // namespace
