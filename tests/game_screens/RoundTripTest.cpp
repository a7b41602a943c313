// A hundred rounds of the whole game, title -> stage select -> play -> clear
// -> title, through the engine's real touch dispatch: nothing is left alive
// and no screen's sheet stays behind on the title.
#include <string>

#include "engine/base/FileSystem.h"
#include "engine/base/Ref.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "play/GameScene.h"
#include "play/HelpLayer.h"
#include "puzzle/DealSeed.h"
#include "puzzle/GameLayer.h"
#include "screens/AlertLayer.h"
#include "screens/EndingScene.h"
#include "screens/PagingLayer.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"
#include "tests/game_screens/ScreenTestEnv.h"

namespace {

constexpr int kRounds = 100;
constexpr double kEntry = 1.0;
constexpr double kPressAndFade = 1.1;
constexpr double kMatchToClear = 0.75 + 0.8 + 0.2;
constexpr double kShortFade = 0.5;

class RoundTripTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Easy stage 1: a red cube with a free cell to its right. No deal
        // shows it, so the cube lies in the last column; one cell to the
        // right carries it round to the first.
        writeStages(GameModeEasy, {GoalRows({"10"}), GoalRows({"1"})});
        DealSeed::getInstance()->setSeed(8);
    }

    static engine::Node* firstItem(engine::Node* menu) { return menu ? menu->getChildren().front() : nullptr; }

    void pressEasy()
    {
        auto* title = shown<TitleScene>();
        ASSERT_NE(title, nullptr);
        advance(kEntry);
        tap(title->getMenuButton(GameModeEasy));
        advance(kPressAndFade);
    }

    void pressStage1()
    {
        auto* select = shown<SelectScene>();
        ASSERT_NE(select, nullptr);
        tap(select->getPagingLayer()->getChildByTag(SelectScene::kTagPageMenu)->getChildByTag(1));
        advance(kPressAndFade);
    }

    // Closes the help overlay, then drags the cube's row one cell right.
    void clearStage()
    {
        auto* game = shown<GameScene>();
        ASSERT_NE(game, nullptr);
        GameLayer* board = game->getGameLayer();
        const engine::Rect grid = board->getGridRegion();
        const float unit = board->getGridUnit();
        const auto cell = [&](float x, float y) {
            return engine::Vec2(grid.minX() + (x + 0.5f) * unit, grid.minY() + (y + 0.5f) * unit);
        };
        tapAt(cell(2, 2));
        advance(0.3);
        int row = -1;
        for (int y = 0; y < kBoardCells; ++y)
            if (board->getCubesData()[kBoardCells - 1][static_cast<std::size_t>(y)].color == 1) row = y;
        ASSERT_GE(row, 0) << "the cube is not in the last column";
        const engine::Vec2 from = cell(0, static_cast<float>(row));
        down(0, from);
        advance(1.0 / 60.0);
        for (int step = 1; step <= 10; ++step) {
            move(0, from + engine::Vec2(1.3f * unit * static_cast<float>(step) / 10.f, 0.f));
            advance(1.0 / 60.0);
        }
        up(0, from + engine::Vec2(1.3f * unit, 0.f));
        ASSERT_TRUE(game->getIsGameOver()) << "the drag did not clear the stage";
        advance(kMatchToClear);
    }

    void backToTitle()
    {
        auto* ending = shown<EndingScene>();
        ASSERT_NE(ending, nullptr);
        if (auto* alert = dynamic_cast<AlertLayer*>(ending->getChildByTag(EndingScene::kTagAlert))) {
            engine::Node* menu = alert->getChildByTag(AlertLayer::kTagFrame)->getChildByTag(AlertLayer::kTagMenu);
            tap(firstItem(menu));
            advance(0.6);
        }
        engine::Node* menu = ending->getChildByTag(EndingScene::kTagFrame)->getChildByTag(EndingScene::kTagMenu);
        tap(menu->getChildByTag(EndingScene::kButtonTitle));
        advance(kShortFade);
        ASSERT_NE(shown<TitleScene>(), nullptr);
        advance(kEntry);
        drainPool();
    }
};

TEST_F(RoundTripTest, AHundredRoundsLeaveNothingBehind)
{
    runScene(TitleScene::sceneWithStartingUp(true));
    advance(kEntry);
    drainPool();
    const std::int64_t coldTitle = engine::Ref::liveCount();
    engine::FrameCache* frames = engine::FrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const std::size_t coldTextures = textures->count();
    const std::string fontPage = engine::FileSystem::getInstance()->fullPathFor("number_font.png");
    ASSERT_EQ(textures->textureForKey(fontPage), nullptr);
    std::int64_t onTitle = 0;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(pressEasy());
        ASSERT_NO_FATAL_FAILURE(pressStage1());
        ASSERT_NO_FATAL_FAILURE(clearStage());
        ASSERT_NO_FATAL_FAILURE(backToTitle());
        // The number font, first used by the stage select, stays loaded for
        // the run: its page picture is the one object the title did not hold.
        ASSERT_NE(textures->textureForKey(fontPage), nullptr);
        ASSERT_EQ(textures->count(), coldTextures + 1);
        if (round == 1) onTitle = engine::Ref::liveCount();
        ASSERT_EQ(onTitle, coldTitle + 1);
        ASSERT_EQ(engine::Ref::liveCount(), onTitle);
        ASSERT_TRUE(frames->isSheetLoaded("main_gameimage.plist"));
        ASSERT_TRUE(frames->isSheetLoaded("title_gameimage.plist"));
        for (const char* sheet : {"stage_gameimage.plist", "ending_gameimage.plist", HelpLayer::kSheet})
            ASSERT_FALSE(frames->isSheetLoaded(sheet)) << sheet;
        for (const char* frame : {"stage_bg_2.png", "ending_frame.png", "help_easy_en.png", "help_easy_jp.png"})
            ASSERT_FALSE(frames->hasFrame(frame)) << frame;
    }
}

} // namespace
