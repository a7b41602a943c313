/*
 * Takes the window's multi-touch events and hands each finger to the board named by the delegate,
 * as long as play runs. Beside that it keeps the touch status of one followed finger, sent to the
 * board when that finger lands, when its status changes, and as TouchStatusNone when it lifts or
 * is cancelled. The board is asked for again at each call, so no pointer to it is held here.
 */
#include "play/InputLayer.h"

#include "engine/input/MultiTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "play/InputLayerDelegate.h"
#include "puzzle/GameLayer.h"
#include "puzzle/rules/SlideRules.h"

InputLayer* InputLayer::create()
{
    auto* layer = new InputLayer();
    return engine::autoreleased(layer, layer->init());
}

bool InputLayer::init()
{
    if (!Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    winSize = director->getWinSize();
    touchStatus = TouchStatusNone;

    // The four handlers capture this, so the listener must not stay registered once the layer is
    // gone; onExit takes it off.
    touchListener = engine::MultiTouchListener::create();
    touchListener->onTouchesBegan = [this](const auto& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    touchListener->onTouchesMoved = [this](const auto& touches, engine::Event* event) {
        onTouchesMoved(touches, event);
    };
    touchListener->onTouchesEnded = [this](const auto& touches, engine::Event* event) {
        onTouchesEnded(touches, event);
    };
    touchListener->onTouchesCancelled = [this](const auto& touches, engine::Event* event) {
        onTouchesCancelled(touches, event);
    };
    director->getTouchDispatcher()->addListener(touchListener, this);
    return true;
}

void InputLayer::onExit()
{
    if (touchListener) {
        engine::Director::getInstance()->getTouchDispatcher()->removeListener(touchListener);
        // Cleared so that a second onExit does not remove the listener twice.
        touchListener = nullptr;
    }
    Layer::onExit();
}

bool InputLayer::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void InputLayer::onTouchMoved(engine::Touch*, engine::Event*) {}
void InputLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void InputLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    // Every finger of the event touches down; the last one stays followed.
    for (engine::Touch* touch : touches) {
        // Set before touchBegan, which compares against it. If fingers 4 and 5 land in one event,
        // each sends its status in turn and 5 stays followed.
        touchId = touch->getId();
        touchBegan(touch);
    }
}

void InputLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    for (engine::Touch* touch : touches) touchMoved(touch);
}

void InputLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    for (engine::Touch* touch : touches) touchEnded(touch);
}

void InputLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    for (engine::Touch* touch : touches) touchCancelled(touch);
}

GameLayer* InputLayer::getBoard() const { return delegate ? delegate->getGameLayer() : nullptr; }

// A missing delegate counts as no play.
bool InputLayer::isInGame()
{
    if (!delegate) return false;
    if (delegate->getIsGameOver()) return false;
    return !delegate->getIsGameCleared();
}

void InputLayer::setTouchStatus(engine::Vec2 location) { touchStatus = rules::touchStatusAt(location, winSize); }

void InputLayer::sendTouchStatus()
{
    if (!isInGame()) return;
    if (GameLayer* board = getBoard()) board->touchStatusDidChanged(touchStatus);
}

bool InputLayer::touchBegan(engine::Touch* touch)
{
    if (!isInGame()) return false;
    const engine::Vec2 location = touch->getLocation();
    if (touch->getId() == touchId) {
        // A landing finger sends its status even if it equals the last one, and the board gets it
        // before the touch itself.
        setTouchStatus(location);
        sendTouchStatus();
    }
    if (GameLayer* board = getBoard()) board->touchBegan(touch->getId(), location);
    return true;
}

void InputLayer::touchMoved(engine::Touch* touch)
{
    if (!isInGame()) return;
    const engine::Vec2 location = touch->getLocation();
    if (touch->getId() == touchId) {
        const _TouchStatus before = touchStatus;
        setTouchStatus(location);
        // The status goes out only when it changes, while the board below gets every move.
        if (touchStatus != before) sendTouchStatus();
    }
    if (GameLayer* board = getBoard()) board->touchMoved(touch->getId(), location);
}

void InputLayer::touchEnded(engine::Touch* touch)
{
    if (delegate && !isInGame()) return;
    const engine::Vec2 location = touch->getLocation();
    // Worked out before the board hears of the release, since that call can end play.
    const bool followed = touch->getId() == touchId;
    if (followed) setTouchStatus(location);
    if (GameLayer* board = getBoard()) board->touchEnded(touch->getId(), location);
    if (!followed) return;
    touchStatus = TouchStatusNone;
    // Asks isInGame again: a release that ended play sends no final status.
    sendTouchStatus();
}

// Unlike the other handlers this one tells the board even after play has ended, so a drag can
// still be dropped then. Only the status is held back by isInGame.
void InputLayer::touchCancelled(engine::Touch* touch)
{
    if (GameLayer* board = getBoard()) board->touchCancelled(touch->getId());
    if (touch->getId() != touchId) return;
    touchStatus = TouchStatusNone;
    sendTouchStatus();
}
