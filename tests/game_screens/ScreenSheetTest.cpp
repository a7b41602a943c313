// Each menu screen holds its own sprite sheet only while it lives.
#include <functional>
#include <string>

#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"
#include "common/ScreenSheet.h"
#include "puzzle/StageList.h"
#include "screens/EndingScene.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"
#include "tests/game_screens/ScreenTestEnv.h"

namespace {

class ScreenSheetTest : public ScreenTest {};

TEST_F(ScreenSheetTest, EachScreenLoadsItsSheetAndRemovesItFromBothCaches)
{
    struct Case {
        const char* sheet;
        const char* frame;
        std::function<engine::Scene*()> make;
    };
    writeStageCount(GameModeEasy, 5);
    const Case cases[] = {
        {"title_gameimage", "title_title.png", [] { return TitleScene::scene(); }},
        {"stage_gameimage", "stage_bg_2.png", [] { return SelectScene::createScene(GameModeEasy); }},
        {"ending_gameimage", "ending_frame.png", [] { return EndingScene::createScene(GameModeEasy, 5, true); }},
    };
    engine::FrameCache* frames = engine::FrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const std::string picture = std::string(c.sheet) + ".png";
        runScene(c.make());
        advance(0.5);
        EXPECT_TRUE(frames->hasFrame(c.frame));
        EXPECT_NE(textures->textureForKey(picture), nullptr);
        runScene(engine::Scene::create());
        drainPool();
        EXPECT_FALSE(frames->hasFrame(c.frame));
        EXPECT_EQ(textures->textureForKey(picture), nullptr);
        EXPECT_TRUE(frames->hasFrame("main_bg.png"));
    }
}

// A scene change that is refused still makes and drops a screen while another
// of its kind lives (two quick taps on two title buttons make two selects):
// the one dropped must leave the live one's frames, and the last one to go
// removes them without a warning.
TEST_F(ScreenSheetTest, TwoScreensOfOneKindShareTheirSheetUntilTheLastGoes)
{
    writeStageCount(GameModeEasy, 5);
    engine::FrameCache* frames = engine::FrameCache::getInstance();
    runScene(SelectScene::createScene(GameModeEasy));
    advance(0.5);
    {
        engine::Scene* dropped = SelectScene::createScene(GameModeNormal);
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(ScreenSheet::getUseCount("stage_gameimage"), 2);
        drainPool();
    }
    EXPECT_EQ(ScreenSheet::getUseCount("stage_gameimage"), 1);
    EXPECT_TRUE(frames->hasFrame("stage_bg_2.png"));
    runScene(engine::Scene::create());
    drainPool();
    EXPECT_FALSE(frames->hasFrame("stage_bg_2.png"));
    EXPECT_EQ(ScreenSheet::getUseCount("stage_gameimage"), 0);
    EXPECT_TRUE(logLinesWith("not loaded").empty());
    EXPECT_TRUE(logLinesWith("more often than loaded").empty());
}

} // namespace
