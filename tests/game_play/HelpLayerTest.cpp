// The help overlay: its picture by mode and language, its size, and how the
// first touch closes it without reaching the board.
#include <string>

#include "engine/base/Language.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "play/GameScene.h"
#include "play/HelpLayer.h"
#include "puzzle/GameLayer.h"
#include "tests/game_play/PlayScreenTest.h"
#include "tests/support/Required.h"

namespace {

// The fixture writes its own stage lists, so opening easy stage 1 below does not depend on stages
// defined elsewhere.
class HelpLayerTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        writeStages(GameModeEasy, {{{"1"}}});
        writeStages(GameModeNormal, {{{"1"}, {"1"}}});
    }
    static engine::Sprite* pictureOf(HelpLayer* help)
    {
        return required(dynamic_cast<engine::Sprite*>(help->getChildByTag(HelpLayer::kTagPicture)), "help picture");
    }
    static bool helpSheetLoaded()
    {
        // Any one of the sheet, one of its frames or its texture counts as loaded, so a false
        // result proves that all three are gone.
        return engine::FrameCache::getInstance()->isSheetLoaded("help_gameimage.plist") ||
               engine::FrameCache::getInstance()->hasFrame("help_easy_en.png") ||
               engine::TextureCache::getInstance()->textureForKey("help_gameimage.png") != nullptr;
    }
};

TEST_F(HelpLayerTest, ThePictureIsTheModesInTheDeviceLanguage)
{
    struct Case {
        _GameMode mode;
        const char* language;
        const char* frame;
    };
    // Only "ja" selects the "_jp" pictures; French stands for the languages without pictures of
    // their own and gets the English one. Hard has no picture of its own and shares the normal
    // one.
    for (const Case& c : {Case{GameModeEasy, "ja", "help_easy_jp.png"}, Case{GameModeEasy, "fr", "help_easy_en.png"},
                          Case{GameModeNormal, "ja", "help_normal_jp.png"},
                          Case{GameModeNormal, "en", "help_normal_en.png"},
                          Case{GameModeHard, "en", "help_normal_en.png"}}) {
        SCOPED_TRACE(c.frame);
        // Set before create(), which picks the picture. TearDown in the base fixture clears the
        // override again.
        engine::Language::getInstance()->setOverride(std::string_view(c.language));
        HelpLayer* help = HelpLayer::create(c.mode, 1);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(pictureOf(help)->getSpriteFrameName(), c.frame);
        // The middle of a 320 x 480 window.
        EXPECT_EQ(pictureOf(help)->getPosition(), (engine::Vec2{160.f, 240.f}));
        auto* backdrop = dynamic_cast<engine::ColorLayer*>(help->getChildByTag(HelpLayer::kTagBackdrop));
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->getOpacity(), 128);
        drainPool();
    }
    EXPECT_TRUE(logLinesWith("no frame").empty());
}

TEST_F(HelpLayerTest, APictureTallerThanThreeQuartersOfTheWindowIsShrunk)
{
    HelpLayer* probe = HelpLayer::create(GameModeEasy, 1);
    ASSERT_NE(probe, nullptr);
    // Measured on the easy picture but used below to check the normal one, so the two pictures
    // must be equally tall. It is read before the pool is drained, while the probe still exists.
    const float height = pictureOf(probe)->getContentSize().height;
    drainPool();
    struct Case {
        float windowWidth;
        float windowHeight;
        // With a picture 300 high, a window of 400 allows 300 and the scale stays 1. The first
        // case makes the window 400 / 1.2 = 333.3 high, which allows 250, so the scale is 250 /
        // 300 = 1 / 1.2. A taller window never enlarges the picture.
        float scale;
    };
    // 1.2 times the limit, exactly the limit, shorter; the width never counts.
    for (const Case& c : {Case{320.f, height / 0.75f / 1.2f, 1.f / 1.2f}, Case{320.f, height / 0.75f, 1.f},
                          Case{320.f, height / 0.75f + 100.f, 1.f}, Case{100.f, height / 0.75f + 100.f, 1.f}}) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight));
        // The window has to be set before the layer is created, because the expected scale is
        // checked straight after create().
        setWindow({c.windowWidth, c.windowHeight});
        HelpLayer* help = HelpLayer::create(GameModeNormal, 1);
        ASSERT_NE(help, nullptr);
        EXPECT_NEAR(pictureOf(help)->getScaleX(), c.scale, 1e-4f);
        EXPECT_NEAR(pictureOf(help)->getScaleY(), c.scale, 1e-4f);
        drainPool();
    }
}

TEST_F(HelpLayerTest, TheFirstTouchFadesItAwayAndNeverReachesTheBoard)
{
    // Easy stage 1 opens with the overlay up, which is why this test uses it.
    GameScene* game = open(GameModeEasy, 1);
    ASSERT_NE(game, nullptr);
    auto* help = dynamic_cast<HelpLayer*>(game->getChildByTag(GameScene::kTagHelpLayer));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(helpSheetLoaded());
    // Drops what opening the screen caused, so the checks below see only the effects of the touch.
    clearSounds();
    takeBridgeCalls();

    down(0, cell(2, 2));
    EXPECT_FALSE(game->getGameLayer()->getIsTouching());
    advance(0.05);
    // The fade shows on the picture and the backdrop.
    const std::uint8_t halfway = pictureOf(help)->getDisplayedOpacity();
    // Half of the 0.1 s fade has passed, so the picture should be near half of 255; the wide range
    // allows for frame steps.
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, 200);
    // A second finger during the fade is kept as well.
    down(1, cell(3, 3));
    up(1, cell(3, 3));
    up(0, cell(2, 2));
    EXPECT_FALSE(game->getGameLayer()->getIsTouching());
    // Together with the 0.05 s above this makes 0.15 s, enough for the fade to end and the overlay
    // to remove itself.
    advance(0.1);
    EXPECT_EQ(game->getChildByTag(GameScene::kTagHelpLayer), nullptr);
    EXPECT_TRUE(playedSounds().empty()) << "no cross was lit under the overlay";
    EXPECT_EQ(takeBridgeCalls(), (std::vector<std::string>{"showIconAd(0)"})) << "once, as it leaves";
    // The sheet is checked only after the pool is drained, when nothing should hold the removed
    // layer any longer.
    drainPool();
    EXPECT_FALSE(helpSheetLoaded()) << "its frames and texture go with it";

    // The next touch plays.
    down(0, cell(2, 2));
    // The same cell as the first touch, so the different result comes from the overlay being gone.
    EXPECT_TRUE(game->getGameLayer()->getIsTouching());
    up(0, cell(2, 2));
}

} // namespace
