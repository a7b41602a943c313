#include "screens/ModalLayer.h"

#include "engine/scene/Director.h"

ModalLayer::~ModalLayer() = default;

bool ModalLayer::init()
{
    if (!Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    winCenter = winSize.toVec2() * 0.5f;
    // The layer's own listener: registered while the window is on screen,
    // served after its buttons (drawn above it), keeping every touch it sees.
    setSwallowTouches(true);
    setTouchEnabled(true);
    // Keys too stop at the window: the screen beneath gets none of them.
    setSwallowKeys(true);
    setKeyboardEnabled(true);
    return true;
}

void ModalLayer::onEnter() { Layer::onEnter(); }

void ModalLayer::onEnterTransitionDidFinish() { Layer::onEnterTransitionDidFinish(); }

void ModalLayer::onExit() { Layer::onExit(); }

bool ModalLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

bool ModalLayer::onKeyPressed(const engine::KeyEvent&) { return true; }

void ModalLayer::menuCloseCallBack() { removeFromParentAndCleanup(true); }
