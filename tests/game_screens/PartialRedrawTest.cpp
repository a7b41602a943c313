// Partial redraw across the whole game: after every frame of a flow through
// the title, the stage select, the play screen and the clear screen, the
// frame the director repainted in part is compared pixel for pixel with the
// same draw list drawn whole. Also what each kind of frame repaints: a
// slide only the board, the title's entrance only its buttons, a still
// screen nothing.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "play/GameScene.h"
#include "play/PauseLayer.h"
#include "puzzle/GameLayer.h"
#include "screens/AlertLayer.h"
#include "screens/EndingScene.h"
#include "screens/PagingLayer.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"
#include "tests/game_screens/ScreenTestEnv.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class PartialRedraw : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        renderer = engine::SdlRenderer::offscreen(640, 960);
        whole = engine::SdlRenderer::offscreen(640, 960);
        ASSERT_TRUE(renderer && whole);
        engine::Director::getInstance()->setRenderer(renderer.get());
    }
    void TearDown() override
    {
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        whole.reset();
        ScreenTest::TearDown();
    }

    // Frames for `seconds`, each compared with a whole redraw.
    void play(double seconds)
    {
        const int count = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < count; ++i) frame();
    }
    void frame()
    {
        engine::Director* d = engine::Director::getInstance();
        const std::uint64_t drawn = d->getDrawnFrames();
        d->mainLoop(kFrame);
        const bool built = d->getDrawnFrames() != drawn;
        const engine::Rect repaint = built ? d->getLastRepaint() : engine::Rect();
        if (!repaint.isEmpty() && repaint != window()) ++partialFrames;
        if (repaint.isEmpty()) ++stillFrames;
        compareWithWholeFrame();
    }
    // The scene's last draw list drawn whole into a renderer of its own.
    void compareWithWholeFrame()
    {
        engine::Director* d = engine::Director::getInstance();
        whole->setViewScale(renderer->getViewScale());
        whole->beginFrame({0, 0, 0, 255});
        whole->draw(d->getDrawList());
        whole->endFrame();
        engine::RgbaImage want, got;
        ASSERT_TRUE(whole->readPixels(want));
        ASSERT_TRUE(renderer->readPixels(got));
        ++compared;
        if (std::memcmp(want.pixels.data(), got.pixels.data(), want.pixels.size()) == 0) return;
        for (int y = 0; y < want.height; ++y) {
            for (int x = 0; x < want.width; ++x) {
                if (want.at(x, y) == got.at(x, y)) continue;
                const engine::Rect r = d->getLastRepaint();
                FAIL() << step << ": frame " << compared << " differs first at pixel " << x << "," << y
                       << " (repainted " << r.minX() << "," << r.minY() << " " << r.size.width << " x "
                       << r.size.height << " points)";
            }
        }
    }
    // A tap through frames that are all compared.
    void tapOn(const engine::Node* node)
    {
        const engine::Vec2 p = centreOf(node);
        down(0, p);
        frame();
        up(0, p);
        frame();
    }
    void dragBy(engine::Vec2 from, engine::Vec2 by, int steps)
    {
        down(0, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            move(0, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            frame();
        }
        up(0, from + by);
        frame();
    }
    engine::Rect window() const { return engine::Rect(engine::Vec2(), engine::Director::getInstance()->getWinSize()); }
    static engine::Rect lastRepaint() { return engine::Director::getInstance()->getLastRepaint(); }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::SdlRenderer> whole;
    std::string step;
    int compared = 0;
    int partialFrames = 0;
    int stillFrames = 0;
};

TEST_F(PartialRedraw, EveryFrameOfAWholeFlowIsTheWholeRedrawsPicture)
{
    // Three pages of stages whose goal, a 1 left of a 2, the slides below
    // make only when they mean to.
    writeStages(GameModeEasy, std::vector<GoalRows>(45, GoalRows({"12"})));
    writeStages(GameModeNormal, std::vector<GoalRows>(45, GoalRows({"12"})));

    step = "title entrance";
    runScene(TitleScene::sceneWithStartingUp(true));
    compareWithWholeFrame();
    frame();
    // Each button pops in in turn (to 1.05 of its size): only the buttons'
    // places are repainted.
    engine::Rect buttons;
    for (int i = 0; i < 3; ++i) {
        const engine::MenuItem* b = shown<TitleScene>()->getMenuButton(i);
        const engine::Vec2 c = b->getParent()->convertToWorldSpace(b->getPosition());
        const engine::Size s = b->getContentSize();
        buttons = buttons.unionWith(engine::Rect(c.x - s.width * 0.55f, c.y - s.height * 0.55f, s.width * 1.1f,
                                                 s.height * 1.1f));
    }
    for (int i = 0; i < 20; ++i) {
        frame();
        EXPECT_TRUE(lastRepaint().isEmpty() || buttons.containsRect(lastRepaint())) << "entrance frame " << i;
    }
    play(1.0);
    const int stillBefore = stillFrames;
    play(0.5);
    EXPECT_EQ(stillFrames, stillBefore + 30) << "a still title repaints nothing";

    step = "to the stage select";
    tapOn(shown<TitleScene>()->getMenuButton(0));
    play(1.2);
    SelectScene* select = shown<SelectScene>();
    ASSERT_NE(select, nullptr);

    step = "page turns";
    tapOn(select->getPager(false)->getChildren().front());
    play(0.5);
    dragBy(window().size.toVec2() * 0.5f, {120.f, 0.f}, 6); // a swipe back
    play(0.5);
    EXPECT_EQ(select->getPagingLayer()->getPage(), 0);

    step = "to the play screen";
    const auto& pages = select->getPagingLayer()->getChildren();
    tapOn(pages.front()->getChildByTag(1));
    play(1.2);
    auto* game = shown<GameScene>();
    ASSERT_NE(game, nullptr);

    step = "help overlay";
    ASSERT_NE(game->getChildByTag(GameScene::kTagHelpLayer), nullptr);
    tapOn(game);
    play(0.3);
    EXPECT_EQ(game->getChildByTag(GameScene::kTagHelpLayer), nullptr);

    step = "slides";
    GameLayer* board = game->getGameLayer();
    const engine::Rect region = board->getGridRegion();
    const float unit = region.size.width / 6.f;
    // The 1 at (0, 1) and the 2 at (1, 0): column 1 up by one would match, so
    // the slides here keep off it.
    board->setCubesData(boardFrom({"000300", "004000", "300040", "000000", "103000", "020400"}));
    play(0.1);
    const engine::Vec2 row3 = region.origin + engine::Vec2(3.5f * unit, 3.5f * unit);
    down(0, row3);
    frame();
    for (int i = 1; i <= 10; ++i) {
        move(0, row3 + engine::Vec2(static_cast<float>(i) * 9.f, 0.f));
        frame();
        if (i > 2) {
            EXPECT_TRUE(region.containsRect(lastRepaint())) << "a sliding frame repaints the board alone";
        }
    }
    up(0, row3 + engine::Vec2(90.f, 0.f));
    play(0.3);
    dragBy(region.origin + engine::Vec2(4.5f * unit, 1.5f * unit), {0.f, -2.2f * unit}, 8);
    play(0.3);

    step = "pause window";
    tapOn(game->getPauseMenu()->getChildren().front());
    play(0.5);
    auto* pause = dynamic_cast<PauseLayer*>(game->getChildByTag(GameScene::kTagPauseLayer));
    ASSERT_NE(pause, nullptr);
    tapOn(pause->getChildByTag(PauseLayer::kTagFrame)->getChildByTag(PauseLayer::kTagMenu)->getChildByTag(0));
    play(0.3);
    EXPECT_EQ(game->getChildByTag(GameScene::kTagPauseLayer), nullptr);

    step = "the clear";
    board->setCubesData(boardFrom({"000000", "000000", "000000", "000000", "100000", "020000"}));
    play(0.1);
    dragBy(region.origin + engine::Vec2(1.5f * unit, 0.5f * unit), {0.f, 1.3f * unit}, 8);
    play(2.0);
    EndingScene* ending = shown<EndingScene>();
    ASSERT_NE(ending, nullptr);

    step = "the message and the fade-in";
    auto* alert = dynamic_cast<AlertLayer*>(ending->getChildByTag(EndingScene::kTagAlert));
    ASSERT_NE(alert, nullptr) << "the first clear of easy opens normal";
    play(0.5);
    tapOn(alert->getChildByTag(AlertLayer::kTagFrame)->getChildByTag(AlertLayer::kTagMenu)->getChildren().front());
    play(0.8);

    step = "back to the title";
    tapOn(ending->getChildByTag(EndingScene::kTagFrame)
              ->getChildByTag(EndingScene::kTagMenu)
              ->getChildByTag(EndingScene::kButtonTitle));
    play(1.0);
    EXPECT_NE(shown<TitleScene>(), nullptr);

    // The fades between screens (about 160 frames) and the overlays' dimming
    // change the whole window; the rest of what moves is repainted in part.
    const int changing = compared - stillFrames;
    EXPECT_GT(partialFrames * 2, changing - 200) << partialFrames << " partial of " << changing << " changing frames";
    RecordProperty("partial_frames", partialFrames);
    RecordProperty("still_frames", stillFrames);
    RecordProperty("compared_frames", compared);
}

} // namespace
