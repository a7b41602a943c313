// The building blocks the screens share: the stretched background, the
// button with its grey twin, and the pick by language.
#include "common/GreyTwinButton.h"
#include "common/LanguagePick.h"
#include "common/StretchedBackground.h"
#include "engine/base/Language.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/View.h"
#include "engine/ui/ImageButton.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

using CommonPartsTest = PlayTest;

// Builds three shared parts on a live engine and checks them: a background stretched to the
// window, a button whose pressed image is a darker copy of its normal one, and a choice between
// two names by the device's language. The factories give null for a missing picture. The view's
// size and the language override are engine-wide state, so each is set before the part that
// depends on it is asked.
TEST_F(CommonPartsTest, TheBackgroundFillsEveryWindowExactly)
{
    const engine::Size designs[] = {{320.f, 480.f}, {320.f, 568.f}, {480.f, 320.f}};
    for (engine::Size design : designs) {
        SCOPED_TRACE(std::to_string(design.width) + " x " + std::to_string(design.height));
        // The frame is the design size doubled both ways, so fixing the width at 320 gives a scale
        // of 2 and a height of 960 / 2 = 480, just the design's own.
        engine::Director::getInstance()->getView()->setFrameSize({design.width * 2.f, design.height * 2.f});
        engine::Director::getInstance()->getView()->setDesignResolutionSize(
            design.width, design.height, engine::ResolutionPolicy::FixedWidth);
        engine::Sprite* bg = StretchedBackground::create();
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->getSpriteFrameName(), "main_bg.png");
        EXPECT_EQ(bg->getPosition(), design.toVec2() * 0.5f);
        const engine::Rect box = bg->getBoundingBox();
        EXPECT_NEAR(box.origin.x, 0.f, 1e-3f);
        EXPECT_NEAR(box.origin.y, 0.f, 1e-3f);
        EXPECT_NEAR(box.size.width, design.width, 1e-3f);
        EXPECT_NEAR(box.size.height, design.height, 1e-3f);
    }
    EXPECT_EQ(StretchedBackground::create("no_such_bg.png"), nullptr);
    EXPECT_FALSE(logLinesWith("no_such_bg.png").empty()) << "a missing picture is logged";
    drainPool();
}

TEST_F(CommonPartsTest, TheButtonShowsItsGreyTwinWhilePressed)
{
    int pressed = 0;
    engine::ImageButton* button = GreyTwinButton::create("main_icon_home.png", [&](engine::MenuItem*) { ++pressed; });
    ASSERT_NE(button, nullptr);
    auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalImage());
    auto* twin = dynamic_cast<engine::Sprite*>(button->getPressedImage());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(normal->getSpriteFrameName(), "main_icon_home.png");
    EXPECT_EQ(twin->getSpriteFrameName(), "main_icon_home.png");
    EXPECT_EQ(normal->getColor(), engine::Color3B::white());
    // 166 of 255 is about 65% brightness in each channel; the twin is the same frame tinted, so it
    // needs no picture of its own.
    EXPECT_EQ(twin->getColor(), (engine::Color3B{166, 166, 166}));
    EXPECT_EQ(button->getContentSize(), normal->getContentSize());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(twin->isVisible());
    // Selecting only swaps which image is visible. The count of 1 below covers selected(),
    // unselected() and activate() together, so the swaps must not run the callback as well.
    button->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(twin->isVisible());
    button->unselected();
    button->activate();
    EXPECT_EQ(pressed, 1);

    EXPECT_EQ(GreyTwinButton::create("no_such_button.png", {}), nullptr);
    EXPECT_EQ(GreyTwinButton::createGreySprite("no_such_button.png"), nullptr);
    drainPool();
}

TEST_F(CommonPartsTest, TheJapaneseFormOnlyOnAJapaneseDevice)
{
    // The region after the underscore makes no difference, and a language other than Japanese,
    // such as French, gets the English form.
    const struct {
        const char* code;
        const char* picked;
        const char* word;
    } cases[] = {{"ja", "pause_game.png", "jp"}, {"ja_JP", "pause_game.png", "jp"},
                 {"en", "pause_game_en.png", "en"}, {"fr_FR", "pause_game_en.png", "en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Language::getInstance()->setOverride(std::string_view(c.code));
        EXPECT_STREQ(LanguagePick::pick("pause_game.png", "pause_game_en.png"), c.picked);
        EXPECT_STREQ(LanguagePick::frameWord(), c.word);
    }
    // The override sits in a singleton and would outlive this test.
    engine::Language::getInstance()->clearOverride();
}

} // namespace
