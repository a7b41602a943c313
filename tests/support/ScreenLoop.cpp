/*
 * Brings up one screen of the game and keeps it moving without a player. open() resets the loop's
 * state, shows the scene, runs frames until the parts it needs are there and keeps the screen's
 * node; after that each frame() lets turn() give its input and then steps the director. turn()
 * relies on the node that open() stored and casts it without a check, so frame() may follow only
 * an open() that returned true.
 */
#include "tests/support/ScreenLoop.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "play/GameScene.h"
#include "puzzle/GameLayer.h"
#include "puzzle/StageList.h"
#include "screens/AlertLayer.h"
#include "screens/EndingScene.h"
#include "screens/PagingLayer.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"

namespace {

engine::Director& director() { return *engine::Director::getInstance(); }

// The director takes its first scene through runWithScene; when screens are opened one after
// another, the later ones replace the running scene.
void show(engine::Scene* scene)
{
    if (director().getRunningScene()) director().replaceScene(scene);
    else director().runWithScene(scene);
}

// The screen of the running scene (its child under `tag`).
engine::Node* screenOf(int tag)
{
    engine::Scene* running = director().getRunningScene();
    return running ? running->getChildByTag(tag) : nullptr;
}

// A null node counts as idle, so a caller that needs the node must test for null itself.
bool busy(const engine::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

// A finger on the middle of a node and off again, a frame after each.
void tapOn(const engine::Node* node)
{
    // Half the content size is the middle in the node's own coordinates; touches are given in
    // world coordinates.
    const engine::Vec2 at = node->convertToWorldSpace(node->getContentSize().toVec2() * 0.5f);
    director().touchBegan(0, at);
    director().mainLoop(ScreenLoop::kStep);
    director().touchEnded(0, at);
    director().mainLoop(ScreenLoop::kStep);
}

} // namespace

const char* ScreenLoop::name(Screen screen)
{
    switch (screen) {
    case Screen::PlaySliding: return "play-sliding";
    case Screen::Pause: return "pause";
    case Screen::Help: return "help";
    case Screen::Title: return "title";
    case Screen::Select: return "select";
    case Screen::Ending: return "ending";
    }
    return "?";
}

void ScreenLoop::run(double seconds)
{
    // Steps the director without turn(), so the loop's input and tick_ stand still while a screen
    // is coming up.
    for (double t = 0.0; t < seconds; t += kStep) director().mainLoop(kStep);
}

bool ScreenLoop::open(Screen screen, std::string& error)
{
    screen_ = screen;
    tick_ = 0;
    direction_ = 1;
    StageList::destroyInstance();
    switch (screen) {
    case Screen::PlaySliding:
    case Screen::Pause: {
        StageList::initInstance(GameModeNormal);
        show(GameScene::createScene(GameModeNormal, 2));
        run(0.2);
        auto* game = dynamic_cast<GameScene*>(screenOf(GameScene::kSceneTag));
        // Each break in this switch leads to the error line at the end, and each screen that came
        // up whole returns true by itself.
        if (!game || !game->getGameLayer() || !game->getPauseMenu()) break;
        screenNode_ = game;
        if (screen == Screen::Pause) {
            tapOn(game->getPauseMenu()->getChildren().front());
            run(0.5);
            if (!game->getChildByTag(GameScene::kTagPauseLayer)) break;
            return true;
        }
        // Row 3 held at its third cell; the line follows the finger.
        const engine::Rect region = game->getGameLayer()->getGridRegion();
        cell_ = game->getGameLayer()->getGridUnit();
        // The third of six cells spans 2/6 to 3/6 of the side, so its middle is at 2.5/6; the
        // board is square in cells, so the same factor serves both axes.
        finger_ = region.origin + region.size.toVec2() * (2.5f / 6.f);
        // No touchEnded follows: turn() moves this same touch 0 for as long as the loop runs.
        director().touchBegan(0, finger_);
        run(0.1);
        return true;
    }
    case Screen::Help: {
        StageList::initInstance(GameModeEasy);
        show(GameScene::createScene(GameModeEasy, 1));
        run(0.2);
        screenNode_ = screenOf(GameScene::kSceneTag);
        if (!screenNode_ || !screenNode_->getChildByTag(GameScene::kTagHelpLayer)) break;
        return true;
    }
    case Screen::Title:
        show(TitleScene::sceneWithStartingUp(true));
        run(0.1);
        screenNode_ = screenOf(TitleScene::kSceneTag);
        if (!dynamic_cast<TitleScene*>(screenNode_)) break;
        return true;
    case Screen::Select: {
        show(SelectScene::createScene(GameModeEasy));
        run(0.2);
        auto* select = dynamic_cast<SelectScene*>(screenOf(SelectScene::kSceneTag));
        // With a highest page below 1 there would be nothing to turn to.
        if (!select || !select->getPagingLayer() || select->getPagingLayer()->getMaxPage() < 1) break;
        screenNode_ = select;
        return true;
    }
    case Screen::Ending:
        StageList::initInstance(GameModeEasy);
        show(EndingScene::createScene(GameModeEasy, 1, true));
        run(0.4);
        screenNode_ = screenOf(EndingScene::kSceneTag);
        if (!screenNode_ || !dynamic_cast<AlertLayer*>(screenNode_->getChildByTag(EndingScene::kTagAlert))) break;
        return true;
    }
    error = std::string(name(screen)) + ": the screen or one of its parts did not appear";
    return false;
}

void ScreenLoop::frame(bool whole)
{
    // The input comes before the director's step so that this frame shows it, and tick_ is raised
    // last so that the first frame starts at phase 0.
    turn();
    if (whole) director().setNeedsRedraw();
    director().mainLoop(kStep);
    ++tick_;
}

void ScreenLoop::turn()
{
    switch (screen_) {
    case Screen::PlaySliding: {
        // Back and forth over a cell and a half either way, once in 1.5 s.
        const float phase = static_cast<float>(tick_ % 90) / 90.f * 6.2831853f;
        // Measured from where the finger went down, not from the last frame, so no error builds
        // up. At tick 0 and 45 the sine is about 0 and the finger is back at its start; near ticks
        // 22 and 67 it is 1.5 cells to either side.
        director().touchMoved(0, finger_ + engine::Vec2(1.5f * cell_ * std::sin(phase), 0.f));
        break;
    }
    case Screen::Pause:
    case Screen::Help:
        break;
    case Screen::Title: {
        auto* title = static_cast<TitleScene*>(screenNode_);
        bool moving = false;
        for (int i = 0; i < 3; ++i) moving = moving || busy(title->getMenuButton(i));
        // Replayed only when all three buttons have come to rest, so that a running entrance is
        // not cut short.
        if (!moving) title->startAnimation();
        break;
    }
    case Screen::Select: {
        PagingLayer* pages = static_cast<SelectScene*>(screenNode_)->getPagingLayer();
        if (!pages->getCanPaging()) break;
        // Turns round at either end: with pages 0 to 2 the order is 0, 1, 2, 1, 0. The direction
        // has to be a member, since a middle page does not tell which way the loop was going.
        if (pages->getPage() >= pages->getMaxPage()) direction_ = -1;
        if (pages->getPage() <= pages->getMinPage()) direction_ = 1;
        if (direction_ > 0) pages->increasePage();
        else pages->decreasePage();
        break;
    }
    case Screen::Ending: {
        auto* alert = dynamic_cast<AlertLayer*>(screenNode_->getChildByTag(EndingScene::kTagAlert));
        engine::Node* frame = alert ? alert->getChildByTag(AlertLayer::kTagFrame) : nullptr;
        engine::Node* backdrop = alert ? alert->getChildByTag(AlertLayer::kTagBackdrop) : nullptr;
        if (!frame || !backdrop || busy(frame) || busy(backdrop)) break;
        // The same window closed and opened again as it was first shown.
        alert->retain();
        // The extra reference taken above keeps the window alive while it has no parent; it is
        // dropped once addChild has put the window back.
        screenNode_->removeChild(alert, false);
        // Set before the window is added again, so that it starts out closed and its backdrop
        // clear.
        frame->setScale(0.f);
        backdrop->setOpacity(0);
        // The tag has to be given again, as the next turn finds the window by it.
        screenNode_->addChild(alert, EndingScene::kTagAlert, EndingScene::kTagAlert);
        alert->release();
        break;
    }
    }
}
